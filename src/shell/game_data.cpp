/*
 * Holds the player's progress in memory and mirrors it to one save file. On awake the settings are
 * checked, the claim arrays sized by them, and the file loaded or created. From then on each
 * setter changes its value and writes the whole state again, so there is no separate save step for
 * callers. buildText and readKeys are the two halves of the format and must agree on every key. A
 * file that cannot be read is put aside and the defaults take over.
 */
#include "shell/game_data.hpp"
#include <algorithm>

#include <limits>
#include <utility>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"
#include "platform/services/nrbf.hpp"

namespace tussle {

// Set by the first copy to awake and cleared only by that same copy.
GameData* GameData::instance = nullptr;

namespace {

// More tiers than any season will have; keeps a typo in the scene data from
// allocating or writing a huge file.
constexpr int kMaxTiers = 1000;
// The largest int, so for settings with this maximum only the minimum can fail.
constexpr int kNoLimit = std::numeric_limits<int>::max();

// Element `tier` of a claim array, 0 when the array is shorter (the tier
// count may have been changed after the arrays were made).
int claimAt(const std::vector<int>& claims, int tier) {
    return tier >= 0 && static_cast<size_t>(tier) < claims.size() ? claims[static_cast<size_t>(tier)] : 0;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void GameData::awake() {
    if (instance == nullptr) {
        instance = this;
    } else {
        // A later copy goes, but still reads the file like the first one did.
        platform::world().destroy(&gameObject());
    }
    platform::world().dontDestroyOnLoad(&gameObject());

    // Must come before the arrays are sized: a negative tier count turned into size_t would ask
    // for an enormous array.
    checkSettings();
    // Tiers run from 0 to the maximum inclusive, hence the extra element: a maximum of 30 gives 31
    // entries. The arrays must have their size before loading, because readKeys drops claims that
    // do not fit.
    StarPassRewardClaim.assign(static_cast<size_t>(StarPassMaxTier) + 1, 0);
    StarPassFreeRewardClaim.assign(static_cast<size_t>(StarPassMaxTier) + 1, 0);
    TrophyRoadRewardClaim.assign(static_cast<size_t>(TrophyRoadMaxTier) + 1, 0);

    // No result means there was no file or it was unusable; in both cases a file with the defaults
    // is written at once.
    if (!LoadGameData()) {
        SaveGameData(PrepareGameData());
    }
}

// A surplus copy is destroyed too, and without this test it would clear the pointer to the copy
// still in use.
void GameData::onDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameData::checkSettings() {
    // A newly built object supplies the declared default of each setting, so the defaults are not
    // repeated in the table.
    const GameData fresh;
    struct Setting {
        const char* name;
        int GameData::*member;
        int minimum;
        int maximum;
    };
    static const Setting kSettings[] = {
        {"StarPassMaxTier", &GameData::StarPassMaxTier, 1, kMaxTiers},
        {"TrophyRoadMaxTier", &GameData::TrophyRoadMaxTier, 1, kMaxTiers},
        {"StarPassTierUpAmount", &GameData::StarPassTierUpAmount, 1, kNoLimit},
        {"TrophyRoadTierUpAmount", &GameData::TrophyRoadTierUpAmount, 1, kNoLimit},
        {"TrophyRoadEpisodeUpAmount", &GameData::TrophyRoadEpisodeUpAmount, 1, kNoLimit},
        {"TrophyRankUpAmount", &GameData::TrophyRankUpAmount, 1, kNoLimit},
        {"PlayerRankUpAmount", &GameData::PlayerRankUpAmount, 1, kNoLimit},
    };
    for (const Setting& s : kSettings) {
        int& value = this->*s.member;
        // Both ends are allowed values. A StarPassMaxTier of 5000 is above 1000 and a
        // StarPassTierUpAmount of 0 is below 1, so each is logged and goes back to its default; a
        // bad value is not clamped to the nearest limit.
        if (value < s.minimum || value > s.maximum) {
            platform::logError("GameData setting " + std::string(s.name) + " = " + std::to_string(value) +
                               " is out of range and was ignored; using " + std::to_string(fresh.*s.member));
            value = fresh.*s.member;
        }
    }
}

// ---------------------------------------------------------------- setters

void GameData::save() { SaveGameData(PrepareGameData()); }

// slot refers to one of this object's own members, so it must be assigned before save builds the
// text. Each call writes the whole file: changing gems and gold through their setters costs two
// writes.
void GameData::set(int& slot, int value) {
    slot = value;
    save();
}

void GameData::PlayerGems(int value) { set(playerGems_, value); }
void GameData::PlayerPuan(int value) { set(playerPuan_, value); }
void GameData::toplamScore(int value) { set(toplamScore_, value); }
void GameData::PlayerGold(int value) { set(playerGold_, value); }
void GameData::PlayerToken(int value) { set(playerToken_, value); }
void GameData::PlayerXp(int value) { set(playerXp_, value); }
void GameData::PlayerRank(int value) { set(playerRank_, value); }
void GameData::PlayerCrown(int value) { set(playerCrown_, value); }
void GameData::PlayerStars(int value) { set(playerStars_, value); }
void GameData::StarPassPurchased(int value) { set(starPassPurchased_, value); }
void GameData::StarPassTier(int value) { set(starPassTier_, value); }
void GameData::PlayerTotalStars(int value) { set(playerTotalStars_, value); }
void GameData::PlayerTotalHardLevelWin(int value) { set(playerTotalHardLevelWin_, value); }
void GameData::PlayerTrophy(int value) { set(playerTrophy_, value); }
void GameData::PlayerTotalTrophy(int value) { set(playerTotalTrophy_, value); }
void GameData::TrophyRoadTier(int value) { set(trophyRoadTier_, value); }
void GameData::openedLevel(int value) { set(openedLevel_, value); }
void GameData::singleBreaker(int value) { set(singleBreaker_, value); }
void GameData::rowBreaker(int value) { set(rowBreaker_, value); }
void GameData::columnBreaker(int value) { set(columnBreaker_, value); }

// Passing no value clears the name, which is then saved as null.
void GameData::PlayerName(std::optional<std::string> value) {
    playerName_ = std::move(value);
    save();
}

// The next four values live in memory only: buildText does not include them, although setting one
// still saves the rest.
void GameData::PlayerCurruentStars(int value) { set(playerCurruentStars_, value); }
void GameData::PlayerCurruentTrophy(int value) { set(playerCurruentTrophy_, value); }
void GameData::PlayerCurruentTotalTrophy(int value) { set(playerCurruentTotalTrophy_, value); }
void GameData::TrophyRoadEpisodeTier(int value) { set(trophyRoadEpisodeTier_, value); }

// A tier outside the array is logged and dropped without a save. The negative test comes first,
// since the cast would turn -1 into a huge index.
void GameData::saveClaim(std::vector<int>& claims, const char* what, int tier, int value) {
    if (tier < 0 || static_cast<size_t>(tier) >= claims.size()) {
        // The size is made signed before 1 is taken off, so an empty array is reported as 0..-1
        // and not as a huge number.
        platform::logError(std::string(what) + " tier " + std::to_string(tier) + " is outside 0.." +
                           std::to_string(static_cast<long long>(claims.size()) - 1) + " and was ignored");
        return;
    }
    claims[static_cast<size_t>(tier)] = value;
    save();
}

void GameData::SaveStarPassRewardClaim(int tier, int value) {
    saveClaim(StarPassRewardClaim, "SaveStarPassRewardClaim", tier, value);
}

void GameData::SaveStarPassFreeRewardClaim(int tier, int value) {
    saveClaim(StarPassFreeRewardClaim, "SaveStarPassFreeRewardClaim", tier, value);
}

void GameData::SaveTrophyRoadRewardClaim(int tier, int value) {
    saveClaim(TrophyRoadRewardClaim, "SaveTrophyRoadRewardClaim", tier, value);
}

// ---------------------------------------------------------------- the text

std::string GameData::seasonKey(std::string_view key) const { return std::string(key) + std::to_string(_SeasonId); }

// The tier comes before the season: tier 3 in season 2 ends in "32". Changing this form would
// leave claims already saved under keys that are no longer asked for.
std::string GameData::starClaimKey(std::string_view key, int tier) const {
    return std::string(key) + std::to_string(tier) + std::to_string(_SeasonId);
}

// Reading goes by key, so the order here does not matter to readKeys. It does matter to
// LoadGameData, which compares bytes: after a reordering, the next load rewrites the file once.
std::string GameData::buildText() const {
    platform::SaveTextWriter w;
    w.addInt(Player_gems, playerGems_);
    w.addInt(Player_puan, playerPuan_);
    w.addInt(toplam_score, toplamScore_);
    w.addInt(Player_gold, playerGold_);
    w.addInt(Player_Token, playerToken_);
    w.addInt(Player_xp, playerXp_);
    w.addInt(Player_level, playerRank_);
    w.addInt(Player_crown, playerCrown_);
    w.addInt(seasonKey(Player_Stars), playerStars_);
    w.addInt(seasonKey(Star_Pass_Purchased), starPassPurchased_);
    // Follows the tier setting and not the array length. With a maximum of 30 this writes 62 keys,
    // two for each of 31 tiers, and claimAt fills any gap with 0.
    for (int j = 0; j <= StarPassMaxTier; ++j) {
        w.addInt(starClaimKey(Star_Pass_Reward_Claim, j), claimAt(StarPassRewardClaim, j));
        w.addInt(starClaimKey(Star_Pass_Free_Reward_Claim, j), claimAt(StarPassFreeRewardClaim, j));
    }
    w.addInt(Star_Pass_Tier, starPassTier_);
    w.addInt(Player_Total_Stars, playerTotalStars_);
    w.addInt(Player_Total_Hard_Level_Win, playerTotalHardLevelWin_);
    w.addInt(Player_Trophy, playerTrophy_);
    w.addInt(Player_Total_Trophy, playerTotalTrophy_);
    w.addInt(Trophy_Road_Tier, trophyRoadTier_);
    for (int i = 0; i <= TrophyRoadMaxTier; ++i) {
        w.addInt(std::string(Trophy_Road_Reward_Claim) + std::to_string(i), claimAt(TrophyRoadRewardClaim, i));
    }
    w.addInt(opened_level, openedLevel_);
    w.addInt(single_breaker, singleBreaker_);
    w.addInt(row_breaker, rowBreaker_);
    w.addInt(column_breaker, columnBreaker_);
    w.addEmptyList(level_statistics);
    // Null keeps "no name yet" apart from an empty name; readKeys skips a null and leaves the name
    // unset.
    if (playerName_) {
        w.addString(Player_name, *playerName_);
    } else {
        w.addNull(Player_name);
    }
    return w.str();
}

// Gives the text to save, but is not a pure getter: an opened level of 0 marks a state not yet
// begun, which is raised to 1 and written straight away. A caller that then saves the result
// writes a second time.
std::string GameData::PrepareGameData() {
    if (openedLevel_ == 0) {
        openedLevel_ = 1;
        SaveGameData(buildText());
    }
    return buildText();
}

// ---------------------------------------------------------------- the file

void GameData::SaveGameData(const std::string& jsonString) {
    // Counts attempts, so a write that fails is included.
    ++fileWrites_;
    const std::string bytes = platform::nrbfWriteString(jsonString);
    // An empty container counts as a failure, and the short circuit then leaves the existing file
    // alone.
    if (bytes.empty() || !platform::dataFolder().replace(game_data, bytes)) {
        platform::logError(
            "gamedata.dat could not be written; the progress stays in memory and the next change "
            "writes it again");
    }
}

void GameData::readKeys(const nlohmann::json& root) {
    // A key that gives no int leaves the slot at its present value, so files lacking newer keys
    // still load.
    const auto readInt = [&root](std::string_view key, int& slot) {
        if (const auto v = platform::jsonReadInt(root, key)) {
            slot = *v;
        }
    };
    // Relies on the arrays having been sized in awake; a claim beyond the array is skipped and
    // does not make it grow.
    const auto readClaim = [&readInt](const std::string& key, std::vector<int>& claims, int tier) {
        if (static_cast<size_t>(tier) < claims.size()) {
            readInt(key, claims[static_cast<size_t>(tier)]);
        }
    };

    readInt(Player_gems, playerGems_);
    readInt(opened_level, openedLevel_);
    // Missing, 0 and negative levels all become 1. This also keeps PrepareGameData from making its
    // own early write during a load.
    if (openedLevel_ < 2) {
        openedLevel_ = 1;
    }
    readInt(single_breaker, singleBreaker_);
    readInt(row_breaker, rowBreaker_);
    readInt(column_breaker, columnBreaker_);
    readInt(Player_puan, playerPuan_);
    readInt(toplam_score, toplamScore_);
    readInt(Player_gold, playerGold_);
    readInt(Player_Token, playerToken_);
    readInt(Player_xp, playerXp_);
    readInt(Player_level, playerRank_);
    readInt(Player_crown, playerCrown_);
    readInt(Player_Trophy, playerTrophy_);
    readInt(Player_Total_Trophy, playerTotalTrophy_);
    readInt(Trophy_Road_Tier, trophyRoadTier_);
    // Runs to the current maximum, so claims saved for higher tiers under an earlier, larger
    // setting are not read.
    for (int i = 0; i <= TrophyRoadMaxTier; ++i) {
        readClaim(std::string(Trophy_Road_Reward_Claim) + std::to_string(i), TrophyRoadRewardClaim, i);
    }
    // Season keys of another season are simply not asked for: a new season
    // starts its stars, purchase and claims at 0.
    readInt(seasonKey(Player_Stars), playerStars_);
    readInt(seasonKey(Star_Pass_Purchased), starPassPurchased_);
    for (int j = 0; j <= StarPassMaxTier; ++j) {
        readClaim(starClaimKey(Star_Pass_Reward_Claim, j), StarPassRewardClaim, j);
        readClaim(starClaimKey(Star_Pass_Free_Reward_Claim, j), StarPassFreeRewardClaim, j);
    }
    readInt(Star_Pass_Tier, starPassTier_);
    readInt(Player_Total_Stars, playerTotalStars_);
    readInt(Player_Total_Hard_Level_Win, playerTotalHardLevelWin_);
    if (const auto it = root.find(Player_name); it != root.end() && !it->is_null()) {
        playerName_ = platform::jsonValueText(*it);
    }
}

// Returns the text as it was found in the file, or nothing when the state should start from
// defaults. Values are only touched once the file has passed all the checks, so a bad file cannot
// leave a half-read state.
std::optional<std::string> GameData::LoadGameData() {
    const platform::DataFolder& folder = platform::dataFolder();
    if (!folder.exists(game_data)) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = folder.readAll(game_data);
    std::optional<std::string> text;
    std::optional<nlohmann::json> root;
    const char* fault = nullptr;
    // Each test runs only if the one before it passed, and the assignments inside the conditions
    // keep the results. When fault is still null, bytes, text and root therefore all hold values,
    // and root is an object.
    if (!bytes) {
        fault = "cannot be read";
    } else if (!(text = platform::nrbfReadString(*bytes))) {
        fault = "is not a save container of one string";
    } else if (!(root = platform::parseJsonBounded(*text)) || !root->is_object()) {
        fault = "does not hold a JSON object";
    }
    if (fault != nullptr) {
        platform::logError(std::string("gamedata.dat ") + fault + "; the saved state starts from the defaults");
        // This has to happen before returning, because awake then writes the defaults under the
        // same file name.
        platform::dataFolder().keepAside(game_data);
        return std::nullopt;
    }

    readKeys(*root);

    // One write at the end, and none when the file already holds exactly the
    // loaded state (which it does after any earlier run of this build).
    const std::string current = PrepareGameData();
    // Compares the encoded bytes and not the values, so a file with the same progress but missing
    // keys, another key order or another container form is also brought up to date.
    if (platform::nrbfWriteString(current) != *bytes) {
        SaveGameData(current);
    }
    return text;
}

// Searches the records in order and lets the first with this level number decide. No such record,
// a record without a star entry, or a star text that is not a number all give 0.
int GameData::GetLevelStar(int level) const {
    for (const LevelRecord& record : levelStatistics) {
        const auto number = record.find("level_number");
        // Text that does not parse gives an empty optional, which differs from every level, so
        // such a record is passed over.
        if (number == record.end() || platform::parseInt32(number->second) != level) {
            continue;
        }
        const auto star = record.find("level_star");
        if (star == record.end()) {
            return 0;
        }
        return platform::parseInt32(star->second).value_or(0);
    }
    return 0;
}

// ---------------------------------------------------------------- registry

void registerGameData() {
    // Only the season and tuning values can be set from scene data; the player's progress comes
    // from the save file.
    platform::registry()
        .add<GameData>("GameData")
        .field("_SeasonId", &GameData::_SeasonId)
        .field("StarPassMaxTier", &GameData::StarPassMaxTier)
        .field("StarPassTierUpAmount", &GameData::StarPassTierUpAmount)
        .field("TrophyRoadMaxTier", &GameData::TrophyRoadMaxTier)
        .field("TrophyRoadTierUpAmount", &GameData::TrophyRoadTierUpAmount)
        .field("TrophyRoadEpisodeUpAmount", &GameData::TrophyRoadEpisodeUpAmount)
        .field("TrophyRankUpAmount", &GameData::TrophyRankUpAmount)
        .field("PlayerRankUpAmount", &GameData::PlayerRankUpAmount)
        .field("RewardTrophyRankAmount", &GameData::RewardTrophyRankAmount);
}

}  // namespace tussle

namespace tussle {

// Resets the state in memory and does not save; the file keeps the old progress until a setter or
// another save runs. The season and tuning settings are left as they are. A new progress value
// needs adding here as well as in buildText and readKeys.
void GameData::ResetToDefaults() {
    for (int* f : {&playerGems_,
                   &playerPuan_,
                   &toplamScore_,
                   &playerGold_,
                   &playerToken_,
                   &playerXp_,
                   &playerRank_,
                   &playerCrown_,
                   &playerStars_,
                   &starPassPurchased_,
                   &starPassTier_,
                   &playerTotalStars_,
                   &playerTotalHardLevelWin_,
                   &playerTrophy_,
                   &playerTotalTrophy_,
                   &trophyRoadTier_,
                   &singleBreaker_,
                   &rowBreaker_,
                   &columnBreaker_,
                   &playerCurruentStars_,
                   &playerCurruentTrophy_,
                   &playerCurruentTotalTrophy_,
                   &trophyRoadEpisodeTier_})
        *f = 0;
    // The first level is 1, so this stays out of the zeroing loop; 0 would make PrepareGameData
    // take the state as not yet begun and write an extra time.
    openedLevel_ = 1;
    playerName_.reset();
    // Fills with 0 and does not clear, because the arrays must keep their length for saveClaim to
    // accept tiers afterwards.
    for (auto* claims : {&StarPassRewardClaim, &StarPassFreeRewardClaim, &TrophyRoadRewardClaim})
        std::fill(claims->begin(), claims->end(), 0);
    levelStatistics.clear();
    // These amounts are not part of the saved text, so reloading the file would not reset them; it
    // has to be done here.
    for (int* f : {&WinStarAmount, &WinGemAmount, &WinPuanAmount, &WinGoldAmount, &WinTrophyAmount, &WinXpAmount,
                   &WinSingleBreakerAmount, &WinRowBreakerAmount, &WinColumnBreakerAmount, &WinFriendCardAmount,
                   &WinBoosterCardAmount, &WinFriendTrophyRankAmount, &WinQuestAmount})
        *f = 0;
}

}  // namespace tussle
