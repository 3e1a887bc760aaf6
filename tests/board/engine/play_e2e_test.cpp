// End to end through the real start-up and play scenes with the shipped
// assets (see play_harness.hpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/engine/node_matches.hpp"
#include "board/engine/play_harness.hpp"

namespace {

using tussle::itemGrid;

class PlayE2E : public playtest::PlayHarness {};

// Level 1 reaches its first tap; one tap on a known group blasts exactly
// that group, starts one turn, counts the pieces for their goal, and the
// board refills from the top until it is full and quiet again. (No move
// counter is charged yet: the board's moveLeft is never lowered by a tap.)
TEST_F(PlayE2E, OneTapBlastsTheGroupAndTheBoardRefills) {
    // The pause before the tap leaves the test time to look at the board.
    start(1, "wait-quiet 30\nwait-frames 30\ntap-cell 0 8\nwait-quiet\n");
    ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 30)) << app->script()->failure();
    itemGrid& g = *board();
    EXPECT_EQ(g.gameObject().name(), "Board");
    ASSERT_EQ(g.RowCount(), 9);
    ASSERT_EQ(g.ColumnCount(), 9);

    std::vector<tussle::Item*> group = tussle::FindMatches(g.GetNode(0, 8), tussle::FIND_DIRECTION::NONE, 2);
    ASSERT_GE(group.size(), 2u) << "level 1 opens with a group in the top right corner";
    const int color = group.front()->color;
    // Level 1 collects colours 1 and 6.
    const int slotColor[2] = {1, 6};
    ASSERT_TRUE(color == slotColor[0] || color == slotColor[1]) << "the group is one the goals want: " << color;
    std::vector<platform::ComponentRef<tussle::Item>> blasted(group.begin(), group.end());
    const std::vector<int> before = goals(g);
    const int turns = g.turnRequests();

    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    for (auto& p : blasted) EXPECT_EQ(p.get(), nullptr) << "a piece of the tapped group is still there";
    EXPECT_EQ(g.turnRequests(), turns + 1);
    // The group counts for its colour's slot only.
    const std::vector<int> after = goals(g);
    for (int s = 0; s < 2; ++s) {
        if (slotColor[s] == color)
            EXPECT_EQ(after[s], std::max(0, before[s] - static_cast<int>(group.size()))) << "slot " << s + 1;
        else EXPECT_EQ(after[s], before[s]) << "slot " << s + 1;
    }
    expectSettled(g);
}

// A whole shipped level under the auto-player: every tap ends in a quiet
// board within the script's limit, and the goals count down (or the level
// is decided) without the run hanging.
TEST_F(PlayE2E, AutoplayedLevelSettlesAfterEveryTap) {
    std::string script = "wait-quiet 30\n";
    for (int k = 0; k < 25; ++k) script += "autoplay 1\nwait-quiet 20\n";
    platform::LogCapture log;
    start(10, script);
    ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 30)) << app->script()->failure();
    const int firstGoal = board()->target1Left;
    ASSERT_GT(firstGoal, 0);

    const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 25 * 25);
    itemGrid& g = *board();
    if (g.GameOver) {
        // A decided level takes no more taps: the script may stop there, nothing else.
        EXPECT_TRUE(g.IsLevelCompleted());
        EXPECT_TRUE(log.contains("Level complete"));
    } else {
        ASSERT_TRUE(done && !app->script()->failed()) << app->script()->failure();
        EXPECT_LT(g.target1Left, firstGoal);
        expectSettled(g);
    }
}

// Cells off the board in a script are left out with a log line; the script
// goes on and the board takes only the good tap.
TEST_F(PlayE2E, TapCellOffTheBoardIsSkippedWithALogLine) {
    struct Case {
        const char* cell;
    };
    const Case bad[] = {{"-1 0"}, {"0 -1"}, {"9 0"}, {"0 9"}, {"-100000 100000"}, {"2147483 3"}};
    std::string script = "wait-quiet 30\n";
    for (const Case& c : bad) script += std::string("tap-cell ") + c.cell + "\n";
    script += "tap-cell 0 8\nwait-quiet\n";
    platform::LogCapture log;
    start(1, script);
    ASSERT_TRUE(scriptDone(60 * 60)) << app->script()->failure();
    for (const Case& c : bad)
        EXPECT_TRUE(log.contains(std::string("tap-cell: cell ") + c.cell + " lies outside the board; skipped"))
            << c.cell;
    EXPECT_EQ(board()->turnRequests(), 1);
    expectSettled(*board());
}

}  // namespace

namespace {

// Level 8's board has holes and pass-through cells: pieces fall through the
// pass-through cells (which never keep one) and past the holes, and after
// every tap the board is full again where it can hold pieces.
TEST_F(PlayE2E, PiecesFallThroughPassThroughCellsAndPastHoles) {
    std::string script = "wait-quiet 30\n";
    for (int k = 0; k < 8; ++k) script += "autoplay 1\nwait-quiet 20\n";
    start(8, script);
    ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 30)) << app->script()->failure();
    itemGrid& g = *board();
    int passThrough = 0, holes = 0;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const tussle::Node* cell = g.GetNode(r, c);
            if (cell == nullptr) continue;
            if (cell->CanStoreItem()) continue;
            if (cell->CanGoThrough()) {
                ++passThrough;
            } else {
                ++holes;
            }
        }
    ASSERT_GT(passThrough, 0) << "level 8 has pass-through cells at its top corners";
    ASSERT_GT(holes, 0) << "level 8 has holes at its bottom corners";

    ASSERT_TRUE(scriptDone(60 * 20 * 9)) << app->script()->failure();
    expectSettled(g);
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const tussle::Node* cell = g.GetNode(r, c);
            if (cell != nullptr && !cell->CanStoreItem()) {
                EXPECT_FALSE(cell->item) << "cell " << r << "," << c;
            }
        }
}

// A seed and a script make a run play the same every time: two runs of a
// level with specials, cones and rotors under the auto-player tap the same
// cells and leave the same board and goals.
TEST_F(PlayE2E, ASeededRunPlaysTheSameTwice) {
    struct Run {
        std::vector<std::string> taps;
        std::string board;
        std::vector<int> goals;
    };
    std::string script = "wait-quiet 30\n";
    for (int k = 0; k < 15; ++k) script += "autoplay 1\nwait-quiet 40\n";
    auto play = [&](const std::string& data) {
        Run run;
        platform::LogCapture log;
        start(47, script, data);
        EXPECT_TRUE(scriptDone(60 * 45 * 17)) << app->script()->failure();
        for (const std::string& line : log.lines())
            if (line.find("autoplay: ") != std::string::npos) run.taps.push_back(line);
        if (itemGrid* g = board()) {
            run.board = boardText(*g);
            run.goals = goals(*g);
        }
        app.reset();
        return run;
    };
    const Run first = play("first");
    const Run second = play("second");
    ASSERT_EQ(first.taps.size(), 15u);
    EXPECT_EQ(first.taps, second.taps);
    EXPECT_EQ(first.board, second.board);
    EXPECT_EQ(first.goals, second.goals);
}

}  // namespace
