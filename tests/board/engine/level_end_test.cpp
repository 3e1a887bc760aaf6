// The level end: the decision and its timings on the game clock, the loss,
// the win on the last health, the pre-win bonus, the skip, and what a result
// writes to the saved state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/engine/battle_fixture.hpp"
#include "platform/outside/analytics.hpp"

namespace {

using battletest::BattleBoard;
using tussle::GAME_STATE;
using tussle::ITEM_TYPE;

class LevelEnd : public BattleBoard {
protected:
    void SetUp() override {
        BattleBoard::SetUp();
        // The stage equals the highest opened level set below, so a win here moves openedLevel
        // from 4 to 5. The tests read that step as proof that a result was saved.
        level->Stage = 4;
        level->score_Star_1 = 100;
        level->score_Star_2 = 200;
        level->score_Star_3 = 300;
        gameData->openedLevel(4);
    }
    // A board of coloured pieces in a pattern without groups.
    void colourBoard(int rows, int cols) {
        // A step right moves the index by 1 and a step down by 2, modulo 4, so no two side-by-side
        // cells match. Row 0 starts blue, red, green, yellow and row 1 starts green, yellow, blue,
        // red.
        const ITEM_TYPE kinds[4] = {ITEM_TYPE::BlueBox, ITEM_TYPE::REDBOX, ITEM_TYPE::GreenBox, ITEM_TYPE::YELLOWBOX};
        std::vector<ITEM_TYPE> cells;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) cells.push_back(kinds[(i * 2 + j) % 4]);
        build(rows, cols, cells);
    }
};

// One row of the decision table: the flags and state put on the board, then what LevelEndDecision
// must return and what must follow. A row without a popup expects the level to stay undecided,
// whether or not play goes on.
struct DecisionCase {
    const char* name;
    bool friendDead, complete, huntering, shooting, interAds, dropCage;
    GAME_STATE state;
    bool goesOn;
    const char* popup;  // what opens, none for nothing
    double seconds;     // after the decision
};

TEST_F(LevelEnd, TheDecisionAndItsTimings) {
    const DecisionCase cases[] = {
        {"alive, open goals: the level goes on", false, false, false, false, false, false,
         GAME_STATE::WAITING_USER_SWAP, true, nullptr, 0},
        {"alive, complete: the bonus, its banner after 2.3 s", false, true, false, false, false, false,
         GAME_STATE::WAITING_USER_SWAP, false, "CompletedPopup", 2.3},
        {"alive, complete, cage dropped: the banner after 1 s", false, true, false, false, false, true,
         GAME_STATE::WAITING_USER_SWAP, false, "CompletedPopup", 1.0},
        {"dead, complete: the win popup after 2.3 s", true, true, false, false, false, false,
         GAME_STATE::WAITING_USER_SWAP, false, "Win", 2.3},
        {"dead, complete, cage dropped: the win popup after 1 s", true, true, false, false, false, true,
         GAME_STATE::WAITING_USER_SWAP, false, "Win", 1.0},
        {"dead, open goals: the lose popup after 0.8 s", true, false, false, false, false, false,
         GAME_STATE::WAITING_USER_SWAP, false, "LosePopup", 0.8},
        {"dead, open goals, interstitials on: after 2.1 s", true, false, false, false, true, false,
         GAME_STATE::WAITING_USER_SWAP, false, "LosePopup", 2.1},
        {"dead while a hunter runs: nothing yet", true, false, true, false, false, false, GAME_STATE::WAITING_USER_SWAP,
         false, nullptr, 0},
        {"a friend attack runs: nothing", true, false, false, true, false, false, GAME_STATE::WAITING_USER_SWAP, false,
         nullptr, 0},
        {"not waiting for a tap: nothing", true, true, false, false, false, false, GAME_STATE::DESTROYING_ITEMS, false,
         nullptr, 0},
    };
    for (const DecisionCase& c : cases) {
        // All rows share one test body, so the fixture is rebuilt by hand for each. Otherwise a
        // level decided by one row would still be decided in the next.
        TearDown();
        SetUp();
        fill(3, 3, ITEM_TYPE::BlueBox);
        board->FriendDead = c.friendDead;
        if (c.complete) complete();
        board->huntering = c.huntering;
        board->shooting = c.shooting;
        board->DropCage = c.dropCage;
        board->state = c.state;
        manager->InterAds = c.interAds;
        EXPECT_EQ(board->LevelEndDecision(), c.goesOn) << c.name;
        // Four seconds of frames outlast the longest wait in the table, 2.3 s, so a popup that was
        // only delayed would still be caught here.
        if (c.popup == nullptr) {
            EXPECT_FALSE(board->LevelDecided()) << c.name;
            frames(240);
            EXPECT_FALSE(open("Win") || open("LosePopup") || open("CompletedPopup")) << c.name;
            continue;
        }
        const std::string popup = c.popup;
        // The clock starts once the decision has returned. The slack of 3.5 frames is about 0.06
        // s, well under the 0.2 s between the closest timings, such as 0.8 and 1.0, so a row
        // cannot pass on another row's delay.
        const double t = secondsUntil([&] { return open(popup); }, 10);
        // Each timed wait ends in the first frame that reaches it: a frame of slack per wait.
        EXPECT_NEAR(t, c.seconds, 3.5 / 60) << c.name;
        EXPECT_EQ(board->LevelLost(), popup == "LosePopup") << c.name;
    }
}

