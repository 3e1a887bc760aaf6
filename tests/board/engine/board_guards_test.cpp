// The board's guards on the small fixture board: cell indices off the board
// in the level model are skipped with a log line, and the watchdog frees a
// board held busy past its delay.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/fixture_board.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "shell/manager.hpp"

namespace {

using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;
constexpr ITEM_TYPE B = ITEM_TYPE::BlueBox;
constexpr ITEM_TYPE G = ITEM_TYPE::GreenBox;

class BoardGuards : public boardtest::BoardFixture {
protected:
    // The collecting boxes under the cells, as (row, column).
    std::vector<std::pair<int, int>> boxes() {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < board->RowCount(); ++r)
            for (int c = 0; c < board->ColumnCount(); ++c)
                for (const platform::ObjectRef& ref : node(r, c)->gameObject().children())
                    if (ref.get() != nullptr && ref.get()->name() == "Box") out.emplace_back(r, c);
        return out;
    }
};

// A model filled in by code (the loader refuses these) with collecting
// columns and cells off a 3 x 3 board: each bad entry is named in the log and
// left out; the good ones still get their box.
TEST_F(BoardGuards, CollectingMarkersOffTheBoardAreSkipped) {
    resource(std::string(tussle::Manager::CollectibleBox()), R"({"name": "wimbrel"})");
    build(3, 3, {B, G, B, G, B, G, B, G, B});
    goal(1, TARGET_TYPE::COLLECTIBLE, 2, 1);
    struct Case {
        std::vector<int> columns, cells;
        std::vector<std::pair<int, int>> boxes;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {{-1, 1, 3},
         {},
         {{2, 1}},
         {"collecting column -1 lies outside the board", "collecting column 3 lies outside the board"}},
        {{},
         {-5, 4, 9},
         {{1, 1}},
         {"collecting cell -5 lies outside the board", "collecting cell 9 lies outside the board"}},
        {{2147483647},
         {-2147483647 - 1},
         {},
         {"collecting column 2147483647 lies", "collecting cell -2147483648 lies"}},
    };
    for (const Case& c : cases) {
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                const std::vector<platform::ObjectRef> kids = node(r, col)->gameObject().children();
                for (const platform::ObjectRef& ref : kids)
                    if (ref.get() != nullptr && ref.get()->name() == "Box") w().destroyImmediate(ref.get());
            }
        level->collectibleCollectColumnMarkers = c.columns;
        level->collectibleCollectNodeMarkers = c.cells;
        platform::LogCapture log;
        board->GenerateCollectibleBoxByColumn();
        board->GenerateCollectibleBoxByNode();
        EXPECT_EQ(boxes(), c.boxes);
        for (const std::string& text : c.logged) EXPECT_TRUE(log.contains(text)) << text;
        EXPECT_EQ(log.lines().size(), c.logged.size());
    }
}

// Collectible columns off the board are left out of the refill with a log
// line; a list of nothing but such columns limits nothing.
TEST_F(BoardGuards, CollectibleColumnsOffTheBoardAreSkippedInTheRefill) {
    build(3, 3, {B, G, B, G, B, G, B, G, B});
    goal(1, TARGET_TYPE::COLLECTIBLE, 50, 1);
    level->collectibleMaxOnBoard = 9;
    level->collectibleGenerateMarkers = {-1, 3};
    platform::LogCapture log;
    for (int round = 0; round < 6; ++round) {
        for (int c = 0; c < 3; ++c) {
            tussle::Node* top = node(0, c);
            if (tussle::Item* p = top->item.get()) w().destroyImmediate(&p->gameObject());
            top->item = {};
        }
        board->Drop();
        ASSERT_TRUE(settle());
    }
    EXPECT_TRUE(log.contains("collectible column -1 lies outside the board; skipped"));
    EXPECT_TRUE(log.contains("collectible column 3 lies outside the board; skipped"));
    EXPECT_GT(board->CollectibleOnBoard(0), 0) << "with no good column, collectibles may come in anywhere";
}

