#pragma once
// The player's lasting progress and its file "gamedata.dat".
//
// One GameData lives on an object of the start-up scene and survives every
// scene change. Its settings (season, tier counts and steps) come from the
// scene data, so the file is read in awake(), once they are in place. Every
// set of a saved value rewrites the whole file at once, even when the value
// does not change; the rewrite is an atomic replace, so a crash leaves either
// the old or the new file.
//
// The file is an MS-NRBF container of one string, the string being a compact
// JSON object with the keys in a fixed order (see PrepareGameData).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/object.hpp"

namespace tussle {

class GameData : public platform::Component {
public:
    // The single object. A raw pointer, cleared in onDestroy() when it points
    // to this object (the engine frees components only after onDestroy).
    static GameData* instance;

    // File name and key texts; each key constant is named like its text.
    static constexpr std::string_view game_data = "gamedata.dat";
    static constexpr std::string_view Player_gems = "Player_gems";
    static constexpr std::string_view Player_puan = "Player_puan";
    static constexpr std::string_view toplam_score = "toplam_score";
    static constexpr std::string_view Player_gold = "Player_gold";
    static constexpr std::string_view Player_Token = "Player_Token";
    static constexpr std::string_view Player_xp = "Player_xp";
    static constexpr std::string_view Player_level = "Player_level";
    static constexpr std::string_view Player_crown = "Player_crown";
    static constexpr std::string_view Player_Stars = "Player_Stars";                                // + season
    static constexpr std::string_view Star_Pass_Purchased = "Star_Pass_Purchased";                  // + season
    static constexpr std::string_view Star_Pass_Reward_Claim = "Star_Pass_Reward_Claim";            // + tier + season
    static constexpr std::string_view Star_Pass_Free_Reward_Claim = "Star_Pass_Free_Reward_Claim";  // + tier + season
    static constexpr std::string_view Star_Pass_Tier = "Star_Pass_Tier";
    static constexpr std::string_view Player_Total_Stars = "Player_Total_Stars";
    static constexpr std::string_view Player_Total_Hard_Level_Win = "Player_Total_Hard_Level_Win";
    static constexpr std::string_view Player_Trophy = "Player_Trophy";
    static constexpr std::string_view Player_Total_Trophy = "Player_Total_Trophy";
    static constexpr std::string_view Trophy_Road_Tier = "Trophy_Road_Tier";
    static constexpr std::string_view Trophy_Road_Reward_Claim = "Trophy_Road_Reward_Claim";  // + tier
    static constexpr std::string_view opened_level = "opened_level";
    static constexpr std::string_view single_breaker = "single_breaker";
    static constexpr std::string_view row_breaker = "row_breaker";
    static constexpr std::string_view column_breaker = "column_breaker";
    static constexpr std::string_view level_statistics = "level_statistics";
    static constexpr std::string_view Player_name = "Player_name";

    // ---- settings (scene values). The maximum tiers must be at least 1 and
    // the steps above 0; awake() puts back the default of one that is not.
    int _SeasonId = 1;
    int StarPassMaxTier = 30;
    int StarPassTierUpAmount = 10;
    int TrophyRoadMaxTier = 30;
    int TrophyRoadTierUpAmount = 100;
    int TrophyRoadEpisodeUpAmount = 500;
    int TrophyRankUpAmount = 100;
    int PlayerRankUpAmount = 100;
    int RewardTrophyRankAmount = 5;

    // ---- claims, one element per tier (0 = not claimed). Read them freely;
    // change them only through the Save...RewardClaim operations, which
    // rewrite the file. Sized StarPassMaxTier + 1 / TrophyRoadMaxTier + 1 in
    // awake(), one element for every node of a track (tiers 0 to the last
    // tier, and the last one's node too); the file holds every element, so
    // no claim a node can make is lost at a restart.
    std::vector<int> StarPassRewardClaim;
    std::vector<int> StarPassFreeRewardClaim;
    std::vector<int> TrophyRoadRewardClaim;

    // ---- pending rewards of the last level: memory only, never saved. The
    // map counts them up and sets each back to 0.
    int WinStarAmount = 0;
    int WinGemAmount = 0;
    int WinPuanAmount = 0;
    int WinGoldAmount = 0;
    int WinTrophyAmount = 0;
    int WinXpAmount = 0;
    int WinSingleBreakerAmount = 0;
    int WinRowBreakerAmount = 0;
    int WinColumnBreakerAmount = 0;
    int WinFriendCardAmount = 0;
    int WinBoosterCardAmount = 0;
    int WinFriendTrophyRankAmount = 0;
    int WinQuestAmount = 0;

    // ---- per-level records (text values by key, e.g. "level_number" and
    // "level_star"). Nothing fills it yet; the file always gets an empty list
    // and never reads it back.
    using LevelRecord = std::map<std::string, std::string, std::less<>>;
    std::vector<LevelRecord> levelStatistics;

