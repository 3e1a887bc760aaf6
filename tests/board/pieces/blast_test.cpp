// The area of every blast kind, on boards of coloured pieces: after the blast
// and everything it set off, exactly the cells of the area are empty and the
// board's busy counters are back to rest.
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "board/pieces/fixture_board.hpp"

namespace boardtest {
namespace {

using Cell = std::pair<int, int>;
using T = ITEM_TYPE;
using tussle::BREAKER_EFFECT;
using tussle::Item;

// Checks blasts in two ways: a table of areas, and hand-built boards for chains and side effects.
// Each table case places one blaster on a blue board, applies setup, then trigger or a plain
// Destroy, lets the board settle, and compares every cell with inArea. The chain tests also
// destroy pieces and settle, but look at the order of pops, surviving pieces, blocker layers and
// quest counters. Results after a blast are read only once settle has returned, since the
// destruction runs on after the Destroy call.
struct AreaCase {
    std::string name;
    int rows, cols;
    T kind;  // the blasting piece (the board is full of blue pieces otherwise)
    int i, j;
    std::function<void(Item&)> setup;    // before the blast (may be empty)
    std::function<void(Item&)> trigger;  // empty: the piece is destroyed
    std::function<bool(int, int)> inArea;
};

// GoogleTest finds this overload through the type's namespace, so it has to stay in the same one
// as AreaCase; failures then show the case name instead of raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

// Both bounds are inclusive offsets from b, so lopsided spans can be written: near(r, 4, -3, 2)
// accepts rows 1 to 6, six in all.
bool near(int a, int b, int lo, int hi) { return a - b >= lo && a - b <= hi; }

// Areas of even width cannot be centred, and the expected ones reach one cell further towards row
// 0 and column 0. MedBomb at (5, 5) covers 3 to 6 both ways, which is offsets -2 to 1. The
// seven-wide MegaGiantBomb leans the same way, with offsets -4 to 2.
std::vector<AreaCase> areaCases() {
    // On a column piece, direction 1 blasts towards row 0 and -1 towards higher rows; on a row
    // piece, 1 goes towards higher columns. Direction 0 leaves just the piece's own cell.
    const auto directional = [](int dir) {
        return [dir](Item& p) {
            p.hrocket = true;
            p.direction = dir;
        };
    };
    // Runs a blast method that no piece kind in this table triggers by itself. The Destroy that
    // follows takes away the blue piece it was called on, whose cell counts as part of the area.
    const auto call = [](void (Item::*blast)()) {
        return [blast](Item& p) {
            (p.*blast)();
            p.Destroy(false);
        };
    };
    const auto withEffect = [](BREAKER_EFFECT e) { return [e](Item& p) { p.effect = e; }; };
    // inArea is asked only about cells on the board, so clipped areas need no bounds checks.
    // MiniRowTwoRows blasts from row 0, where the second row would be row -1, so only row 0 is
    // expected to empty. BigRowThreeRows loses a row the same way.
    return {
        {"MiniBombPlus",
         5,
         5,
         T::ITEM_MINIBOMB,
         2,
         2,
         {},
         {},
         [](int r, int c) { return std::abs(r - 2) + std::abs(c - 2) <= 1; }},
        {"BombCenter3x3",
         5,
         5,
         T::ITEM_BOMB,
         2,
         2,
         {},
         {},
         [](int r, int c) { return near(r, 2, -1, 1) && near(c, 2, -1, 1); }},
        {"BombCornerKeepsToTheBoard", 4, 4, T::ITEM_BOMB, 0, 0, {}, {}, [](int r, int c) { return r <= 1 && c <= 1; }},
        {"MedBomb4x4",
         9,
         9,
         T::ITEM_MEDBOMB,
         5,
         5,
         {},
         {},
         [](int r, int c) { return r >= 3 && r <= 6 && c >= 3 && c <= 6; }},
        {"BigBomb5x5", 7, 7, T::ITEM_BIGBOMB, 2, 2, {}, {}, [](int r, int c) { return r <= 4 && c <= 4; }},
        {"GiantBomb6x6",
         8,
         8,
         T::BlueBox,
         4,
         4,
         {},
         call(&Item::GiantBombExplosion),
         [](int r, int c) { return near(r, 4, -3, 2) && near(c, 4, -3, 2); }},
        {"MegaGiantBomb7x7",
         9,
         9,
         T::BlueBox,
         5,
         5,
         {},
         call(&Item::MegaGiantBombExplosion),
         [](int r, int c) { return near(r, 5, -4, 2) && near(c, 5, -4, 2); }},
        {"ColumnRocket", 5, 4, T::ITEM_COLUMN, 2, 1, {}, {}, [](int, int c) { return c == 1; }},
        {"RowRocket", 5, 4, T::ITEM_ROW, 3, 2, {}, {}, [](int r, int) { return r == 3; }},
        {"DirectionalColumnUp",
         7,
         3,
         T::ITEM_COLUMN,
         4,
         1,
         directional(1),
         {},
         [](int r, int c) { return c == 1 && r <= 4; }},
        {"DirectionalColumnDown",
         7,
         3,
         T::ITEM_COLUMN,
         4,
         1,
         directional(-1),
         {},
         [](int r, int c) { return c == 1 && r >= 4; }},
        {"DirectionalColumnNoSide",
         7,
         3,
         T::ITEM_COLUMN,
         4,
         1,
         directional(0),
         {},
         [](int r, int c) { return r == 4 && c == 1; }},
        {"DirectionalRowRight",
         3,
         7,
         T::ITEM_ROW,
         1,
         2,
         directional(1),
         {},
         [](int r, int c) { return r == 1 && c >= 2; }},
        {"DirectionalRowLeft",
         3,
         7,
         T::ITEM_ROW,
         1,
         2,
         directional(-1),
         {},
         [](int r, int c) { return r == 1 && c <= 2; }},
        {"XBreakerDiagonals",
         9,
         9,
         T::ITEM_CROSS,
         2,
         3,
         {},
         {},
         [](int r, int c) { return r - c == 2 - 3 || r + c == 2 + 3; }},
        {"ColourConeHasNoArea", 4, 4, T::ITEM_COLORCONE, 1, 1, {}, {}, [](int r, int c) { return r == 1 && c == 1; }},
        {"ColourHunterFindsNoneOfItsColour",
         4,
         4,
         T::ITEM_COLORHUNTER2,
         2,
         1,
         {},
         {},
         [](int r, int c) { return r == 2 && c == 1; }},
        {"BigColumnThreeColumns",
         5,
         6,
         T::ITEM_COLUMN,
         2,
         3,
         withEffect(BREAKER_EFFECT::BIG_COLUMN_BREAKER),
         {},
         [](int, int c) { return c >= 2 && c <= 4; }},
        {"BigRowThreeRows",
         6,
         4,
         T::ITEM_ROW,
         0,
         1,
         withEffect(BREAKER_EFFECT::BIG_ROW_BREAKER),
         {},
         [](int r, int) { return r <= 1; }},
        {"CrossColumnAndRow",
         5,
         5,
         T::ITEM_ROW,
         1,
         3,
         withEffect(BREAKER_EFFECT::CROSS),
         {},
         [](int r, int c) { return r == 1 || c == 3; }},
        {"CrossXAlsoDiagonals",
         5,
         5,
         T::ITEM_COLUMN,
         2,
         2,
         withEffect(BREAKER_EFFECT::CROSS_X_BREAKER),
         {},
         [](int r, int c) { return r == 2 || c == 2 || r == c || r + c == 4; }},
        {"BombXSquareAndDiagonals",
         5,
         5,
         T::ITEM_BOMB,
         2,
         2,
         withEffect(BREAKER_EFFECT::BOMB_X_BREAKER),
         {},
         [](int r, int c) { return (near(r, 2, -1, 1) && near(c, 2, -1, 1)) || r == c || r + c == 4; }},
        {"CrushOnlyWithEffectNone",
         4,
         4,
         T::ITEM_BOMB,
         1,
         1,
         withEffect(BREAKER_EFFECT::NONE),
         {},
         [](int r, int c) { return r == 1 && c == 1; }},
        {"BigCrossThreeEachWay",
         7,
         7,
         T::BlueBox,
         3,
         3,
         {},
         call(&Item::BigCrossBreakerExplosion),
         [](int r, int c) { return near(r, 3, -1, 1) || near(c, 3, -1, 1); }},
        {"MiniCrossTwoEachWay",
         6,
         6,
         T::BlueBox,
         3,
         3,
         {},
         call(&Item::MiniCrossBreakerExplosion),
         [](int r, int c) { return near(r, 3, -1, 0) || near(c, 3, -1, 0); }},
        {"MiniRowTwoRows",
         5,
         5,
         T::BlueBox,
         0,
         2,
         {},
         call(&Item::MiniRowBreakerExplosion),
         [](int r, int) { return r == 0; }},
    };
}

class BlastArea : public BoardFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(BlastArea, EmptiesExactlyItsCells) {
    const AreaCase& c = GetParam();
    fill(c.rows, c.cols, T::BlueBox);
    // The blaster replaces the blue piece of its cell.
    w().destroyImmediate(&at(c.i, c.j)->gameObject());
    Item* blaster = place(c.i, c.j, c.kind);
    ASSERT_NE(blaster, nullptr);
    // Setup must come before the blast starts, as it sets the fields that choose its shape. An
    // empty std::function tests false here; calling it would throw.
    if (c.setup) c.setup(*blaster);