TEST_F(LevelEnd, AWinOnTheLastHealthIsSavedAtOnceAndOnlyOnce) {
    fill(3, 3, ITEM_TYPE::BlueBox);
    board->FriendDead = true;
    complete();
    // 250 lies between the second and third star scores, 200 and 300, hence the 2 stars below.
    board->score = 250;
    EXPECT_FALSE(board->LevelEndDecision());
    // Saved before the pause: the next level is open, the stars counted.
    EXPECT_EQ(gameData->openedLevel(), 5);
    EXPECT_EQ(board->star, 2);
    EXPECT_TRUE(board->ResultSaved());
    // A later turn on the dead friend decides nothing more, and is no loss.
    board->state = GAME_STATE::WAITING_USER_SWAP;
    // The state was put back to waiting first because a board in another state decides nothing
    // anyway. This way the refusal comes from the decision already made.
    EXPECT_FALSE(board->LevelEndDecision());
    EXPECT_FALSE(board->LevelLost());
    secondsUntil([&] { return open("Win"); }, 5);
    // Three more seconds give a second win popup, had one been scheduled, time to open before the
    // count.
    frames(180);
    int wins = 0;
    for (auto* popup : w().findObjectsOfType<tussle::Popup>())
        if (popup->name() == "Win(Clone)") ++wins;
    EXPECT_EQ(wins, 1);
    // Saving again by hand must change nothing: the stars stay at 2 instead of growing to 4.
    board->SaveLevelInfo();
    EXPECT_EQ(gameData->openedLevel(), 5);
    EXPECT_EQ(gameData->PlayerStars(), 2);
    EXPECT_EQ(gameData->PlayerGold(), 0) << "no gold from health on the last health";
}

TEST_F(LevelEnd, WithoutAFriendOnTheBoardTheLossGoesOn) {
    fill(3, 3, ITEM_TYPE::BlueBox);
    board->Friend = {};
    board->FriendDead = true;
    EXPECT_FALSE(board->LevelEndDecision());
    EXPECT_TRUE(board->LevelLost());
    // A full charge holds the loss: the friend fires first.
    TearDown();
    // The first board has already lost, so the held loss needs a fresh one.
    SetUp();
    fill(3, 3, ITEM_TYPE::BlueBox);
    buddy->CurruentItemNumber = 50;
    board->FriendDead = true;
    // The decision returns false for a loss and for a held loss alike. Only LevelLost tells the
    // two apart.
    EXPECT_FALSE(board->LevelEndDecision());
    EXPECT_FALSE(board->LevelLost());
}

// Health going into the bonus and what it must turn into. With 7 health, 7 rotors use it all up;
// with 45, 20 rotors leave 5, so 40 health goes on 20 pieces, two each on average.
struct BonusCase {
    int health;
    int converted;      // pieces turned into rotors
    float healthAfter;  // after the conversions
};

