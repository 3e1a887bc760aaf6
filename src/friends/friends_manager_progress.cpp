// The roster's progress file "friendsdata.dat" and what is derived from
// progress: the unlocked and discovered lists, the stat maxima, the average
// stats of the unlocked friends and the bad friends' stats, which follow
// those averages and the highest unlocked level.
#include <algorithm>
#include <cstdint>
#include <string>

#include "friends/friends_manager.hpp"
#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"
#include "platform/services/nrbf.hpp"
#include "shell/game_data.hpp"

namespace tussle {

namespace {

// Friends that have an identity: only they have keys in the file.
bool inFile(const FriendsSector& f) { return !f.FriendTagSectors.id.empty(); }

// Without GameData the level is 1, which puts the bad friends in the lowest band.
int openedLevelNow() { return GameData::instance != nullptr ? GameData::instance->openedLevel() : 1; }

// FriendUpdate asks this before each push, which keeps openedFriendsList free of duplicates and
// keeps unlocked friends out of the discovered list.
bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

// ---- the file -------------------------------------------------------------------------------------

std::string FriendsManager::PrepareGameData() {
    // Turns the progress in memory into text and writes nothing itself. LoadGameData reads the
    // same keys and compares the whole result with the file, so a changed key name has to change
    // there too.
    platform::logInfo("PrepareGameData");
    platform::SaveTextWriter w;
    for (const FriendsSector& f : FriendsSectors) {
        if (!inFile(f)) continue;
        const std::string& id = f.FriendTagSectors.id;
        w.addInt("FriendCurruentCard" + id, f.Curruent_Card_Number());
        w.addInt("Friend_Power_Rank" + id, f.Friend_Power_Rank());
        w.addInt("TrophyRank" + id, f.TrophyRank());
        w.addInt("TrophyCount" + id, f.TrophyCount());
        w.addInt("OpenedFriend" + id, f.Opened());
    }
    // Boosters have no id here and are keyed by position, so a new order of BoostersSectors would
    // give the saved counts to other boosters.
    for (size_t i = 0; i < BoostersSectors.size(); ++i)
        w.addInt("BoosterCurruentCardNumber" + std::to_string(i), BoostersSectors[i].Curruent_Card_Number());
    return w.str();
}

void FriendsManager::SaveGameData(const std::string& jsonString) {
    // Counts every call, including those whose write fails.
    ++fileWrites_;
    const std::string bytes = platform::nrbfWriteString(jsonString);
    // Empty bytes mean that the container could not be built; replace is then not called and the
    // existing file stays.
    if (bytes.empty() || !platform::dataFolder().replace(friend_data, bytes))
        platform::logError(
            "friendsdata.dat could not be written; the progress stays in memory and the next change writes it "
            "again");
    platform::logInfo("SaveGameData");
    // Runs after a failed write as well, because the lists and stats follow the progress in memory
    // and not the file.
    FriendUpdate();
}

std::optional<std::string> FriendsManager::LoadGameData() {
    const platform::DataFolder& folder = platform::dataFolder();
    // No file is the ordinary first start: it is logged as information, nothing is put aside and
    // the roster is not updated here.
    if (!folder.exists(friend_data)) {
        platform::logInfo("LoadGameData");
        return std::nullopt;
    }
    const std::optional<std::string> bytes = folder.readAll(friend_data);
    std::optional<std::string> text;
    std::optional<nlohmann::json> root;
    const char* fault = nullptr;
    // Each step needs the result of the one before, so the chain stops at the first that fails and
    // names it. text and root are filled inside the conditions and both hold values once fault is
    // null.
    if (!bytes) fault = "cannot be read";
    else if (!(text = platform::nrbfReadString(*bytes))) fault = "is not a save container of one string";
    else if (!(root = platform::parseJsonBounded(*text)) || !root->is_object()) fault = "does not hold a JSON object";
    if (fault != nullptr) {
        platform::logError(std::string("friendsdata.dat ") + fault + "; the roster starts from the defaults");
        // The unreadable file is moved out of the way, so the next save does not write over it.
        folder.keepAside(friend_data);
        return std::nullopt;
    }

    // The fields are set without a write each; one write follows, if needed.
    loading_ = true;
    // A key that is missing or holds no integer keeps the value already in memory, so a friend
    // added to the roster after the file was written starts from its defaults.
    const auto read = [&](const std::string& key, int current) {
        return platform::jsonReadInt(*root, key).value_or(current);
    };
    for (FriendsSector& f : FriendsSectors) {
        if (!inFile(f)) continue;
        const std::string& id = f.FriendTagSectors.id;
        f.Curruent_Card_Number(read("FriendCurruentCard" + id, f.Curruent_Card_Number()));
        f.Friend_Power_Rank(read("Friend_Power_Rank" + id, f.Friend_Power_Rank()));
        f.Opened(read("OpenedFriend" + id, f.Opened()));
        f.TrophyRank(read("TrophyRank" + id, f.TrophyRank()));
        f.TrophyCount(read("TrophyCount" + id, f.TrophyCount()));
        // A power rank is one the friend has: 0 or below is 1, beyond the last the last.
        const int ranks = std::max<int>(1, static_cast<int>(f.FriendPowerRankSectors.size()));
        // With three ranks a stored 0 becomes 1 and a stored 5 becomes 3. A friend without ranks
        // gets 1, because ranks is at least 1 and the clamp's bounds stay in order.
        f.Friend_Power_Rank(std::clamp(f.Friend_Power_Rank(), 1, ranks));
        if (f.TrophyRank() <= 0) f.TrophyRank(1);
        // Comes after Opened has been read, so enough cards unlock the friend even if the file
        // says 0: 10 cards with 10 required give 1.
        if (f.Curruent_Card_Number() >= f.FriendTagSectors.Required_Card_Number) f.Opened(1);
    }
    for (size_t i = 0; i < BoostersSectors.size(); ++i) {
        BoostersSector& b = BoostersSectors[i];
        b.Curruent_Card_Number(read("BoosterCurruentCardNumber" + std::to_string(i), b.Curruent_Card_Number()));
    }
    loading_ = false;

    const std::string current = PrepareGameData();
    // The bytes differ if a key was missing or a value was corrected above, and then the file is
    // brought up to date once. An unchanged roster causes no write.
    if (platform::nrbfWriteString(current) != *bytes) {
        SaveGameData(current);
    } else {
        // SaveGameData ends with the same update, so both branches run it once.
        FriendUpdate();
    }
    // Every later change of progress takes the current band's stats (the
    // first update of a run settles the band); a load leaves the roster as
    // after such a change.
    FriendUpdate();
    return text;
}

// ---- the roster update ----------------------------------------------------------------------

void FriendsManager::FriendUpdate() {
    // Only the discovered list is built anew. openedFriendsList just grows, so friends already in
    // it keep their place and new ones go to its end.
    DiscoredFriensList.clear();
    const int opened = openedLevelNow();
    for (int i = 0; i < static_cast<int>(FriendsSectors.size()); ++i) {
        const FriendsSector& f = FriendsSectors[static_cast<size_t>(i)];
        if (f.Opened() == 1) {
            if (!contains(openedFriendsList, i)) openedFriendsList.push_back(i);
        } else if (!contains(openedFriendsList, i)) {
            // The limit belongs to the friend being looked at, not to the list. With three already
            // in, a friend whose BeginLevel is still ahead is left out, but a later one whose
            // level has been reached still gets in, up to ten.
            const size_t room = f.FriendTagSectors.BeginLevel <= opened ? 10 : 3;
            if (DiscoredFriensList.size() < room) DiscoredFriensList.push_back(i);
        }
    }
    // This also brings the bad friends' stats up to date, which needs the openedFriendsList just
    // completed.
    MaxValues();
}

void FriendsManager::MaxValues() {
    // Starts again from zero, so the maxima follow the records even when a value has gone down.
    // They cover all friends, locked ones too.
    maxTrophy = maxDefense = maxAttack = maxHealth = maxAttackRequiedItemNumber = maxIntelligence = 0;
    for (const FriendsSector& f : FriendsSectors)
        for (const FriendPowerRankSector& r : f.FriendPowerRankSectors) {
            maxTrophy = std::max(maxTrophy, r.WinTrophy);
            maxDefense = std::max(maxDefense, r.Defense);
            maxAttack = std::max(maxAttack, r.Attack);
            maxHealth = std::max(maxHealth, r.Health);
            maxAttackRequiedItemNumber = std::max(maxAttackRequiedItemNumber, r.AttackRequiedItemNumber);
            maxIntelligence = std::max(maxIntelligence, r.Intelligence);
        }
    platform::logInfo("maxTrophy :" + std::to_string(maxTrophy));
    platform::logInfo("maxDefense :" + std::to_string(maxDefense));
    platform::logInfo("maxAttack :" + std::to_string(maxAttack));
    platform::logInfo("maxHealth :" + std::to_string(maxHealth));
    platform::logInfo("maxAttackRequiedItemNumber :" + std::to_string(maxAttackRequiedItemNumber));
    platform::logInfo("maxIntelligence :" + std::to_string(maxIntelligence));
    const int level = std::max(0, openedLevelNow());
    // Thirty levels make a band: level 29 gives rank 1, level 45 gives rank 2, and from level 180
    // on it stays at 7.
    UpdateBadFriendStats(std::min(level / 30 + 1, 7));
}

void FriendsManager::CreateAvarageStatsList(int PowerRank) {
    // Friends without power ranks count in no average.
    std::vector<const FriendsSector*> counted;
    for (int i : openedFriendsList)
        if (const FriendsSector* f = FriendRecord(i); f != nullptr && f->HasDefinition()) counted.push_back(f);
    // The averages keep their former values here, so UpdateBadFriendStats checks for itself that
    // some friend counts before it uses them.
    if (counted.empty()) return;

    struct Sums {
        // The sums are 64 bits wide, so adding up many friends cannot overflow before the
        // division.
        int64_t trophy = 0, defense = 0, attack = 0, health = 0, required = 0, intelligence = 0;
        void add(const FriendPowerRankSector& r) {
            trophy += r.WinTrophy;
            defense += r.Defense;
            attack += r.Attack;
            health += r.Health;
            required += r.AttackRequiedItemNumber;
            intelligence += r.Intelligence;
        }
    } up, now;
    for (const FriendsSector* f : counted) {
        // Entry PowerRank is rank PowerRank + 1; a friend with fewer ranks
        // gives its last one.
        up.add(*f->RankEntry(PowerRank + 1));
        now.add(*f->RankEntry(PowerRank));
    }
    const int64_t n = static_cast<int64_t>(counted.size());
    // Integer division drops the remainder: health 10 and 15 average to 12. The early return above
    // keeps n from being zero.
    const auto avg = [n](int64_t sum) { return static_cast<int>(sum / n); };
    UpTrophy = avg(up.trophy);
    UpDefense = avg(up.defense);
    UpAttack = avg(up.attack);
    UpHealth = avg(up.health);
    UpAttackRequiedItemNumber = avg(up.required);
    UpIntelligence = avg(up.intelligence);
    CurrentTrophy = avg(now.trophy);
    CurrentDefense = avg(now.defense);
    CurrentAttack = avg(now.attack);
    CurrentHealth = avg(now.health);
    CurrentAttackRequiedItemNumber = avg(now.required);
    CurrentIntelligence = avg(now.intelligence);
}

void FriendsManager::UpdateBadFriendStats(int requedPowerRank) {
    // Each call either keeps the number of bad friends in play and gives them the Current
    // averages, or settles a new number and gives them the Up averages. In both cases the position
    // i is added, so later bad friends are slightly stronger.
    const int level = std::max(0, openedLevelNow());
    // Level 10 gives 5 bad friends and level 45 gives 6. Going from level 29 to 30 therefore leads
    // once to the second branch, if BadFriendsValue allows 6.
    const int n = level / 30 + 5;
    // Has to run before either branch, since both read the averages it sets.
    CreateAvarageStatsList(requedPowerRank);
    // With no friend that counts, the bad friends keep their records' stats.
    const bool anyCounted =
        std::any_of(openedFriendsList.begin(), openedFriendsList.end(), [this](int i) { return Selectable(i); });
    if (openedBadFriend == n) {
        if (!anyCounted) return;
        // The number in play can be larger than the number of records, so the loop is held to the
        // records there are.
        const int count = std::min<int>(openedBadFriend, static_cast<int>(BadFriendsSectors.size()));
        for (int i = 0; i < count; ++i) {
            BadFriendsSector& b = BadFriendsSectors[static_cast<size_t>(i)];
            // Health is eased in by level. With an average of 100 and i = 3, level 10 gives 53,
            // level 25 gives 69 and level 50 gives 103. The division by 3 comes first, so two
            // thirds of 100 count as 66.
            if (level <= 19) b.Health = i + CurrentHealth / 2;
            else if (level <= 39) b.Health = i + (CurrentHealth / 3) * 2;
            else b.Health = i + CurrentHealth;
            // Attack has one step only: half the average up to level 19, all of it after that.
            // Defense, trophies and intelligence are not reduced.
            b.Attack = level <= 19 ? i + CurrentAttack / 2 : i + CurrentAttack;
            b.Defense = i + CurrentDefense;
            b.WinTrophy = i + CurrentTrophy;
            b.Intelligence = i + CurrentIntelligence;
        }
        return;
    }
    // Set before the check for counted friends, because ChooseBadFriend divides by this number
    // even when no stats can be worked out.
    openedBadFriend = std::min(n, BadFriendsValue);
    if (!anyCounted) return;
    const int count = std::min<int>(openedBadFriend, static_cast<int>(BadFriendsSectors.size()));
    for (int i = 0; i < count; ++i) {
        BadFriendsSector& b = BadFriendsSectors[static_cast<size_t>(i)];
        // The averages for the next rank are used in full here, without the reductions for low
        // levels.
        b.Health = i + UpHealth;
        b.Attack = i + UpAttack;
        b.Defense = i + UpDefense;
        b.WinTrophy = i + UpTrophy;
        b.Intelligence = i + UpIntelligence;
    }
}

}  // namespace tussle
