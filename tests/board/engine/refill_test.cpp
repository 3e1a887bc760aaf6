// Falling and refill on the fixture board: which piece slides into a cell
// that nothing reaches from straight above, and the limits on the breakables
// and collectibles that the refill brings in.
#include <gtest/gtest.h>

#include <algorithm>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/engine/tile.hpp"
#include "board/pieces/fixture_board.hpp"

namespace {

using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;
using T = ITEM_TYPE;
constexpr T B = T::BlueBox, G = T::GreenBox, R = T::REDBOX, Y = T::YELLOWBOX, P = T::PURPLEBOX, O = T::ORANGEBOX;
constexpr T M = T::MINE_1_LAYER;  // stays where it is
constexpr T E = T::NONE;          // an empty cell

class Refill : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frames(1);  // the board's own start, before the cells are built by hand
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    }
    // A new board in place of the one built before (goal slots emptied).
    void rebuild(int rows, int cols, const std::vector<T>& kinds) {
        for (auto& n : board->nodes)
            if (n) w().destroyImmediate(&n->gameObject());
        board->nodes.clear();
        build(rows, cols, kinds);
        for (int s = 1; s <= 4; ++s) goal(s, TARGET_TYPE::NONE, 0);
    }
};

// ---- slides ---------------------------------------------------------------------------------

struct SlideCase {
    const char* name;
    std::vector<T> kinds;  // 3 x 3; the empty cell (2, 1) lies under a piece that stays
    int fromRow, fromCol;  // where the piece that slides into (2, 1) stood
    bool holeTopLeft;      // (1, 0) is no cell at all
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class SlideTest : public Refill, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, TakesThePieceFromTheRightSide) {
    const SlideCase& c = GetParam();
    build(3, 3, c.kinds);
    if (c.holeTopLeft) node(1, 0)->tile->type = tussle::TILE_TYPE::NONE;
    platform::ComponentRef<tussle::Item> slider = at(c.fromRow, c.fromCol);
    ASSERT_TRUE(slider);
    board->Drop();
    EXPECT_EQ(at(2, 1), slider.get()) << "(2, 1) holds " << (at(2, 1) ? int(at(2, 1)->type) : -1);
    EXPECT_GE(slider->dropPath.size(), 2u) << "it slides along a path";
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(2, 1), slider.get());
}