TEST_F(LevelEnd, ThePreWinBonusPaysTheHealthOutAsGoldAndRotors) {
    for (const BonusCase& c : {BonusCase{7, 7, 0}, BonusCase{45, 20, 5}}) {
        TearDown();
        SetUp();
        colourBoard(6, 6);
        board->SetupFriendHealth(static_cast<float>(c.health));
        complete();
        ASSERT_FALSE(board->LevelEndDecision());
        // A converted piece can be seen in many frames, so a set of pointers counts it once.
        std::set<const tussle::Item*> rotors;
        float lowest = static_cast<float>(c.health);
        bool goldAtStart = false;
        // The condition doubles as a probe: each time it is asked, it samples the rotors, the
        // health and the gold, and it ends the wait when the win popup opens.
        const double t = secondsUntil(
            [&] {
            for (tussle::Item* p : board->GetListItems())
                if (p != nullptr && p->next == ITEM_TYPE::ITEM_ROTOR && !p->nextSound) rotors.insert(p);
            // The lowest value seen is kept, so the check does not depend on what the health reads
            // once the win popup is open.
            lowest = std::min(lowest, board->HealthValue());
            // The full gold must already be there while the banner is open, before the win popup.
            // The check after the wait then shows that the win did not pay it a second time.
            if (open("CompletedPopup") && gameData->PlayerGold() == c.health) goldAtStart = true;
            return open("Win");
            },
            90);
        // A wait that runs out gives no positive time, so this stops the test before it compares
        // half-finished numbers.
        ASSERT_GT(t, 0) << "health " << c.health << ": the win popup never opened";
        EXPECT_TRUE(goldAtStart) << "health " << c.health;
        EXPECT_EQ(gameData->PlayerGold(), c.health) << "paid once";
        EXPECT_EQ(gameData->WinGoldAmount, c.health);
        EXPECT_EQ(static_cast<int>(rotors.size()), c.converted) << "health " << c.health;
        EXPECT_FLOAT_EQ(lowest, c.healthAfter) << "health " << c.health;
        EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
        EXPECT_FALSE(open("CompletedPopup")) << "the win call closes the banner";
        EXPECT_EQ(gameData->openedLevel(), 5);
        EXPECT_EQ(ai->PlayerTotalWin, 1);
    }
}