    // ---- saved values: reading returns the value, setting stores it and
    // rewrites the file.
    int PlayerGems() const { return playerGems_; }
    void PlayerGems(int value);
    int PlayerPuan() const { return playerPuan_; }
    void PlayerPuan(int value);
    int toplamScore() const { return toplamScore_; }
    void toplamScore(int value);
    int PlayerGold() const { return playerGold_; }
    void PlayerGold(int value);
    int PlayerToken() const { return playerToken_; }
    void PlayerToken(int value);
    int PlayerXp() const { return playerXp_; }
    void PlayerXp(int value);
    int PlayerRank() const { return playerRank_; }
    void PlayerRank(int value);
    int PlayerCrown() const { return playerCrown_; }
    void PlayerCrown(int value);
    int PlayerStars() const { return playerStars_; }
    void PlayerStars(int value);
    int StarPassPurchased() const { return starPassPurchased_; }
    void StarPassPurchased(int value);
    int StarPassTier() const { return starPassTier_; }
    void StarPassTier(int value);
    int PlayerTotalStars() const { return playerTotalStars_; }
    void PlayerTotalStars(int value);
    int PlayerTotalHardLevelWin() const { return playerTotalHardLevelWin_; }
    void PlayerTotalHardLevelWin(int value);
    int PlayerTrophy() const { return playerTrophy_; }
    void PlayerTrophy(int value);
    int PlayerTotalTrophy() const { return playerTotalTrophy_; }
    void PlayerTotalTrophy(int value);
    int TrophyRoadTier() const { return trophyRoadTier_; }
    void TrophyRoadTier(int value);
    int openedLevel() const { return openedLevel_; }
    void openedLevel(int value);
    int singleBreaker() const { return singleBreaker_; }
    void singleBreaker(int value);
    int rowBreaker() const { return rowBreaker_; }
    void rowBreaker(int value);
    int columnBreaker() const { return columnBreaker_; }
    void columnBreaker(int value);
    // None until the player enters a name.
    const std::optional<std::string>& PlayerName() const { return playerName_; }
    void PlayerName(std::optional<std::string> value);

    // ---- derived values: the map computes them; not in the file, but a set
    // still rewrites it.
    int PlayerCurruentStars() const { return playerCurruentStars_; }
    void PlayerCurruentStars(int value);
    int PlayerCurruentTrophy() const { return playerCurruentTrophy_; }
    void PlayerCurruentTrophy(int value);
    int PlayerCurruentTotalTrophy() const { return playerCurruentTotalTrophy_; }
    void PlayerCurruentTotalTrophy(int value);
    int TrophyRoadEpisodeTier() const { return trophyRoadEpisodeTier_; }
    void TrophyRoadEpisodeTier(int value);

    // ---- claims: store `value` in element `tier` and rewrite the file. A
    // tier outside the array is ignored with a log line.
    void SaveStarPassRewardClaim(int tier, int value);
    void SaveStarPassFreeRewardClaim(int tier, int value);
    void SaveTrophyRoadRewardClaim(int tier, int value);

    // The JSON text of the current state. Sets openedLevel to 1 (and writes
    // the file) when it is 0.
    std::string PrepareGameData();
    // Writes the file with `jsonString` inside its container. A failed write
    // is logged; the state in memory stays and the next change writes again.
    void SaveGameData(const std::string& jsonString);
    // Reads the file into the fields and returns its text; none when there is
    // no file, or when it is damaged (then it is kept aside and logged). Bad
    // or missing keys leave their fields as they are. The file is written
    // once at the end, and only when its bytes are not already those of the
    // loaded state.
    std::optional<std::string> LoadGameData();
    // Puts every saved and pending value back to a fresh install's, in memory
    // only (the caller deletes the file), so that no later write brings the
    // deleted progress back.
    void ResetToDefaults();
    // Stars recorded for `level`; 0 when the level has no record.
    int GetLevelStar(int level) const;

    // Times this object has written the file (successful or not); lets
    // tests see how often a load or a change wrote.
    int fileWrites() const { return fileWrites_; }

    void awake() override;
    void onDestroy() override;

private:
    void save();
    void set(int& slot, int value);
    void saveClaim(std::vector<int>& claims, const char* what, int tier, int value);
    void checkSettings();
    void readKeys(const nlohmann::json& root);
    std::string buildText() const;
    std::string seasonKey(std::string_view key) const;
    std::string starClaimKey(std::string_view key, int tier) const;

    int playerGems_ = 0;
    int playerPuan_ = 0;
    int toplamScore_ = 0;
    int playerGold_ = 0;
    int playerToken_ = 0;
    int playerXp_ = 0;
    int playerRank_ = 0;
    int playerCrown_ = 0;
    int playerStars_ = 0;
    int starPassPurchased_ = 0;
    int starPassTier_ = 0;
    int playerTotalStars_ = 0;
    int playerTotalHardLevelWin_ = 0;
    int playerTrophy_ = 0;
    int playerTotalTrophy_ = 0;
    int trophyRoadTier_ = 0;
    int openedLevel_ = 0;
    int singleBreaker_ = 0;
    int rowBreaker_ = 0;
    int columnBreaker_ = 0;
    std::optional<std::string> playerName_;

    int playerCurruentStars_ = 0;
    int playerCurruentTrophy_ = 0;
    int playerCurruentTotalTrophy_ = 0;
    int trophyRoadEpisodeTier_ = 0;

    int fileWrites_ = 0;
};

void registerGameData();

}  // namespace tussle