INSTANTIATE_TEST_SUITE_P(Sources, SlideTest,
                         ::testing::Values(
                             // Under a blocker: from the top-left first, the top-right only after it.
                             SlideCase{"TopLeftBeforeTopRight", {B, M, G, R, M, Y, P, E, O}, 1, 0, false},
                             SlideCase{"TopRightWhenTopLeftStays", {B, M, G, M, M, Y, P, E, O}, 1, 2, false},
                             SlideCase{"TopRightWhenTopLeftIsAHole", {B, M, G, E, M, Y, P, E, O}, 1, 2, true},
                             // An empty cell straight above passes on its own source first: the
                             // piece beside the blocker above comes down before the one beside (2, 1).
                             SlideCase{"StraightUpBeforeTheSides", {B, M, G, R, E, Y, P, E, O}, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what the refill may bring --------------------------------------------------------------

struct BreakableCase {
    const char* name;
    std::vector<std::pair<TARGET_TYPE, int>> goals;  // slot order: type, left
    int extra;                                       // marshmallowMoreThanTarget
    int onBoard;
    bool wanted;
};

TEST_F(Refill, BreakablesAreWantedWhileTheBoardHoldsFewerThanTheGoalsNeed) {
    const BreakableCase cases[] = {
        {"no breakable goal", {{TARGET_TYPE::ITEM, 5}}, 3, 0, false},
        {"one short", {{TARGET_TYPE::BREAKABLE, 2}}, 0, 1, true},
        {"enough", {{TARGET_TYPE::BREAKABLE, 2}}, 0, 2, false},
        {"enough, one more allowed", {{TARGET_TYPE::BREAKABLE, 2}}, 1, 2, true},
        {"two slots add up",
         {{TARGET_TYPE::BREAKABLE, 1}, {TARGET_TYPE::ITEM, 9}, {TARGET_TYPE::BREAKABLE, 1}},
         0,
         1,
         true},
        {"two slots met", {{TARGET_TYPE::BREAKABLE, 1}, {TARGET_TYPE::BREAKABLE, 1}}, 0, 2, false},
        {"a met goal still allows the extra", {{TARGET_TYPE::BREAKABLE, 0}}, 1, 0, true},
        {"a met goal and its extra on the board", {{TARGET_TYPE::BREAKABLE, 0}}, 1, 1, false},
    };
    for (const BreakableCase& c : cases) {
        std::vector<T> kinds(9, B);
        for (int k = 0; k < c.onBoard; ++k) kinds[static_cast<size_t>(k)] = T::BREAKABLE;
        rebuild(3, 3, kinds);
        for (size_t s = 0; s < c.goals.size(); ++s) goal(static_cast<int>(s) + 1, c.goals[s].first, c.goals[s].second);
        level->marshmallowMoreThanTarget = c.extra;
        EXPECT_EQ(board->CheckGenerateMarshmallow(), c.wanted) << c.name;
    }
}

struct CollectibleCase {
    const char* name;
    std::vector<std::tuple<TARGET_TYPE, int, int>> goals;  // type, left, number
    int max;                                               // collectibleMaxOnBoard
    std::vector<T> onBoard;
    std::vector<T> wanted;
};

// The wanted collectibles one entry per piece, slot by slot (the board keeps
// them as counts; these goals are small).
std::vector<T> onePerPiece(const std::vector<tussle::itemGrid::CollectibleWant>& wanted) {
    std::vector<T> out;
    for (const auto& w : wanted) out.insert(out.end(), static_cast<size_t>(std::max(w.count, 0)), w.kind);
    return out;
}

TEST_F(Refill, CollectiblesAreWantedUpToTheGoalsAndTheMostOnTheBoard) {
    const T C3 = T::COLLECTIBLE_3, C5 = T::COLLECTIBLE_5;
    const CollectibleCase cases[] = {
        {"no collectible goal", {{TARGET_TYPE::ITEM, 5, 1}}, 3, {}, {}},
        {"two wanted", {{TARGET_TYPE::COLLECTIBLE, 2, 3}}, 2, {}, {C3, C3}},
        {"one of them on the board", {{TARGET_TYPE::COLLECTIBLE, 2, 3}}, 2, {C3}, {C3}},
        {"the most on the board reached", {{TARGET_TYPE::COLLECTIBLE, 2, 3}}, 1, {C3}, {}},
        {"another number on the board", {{TARGET_TYPE::COLLECTIBLE, 1, 3}}, 2, {C5}, {C3}},
        {"two slots", {{TARGET_TYPE::COLLECTIBLE, 1, 3}, {TARGET_TYPE::COLLECTIBLE, 2, 5}}, 4, {}, {C3, C5, C5}},
        {"a met slot brings none", {{TARGET_TYPE::COLLECTIBLE, 0, 3}, {TARGET_TYPE::COLLECTIBLE, 1, 5}}, 4, {}, {C5}},
    };
    for (const CollectibleCase& c : cases) {
        std::vector<T> kinds(9, B);
        for (size_t k = 0; k < c.onBoard.size(); ++k) kinds[k] = c.onBoard[k];
        rebuild(3, 3, kinds);
        for (size_t s = 0; s < c.goals.size(); ++s)
            goal(static_cast<int>(s) + 1, std::get<0>(c.goals[s]), std::get<1>(c.goals[s]), std::get<2>(c.goals[s]));
        level->collectibleMaxOnBoard = c.max;
        EXPECT_EQ(onePerPiece(board->CheckGenerateCollectible()), c.wanted) << c.name;
    }
}

// One settle pass over an empty board brings at most one breakable, and
// collectibles only into the top cell of a collectible column.
TEST_F(Refill, ARefillBringsOneBreakableAtMostAndCollectiblesOnlyAtTheTopOfTheirColumns) {
    int breakableRuns = 0, collectibleRuns = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        platform::seedRandom(static_cast<uint64_t>(seed));
        rebuild(4, 4, std::vector<T>(16, E));
        goal(1, TARGET_TYPE::BREAKABLE, 6);
        goal(2, TARGET_TYPE::COLLECTIBLE, 3, 4);
        level->collectibleMaxOnBoard = 3;
        level->collectibleGenerateMarkers = {2};
        board->Drop();
        int breakables = 0, collectibles = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const T kind = kindAt(i, j);
                ASSERT_NE(kind, E) << "seed " << seed << ": every cell is filled";
                if (kind == T::BREAKABLE) ++breakables;
                if (tussle::isCollectibleType(kind)) {
                    ++collectibles;
                    EXPECT_EQ(kind, T::COLLECTIBLE_4);
                    EXPECT_TRUE(i == 0 && j == 2) << "seed " << seed << ": a collectible at " << i << "," << j;
                }
            }
        EXPECT_LE(breakables, 1) << "seed " << seed;
        breakableRuns += breakables;
        collectibleRuns += collectibles;
    }
    EXPECT_GT(breakableRuns, 0) << "some pass brought a breakable";
    EXPECT_GT(collectibleRuns, 0) << "some pass brought a collectible";
}

}  // namespace