TEST_F(LevelEnd, SkipDuringTheBonusGivesOneWinCall) {
    colourBoard(6, 6);
    board->SetupFriendHealth(40);
    complete();
    ASSERT_FALSE(board->LevelEndDecision());
    // Waiting for the auto-play state makes the skip land in the running bonus and not in the
    // pause before it.
    ASSERT_GT(secondsUntil([&] { return board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 10), 0);
    frames(5);              // a star or two in flight
    board->CallWinPopup();  // the skip button
    // The skip has its own short delay of half a second, checked here to within a frame and a
    // half.
    const double t = secondsUntil([&] { return open("Win"); }, 5);
    EXPECT_NEAR(t, 0.5, 1.5 / 60);
    // The bonus notices the skip and ends; the natural end calls nothing more.
    int wins = 0;
    // For twenty seconds the win call is repeated every frame while the bonus winds down, so any
    // call that is not ignored would show up as a second popup or a second result.
    for (int f = 0; f < 60 * 20; ++f) {
        frames(1);
        board->CallWinPopup();
    }
    for (auto* popup : w().findObjectsOfType<tussle::Popup>())
        if (popup->name() == "Win(Clone)") ++wins;
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(gameData->openedLevel(), 5) << "one result per board";
    // One win is worth 9 trophies here; a result saved twice would give 18.
    EXPECT_EQ(gameData->PlayerTrophy(), 9);
}

// ---- the saved result -----------------------------------------------------------------------------

struct StarsCase {
    int score, stars;
};

// Each star score is tried from both sides, 99 and 100 for the first, and 5000 shows that the
// count stops at 3. StarsFor is static and takes the limits as arguments, so no board is needed.
TEST(LevelResult, StarsChangeExactlyAtTheStarScores) {
    for (const StarsCase& c : {StarsCase{99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {5000, 3}})
        EXPECT_EQ(tussle::itemGrid::StarsFor(c.score, 100, 200, 300), c.stars) << c.score;
}

TEST_F(LevelEnd, AWinRecordsStarsTrophiesScoreALifeAndTheNextLevel) {
    lives->lives(4);
    // A marker value: if the save wrote a star amount even for zero stars, the 7 would be gone.
    gameData->WinStarAmount = 7;
    board->score = 99;  // below the first star
    board->SaveLevelInfo();
    EXPECT_EQ(lives->lives(), 5);
    EXPECT_EQ(board->star, 0);
    EXPECT_EQ(gameData->WinStarAmount, 7) << "no stars: the pending amount stays";
    EXPECT_EQ(gameData->PlayerTrophy(), 9);
    EXPECT_EQ(gameData->WinTrophyAmount, 9);
    EXPECT_EQ(gameData->PlayerTotalTrophy(), 9);
    EXPECT_EQ(gameData->PlayerPuan(), 99);
    EXPECT_EQ(gameData->toplamScore(), 99);
    EXPECT_EQ(gameData->openedLevel(), 5);
    // A win sets this flag as well as a loss. While it is set, quitting takes no trophies, so the
    // win's trophies cannot be lost on the way out.
    EXPECT_TRUE(board->TrophyDecreased);
    EXPECT_EQ(roster->FriendsSectors[0].TrophyCount(), 9);
}

// With a rank step of 100, the win's 8 trophies lift the count from 195 to 203, past 200, and the
// rank from 2 to 3. The count runs on and does not restart at the new rank.
TEST_F(LevelEnd, ATrophyRankUpGivesExperienceAndStars) {
    gameData->TrophyRankUpAmount = 100;
    roster->FriendsSectors[0].TrophyRank(2);
    roster->FriendsSectors[0].TrophyCount(195);
    roster->SelectedFriendSector.FriendPowerRankSectors[0].WinTrophy = 8;
    board->score = 300;
    board->SaveLevelInfo();
    EXPECT_EQ(roster->FriendsSectors[0].TrophyCount(), 203);
    EXPECT_EQ(roster->FriendsSectors[0].TrophyRank(), 3);
    EXPECT_EQ(gameData->PlayerXp(), 10);
    EXPECT_EQ(gameData->WinXpAmount, 10);
    EXPECT_EQ(gameData->WinFriendTrophyRankAmount, 1);
    // Three stars for the score of 300 and five for the new rank. The total, the pending and the
    // lifetime amounts must all include both.
    EXPECT_EQ(gameData->PlayerStars(), 3 + 5);
    EXPECT_EQ(gameData->WinStarAmount, 3 + 5);
    EXPECT_EQ(gameData->PlayerTotalStars(), 3 + 5);
}

// A win opens the next level only when the stage played is the highest one open. Stage 7 with 9
// open leaves 9, and winning the last level must not open one past maxLevel.
TEST_F(LevelEnd, ReplayingAnEarlierLevelOrWinningTheLastOneUnlocksNothing) {
    gameData->openedLevel(9);
    level->Stage = 7;
    board->SaveLevelInfo();
    EXPECT_EQ(gameData->openedLevel(), 9);
    EXPECT_EQ(gameData->PlayerTrophy(), 9) << "the replay still counts its trophies";
    TearDown();
    SetUp();
    gameData->openedLevel(manager->maxLevel);
    level->Stage = manager->maxLevel;
    board->SaveLevelInfo();
    EXPECT_EQ(gameData->openedLevel(), manager->maxLevel);
}

TEST_F(LevelEnd, ALossTakesTrophiesButNeverBelowZero) {
    gameData->PlayerTrophy(10);
    roster->FriendsSectors[0].TrophyCount(3);
    // The loss is larger than both balances, 10 and 3, so each must stop at 0 separately.
    board->TrophyDesreaseAmount = 25;
    board->TrophyDesrease();
    EXPECT_EQ(gameData->PlayerTrophy(), 0);
    EXPECT_EQ(roster->FriendsSectors[0].TrophyCount(), 0);
    EXPECT_TRUE(board->TrophyDecreased);
}

TEST_F(LevelEnd, QuittingMidLevelCostsTrophiesOnceAndNeverBelowZero) {
    gameData->PlayerTrophy(50);
    board->onApplicationQuit();
    // The cost of quitting is not one fixed number: anything from 21 to 29 is accepted, so the
    // test checks a range.
    EXPECT_GE(gameData->PlayerTrophy(), 50 - 29);
    EXPECT_LE(gameData->PlayerTrophy(), 50 - 21);
    // 10 is less than the smallest cost of 21, so the balance has to end at exactly 0.
    gameData->PlayerTrophy(10);
    board->onApplicationQuit();
    EXPECT_EQ(gameData->PlayerTrophy(), 0);
    // After a give-up (trophies already taken) nothing more goes.
    gameData->PlayerTrophy(10);
    board->TrophyDecreased = true;
    board->onApplicationQuit();
    EXPECT_EQ(gameData->PlayerTrophy(), 10);
}

TEST_F(LevelEnd, QuittingDuringTheBonusKeepsTheWin) {
    colourBoard(4, 4);
    board->score = 210;
    complete();
    ASSERT_FALSE(board->LevelEndDecision());
    // Half a second in, even the banner has not opened yet. The quit must still leave a complete
    // win behind, with score, trophies and the next level.
    frames(30);
    board->onApplicationQuit();
    EXPECT_EQ(gameData->openedLevel(), 5);
    // A penalty on top would take at least 21 from these 9 and leave 0.
    EXPECT_EQ(gameData->PlayerTrophy(), 9) << "the win's trophies and no penalty";
    EXPECT_EQ(gameData->PlayerPuan(), 210);
}

}  // namespace
