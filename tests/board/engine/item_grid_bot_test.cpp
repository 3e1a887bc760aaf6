// The level bot's choice of tap on the small fixture board: what it weighs
// beyond a group's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/item_grid_bot.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/fixture_board.hpp"

namespace {

using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;
constexpr ITEM_TYPE B = ITEM_TYPE::BlueBox;
constexpr ITEM_TYPE G = ITEM_TYPE::GreenBox;
constexpr ITEM_TYPE O = ITEM_TYPE::ORANGEBOX;
constexpr ITEM_TYPE P = ITEM_TYPE::PURPLEBOX;
constexpr ITEM_TYPE R = ITEM_TYPE::REDBOX;
constexpr ITEM_TYPE Y = ITEM_TYPE::YELLOWBOX;
constexpr ITEM_TYPE Bomb = ITEM_TYPE::ITEM_BOMB;
constexpr ITEM_TYPE Rotor = ITEM_TYPE::ITEM_ROTOR;

// One level goal to set up before the bot chooses. A left of 0 stands for a goal already met, and
// color takes the numbers of the colour list above kCases.
struct Goal {
    TARGET_TYPE type;
    int left;
    int color;
};

struct Case {
    const char* name;
    int rows, cols;
    // Cells run row by row, so index 4 of a board 4 wide is row 1, column 0.
    std::vector<ITEM_TYPE> board;
    std::vector<Goal> goals;
    int tapRow, tapCol;  // the cell the bot must tap (-1: none)
    // The exact text expected from the bot. It pins the group's size, and its opening words also
    // decide how the tapped cell is compared.
    const char* what;
};

// Colours: blue 1, green 2, orange 3, purple 4, red 5, yellow 6.
const Case kCases[] = {
    {"the largest group when nothing else tells them apart",
     3,
     4,
     {G, G, G, O, B, B, O, P, R, Y, R, Y},
     {},
     0,
     0,
     "a group of 3"},
    {"a smaller group of a colour a goal still wants",
     3,
     4,
     {G, G, G, O, B, B, O, P, R, Y, R, Y},
     {{TARGET_TYPE::ITEM, 10, 1}},
     1,
     0,
     "a group of 2"},
    {"a colour whose goal is done counts as any other",
     3,
     4,
     {G, G, G, O, B, B, O, P, R, Y, R, Y},
     {{TARGET_TYPE::ITEM, 0, 1}},
     0,
     0,
     "a group of 3"},
    {"two specials side by side before a plain group",
     3,
     4,
     {G, G, G, O, B, Rotor, Bomb, P, R, Y, R, Y},
     {},
     1,
     1,
     "two specials"},
    {"a group that leaves a special before a lone special",
     3,
     4,
     {G, G, G, G, G, G, O, P, R, Y, Bomb, Y},
     {},
     0,
     0,
     "a group of 6"},
    {"a lone special when no group is left", 2, 3, {B, G, B, G, Bomb, G}, {}, 1, 1, "a special piece"},
    {"nothing to tap", 2, 2, {B, G, G, B}, {}, -1, -1, ""},
};

class BotChoice : public boardtest::BoardFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(BotChoice, WeighsGoalsSpecialsAndTheirCombinations) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.name);
    build(c.rows, c.cols, c.board);
    int slot = 1;
    // Goals fill the slots from 1 upwards, in the order the case lists them.
    for (const Goal& g : c.goals) goal(slot++, g.type, g.left, g.color);
    const tussle::BotTap tap = tussle::ChooseBotTap(*board);
    // A negative row expects no piece at all, so the test must return before it reads the piece's
    // node.
    if (c.tapRow < 0) {
        EXPECT_EQ(tap.piece, nullptr);
        return;
    }
    ASSERT_NE(tap.piece, nullptr);
    ASSERT_TRUE(tap.piece->node);
    // A group is tapped through any of its pieces: compare the groups.
    const tussle::Node* want = board->GetNode(c.tapRow, c.tapCol);
    const tussle::Node* got = tap.piece->node.get();
    EXPECT_EQ(tap.what, c.what);
    // This is a prefix test: "a group of 3" compares colours, "two specials" compares the exact
    // node. Colour is enough for groups because the wanted colour forms a single group on each of
    // these boards.
    if (tap.what.rfind("a group", 0) == 0)
        EXPECT_EQ(got->item->color, want->item->color) << "tapped " << got->i << "," << got->j;
    else EXPECT_EQ(got, want) << "tapped " << got->i << "," << got->j;
}

// The test names are built from the index because googletest allows no spaces in them. The
// readable name appears through SCOPED_TRACE when a check fails.
INSTANTIATE_TEST_SUITE_P(Cases, BotChoice, ::testing::ValuesIn(kCases), [](const ::testing::TestParamInfo<Case>& info) {
    return "case" + std::to_string(info.index);
});

}  // namespace