    if (c.trigger) c.trigger(*blaster);
    else blaster->Destroy(false);
    ASSERT_TRUE(settle());

    // Comparing two booleans catches errors both ways: a cell the blast missed and a cell it
    // should have left alone.
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.cols; ++col)
            EXPECT_EQ(at(r, col) == nullptr, c.inArea(r, col)) << "cell (" << r << ", " << col << ")";
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_EQ(board->droppingItems, 0);
    EXPECT_FALSE(board->boosterdestroying);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BlastKinds, BlastArea, ::testing::ValuesIn(areaCases()),
                         [](const auto& info) { return info.param.name; });

// ---- chains, order of pops and falling ---------------------------------------------------------

class BlastChain : public BoardFixture {};

// Pieces in their grow-and-pop: their renderer is on top and they have not
// begun to shrink.
int popping(const tussle::itemGrid& board) {
    int n = 0;
    // Three conditions mark a pop in progress: destruction has begun, shrinking has not, and the
    // renderer is at order 102. List entries can be null, so that is tested first.
    for (Item* p : board.GetListItems())
        if (p != nullptr && p->destroying && !p->shrinkStarted() && p->renderer() != nullptr &&
            p->renderer()->sortingOrder == 102)
            ++n;
    return n;
}

TEST_F(BlastChain, SpecialsPopOneAtATimeAndNeverWhilePiecesFall) {
    // A row rocket sets off two bombs in its row; a blue piece is still falling.
    build(3, 5,
          {T::BlueBox, T::BlueBox, T::BlueBox, T::BlueBox, T::BlueBox,  //
           T::ITEM_ROW, T::BlueBox, T::ITEM_BOMB, T::BlueBox, T::ITEM_BOMB, T::BlueBox, T::BlueBox, T::BlueBox,
           T::BlueBox, T::BlueBox});
    manager->dropTime = 1.0f;
    Item* faller = at(0, 0);
    // The piece is lifted three units above its place so that it has a distance to fall.
    faller->transform().setPosition(faller->transform().position() + platform::Vec3{0, 3, 0});
    faller->Drop();
    // Without a piece really falling at this point, the poppedWhileFalling check below would pass
    // without proving anything.
    ASSERT_EQ(board->droppingItems, 1);

    Item* rocket = at(1, 0);
    rocket->Destroy(false);
    int mostAtOnce = 0;
    bool poppedWhileFalling = false;
    std::vector<std::string> pops;  // which special began its pop, in order
    std::set<Item*> seen;
    ASSERT_TRUE(settle(900, [&] {
        const int now = popping(*board);
        mostAtOnce = std::max(mostAtOnce, now);
        if (now > 0 && board->droppingItems > 0) poppedWhileFalling = true;
        // A pop lasts over many samples, so seen lets each piece be recorded only the first time
        // it is found at order 102. All three specials stand in row 1, which makes the column
        // enough to tell them apart.
        for (Item* p : board->GetListItems())
            if (p != nullptr && p->renderer() != nullptr && p->renderer()->sortingOrder == 102 && seen.insert(p).second)
                pops.push_back(std::to_string(p->node->j));
    }));

    // Exactly one, not at most one: a run in which no pop was ever seen fails too.
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_FALSE(poppedWhileFalling);
    // The rocket first, then the nearer bomb, then the other one.
    EXPECT_EQ(pops, (std::vector<std::string>{"0", "2", "4"}));
    // Both bombs blasted their squares: the top and bottom rows of columns 1..4 are gone.
    for (int j = 1; j < 5; ++j) {
        // Row 1 is emptied by the rocket itself, so only rows 0 and 2 prove that the bombs went
        // off. The bomb in column 2 covers columns 1 to 3 and the one in column 4 covers 3 and 4.
        // Column 0 is beyond both.
        EXPECT_EQ(at(0, j), nullptr) << j;
        EXPECT_EQ(at(2, j), nullptr) << j;
    }
}

TEST_F(BlastChain, ASecondDestroyOfALeavingPieceChangesNothing) {
    fill(2, 2, T::REDBOX);
    Item* p = at(0, 0);
    p->Destroy(false);
    p->Destroy(false);
    // Read before settling, because the counter returns to zero afterwards and a double count
    // would no longer show.
    EXPECT_EQ(board->destroyingItems, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_NE(at(0, 1), nullptr);
}

TEST_F(BlastChain, ACollectibleInABombAreaStays) {
    // The kinds go row by row: index 1 puts the collectible at (0, 1), inside the 3 by 3 square of
    // the bomb at (1, 1).
    build(3, 3,
          {T::BlueBox, T::COLLECTIBLE_3, T::BlueBox, T::BlueBox, T::ITEM_BOMB, T::BlueBox, T::BlueBox, T::BlueBox,
           T::BlueBox});
    at(1, 1)->Destroy(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(kindAt(0, 1), T::COLLECTIBLE_3);
    EXPECT_EQ(at(0, 0), nullptr);
    // Only the collect step removes it.
    at(0, 1)->Destroy(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(0, 1), nullptr);
}

TEST_F(BlastChain, BlockersBesideABlastTakeAHitAndNeverChain) {
    // A red piece between a red and a blue lego box, a breakable above it, a
    // toy mine below; a breakable next to the breakable is out of reach.
    build(3, 4,
          {T::BREAKABLE, T::BREAKABLE, T::BlueBox, T::BlueBox,       //
           T::ROCK_CANDY_5, T::REDBOX, T::ROCK_CANDY_1, T::BlueBox,  //
           T::BlueBox, T::MINE_2_LAYER, T::BlueBox, T::BlueBox});
    // The red piece has a different blocker on each of its four sides, so one Destroy shows every
    // reaction. The breakable at (0, 0) touches it only diagonally, so a hit there could come only
    // from the broken one at (0, 1).
    at(1, 1)->Destroy(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(1, 0), nullptr) << "red lego box broken";
    EXPECT_EQ(kindAt(1, 2), T::ROCK_CANDY_1) << "blue lego box untouched";
    EXPECT_EQ(at(0, 1), nullptr) << "breakable broken";
    EXPECT_EQ(kindAt(0, 0), T::BREAKABLE) << "the broken breakable hits nothing";
    EXPECT_EQ(kindAt(2, 1), T::MINE_1_LAYER) << "toy mine lost a layer";
}

TEST_F(BlastChain, AfterTheLevelEndedAreasStillGoButNothingIsCounted) {
    fill(3, 3, T::BlueBox);
    w().destroyImmediate(&at(1, 1)->gameObject());
    place(1, 1, T::ITEM_BOMB)->Destroy(false);
    // Set after Destroy but before any settling, so the level ends while the bomb is already
    // leaving.
    board->GameOver = true;
    ASSERT_TRUE(settle());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(at(r, c), nullptr);
    EXPECT_EQ(board->Q_CreateBomb(), 0);
    EXPECT_EQ(board->Q_collectCubes_1(), 0);
    // The keys must be absent altogether; a stored zero would fail as well.
    EXPECT_FALSE(platform::prefs().hasKey("7"));
    EXPECT_FALSE(platform::prefs().hasKey("ach_blast_bomb"));
}

TEST_F(BlastChain, QuestCountersCountBlastsAndCollectedColours) {
    // On a one-row board the column blast covers only its own cell, so the greens and the yellow
    // survive to be destroyed separately.
    build(1, 4, {T::ITEM_COLUMN, T::GreenBox, T::GreenBox, T::YELLOWBOX});
    at(0, 0)->Destroy(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->Q_CreateColumn(), 1);
    EXPECT_EQ(board->Q_collectCubes_2(), 0) << "a column blast reaches nothing beside it";
    // One green and one yellow leave together, and each must raise only its own counter. The
    // second green stays, so the green count is 1.
    at(0, 1)->Destroy(false);
    at(0, 3)->Destroy(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->Q_collectCubes_2(), 1);
    EXPECT_EQ(board->Q_collectCubes_6(), 1);
}

}  // namespace
}  // namespace boardtest
