// The difficulty balancer: the level start's weights and factors, the board
// balance, the goal sum, and the statistics file with its queries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "board/engine/battle_fixture.hpp"
#include "friends/ai.hpp"
#include "platform/services/files.hpp"
#include "platform/services/nrbf.hpp"
#include "platform/services/prefs.hpp"
#include "shell/manager.hpp"

namespace {

using tussle::AI;
using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;
using T = ITEM_TYPE;

// Checks how the balancer sets the simplicity and the spawn weights at a level's start and during
// play, and how its records are saved, read back and queried. Balancer builds a level in which
// colours 4, 5 and 6 are spare; its tests run StartWeightSet and some frames, so that the first
// balance is done, and then change the health, the line or the scene. Statistics saves records
// through the balancer or writes the file itself, then wakes a new AI to see what it reads.
class Balancer : public battletest::BattleBoard {
protected:
    void SetUp() override {
        BattleBoard::SetUp();
        manager->CurrentScene = tussle::CURRENT_SCENE::PLAY;
        gameData->openedLevel(5);
        ai->curruentsimplicity = 3000;
        // Friend colour 3, pieces goals of colours 1 and 2: the spare colours are 4, 5, 6.
        level->FriendBlockColorNumber = 3;
        build(3, 3,
              {T::BlueBox, T::REDBOX, T::GreenBox, T::YELLOWBOX, T::PURPLEBOX, T::BlueBox, T::ORANGEBOX, T::GreenBox,
               T::REDBOX});
        goal(1, TARGET_TYPE::ITEM, 10, 1);
        goal(2, TARGET_TYPE::ITEM, 10, 2);
        // While target5Left is open the goal sum gains this 1 and the bad friend's health of 20;
        // at 0 both drop out.
        board->target5Left = 1;
    }
    // The level start and its first board balance, run to their end.
    void startLevel() {
        ai->StartWeightSet();
        frames(10);
    }
    std::vector<int> weights() const { return level->itemWeight; }
};

TEST_F(Balancer, AFreshLevelLowersTheThirdSpareColourByTheWorkedExample) {
    ai->Simplicity = 3000;
    startLevel();
    // A slot holds an index into itemWeight, one less than the colour number, so colours 4, 5 and
    // 6 become 3, 4 and 5.
    EXPECT_EQ(ai->_StateWeight1, 3);
    EXPECT_EQ(ai->_StateWeight2, 4);
    EXPECT_EQ(ai->_StateWeight3, 5);
    // k = 0.992 on the first start; no streaks: the simplicity stays.
    EXPECT_FLOAT_EQ(ai->curruentsimplicity, 3000);
    // T = 10 + 10 + 1 + 20 (the bad friend's health): status 100, line 300;
    // behind by 66 %: correction 198, only the third slot can take a tenth.
    EXPECT_EQ(ai->TargetSumValue, 41);
    EXPECT_FLOAT_EQ(ai->balanceline, 300);
    // The status is 200 short of the line, 66 whole per cent of 300, and three times that is 198.
    // A tenth is 19: the third slot goes from 30 to 11, while the slots at 15 would fall below
    // zero and stay.
    EXPECT_EQ(ai->itemWeighCorrrectNum, 198);
    EXPECT_EQ(weights(), (std::vector<int>{100, 100, 100, 15, 15, 11}));
    EXPECT_EQ(level->usingItems.size(), 6u);
}

TEST_F(Balancer, AheadOfTheLineTheSpareColoursRiseAndTheBadFriendIsAsked) {
    startLevel();
    // Ahead of the line the gap is a share of the status, not of the line: 150 is 50 ahead, 33
    // whole per cent of 150, and 104 is 4 ahead, 3 whole per cent of 104.
    ai->balanceline = 100;
    EXPECT_TRUE(ai->ApplyBalance(150));  // d = 33, correction 3 x 33 = 99: none takes it
    // When no slot can take the correction of 99, the three spare slots are set to 50, 50 and 100
    // instead.
    EXPECT_EQ(weights(), (std::vector<int>{100, 100, 100, 50, 50, 100}));
    // Back to the starting weights, so that the small correction shows as 15 + 9 = 24 in the first
    // slot alone.
    level->itemWeight = {100, 100, 100, 15, 15, 30};
    EXPECT_TRUE(ai->ApplyBalance(104));  // d = 3, correction 9: the first slot
    EXPECT_EQ(weights(), (std::vector<int>{100, 100, 100, 24, 15, 30}));
    EXPECT_FALSE(ai->ApplyBalance(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(weights(), (std::vector<int>{100, 100, 100, 24, 15, 30})) << "an undefined status changes nothing";
}

struct StreakCase {
    int wins, losses;
    float factor;  // on top of the simplicity in force, with k = 0.992
};

TEST_F(Balancer, StreaksCompoundOnTheSimplicityInForce) {
    // 21 wins give 3000 x 0.992 x 0.95 = 2827.2, 6 wins only the 0.992, and 4 wins change nothing.
    // Losses raise the value by 2, 3 or 5 per cent at 5, 7 and 8 in a row, without the 0.992; 2
    // losses are too few.
    const StreakCase cases[] = {
        {21, 0, 0.992f * 0.95f}, {6, 0, 0.992f}, {4, 0, 1}, {0, 8, 1.05f}, {0, 7, 1.03f}, {0, 5, 1.02f}, {0, 2, 1},
    };
    for (const StreakCase& c : cases) {
        // Each case needs a new fixture, because the factors build on the simplicity left by the
        // start before.
        TearDown();
        SetUp();
        ai->WinLevel(c.wins);
        ai->LoseLevel(c.losses);
        startLevel();
        EXPECT_NEAR(ai->curruentsimplicity, 3000 * c.factor, 0.5) << c.wins << " / " << c.losses;
    }
}

TEST_F(Balancer, EachEpisodeTierTakesItsShareOffOnce) {
    startLevel();
    EXPECT_NEAR(platform::prefs().getFloat("k", 0), 0.992f, 1e-5);
    gameData->TrophyRoadEpisodeTier(2);
    startLevel();
    // The second tier takes 0.016 off the stored k by subtraction: 0.992 - 0.016 = 0.976.
    // Multiplying by 0.984 would give 0.97613 and miss the tolerance.
    EXPECT_NEAR(platform::prefs().getFloat("k", 0), 0.976f, 1e-5);
    EXPECT_TRUE(platform::prefs().hasKey("EpisodeSimplicityApply2"));
}

TEST_F(Balancer, AHardLevelLowersTheSimplicityOnceAndTheNextLevelRestoresIt) {
    manager->HardLevelNumber = 5;
    ai->WinLevel(21);  // the streak rules do not run on a hard level's start
    startLevel();
    // The first start multiplies 3000 by 0.992 and 0.9, which gives 2678.4, and keeps the 3000 in
    // the prefs so that it can be restored.
    EXPECT_NEAR(ai->curruentsimplicity, 3000 * 0.992f * 0.9f, 0.5);
    EXPECT_EQ(platform::prefs().getInt("before_hard_level_simplicity", 0), 3000);
    startLevel();
    // The second start leaves out the 0.9 and runs the streak rule for 21 wins instead: 2678.4 x
    // 0.992 x 0.95 is about 2524.
    EXPECT_NEAR(ai->curruentsimplicity, 3000 * 0.992f * 0.9f * 0.992f * 0.95f, 0.5) << "applied once";
    platform::prefs().setInt("hard_level_num", 5);
    gameData->openedLevel(6);
    // Ending the win streak keeps its factor away from the restored value, which must come out as
    // exactly 3000.
    ai->WinLevel(0);
    startLevel();
    EXPECT_FLOAT_EQ(ai->curruentsimplicity, 3000);
}

TEST_F(Balancer, TheGoalSumCountsCollectiblesObstaclesAndTheBadFriend) {
    EXPECT_EQ(AI::GoalSumCounters(*board), 10 + 10 + 1 + 20);
    // The second goal becomes three collectibles, which count 3 and a further 20 each, so 60 more.
    goal(2, TARGET_TYPE::COLLECTIBLE, 3);
    EXPECT_EQ(AI::GoalSumCounters(*board), 10 + 3 + 1 + 60 + 20);
    board->target5Left = 0;
    EXPECT_EQ(AI::GoalSumCounters(*board), 10 + 3 + 60);
    // Two obstacles add 4 in all. The second call must give the same sum, so obstacles already
    // counted are not added again.
    place(0, 0, T::BREAKABLE);
    place(0, 1, T::BREAKABLE);
    EXPECT_EQ(ai->GoalSumObstacles(*board), 4);
    EXPECT_EQ(ai->GoalSumObstacles(*board), 4) << "each obstacle once";
}

TEST_F(Balancer, NoSpareColourSetsNoSlotAndHealthZeroChangesNothing) {
    goal(3, TARGET_TYPE::ITEM, 5, 4);
    goal(4, TARGET_TYPE::ITEM, 5, 5);
    // Colours 1, 2, 3, 4, 5 used: one spare colour, 6.
    startLevel();
    EXPECT_EQ(ai->_StateWeight1, 5);
    // 100 marks a slot without a spare colour. It is no index into the six weights, so it has to
    // be tested for before use.
    EXPECT_EQ(ai->_StateWeight2, 100);
    EXPECT_EQ(ai->_StateWeight3, 100);

    // A dead friend: the status is undefined; nothing changes, nothing breaks.
    board->SetFriendHealthValue(0);
    const std::vector<int> before = weights();
    // The number of statuses is kept too, since an undefined status must not even be recorded.
    const size_t statuses = ai->StatusList.size();
    ai->Balance();
    frames(10);
    EXPECT_EQ(weights(), before);
    EXPECT_EQ(ai->StatusList.size(), statuses);
    // A goal sum of 0 at the start: the same.
    board->SetFriendHealthValue(30);
    ai->TargetSumValue = 0;
    ai->Balance();
    frames(10);
    EXPECT_EQ(weights(), before);
}

TEST_F(Balancer, APassWaitingWhenThePlaySceneEndsChangesNothing) {
    startLevel();
    const std::vector<int> before = weights();
    // The dropping item keeps the balance pass waiting. The scene changes before the drop ends, so
    // the pass goes on only after play is over and must then leave the weights alone.
    board->droppingItems = 1;
    ai->Balance();
    frames(3);
    manager->CurrentScene = tussle::CURRENT_SCENE::MAP;
    board->droppingItems = 0;
    frames(10);
    EXPECT_EQ(weights(), before);
}

// ---- the statistics -------------------------------------------------------------------------------------

class Statistics : public battletest::BattleBoard {
protected:
    void add(int n, int health, int simp, int level = 1, int wins = 0) {
        // SaveAIStatistics takes the level first, while add puts the count, the health and the
        // simplicity in front.
        for (int k = 0; k < n; ++k) ai->SaveAIStatistics(level, health, wins, 0, static_cast<float>(simp));
    }
    std::string fileBytes() const { return platform::dataFolder().readAll("ai.dat").value_or(""); }
    void writeFile(const std::string& text) {
        // The file is a container around one JSON string, so the text has to be wrapped here and
        // is unwrapped with nrbfReadString when checked.
        platform::dataFolder().replace("ai.dat", platform::nrbfWriteString(text));
    }
    AI* wake() {
        // The old AI is gone before the new one is created, and earlier pointers to it are dead
        // from here on. The new one has read the file by the time wake returns, as the tests look
        // at its records without running a frame.
        w().destroyImmediate(&ai->gameObject());
        ai = w().createObject("AI")->addComponent<AI>();
        return ai;
    }
};

TEST_F(Statistics, TheHealthQueryNeedsElevenRecords) {
    ai->lastsimplicity = 2500;
    add(10, 20, 3000);
    add(1, 21, 1000);
    EXPECT_EQ(ai->GetCustomHealtLeftSimplicity(20), 2500) << "ten records are not enough";
    // The record with health 21 is over the limit of 20 and does not count, so this one is the
    // eleventh: (10 x 3000 + 3011) / 11 = 3001. Until then the answer falls back to
    // lastsimplicity.
    add(1, 5, 3011);
    EXPECT_EQ(ai->GetCustomHealtLeftSimplicity(20), 3001);
}

TEST_F(Statistics, QueriesTruncateMeansAndTakeTheFirstOfDuplicates) {
    ai->lastsimplicity = 2222;
    EXPECT_EQ(ai->GetSimplicity(4), 2222);
    EXPECT_EQ(ai->GetMinHealtLeftSimplicity(), 2222);
    add(1, 9, 3000, 4, 2);
    add(1, 3, 3001, 4, 2);
    add(1, 3, 1234, 7, 1);
    // Two records share level 4 and two share the lowest health, 3. In both queries the one saved
    // first answers, 3000 here and 3001 for the health.
    EXPECT_EQ(ai->GetSimplicity(4), 3000);
    EXPECT_EQ(ai->GetWinlevelSimplicity(2), 3000);
    EXPECT_EQ(ai->GetMinHealtLeftSimplicity(), 3001);
    EXPECT_EQ(ai->GetAvarageSimplicity(), (3000 + 3001 + 1234) / 3);
}

TEST_F(Statistics, TheFileRoundTripsAndKeepsTheNewestRecords) {
    add(3, 7, 2900, 12);
    // No save call follows these changes, yet the file read below holds them: setting a counter is
    // enough to write the file.
    ai->PlayerTotalLose = 4;
    ai->TotalPlayedLevel = 0;
    ++ai->TotalPlayedLevel;
    EXPECT_EQ(platform::nrbfReadString(fileBytes()).value_or(""),
              R"({"ai_statistics":[{"level_number":12,"left_healt":7,"ai_win_level":0,"ai_lose_level":0,)"
              R"("ai_simp_level":2900},{"level_number":12,"left_healt":7,"ai_win_level":0,"ai_lose_level":0,)"
              R"("ai_simp_level":2900},{"level_number":12,"left_healt":7,"ai_win_level":0,"ai_lose_level":0,)"
              R"("ai_simp_level":2900}],"Player_Total_Win":0,"Player_Total_Lose":4,"Total_Played_Level":1})");
    const std::string before = fileBytes();
    AI* again = wake();
    EXPECT_EQ(again->AIStatisticsList.size(), 3u);
    EXPECT_EQ(again->PlayerTotalLose, 4);
    EXPECT_EQ(again->TotalPlayedLevel, 1);
    EXPECT_EQ(again->GetSimplicity(12), 2900);
    EXPECT_EQ(fileBytes(), before) << "loading never rewrites";
    EXPECT_EQ(again->fileWrites(), 0);

    // The records are added straight to the list, which does not trim it. With the 3 loaded ones
    // and the one saved below there are 1008; the save drops the oldest 8, the 3 of level 12 and
    // levels 0 to 4, so level 5 comes first. Level 12 is then found only in the newer records,
    // with 3000.
    for (int k = 0; k < 1004; ++k) {
        tussle::AIStatisticRecord r = again->AIStatisticsList.front();
        r.fields[0] = {"level_number", std::to_string(k), k};
        r.fields[4] = {"ai_simp_level", "3000", 3000};
        again->AIStatisticsList.push_back(r);
    }
    again->SaveAIStatistics(1004, 1, 0, 0, 3000);
    EXPECT_EQ(again->AIStatisticsList.size(), tussle::kAIStatisticsKept);
    EXPECT_EQ(again->GetSimplicity(12), 3000) << "the oldest records went";
    EXPECT_EQ(again->AIStatisticsList.front().get("level_number"), 5);
}

TEST_F(Statistics, StrangeRecordsKeepTheirKeysAndAreSkippedByQueries) {
    // The 7 is the fault: it is no record, and reading the list stops there. The totals after it
    // are still read, the text "3" as 3, while 2.5 is no integer and leaves the total at 0.
    writeFile(R"({"ai_statistics":[{"zeta":"x","level_number":"8","ai_simp_level":"2800"},)"
              R"({"level_number":9,"ai_simp_level":1.5},7],"Player_Total_Win":"3","Player_Total_Lose":2.5})");
    const std::string before = fileBytes();
    AI* again = wake();
    EXPECT_EQ(again->AIStatisticsList.size(), 2u) << "the records before the fault stay";
    EXPECT_EQ(again->GetSimplicity(8), 2800) << "values are read from their text";
    again->lastsimplicity = 1;
    EXPECT_EQ(again->GetSimplicity(9), 1) << "a value that is not an integer is skipped";
    EXPECT_EQ(again->PlayerTotalWin, 3);
    EXPECT_EQ(again->PlayerTotalLose, 0);
    EXPECT_EQ(fileBytes(), before) << "never rewritten after AI STATISTICS ERROR";
    // A real change does rewrite the file, and the odd record must come out with its unknown key
    // and its key order kept.
    ++again->PlayerTotalWin;
    EXPECT_NE(platform::nrbfReadString(fileBytes())->find(R"({"zeta":"x","level_number":"8")"), std::string::npos);
}

TEST_F(Statistics, ADamagedFileIsKeptAsideAndTheDefaultsWritten) {
    // The cases fail at different steps: the container itself, a JSON value that is not an object,
    // and JSON that breaks off.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not a container", "garbage"},
        {"not an object", platform::nrbfWriteString("[1,2]")},
        {"not JSON", platform::nrbfWriteString("{\"ai_statistics\":")},
    };
    for (const auto& c : cases) {
        platform::dataFolder().replace("ai.dat", c.bytes);
        // The copy set aside by the previous case is removed, so the bytes found below can only
        // come from this one.
        platform::dataFolder().remove("ai.dat.corrupt");
        AI* again = wake();
        EXPECT_TRUE(again->AIStatisticsList.empty()) << c.name;
        EXPECT_EQ(platform::dataFolder().readAll("ai.dat.corrupt").value_or(""), c.bytes) << c.name;
        EXPECT_EQ(platform::nrbfReadString(fileBytes()).value_or(""),
                  R"({"ai_statistics":[],"Player_Total_Win":0,"Player_Total_Lose":0,"Total_Played_Level":0})")
            << c.name;
    }
}

TEST_F(Statistics, TheStartingSimplicityComesFromTheRecords) {
    // With no value kept from the last run, level 40 has to take its start from the records;
    // eleven of them are just enough for the health query.
    platform::prefs().setInt("Lastcurruentsimplicity", 0);
    gameData->openedLevel(40);
    for (int k = 0; k < 11; ++k) ai->SaveAIStatistics(k, 3, 0, 0, 2000);
    AI* again = wake();
    frames(1);
    EXPECT_FLOAT_EQ(again->curruentsimplicity, 2000) << "the mean of the records with little health left";

    // The eleven records would still give 2000, but at level 12 the kept 2600 is used instead.
    platform::prefs().setInt("Lastcurruentsimplicity", 2600);
    gameData->openedLevel(12);
    again = wake();
    frames(1);
    EXPECT_FLOAT_EQ(again->curruentsimplicity, 2600) << "early levels keep the last run's value";
    EXPECT_EQ(again->WinLevel(), 0);
}

}  // namespace
