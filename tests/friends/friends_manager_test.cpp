// The friend roster: definitions, the progress file "friendsdata.dat" with
// its fixups, the derived statistics and the choice of a level's bad friend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/pieces/stage_loader.hpp"
#include "friends/roster_fixture.hpp"
#include "platform/services/log.hpp"
#include "platform/services/nrbf.hpp"

namespace {

using rostertest::definition;
using rostertest::RosterFixture;
using tussle::FriendsManager;
using tussle::FriendsSector;
using tussle::POWER_TYPE;
using Json = nlohmann::ordered_json;

// ---- definitions ----------------------------------------------------------------------------

struct ParseCase {
    const char* name;
    std::string text;
    bool ok;
    std::vector<std::pair<POWER_TYPE, int>> powers;  // of rank 1
    int beginLevel = 0;
};

// tagBegin goes into the JSON as it stands, so the default carries its own quotes and gives
// BeginLevel as text, while passing 5 gives a bare number. The single power rank matches a Force
// list of one entry.
std::string withForce(const std::string& force, const std::string& tagBegin = "\"5\"") {
    return R"({"Tag":[{"Name":"N","About":"A","Id":"x","BeginLevel":)" + tagBegin +
           R"(,"RequiredCardNumber":3,"Probability":"100"}],"PowerRank":[)" + rostertest::rank(20, 5).dump() +
           R"(],"Force":[)" + force + "]}";
}

TEST(FriendDefinition, ReadsTheFormAndRefusesWhatBreaksIt) {
    // One bare number, the 0 of UpgradePrice, is enough for a refusal: the other numbers of this
    // rank are text as usual. A Tag is more lenient and takes both forms.
    const std::string rankAsNumbers = R"({"UpgradePrice":0,"Health":"20","Attack":"5","AttackRequiedItemNumber":"16",)"
                                      R"("WinTrophy":"10","Intelligence":"40","Defense":"10"})";
    // An accepted row has to use withForce(), because the checks after the parse expect its fixed
    // Tag and rank values.
    const ParseCase cases[] = {
        {"powers keep their key order",
         withForce(R"({"Rotor":1,"MiniBomb":"2"})"),
         true,
         {{POWER_TYPE::Rotor, 1}, {POWER_TYPE::MiniBomb, 2}},
         5},
        {"a count of 0 adds no power; unknown keys are ignored",
         withForce(R"({"Bomb":0,"Laser":4,"Cross":"3"})"),
         true,
         {{POWER_TYPE::Cross, 3}},
         5},
        {"all counts 0 give no power", withForce(R"({"Bomb":"0","Rotor":0})"), true, {}, 5},
        {"a Tag number reads like its text", withForce(R"({"Bomb":1})", "5"), true, {{POWER_TYPE::Bomb, 1}}, 5},
        {"a power rank number is refused",
         R"({"Tag":[{"Name":"N","About":"A","Id":"x","BeginLevel":1,"RequiredCardNumber":1,"Probability":1}],)"
         R"("PowerRank":[)" +
             rankAsNumbers + R"(],"Force":[{"Bomb":1}]})",
         false,
         {}},
        {"Force shorter than PowerRank",
         R"({"Tag":[{"Name":"N","About":"A","Id":"x","BeginLevel":1,)"
         R"("RequiredCardNumber":1,"Probability":1}],"PowerRank":[)" +
             rostertest::rank(1, 1).dump() + "," + rostertest::rank(2, 2).dump() + R"(],"Force":[{"Bomb":1}]})",
         false,
         {}},
        {"an empty Tag", R"({"Tag":[],"PowerRank":[],"Force":[]})", false, {}},
        {"a missing Tag key",
         R"({"Tag":[{"Name":"N","About":"A","Id":"x","BeginLevel":1,"Probability":1}],)"
         R"("PowerRank":[],"Force":[]})",
         false,
         {}},
        {"a count that is not a whole number", withForce(R"({"Bomb":"two"})"), false, {}},
        {"not JSON", "{\"Tag\":", false, {}},
    };
    for (const ParseCase& c : cases) {
        FriendsSector record;
        // A marker from before the parse: finding it after a refusal shows that the parser did not
        // write a half-read definition into the caller's record.
        record.FriendTagSectors.Name = "before";
        std::string error;
        const bool ok = FriendsManager::ParseFriendDefinition(c.text, record, error);
        EXPECT_EQ(ok, c.ok) << c.name << ": " << error;
        if (!c.ok) {
            EXPECT_EQ(record.FriendTagSectors.Name, "before") << c.name << ": a refused text leaves the record";
            EXPECT_FALSE(error.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(record.FriendPowerRankSectors.size(), 1u) << c.name;
        const auto& forces = record.FriendPowerRankSectors[0].ForceSectors;
        ASSERT_EQ(forces.size(), c.powers.size()) << c.name;
        for (size_t k = 0; k < forces.size(); ++k) {
            EXPECT_EQ(forces[k].Force, c.powers[k].first) << c.name << " power " << k;
            EXPECT_EQ(forces[k].Value, c.powers[k].second) << c.name << " power " << k;
        }
        EXPECT_EQ(record.FriendTagSectors.BeginLevel, c.beginLevel) << c.name;
        EXPECT_EQ(record.FriendTagSectors.Required_Card_Number, 3) << c.name;
        EXPECT_EQ(record.FriendTagSectors.id, "x") << c.name;
        EXPECT_EQ(record.FriendPowerRankSectors[0].Health, 20) << c.name;
    }
}

class Roster : public RosterFixture {};

TEST_F(Roster, AFaultyOrMissingDefinitionIsSkippedAndTheRecordsAfterItLoad) {
    Json broken = definition("B", 8);
    broken["Force"] = Json::array();  // shorter than its ranks
    platform::LogCapture log;
    // The empty Json writes no resource, yet its record still takes index 2, so D is found at
    // index 3. A fault must stay with its own record instead of ending the loading or moving later
    // friends forward.
    friends({definition("A", 8), broken, Json(), definition("D", 3)});
    EXPECT_TRUE(roster->Selectable(0));
    EXPECT_FALSE(roster->Selectable(1));
    EXPECT_FALSE(roster->Selectable(2));
    // Three ranks instead of 8 bring a report but no refusal: D stays selectable, unlike friend 1,
    // whose Force list is shorter than its ranks.
    EXPECT_TRUE(roster->Selectable(3));
    EXPECT_EQ(roster->FriendsSectors[3].FriendTagSectors.id, "D");
    EXPECT_TRUE(log.contains("the definition of friend 1"));
    EXPECT_TRUE(log.contains("Can not load level data"));
    EXPECT_TRUE(log.contains("has 3 power ranks; 8 are expected"));
}

// ---- the progress file ------------------------------------------------------------------------

TEST_F(Roster, TheFileHoldsTheProgressKeysInOrderInTheSaveContainer) {
    friends({definition("A", 8), definition("B", 8)});
    // This reference is used again after the reset and the load, so both have to keep the records
    // in place; calling friends() again would leave it dangling.
    FriendsSector& a = roster->FriendsSectors[0];
    a.Curruent_Card_Number(7);
    a.Friend_Power_Rank(3);
    a.TrophyRank(2);
    a.TrophyCount(150);
    a.Opened(1);
    roster->BoostersSectors[2].Curruent_Card_Number(4);
    // Friend keys end in the friend's id and booster keys in the booster's index. B was never
    // touched and shows the starting values: both ranks at 1, the rest at 0. Three booster keys
    // appear because friends() makes three booster records.
    const std::string text =
        R"({"FriendCurruentCardA":7,"Friend_Power_RankA":3,"TrophyRankA":2,"TrophyCountA":150,"OpenedFriendA":1,)"
        R"("FriendCurruentCardB":0,"Friend_Power_RankB":1,"TrophyRankB":1,"TrophyCountB":0,"OpenedFriendB":0,)"
        R"("BoosterCurruentCardNumber0":0,"BoosterCurruentCardNumber1":0,"BoosterCurruentCardNumber2":4})";
    EXPECT_EQ(roster->PrepareGameData(), text);
    // Every property set has already written the file.
    EXPECT_EQ(fileBytes(), platform::nrbfWriteString(text));

    // A fresh roster reads it back, and writes nothing when there is nothing to fix.
    roster->ResetToDefaults();
    // Counted after the reset, so only writes by the load would show. The reset itself must not
    // save, or the load would read back defaults instead of the 7 cards and 150 trophies set
    // above.
    const int writes = roster->fileWrites();
    ASSERT_TRUE(roster->LoadGameData());
    EXPECT_EQ(roster->fileWrites(), writes);
    EXPECT_EQ(roster->PrepareGameData(), text);
    EXPECT_EQ(a.TrophyCount(), 150);
    EXPECT_EQ(roster->BoostersSectors[2].Curruent_Card_Number(), 4);
}

struct FixupCase {
    const char* name;
    std::string saved;  // the keys of friend A (2 power ranks, 10 cards to unlock)
    int rank, trophyRank, opened, cards;
};

TEST_F(Roster, LoadingFixesRanksAndUnlocksAndWritesOnceWhenItChangedSomething) {
    // Power rank is held between 1 and the friend's last rank, so with 2 ranks 0 becomes 1 and 99
    // becomes 2. Reaching the required 10 cards sets Opened without spending them: the count stays
    // at 10. In the last row "lots" and 2.5 are ignored, leaving 0 cards and rank 1.
    const FixupCase cases[] = {
        {"power rank 0 is 1, trophy rank 0 is 1",
         R"("FriendCurruentCardA":2,"Friend_Power_RankA":0,"TrophyRankA":0,"TrophyCountA":5,"OpenedFriendA":0)", 1, 1,
         0, 2},
        {"a power rank past the last is the last",
         R"("FriendCurruentCardA":2,"Friend_Power_RankA":99,"TrophyRankA":3,"TrophyCountA":5,"OpenedFriendA":1)", 2, 3,
         1, 2},
        {"enough cards unlock the friend",
         R"("FriendCurruentCardA":10,"Friend_Power_RankA":2,"TrophyRankA":1,"TrophyCountA":0,"OpenedFriendA":0)", 2, 1,
         1, 10},
        {"a value that is not a number keeps the current one",
         R"("FriendCurruentCardA":"lots","Friend_Power_RankA":2.5,"TrophyRankA":1,"TrophyCountA":0,"OpenedFriendA":0)",
         1, 1, 0, 0},
    };
    for (const FixupCase& c : cases) {
        friends({definition("A", 2, 1, 10)});
        const std::string text = "{" + c.saved + "}";
        platform::dataFolder().replace(FriendsManager::friend_data, platform::nrbfWriteString(text));
        const int writes = roster->fileWrites();
        ASSERT_TRUE(roster->LoadGameData()) << c.name;
        const FriendsSector& a = roster->FriendsSectors[0];
        EXPECT_EQ(a.Friend_Power_Rank(), c.rank) << c.name;
        EXPECT_EQ(a.TrophyRank(), c.trophyRank) << c.name;
        EXPECT_EQ(a.Opened(), c.opened) << c.name;
        EXPECT_EQ(a.Curruent_Card_Number(), c.cards) << c.name;
        EXPECT_EQ(roster->fileWrites(), writes + 1) << c.name << ": one write for all the fixes";
        // The write has to come after the last fix: the file must match the roster's corrected
        // progress, not the planted text.
        EXPECT_EQ(fileBytes(), platform::nrbfWriteString(roster->PrepareGameData())) << c.name;
    }
}

TEST_F(Roster, ADamagedFileIsKeptAsideAndTheDefaultsAreWritten) {
    friends({definition("A", 8)});
    platform::dataFolder().replace(FriendsManager::friend_data, "not a container");
    platform::LogCapture log;
    EXPECT_FALSE(roster->LoadGameData());
    EXPECT_TRUE(log.contains("friendsdata.dat is not a save container"));
    // The unreadable bytes survive under a second name beside the original, so writing the
    // defaults afterwards does not destroy them.
    EXPECT_TRUE(std::filesystem::exists(data / "friendsdata.dat.corrupt"));
    startRoster();  // the roster's first frame writes the defaults
    EXPECT_EQ(fileBytes(), platform::nrbfWriteString(roster->PrepareGameData()));
}

TEST_F(Roster, NoFileIsReportedAndTheFirstFrameWritesTheDefaults) {
    friends({definition("A", 8)});
    platform::LogCapture log;
    EXPECT_FALSE(roster->LoadGameData());
    EXPECT_TRUE(log.contains("LoadGameData"));
    startRoster();
    EXPECT_TRUE(platform::dataFolder().exists(FriendsManager::friend_data));
    EXPECT_EQ(roster->BadFriendsValue, 13);
}

// ---- derived statistics -----------------------------------------------------------------------

TEST_F(Roster, TheDiscoveredListHoldsTenAndAtMostThreeNotYetReachable) {
    // Four friends that begin at level 50 first, then eleven reachable ones.
    std::vector<Json> defs;
    for (int i = 0; i < 4; ++i) defs.push_back(definition("far" + std::to_string(i), 8, 50));
    for (int i = 0; i < 11; ++i) defs.push_back(definition("near" + std::to_string(i), 8, 1));
    friends(defs);
    gameData->openedLevel(5);
    roster->FriendUpdate();
    // Taken in record order: 0 to 2 use up the three places for friends out of reach, 3 is passed
    // over, and 4 to 10 fill the list to ten. The reachable friends 11 to 14 find no place left.
    EXPECT_EQ(roster->DiscoredFriensList, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10}));

    // Unlocked friends stay listed as unlocked for the rest of the run.
    roster->FriendsSectors[4].Opened(1);
    roster->FriendsSectors[4].Opened(0);
    EXPECT_EQ(roster->openedFriendsList, std::vector<int>{4});
}

struct StatsCase {
    const char* name;
    int openedLevel;
    int health, attack;  // the unlocked friend's Health and Attack at every rank
    bool sameBand;       // the band was settled by an earlier update
    int badIndex, wantHealth, wantAttack;
};

TEST_F(Roster, BadFriendsFollowTheUnlockedFriendsAndTheLevelBand) {
    // Each wanted value is a sum whose first term equals the bad friend's index and whose second
    // is the part taken from the unlocked friend. At level 10 that part is half, with 31 / 2 cut
    // down to 15; at level 25 it is 66 of 100 health but the full attack; at level 45 it is all of
    // both. The last row repeats level 10 without the second update and gets the full 100 and 31.
    const StatsCase cases[] = {
        {"level 25, band unchanged", 25, 100, 31, true, 2, 2 + 66, 2 + 31},
        {"level 10, band unchanged", 10, 100, 31, true, 2, 2 + 50, 2 + 15},
        {"level 45, band unchanged", 45, 100, 31, true, 3, 3 + 100, 3 + 31},
        {"first update of the run takes the next rank", 10, 100, 31, false, 2, 2 + 100, 2 + 31},
    };
    for (const StatsCase& c : cases) {
        Json d = definition("A", 8);
        // The ranks all get the same numbers, so the result does not depend on which rank the
        // averages read, only on the share taken at the level.
        for (auto& r : d["PowerRank"]) {
            r["Health"] = std::to_string(c.health);
            r["Attack"] = std::to_string(c.attack);
        }
        friends({d});
        // The roster is shared by all rows and its first frame never runs here, so both counts are
        // set by hand before each row.
        roster->BadFriendsValue = 13;
        roster->openedBadFriend = 0;
        gameData->openedLevel(c.openedLevel);
        roster->FriendsSectors[0].Opened(1);  // a write: its update settles the band
        if (c.sameBand) roster->FriendUpdate();
        const tussle::BadFriendsSector& b = roster->BadFriendsSectors[static_cast<size_t>(c.badIndex)];
        EXPECT_EQ(b.Health, c.wantHealth) << c.name;
        EXPECT_EQ(b.Attack, c.wantAttack) << c.name;
        EXPECT_EQ(roster->openedBadFriend, c.openedLevel / 30 + 5) << c.name;
    }
}

TEST_F(Roster, AveragesTruncateAndSkipFriendsWithoutRanks) {
    Json a = definition("A", 8), b = definition("B", 2);
    for (auto& r : a["PowerRank"]) r["Health"] = "10";
    for (auto& r : b["PowerRank"]) r["Health"] = "13";
    b["PowerRank"][1]["Health"] = "21";  // B's last rank stands in for the ranks it lacks
    friends({a, b, Json()});
    roster->FriendsSectors[0].Opened(1);
    roster->FriendsSectors[1].Opened(1);
    roster->FriendsSectors[2].Opened(1);  // no definition: in no average
    // Rank 1 is read for the current average and rank 2 for the next one. Counting the friend
    // without a definition would divide by 3 and turn 23 / 2 = 11 into 7.
    roster->CreateAvarageStatsList(1);
    EXPECT_EQ(roster->CurrentHealth, 11);  // (10 + 13) / 2
    EXPECT_EQ(roster->UpHealth, 15);       // (10 + 21) / 2
    roster->CreateAvarageStatsList(5);
    EXPECT_EQ(roster->CurrentHealth, 15);
}

TEST_F(Roster, WithNoUnlockedFriendTheBadFriendsKeepTheirRecords) {
    friends({definition("A", 8)});
    roster->BadFriendsSectors[0].Health = 44;
    roster->BadFriendsSectors[0].Attack = 9;
    roster->FriendUpdate();
    // The second update runs with the band already settled by the first, so both the first-update
    // case and the unchanged-band case are covered.
    roster->FriendUpdate();
    EXPECT_EQ(roster->BadFriendsSectors[0].Health, 44);
    EXPECT_EQ(roster->BadFriendsSectors[0].Attack, 9);
}

TEST_F(Roster, TheRankBandAndTheBadFriendsInPlayFollowTheUnlockedLevel) {
    friends({definition("A", 8)});
    roster->BadFriendsValue = 13;
    roster->FriendsSectors[0].Opened(1);
    // The count is level / 30 + 5, held at the number of figures: 75 gives 2 + 5 = 7, 200 gives 6
    // + 5 = 11, and 400 would give 18 but stops at 13.
    for (const auto& [level, inPlay] : {std::pair{75, 7}, {200, 11}, {400, 13}}) {
        roster->openedBadFriend = 0;
        gameData->openedLevel(level);
        roster->FriendUpdate();
        EXPECT_EQ(roster->openedBadFriend, inPlay) << "level " << level;
    }
    // Level 75: rank band 3, so the averages read rank 3 (Current) and 4 (Up).
    gameData->openedLevel(75);
    roster->openedBadFriend = 0;
    roster->FriendUpdate();
    // The fixture's definitions count health from 20 at rank 1, so rank 3 has 22 and rank 4 has
    // 23. With one unlocked friend the average is that friend's own value.
    EXPECT_EQ(roster->CurrentHealth, 22);
    EXPECT_EQ(roster->UpHealth, 23);
}

// ---- the level's bad friend -----------------------------------------------------------------------

struct ChoiceCase {
    int level;
    std::vector<tussle::TARGET_TYPE> goals;
    int episode, moves, amount, inPlay;
    int want;
};

TEST_F(Roster, TheBadFriendIsChosenByLevelBandThenGoalKindThenByTheLevelsNumbers) {
    using T = tussle::TARGET_TYPE;
    // ChooseBadFriend() is given just the level number; moves, goals and the first goal's amount
    // come from this component, the episode from the manager.
    auto* level = w().createObject("StageLoader")->addComponent<tussle::StageLoader>();
    friends({definition("A", 8)});
    // In the first seven rows the remainder would name another index, which shows that the level
    // band or the goal kind was decided first: level 15 has (15 + 20 + 30) mod 6 = 5 but wants 1,
    // and level 36 with BREAKABLE wants 0 where the same numbers without a goal give 2.
    const ChoiceCase cases[] = {
        {14, {T::LOCK}, 0, 20, 30, 6, 0},
        {15, {}, 0, 20, 30, 6, 1},
        {28, {}, 0, 20, 30, 6, 3},
        {29, {}, 0, 20, 30, 6, 4},
        {40, {T::BREAKABLE}, 0, 20, 30, 6, 5},
        {36, {T::BREAKABLE}, 0, 20, 30, 6, 0},
        {50, {T::WAFFLE, T::ITEM, T::TOYMINE}, 0, 20, 30, 6, 1},
        {47, {T::ITEM}, 2, 20, 30, 6, 3},   // (2 + 47 + 20 + 30) mod 6 = 3
        {47, {T::ITEM}, 2, 20, 31, 6, 4},   // remainder 4
        {47, {T::ITEM}, 2, 20, 28, 6, 12},  // remainder 1 gives 12
        {47, {T::ITEM}, 2, 20, 28, 0, 0},   // none in play counts as 0
        {36, {}, 0, 20, 30, 6, 2},          // (36 + 20 + 30) mod 6 = 2
    };
    for (const ChoiceCase& c : cases) {
        level->Stage = c.level;
        level->moves = c.moves;
        level->target1Amount = c.amount;
        T types[4] = {T::NONE, T::NONE, T::NONE, T::NONE};
        for (size_t k = 0; k < c.goals.size(); ++k) types[k] = c.goals[k];
        level->target1Type = types[0];
        level->target2Type = types[1];
        level->target3Type = types[2];
        level->target4Type = types[3];
        manager->CurrentEpisode = c.episode;
        roster->openedBadFriend = c.inPlay;
        EXPECT_EQ(roster->ChooseBadFriend(c.level), c.want) << "level " << c.level << " amount " << c.amount;
    }
    // A chosen index without a record falls back to the remainder, then to 0.
    roster->BadFriendsSectors.resize(12);
    manager->CurrentEpisode = 2;
    // Brings back the sum (2 + 47 + 20 + 28) mod 6 = 1, which asks for index 12; moves is still 20
    // from the last row.
    level->target1Amount = 28;
    roster->openedBadFriend = 6;
    // Twelve records end at index 11, so 12 is missing and the plain remainder 1 is used. The sum
    // takes the level passed in: Stage still holds 36, which would have given 2.
    EXPECT_EQ(roster->ChooseBadFriend(47), 1);
    roster->BadFriendsSectors.resize(1);
    // With a single record index 1 is missing too, which leaves 0.
    EXPECT_EQ(roster->ChooseBadFriend(47), 0);
}

}  // namespace