// A collectible goal far beyond what a level file may give (the model set
// by code) costs the refill one entry per goal slot, never one per piece
// owed: the refill ends at once and still brings the collectible in.
TEST_F(BoardGuards, TheRefillOfAHugeCollectibleGoalDoesNoWorkPerPieceOwed) {
    build(3, 3, {B, G, B, G, B, G, B, G, B});
    goal(1, TARGET_TYPE::COLLECTIBLE, INT32_MAX, 1);
    goal(2, TARGET_TYPE::COLLECTIBLE, INT32_MAX - 1, 2);
    level->collectibleMaxOnBoard = 1;
    const auto wanted = board->CheckGenerateCollectible();
    ASSERT_EQ(wanted.size(), 2u);
    EXPECT_EQ(wanted[0].kind, ITEM_TYPE::COLLECTIBLE_1);
    EXPECT_EQ(wanted[0].count, INT32_MAX);
    EXPECT_EQ(wanted[1].kind, ITEM_TYPE::COLLECTIBLE_2);
    for (int round = 0; round < 6 && board->CollectibleOnBoard(0) == 0; ++round) {
        for (int c = 0; c < 3; ++c) {
            tussle::Node* top = node(0, c);
            if (tussle::Item* p = top->item.get()) w().destroyImmediate(&p->gameObject());
            top->item = {};
        }
        board->Drop();
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(board->CollectibleOnBoard(0), 1);
    EXPECT_TRUE(board->CheckGenerateCollectible().empty()) << "the board holds its maximum";
}

// The collectible drawn for a refill comes by the count each slot still
// wants, as if from a list holding each kind that many times.
TEST(CollectibleDraw, EachKindComesByTheCountItsSlotWants) {
    using Want = tussle::itemGrid::CollectibleWant;
    platform::seedRandom(77);
    EXPECT_EQ(tussle::itemGrid::DrawCollectible({}), ITEM_TYPE::NONE);
    EXPECT_EQ(tussle::itemGrid::DrawCollectible({Want{ITEM_TYPE::COLLECTIBLE_3, 0}}), ITEM_TYPE::NONE);
    int third = 0;
    const int draws = 4000;
    for (int n = 0; n < draws; ++n) {
        const ITEM_TYPE t = tussle::itemGrid::DrawCollectible(
            {Want{ITEM_TYPE::COLLECTIBLE_1, 1}, Want{ITEM_TYPE::COLLECTIBLE_2, 0}, Want{ITEM_TYPE::COLLECTIBLE_3, 3}});
        ASSERT_NE(t, ITEM_TYPE::COLLECTIBLE_2);
        if (t == ITEM_TYPE::COLLECTIBLE_3) ++third;
    }
    EXPECT_NEAR(third / double(draws), 0.75, 0.03);
    EXPECT_EQ(tussle::itemGrid::DrawCollectible({Want{ITEM_TYPE::COLLECTIBLE_9, INT32_MAX}}), ITEM_TYPE::COLLECTIBLE_9);
}

// A board held busy past the watchdog's delay is freed and the log says so
// in one line; a stuck hunt gets five seconds more.
struct HoldCase {
    const char* what;
    void (*hold)(tussle::itemGrid&);
    float delay;
};

class BoardWatchdog : public boardtest::BoardFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BoardWatchdog, FreesABoardHeldPastItsDelay) {
    const HoldCase& c = GetParam();
    build(2, 2, {B, G, G, B});
    goal(1, TARGET_TYPE::ITEM, 5, 1);  // the level goes on
    board->moveLeft = 5;
    c.hold(*board);
    platform::LogCapture log;
    ASSERT_FALSE(board->ReadyBoard());  // arms the watchdog
    const auto resets = [&] {
        int n = 0;
        for (const std::string& line : log.lines()) n += line == "RESET BOARD!!!";
        return n;
    };
    frames(static_cast<int>((c.delay - 0.5f) * 60));
    EXPECT_EQ(resets(), 0) << "freed before its delay";
    frames(60);
    EXPECT_EQ(resets(), 1);
    EXPECT_FALSE(board->huntering);
    EXPECT_TRUE(runUntil([&] { return board->ReadyBoard(); }, 60)) << "the board takes taps again";
}

INSTANTIATE_TEST_SUITE_P(
    Holds, BoardWatchdog,
    ::testing::Values(HoldCase{"TurnLock", [](tussle::itemGrid& g) { g.lockSwap = true; }, 5},
                      HoldCase{"StateLeftBehind",
                               [](tussle::itemGrid& g) { g.state = tussle::GAME_STATE::OPENING_POPUP; }, 5},
                      HoldCase{"StuckHunt", [](tussle::itemGrid& g) { g.huntering = true; }, 10}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.what); });

}  // namespace
