// Blasts of two special pieces taken together, on a 7 x 7 board of green
// pieces (blue in two corners): the cells each pair takes, the pairs that do
// nothing, and the grow-and-blast change.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixture_board.hpp"

namespace boardtest {
namespace {

using T = ITEM_TYPE;
using tussle::BREAKER_EFFECT;
using tussle::Item;
using Cells = std::set<std::pair<int, int>>;
using Pair = void (Item::*)(Item*, Item*);

constexpr int kSize = 7;
constexpr int kRow = 3, kCol = 3;  // the first piece; the second stands to its right

// Both ends of each range are inclusive and are cut to the board, so a blast that reaches over an
// edge simply loses the outside cells: block(5, 7, 5, 7) holds only rows and columns 5 and 6.
Cells block(int top, int bottom, int left, int right) {
    Cells out;
    for (int r = std::max(0, top); r <= std::min(kSize - 1, bottom); ++r)
        for (int c = std::max(0, left); c <= std::min(kSize - 1, right); ++c) out.insert({r, c});
    return out;
}
// The reaches are counted outward from (i, j), which is itself included. For two bombs, around(3,
// 3, 1, 1, 1, 2) gives rows 2 to 4 and columns 2 to 5, twelve cells: one bomb's square stretched
// right to cover its partner's.
Cells around(int i, int j, int up, int down, int left, int right) {
    return block(i - up, i + down, j - left, j + right);
}
Cells row(int r) { return block(r, r, 0, kSize - 1); }
Cells column(int c) { return block(0, kSize - 1, c, c); }
// Walks the rows and takes the two columns as far from j as r is from i. For (3, 4), row 0 gives
// columns 1 and 7, and 7 is dropped as off the board. On row i both columns equal j, and the set
// keeps that cell once.
Cells diagonals(int i, int j) {
    Cells out;
    for (int r = 0; r < kSize; ++r)
        for (int c : {j + (r - i), j - (r - i)})
            if (c >= 0 && c < kSize) out.insert({r, c});
    return out;
}
Cells all(std::initializer_list<Cells> parts) {
    Cells out;
    for (const Cells& p : parts) out.insert(p.begin(), p.end());
    return out;
}

struct PairCase {
    std::string name;
    T first, second;  // at (3, 3) and (3, 4)
    Pair op;
    // Swaps the receiver and the argument order, not the cells: the first piece stays at (3, 3).
    bool secondFirst;  // called as (second, first)
    // An empty set also means that no turn may be requested, except in the rocket colour-change
    // case, which the test recognises by its name.
    Cells taken;       // the cells whose piece is gone afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PairCase. A failure then shows the case name instead of the raw bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

std::vector<PairCase> pairCases() {
    const Cells bomb33 = around(3, 3, 1, 1, 1, 1);
    const Cells big33 = around(3, 3, 2, 2, 2, 2);
    // Lopsided on purpose: two cells up and left but one down and right, so rows 1 to 4 and
    // columns 1 to 4.
    const Cells med33 = around(3, 3, 2, 1, 2, 1);
    // The blue corners turned into bombs by a bomb partner's colour.
    const Cells corners = all({block(0, 1, 0, 1), block(5, 6, 5, 6)});
    // The swapped cases pin down where the blast is centred. The cross and rocket called as
    // (second, first) centre on column 4, the caller's cell. The bomb and column rocket called the
    // same way still centre on column 3, where the rocket stands, and a big or medium bomb called
    // from its green neighbour keeps its own centre at (3, 3).
    return {
        {"TwoRocketsCross", T::ITEM_COLUMN, T::ITEM_ROW, &Item::TwoColRowBreakerDestroy, false,
         all({row(3), column(3)})},
        {"TwoRocketsNeedTwoRockets", T::ITEM_COLUMN, T::ITEM_BOMB, &Item::TwoColRowBreakerDestroy, false, {}},
        {"TwoBombs", T::ITEM_BOMB, T::ITEM_BOMB, &Item::TwoBombBreakerDestroy, false, around(3, 3, 1, 1, 1, 2)},
        {"TwoXBreakers", T::ITEM_CROSS, T::ITEM_CROSS, &Item::TwoXBreakerDestory, false,
         all({diagonals(3, 3), diagonals(3, 4)})},
        {"TwoXBreakersNeedTwo", T::ITEM_CROSS, T::ITEM_BOMB, &Item::TwoXBreakerDestory, false, {}},
        {"RowRocketAndBombThreeRows", T::ITEM_ROW, T::ITEM_BOMB, &Item::ColRowBreakerAndBombBreakerDestroy, false,
         block(2, 4, 0, kSize - 1)},
        {"BombAndColumnRocketThreeColumns", T::ITEM_COLUMN, T::ITEM_BOMB, &Item::ColRowBreakerAndBombBreakerDestroy,
         true, block(0, kSize - 1, 2, 4)},
        {"RocketAndXBreaker", T::ITEM_COLUMN, T::ITEM_CROSS, &Item::ColRowBreakerAndXBreakerDestroy, false,
         all({row(3), column(3), diagonals(3, 3)})},
        {"XBreakerAndRocket", T::ITEM_COLUMN, T::ITEM_CROSS, &Item::ColRowBreakerAndXBreakerDestroy, true,
         all({row(3), column(4), diagonals(3, 4)})},
        {"BombAndXBreaker", T::ITEM_BOMB, T::ITEM_CROSS, &Item::BombBreakerAndXBreakerDestroy, false,
         all({bomb33, diagonals(3, 3)})},
        {"BombAndXBreakerNeedTheirKinds", T::ITEM_BOMB, T::ITEM_ROW, &Item::BombBreakerAndXBreakerDestroy, false, {}},
        {"TwoBigBombs", T::ITEM_BIGBOMB, T::ITEM_BIGBOMB, &Item::BigBombDestroy, false, around(3, 3, 2, 2, 2, 3)},
        {"BigBombAndColouredPiece", T::ITEM_BIGBOMB, T::GreenBox, &Item::BigBombDestroy, true, big33},
        {"BigBombTurnsABombsColourIntoBombs", T::ITEM_BIGBOMB, T::ITEM_BOMB, &Item::BigBombDestroy, false,
         all({big33, corners})},
        {"BigBombBesideACollectible", T::ITEM_BIGBOMB, T::COLLECTIBLE_2, &Item::BigBombDestroy, false, {}},
        {"BigBombWithNoBigBomb", T::ITEM_BOMB, T::GreenBox, &Item::BigBombDestroy, false, {}},
        {"TwoMedBombs", T::ITEM_MEDBOMB, T::ITEM_MEDBOMB, &Item::MedBombDestroy, false, around(3, 3, 2, 1, 2, 2)},
        {"MedBombAndColouredPiece", T::ITEM_MEDBOMB, T::GreenBox, &Item::MedBombDestroy, true, med33},
        {"MedBombTurnsARocketsColourIntoRockets",
         T::ITEM_MEDBOMB,
         T::ITEM_ROW,
         &Item::MedBombDestroy,
         false,
         // Each blue corner becomes a column or a row rocket.
         {}},
    };
}

class PairBlast : public BoardFixture, public ::testing::WithParamInterface<PairCase> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frames(1);  // the board's own start, before the cells are built by hand
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    }
};

TEST_P(PairBlast, TakesItsCells) {
    const PairCase& c = GetParam();
    // Cells are numbered row by row, so the pair at (3, 3) and (3, 4) has indexes 24 and 25, and
    // the blue corners have 0 and 48.
    std::vector<T> kinds(kSize * kSize, T::GreenBox);
    kinds[0] = kinds[kSize * kSize - 1] = T::BlueBox;
    kinds[kRow * kSize + kCol] = c.first;
    kinds[kRow * kSize + kCol + 1] = c.second;
    build(kSize, kSize, kinds);
    // A partner's colour is the colour its kind turns: blue here.
    if (Item* second = at(kRow, kCol + 1); second->IsBooster()) second->color = 1;
    // The references are taken before the blast and read as false once their piece is gone. Each
    // piece is thus judged by the cell it started in, and pieces that fall or refill later cannot
    // hide a taken cell or add one.
    std::vector<platform::ComponentRef<Item>> original;
    for (int n = 0; n < kSize * kSize; ++n) original.emplace_back(at(n / kSize, n % kSize));

    Item* a = at(kRow, kCol);
    Item* b = at(kRow, kCol + 1);
    const int turns = board->turnRequests();
    if (c.secondFirst) (b->*c.op)(b, a);
    else (a->*c.op)(a, b);
    // Each corner may become either kind of rocket, so the full set of taken cells is not fixed.
    // This case checks just the cells that go either way: both corners, the medium bomb's own
    // cell, and (1, 1) and (4, 4), the opposite corners of its square.
    const bool rocketsFromCorners = c.name == "MedBombTurnsARocketsColourIntoRockets";
    // No frame has run since the call, so the colour change has to happen inside the call itself.
    if (rocketsFromCorners) {
        EXPECT_TRUE(Item::IsColumnBreaker(at(0, 0)->type) || Item::IsRowBreaker(at(0, 0)->type));
        EXPECT_TRUE(Item::IsColumnBreaker(at(6, 6)->type) || Item::IsRowBreaker(at(6, 6)->type));
    }
    // The pieces a colour change made go one after another, with quiet
    // frames between them: the board is back only when it waits for a tap.
    ASSERT_TRUE(settle(60 * 20));
    ASSERT_TRUE(runUntil([&] { return board->state == tussle::GAME_STATE::WAITING_USER_SWAP; }, 60 * 20));
    // The board may start moving again before it returns to waiting, so it has to settle once more
    // before the cells are counted.
    ASSERT_TRUE(settle(60 * 20));

    Cells taken;
    for (int n = 0; n < kSize * kSize; ++n)
        if (!original[static_cast<size_t>(n)]) taken.insert({n / kSize, n % kSize});
    if (rocketsFromCorners) {
        EXPECT_TRUE(taken.count({0, 0}) && taken.count({6, 6}));
        EXPECT_TRUE(taken.count({3, 3}) && taken.count({1, 1}) && taken.count({4, 4}));
    } else {
        EXPECT_EQ(taken, c.taken);
    }
    if (c.taken.empty() && !rocketsFromCorners) {
        EXPECT_EQ(board->turnRequests(), turns) << "no turn either";
    }
    // Every piece that began to go must also have finished, or this counter would not be back at
    // zero.
    EXPECT_EQ(board->destroyingItems, 0);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, PairBlast, ::testing::ValuesIn(pairCases()),
                         [](const auto& info) { return info.param.name; });

// Borrows the board setup alone. Its tests use TEST_F and have no parameter, so they must not call
// GetParam.
class ChangeToBigTest : public PairBlast {};

TEST_F(ChangeToBigTest, GrowsOnceThenGoesAndStartsATurn) {
    build(3, 3,
          {T::GreenBox, T::GreenBox, T::GreenBox, T::GreenBox, T::ITEM_ROW, T::GreenBox, T::GreenBox, T::GreenBox,
           T::GreenBox});
    Item* rocket = at(1, 1);
    // The raw pointer cannot tell when the piece is gone, so this reference is checked before the
    // pointer is used again and once more at the end.
    platform::ComponentRef<Item> ref(rocket);
    // The effect is set before the growth starts. A big row blast from the middle row covers all
    // three rows of this board, which is why an empty (0, 0) proves it at the end.
    rocket->effect = BREAKER_EFFECT::BIG_ROW_BREAKER;
    const int turns = board->turnRequests();
    rocket->ChangeToBig();
    EXPECT_TRUE(rocket->changing);
    EXPECT_EQ(rocket->renderer()->sortingLayerName, "Effect");
    // Halfway through the growth it is on its way up and still on the board;
    // asking again does not start the growth over.
    const int half = static_cast<int>(manager->changingTime * 60 / 2);
    frames(half);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(rocket->destroying);
    EXPECT_GT(rocket->transform().localScale().x, 1.05f);
    EXPECT_EQ(board->turnRequests(), turns);
    rocket->ChangeToBig();
    // Only the second half of the growth plus three spare frames is allowed. Had the repeated call
    // restarted the growth, the piece would need the full time and this would fail.
    ASSERT_TRUE(runUntil([&] { return rocket->destroying; }, half + 3));
    EXPECT_NEAR(rocket->transform().localScale().x, 3.0f, 0.3f);
    // The turn is requested when the growth ends, not when it begins, and just once despite the
    // two calls.
    EXPECT_EQ(board->turnRequests(), turns + 1);
    ASSERT_TRUE(settle(60 * 10));
    EXPECT_FALSE(ref);
    EXPECT_EQ(at(0, 0), nullptr) << "its three rows went";
}

TEST_F(ChangeToBigTest, ASingleRocketPairMarksItsLineAndStartsATurn) {
    build(1, 2, {T::ITEM_COLUMN, T::ITEM_ROW});
    Item* col = at(0, 0);
    Item* row = at(0, 1);
    const int turns = board->turnRequests();
    col->simpleColumnBreaderDestroy(row, col);  // the row rocket is no column rocket
    row->simpleRowBreakerDestroy(col, row);
    EXPECT_EQ(col->effect, BREAKER_EFFECT::NORMAL);
    EXPECT_EQ(row->effect, BREAKER_EFFECT::NORMAL);
    EXPECT_EQ(board->turnRequests(), turns);
    // Here the first argument is of the matching kind and a partner is given, so the call takes
    // effect.
    col->simpleColumnBreaderDestroy(col, row);
    row->simpleRowBreakerDestroy(row, nullptr);  // no partner: nothing
    EXPECT_EQ(col->effect, BREAKER_EFFECT::COLUMN_EFFECT);
    EXPECT_EQ(row->effect, BREAKER_EFFECT::NORMAL);
    row->simpleRowBreakerDestroy(row, col);
    EXPECT_EQ(row->effect, BREAKER_EFFECT::ROW_EFFECT);
    // Five calls were made, and just the two that marked a rocket asked for a turn.
    EXPECT_EQ(board->turnRequests(), turns + 2);
    // These calls only mark the rockets and request the turn. No frame has run, so neither piece
    // is being destroyed yet.
    EXPECT_FALSE(col->destroying);
    EXPECT_FALSE(row->destroying);
}

}  // namespace
}  // namespace boardtest
