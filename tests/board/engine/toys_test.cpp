// Rocket toys that the board brings in from the bottom and collectibles that
// it takes off its collect cells: on the fixture board, and end to end on
// shipped levels through the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/engine/item_grid_script.hpp"
#include "board/engine/node_matches.hpp"
#include "board/engine/play_harness.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/fixture_board.hpp"
#include "platform/app/app.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"

namespace {

using boardtest::BoardFixture;
using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;
using T = ITEM_TYPE;

struct GoalSlot {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int left = 0;
    int color = 0;
};

// The board's own first frame runs before a test builds its cells.
class Toys : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frames(1);
        // The set-up of the empty level left the board at its intro.
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    }

    void goals(const std::vector<GoalSlot>& slots) {
        for (size_t s = 0; s < slots.size(); ++s)
            goal(static_cast<int>(s) + 1, slots[s].type, slots[s].left, slots[s].color);
    }

    // Flight targets of slots 1..4 at x = 10 + slot, so a ghost's slot shows
    // in where it lands.
    void flightTargets() {
        platform::ObjectRef* targets[4] = {&board->target1, &board->target2, &board->target3, &board->target4};
        for (int s = 1; s <= 4; ++s) {
            GameObject* t = w().createObject("Goal" + std::to_string(s));
            t->transform().setPosition({10.0f + s, 5, 0});
            *targets[s - 1] = t;
        }
    }

    int toysOnBoard() const { return static_cast<int>(board->GingerbreadOnBoard().size()); }
};

// ---- rocket toy spawning ------------------------------------------------------------------------

// A 4 x 3 board of coloured pieces; column 1 is the marker column, so new
// toys appear in cell (3, 1).
struct SpawnCase {
    const char* name;
    std::vector<GoalSlot> slots;
    int max;
    std::vector<int> markers;
    T markerPiece;                         // the piece in the marker column's bottom cell
    std::vector<std::array<int, 2>> toys;  // rocket toys already on the board
    bool skipFlag;                         // a toy reached the top since the last tap
    bool reached;                          // the transformation was reached (the call says true)
    bool chanceUsed;                       // the skip rule let the chance go ahead
    T after;                               // the marker cell's piece afterwards
};

void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class Spawning : public Toys, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(Spawning, NewToysEnterAtTheBottomOfAMarkerColumnOnlyWhileWanted) {
    const SpawnCase& c = GetParam();
    std::vector<T> kinds = {T::BlueBox, T::GreenBox, T::REDBOX,   T::GreenBox, T::REDBOX,     T::BlueBox,
                            T::REDBOX,  T::BlueBox,  T::GreenBox, T::BlueBox,  c.markerPiece, T::REDBOX};
    for (const auto& rc : c.toys) kinds[static_cast<size_t>(rc[0] * 3 + rc[1])] = T::ROCKET_2;
    build(4, 3, kinds);
    goals(c.slots);
    level->maxRockettoys = c.max;
    level->rocketToysMarkers = c.markers;
    level->rocketToys = {T::ROCKET_5};
    level->rockettoysWeight = {10};
    board->skipGenerateGingerbread = c.skipFlag;
    const int toysBefore = toysOnBoard();

    // The skip rule lets at most two chances go, so three always decide.
    bool result = false;
    for (int k = 0; k < 3 && !result && !board->generatingGingerbread; ++k) result = board->GenerateGingerbread();
    EXPECT_EQ(result, c.reached);
    EXPECT_EQ(board->generatingGingerbread, c.chanceUsed);
    EXPECT_EQ(board->skipGingerbreadCount, 0);
    EXPECT_EQ(kindAt(3, 1), c.after);
    EXPECT_EQ(toysOnBoard(), toysBefore + (c.after == T::ROCKET_5 ? 1 : 0));

    // One chance per tap: until the next tap no cell is tried again.
    for (int k = 0; k < 4; ++k) board->GenerateGingerbread();
    EXPECT_EQ(kindAt(3, 1), c.after);
    EXPECT_EQ(toysOnBoard(), toysBefore + (c.after == T::ROCKET_5 ? 1 : 0));
    EXPECT_TRUE(settle());
}

const GoalSlot kRocket3{TARGET_TYPE::ROCKET, 3};

INSTANTIATE_TEST_SUITE_P(
    Toys, Spawning,
    ::testing::Values(
        SpawnCase{"OpenGoal", {kRocket3}, 3, {1}, T::GreenBox, {}, false, true, true, T::ROCKET_5},
        SpawnCase{"TwoRocketSlotsAddUp",
                  {{TARGET_TYPE::ROCKET, 0}, {TARGET_TYPE::ITEM, 4, 1}, {TARGET_TYPE::ROCKET, 1}},
                  3,
                  {1},
                  T::GreenBox,
                  {},
                  false,
                  true,
                  true,
                  T::ROCKET_5},
        SpawnCase{
            "MaximumOnTheBoard", {kRocket3}, 2, {1}, T::GreenBox, {{0, 0}, {1, 2}}, false, false, false, T::GreenBox},
        SpawnCase{"GoalDone", {{TARGET_TYPE::ROCKET, 0}}, 3, {1}, T::GreenBox, {}, false, false, false, T::GreenBox},
        SpawnCase{
            "NoRocketGoal", {{TARGET_TYPE::ITEM, 5, 2}}, 3, {1}, T::GreenBox, {}, false, false, false, T::GreenBox},
        SpawnCase{"AToyReachedTheTop", {kRocket3}, 3, {1}, T::GreenBox, {}, true, false, false, T::GreenBox},
        SpawnCase{"SpecialPieceInTheCell", {kRocket3}, 3, {1}, T::ITEM_BOMB, {}, false, false, true, T::ITEM_BOMB},
        SpawnCase{"BlockerInTheCell", {kRocket3}, 3, {1}, T::BREAKABLE, {}, false, false, true, T::BREAKABLE},
        SpawnCase{
            "CollectibleInTheCell", {kRocket3}, 3, {1}, T::COLLECTIBLE_2, {}, false, false, true, T::COLLECTIBLE_2},
        SpawnCase{"BelowARocketToy", {kRocket3}, 3, {1}, T::GreenBox, {{2, 1}}, false, true, true, T::GreenBox},
        SpawnCase{"NoMarkerColumn", {kRocket3}, 3, {}, T::GreenBox, {}, false, false, true, T::GreenBox}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Toys, NoMoreThanTwoSpawnChancesGoByInARow) {
    build(2, 2, {T::BlueBox, T::GreenBox, T::REDBOX, T::BlueBox});
    goals({kRocket3});
    level->maxRockettoys = 1000;
    level->rocketToysMarkers = {0};
    level->rocketToys = {T::ROCKET_1};
    level->rockettoysWeight = {1};
    int run = 0, longest = 0, runsOfTwo = 0, spawns = 0;
    for (int chance = 0; chance < 300; ++chance) {
        board->generatingGingerbread = false;  // as every tap lowers it
        if (board->GenerateGingerbread()) {
            if (run == 2) ++runsOfTwo;
            run = 0;
            ++spawns;
        } else {
            ++run;
            longest = std::max(longest, run);
        }
        ASSERT_EQ(board->skipGingerbreadCount, run) << "chance " << chance;
    }
    EXPECT_LE(longest, 2);
    EXPECT_GT(runsOfTwo, 0) << "the skip rule does let chances go";
    EXPECT_LT(spawns, 300);
    EXPECT_EQ(kindAt(1, 0), T::ROCKET_1);
}

// The end of a turn brings the toy; the next tap lets another come.
TEST_F(Toys, TheTurnBringsOneToyPerTap) {
    build(3, 3,
          {T::BlueBox, T::GreenBox, T::REDBOX, T::GreenBox, T::REDBOX, T::BlueBox, T::REDBOX, T::BlueBox, T::GreenBox});
    goals({kRocket3});
    level->maxRockettoys = 3;
    level->rocketToysMarkers = {2};
    level->rocketToys = {T::ROCKET_3};
    level->rockettoysWeight = {1};
    board->FindMatches();
    ASSERT_TRUE(runUntil([&] { return kindAt(2, 2) == T::ROCKET_3; }, 60 * 10));
    EXPECT_TRUE(board->generatingGingerbread);
    frames(60 * 2);
    EXPECT_EQ(toysOnBoard(), 1) << "one toy per tap";
}

// ---- the piece above a cell ---------------------------------------------------------------------

// One column of four cells, top first; the start cell is `from`.
struct UpperCase {
    const char* name;
    std::array<tussle::TILE_TYPE, 4> floors;
    std::array<T, 4> pieces;
    int cagedRow;  // -1: no cage
    int from;
    int expectRow;  // -1: none
};

void PrintTo(const UpperCase& c, std::ostream* os) { *os << c.name; }

class UpperPiece : public Toys, public ::testing::WithParamInterface<UpperCase> {};

TEST_P(UpperPiece, IsTheNearestMovablePieceOverGapsOrNone) {
    const UpperCase& c = GetParam();
    build(4, 1, {c.pieces[0], c.pieces[1], c.pieces[2], c.pieces[3]});
    for (int r = 0; r < 4; ++r) node(r, 0)->tile->type = c.floors[static_cast<size_t>(r)];
    if (c.cagedRow >= 0) cage(c.cagedRow, 0, tussle::LOCK_TYPE::LOCK_1);
    tussle::Item* got = board->GetUpperItem(node(c.from, 0));
    EXPECT_EQ(got, c.expectRow >= 0 ? at(c.expectRow, 0) : nullptr);
    if (c.expectRow >= 0) {
        EXPECT_NE(got, nullptr);
    }
    EXPECT_EQ(board->GetUpperItem(nullptr), nullptr);
}

using TT = tussle::TILE_TYPE;
constexpr TT L = TT::LIGHT_TILE;
constexpr T B = T::BlueBox;
constexpr T N = T::NONE;

INSTANTIATE_TEST_SUITE_P(
    Toys, UpperPiece,
    ::testing::Values(UpperCase{"ThePieceAbove", {L, L, L, L}, {B, B, B, B}, -1, 3, 2},
                      UpperCase{"OverAPassThroughCell", {L, L, TT::PASS_THROUGH, L}, {B, B, N, B}, -1, 3, 1},
                      UpperCase{"OverAHole", {L, L, TT::NONE, L}, {B, B, N, B}, -1, 3, 1},
                      UpperCase{"CagedAboveGivesItsOwn", {L, L, L, L}, {B, B, B, B}, 2, 3, 3},
                      UpperCase{"FixedBlockerAboveGivesItsOwn", {L, L, L, L}, {B, B, T::MINE_1_LAYER, B}, -1, 3, 3},
                      UpperCase{"EmptyCellAboveGivesItsOwn", {L, L, L, L}, {B, B, N, B}, -1, 3, 3},
                      UpperCase{"GapThenCagedGivesTheGapsNone", {L, L, TT::PASS_THROUGH, L}, {B, B, N, B}, 1, 3, -1},
                      UpperCase{"TopRow", {L, L, L, L}, {B, B, B, B}, -1, 0, -1},
                      UpperCase{"OnlyGapsAbove", {TT::NONE, TT::PASS_THROUGH, TT::NONE, L}, {N, N, N, B}, -1, 3, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- moving toys up -----------------------------------------------------------------------------

TEST_F(Toys, MoveLiftsEveryToyOnePieceAndTurnsATopToyBack) {
    // Columns: a toy under two pieces; a toy at the top and one lower down;
    // two toys stacked; a caged toy.
    build(3, 4,
          {T::BlueBox, T::ROCKET_2, T::YELLOWBOX, T::BlueBox,  //
           T::GreenBox, T::REDBOX, T::ROCKET_4, T::GreenBox,   //
           T::ROCKET_1, T::ROCKET_3, T::ROCKET_5, T::ROCKET_6});
    cage(2, 3, tussle::LOCK_TYPE::LOCK_1);
    goals({kRocket3});
    level->usingItems = {T::PURPLEBOX};
    level->usingColors = {4};
    level->itemWeight = {1};
    tussle::Item* green = at(1, 0);
    ASSERT_TRUE(board->MoveGingerbread());
    EXPECT_TRUE(board->movingGingerbread);
    EXPECT_TRUE(board->skipGenerateGingerbread) << "a toy reached the top";

    const std::array<std::array<T, 4>, 3> want = {{{T::BlueBox, T::PURPLEBOX, T::ROCKET_4, T::BlueBox},
                                                   {T::ROCKET_1, T::ROCKET_3, T::ROCKET_5, T::GreenBox},
                                                   {T::GreenBox, T::REDBOX, T::YELLOWBOX, T::ROCKET_6}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(kindAt(r, c), want[r][c]) << r << "," << c;
    EXPECT_EQ(at(0, 1)->color, 4);
    EXPECT_EQ(at(1, 0)->swapItem.get(), green) << "the toy is marked with its partner while it moves";

    ASSERT_TRUE(settle());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            tussle::Item* p = at(r, c);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->node.get(), node(r, c));
            EXPECT_EQ(p->gameObject().parent(), &node(r, c)->gameObject());
            EXPECT_NEAR(p->transform().position().x, node(r, c)->position().x, 1e-3f) << r << "," << c;
            EXPECT_NEAR(p->transform().position().y, node(r, c)->position().y, 1e-3f) << r << "," << c;
            EXPECT_EQ(p->swapItem.get(), nullptr) << "no tap mark left behind at " << r << "," << c;
        }

    // Once per tap.
    EXPECT_FALSE(board->MoveGingerbread());
    EXPECT_EQ(kindAt(1, 0), T::ROCKET_1);
}

TEST_F(Toys, MoveDoesNothingWithoutARocketGoal) {
    build(2, 1, {T::BlueBox, T::ROCKET_1});
    goals({{TARGET_TYPE::ITEM, 3, 1}});
    EXPECT_FALSE(board->MoveGingerbread());
    EXPECT_FALSE(board->movingGingerbread);
    EXPECT_EQ(kindAt(1, 0), T::ROCKET_1);
}

// ---- collectibles -------------------------------------------------------------------------------

// A 3 x 3 board of coloured pieces with one collectible.
struct CollectCase {
    const char* name;
    int row, col;
    int number;
    std::vector<int> columnMarkers;
    std::vector<int> nodeMarkers;
    std::vector<GoalSlot> slots;
    bool collected;
    int flownTo;  // the slot its ghost flies to
    std::array<int, 4> leftAfter;
    bool caged = false;
};

void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class Collecting : public Toys, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(Collecting, ACollectibleOnACollectCellLeavesForItsSlot) {
    const CollectCase& c = GetParam();
    std::vector<T> kinds(9, T::BlueBox);
    kinds[static_cast<size_t>(c.row * 3 + c.col)] = tussle::itemGrid::ColorToCollectible(c.number);
    build(3, 3, kinds);
    goals(c.slots);
    level->collectibleCollectColumnMarkers = c.columnMarkers;
    level->collectibleCollectNodeMarkers = c.nodeMarkers;
    flightTargets();
    if (c.caged) cage(c.row, c.col, tussle::LOCK_TYPE::LOCK_1);
    const platform::ComponentRef<tussle::Item> piece(at(c.row, c.col));
    ASSERT_TRUE(piece->IsCollectible());

    EXPECT_EQ(board->CollectCollectible(), c.collected);
    EXPECT_EQ((std::array<int, 4>{board->target1Left, board->target2Left, board->target3Left, board->target4Left}),
              c.leftAfter);
    GameObject* ghost = w().find("Flying Collectible");
    ASSERT_EQ(ghost != nullptr, c.collected);
    if (c.collected) {
        EXPECT_EQ(ghost->getComponent<platform::SpriteRenderer>()->sprite, "fixture/toy_" + std::to_string(c.number))
            << "the ghost shows the collectible's own image";
        platform::Vec3 last = ghost->transform().position();
        ASSERT_TRUE(runUntil([&] {
            if (GameObject* g = w().find("Flying Collectible")) last = g->transform().position();
            return w().find("Flying Collectible") == nullptr;
        }));
        EXPECT_NEAR(last.x, 10.0f + c.flownTo, 0.05f);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(piece.get() == nullptr, c.collected);
    EXPECT_EQ(board->flyingItems, 0);
}

const GoalSlot kToy8{TARGET_TYPE::COLLECTIBLE, 2, 8};

INSTANTIATE_TEST_SUITE_P(
    Toys, Collecting,
    ::testing::Values(
        CollectCase{"BottomOfAMarkerColumn", 2, 1, 8, {1}, {}, {kToy8}, true, 1, {1, 0, 0, 0}},
        CollectCase{"MarkerColumnAboveTheBottom", 1, 1, 8, {1}, {}, {kToy8}, false, 0, {2, 0, 0, 0}},
        CollectCase{"BottomRowOfAnotherColumn", 2, 0, 8, {1}, {}, {kToy8}, false, 0, {2, 0, 0, 0}},
        CollectCase{"MarkerCell", 1, 2, 8, {}, {5}, {kToy8}, true, 1, {1, 0, 0, 0}},
        CollectCase{"GoalAlreadyDone", 2, 1, 8, {1}, {}, {{TARGET_TYPE::COLLECTIBLE, 0, 8}}, true, 1, {0, 0, 0, 0}},
        CollectCase{"NumberNoSlotWants", 2, 1, 4, {1}, {}, {kToy8}, false, 0, {2, 0, 0, 0}},
        CollectCase{"FirstOpenSlotOfItsNumber",
                    2,
                    1,
                    3,
                    {1},
                    {},
                    {{TARGET_TYPE::COLLECTIBLE, 0, 3},
                     {TARGET_TYPE::ITEM, 5, 3},
                     {TARGET_TYPE::COLLECTIBLE, 2, 3},
                     {TARGET_TYPE::COLLECTIBLE, 4, 3}},
                    true,
                    3,
                    {0, 5, 1, 4}},
        CollectCase{"DoneSlotsOnlyTheFirst",
                    2,
                    1,
                    3,
                    {1},
                    {},
                    {{TARGET_TYPE::ITEM, 5, 3}, {TARGET_TYPE::COLLECTIBLE, 0, 3}, {TARGET_TYPE::COLLECTIBLE, 0, 3}},
                    true,
                    2,
                    {5, 0, 0, 0}},
        CollectCase{"NoCollectibleGoal", 2, 1, 8, {1}, {}, {{TARGET_TYPE::ITEM, 5, 1}}, false, 0, {5, 0, 0, 0}},
        // Taking it would only break the cage and count it again next turn.
        CollectCase{"CagedWaitsForItsCage", 2, 1, 8, {1}, {}, {kToy8}, false, 0, {2, 0, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two collectibles resting on collect cells leave one per turn: none is
// taken while a collectible ghost is in the air.
TEST_F(Toys, TwoCollectiblesLeaveInTwoSuccessiveTurns) {
    build(3, 3,
          {T::BlueBox, T::GreenBox, T::REDBOX, T::GreenBox, T::REDBOX, T::BlueBox, T::COLLECTIBLE_6, T::BlueBox,
           T::COLLECTIBLE_6});
    goals({{TARGET_TYPE::COLLECTIBLE, 2, 6}});
    level->collectibleCollectColumnMarkers = {0, 2};
    flightTargets();
    const platform::ComponentRef<tussle::Item> first(at(2, 0)), second(at(2, 2));

    std::vector<int> counts;  // the counter, each time it changes
    int inAirAtOnce = 0;
    bool secondWaited = false;  // the second one stayed while the first ghost flew
    board->FindMatches();
    ASSERT_TRUE(runUntil(
        [&] {
        if (counts.empty() || counts.back() != board->target1Left) counts.push_back(board->target1Left);
        inAirAtOnce = std::max(inAirAtOnce, board->flyingItems);
        if (w().find("Flying Collectible") != nullptr && board->target1Left == 1 && second.get() != nullptr)
            secondWaited = true;
        return board->target1Left == 0 && board->flyingItems == 0 && w().find("Flying Collectible") == nullptr;
        },
        60 * 10));
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(inAirAtOnce, 1);
    EXPECT_TRUE(secondWaited);
    EXPECT_FALSE(board->CollectCollectible()) << "nothing left to take";
    ASSERT_TRUE(settle());
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(board->CollectibleOnBoard(6), 0);
}

}  // namespace

// ---- end to end on shipped levels ---------------------------------------------------------------

namespace {

using tussle::itemGrid;

class ToysE2E : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "toys-e2e"; }

    // Plays as a player would: whenever the board is quiet, taps the group or
    // lone special piece that `worth` rates highest (the larger one among
    // equals), until `stop` holds or `taps` taps are made. False when the
    // board never became quiet.
    bool play(int taps, const std::function<int(const std::vector<tussle::Item*>&)>& worth,
              const std::function<bool()>& stop, const std::function<void()>& eachFrame) {
        itemGrid& g = *board();
        for (int tap = 0; tap < taps && !stop(); ++tap) {
            if (!runUntil([&] { return stop() || (tussle::boardQuiet() && g.ReadyBoard()); }, 60 * 20, eachFrame))
                return false;
            if (stop()) break;
            auto groups = g.GetMatches(tussle::FIND_DIRECTION::NONE, 2);
            for (tussle::Item* p : g.GetListItems())
                if (p != nullptr && p->IsBooster() && !p->destroying) groups.push_back({p});
            const std::vector<tussle::Item*>* best = nullptr;
            int bestWorth = 0;
            for (const auto& group : groups) {
                const int w = worth(group);
                if (best == nullptr || w > bestWorth || (w == bestWorth && group.size() > best->size())) {
                    best = &group;
                    bestWorth = w;
                }
            }
            if (best == nullptr) return true;  // no move left: the board recolours itself
            if (!g.TapAt(best->front()->transform().position())) return false;
            app->frame();
            if (eachFrame) eachFrame();
        }
        return runUntil([&] { return tussle::boardQuiet(); }, 60 * 20, eachFrame);
    }
};

// Level 27 wants five rocket toys and opens with three, its maximum on the
// board: blasting them lets new ones enter, each by turning the piece in the
// bottom cell of a marker column, and never beyond the maximum.
TEST_F(ToysE2E, RocketToysEnterFromTheBottomOfTheMarkerColumns) {
    // The level's lesson shows the rocket toys and holds the board until a touch.
    start(27, "wait-lesson touch 30\ntouch-lesson\nwait-quiet 30\n");
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    itemGrid& g = *board();
    const tussle::StageLoader& level = *tussle::StageLoader::Get();
    ASSERT_EQ(level.target1Type, TARGET_TYPE::ROCKET);
    ASSERT_EQ(level.maxRockettoys, 3);
    ASSERT_EQ(level.rocketToysMarkers, (std::vector<int>{1, 2, 6, 7}));
    const int wanted = g.target1Left;
    ASSERT_EQ(wanted, 5);
    ASSERT_EQ(static_cast<int>(g.GingerbreadOnBoard().size()), 3);

    const int bottom = g.RowCount() - 1;
    std::vector<platform::ComponentRef<tussle::Item>> seen(static_cast<size_t>(g.ColumnCount()));
    std::vector<T> seenType(seen.size(), T::NONE);
    std::vector<int> spawnColumns;
    size_t mostToys = 0;
    const auto watch = [&] {
        mostToys = std::max(mostToys, g.GingerbreadOnBoard().size());
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const size_t k = static_cast<size_t>(c);
            tussle::Item* p = g.GetNode(bottom, c)->item.get();
            // The same piece, a coloured one a frame ago and a rocket toy now.
            if (p != nullptr && seen[k].get() == p && tussle::isColoredPieceType(seenType[k]) && p->IsGingerbread())
                spawnColumns.push_back(c);
            seen[k] = p;
            seenType[k] = p != nullptr ? p->type : T::NONE;
        }
    };
    const auto holdsToy = [](const std::vector<tussle::Item*>& group) {
        return std::any_of(group.begin(), group.end(), [](const tussle::Item* p) { return p->IsGingerbread(); }) ? 1
                                                                                                                 : 0;
    };
    ASSERT_TRUE(play(
        20, holdsToy, [&] { return g.GameOver || g.target1Left == 0; }, watch));
    EXPECT_LT(g.target1Left, wanted - 2) << "more toys were blasted than the level started with";
    EXPECT_GE(spawnColumns.size(), static_cast<size_t>(wanted - g.target1Left - 3));
    EXPECT_FALSE(spawnColumns.empty());
    for (int c : spawnColumns) EXPECT_TRUE(c == 1 || c == 2 || c == 6 || c == 7) << "column " << c;
    EXPECT_LE(mostToys, 3u);
}

// Level 35 brings collectible 1 down its collect column: the player blasts
// the pieces under it until it rests on the bottom cell, where the board
// takes it off, counts it and flies its ghost to the goal panel.
TEST_F(ToysE2E, ACollectibleBroughtDownIsCollectedAndItsGhostLandsOnThePanel) {
    start(35, "wait-quiet 30\n");
    ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 30)) << app->script()->failure();
    itemGrid& g = *board();
    const tussle::StageLoader& level = *tussle::StageLoader::Get();
    ASSERT_EQ(level.target1Type, TARGET_TYPE::COLLECTIBLE);
    ASSERT_EQ(level.collectibleCollectColumnMarkers, (std::vector<int>{4}));
    const int wanted = g.target1Left;
    ASSERT_GT(wanted, 0);
    ASSERT_EQ(g.CollectibleOnBoard(1), 1);

    std::string ghostSprite;
    int ghostsSeen = 0;
    bool inAir = false;
    const auto watch = [&] {
        platform::GameObject* ghost = platform::world().find("Flying Collectible");
        if (ghost != nullptr && !inAir) ++ghostsSeen;
        inAir = ghost != nullptr;
        if (ghost != nullptr)
            if (const auto* r = ghost->getComponent<platform::SpriteRenderer>()) ghostSprite = r->sprite;
    };
    // Best a group right under the collectible, then a special piece beside
    // or below it, then a group lower down the board.
    const auto underTheToy = [&](const std::vector<tussle::Item*>& group) {
        int row = -1, col = -1;
        for (tussle::Item* p : g.GetListItems())
            if (p != nullptr && p->IsCollectible() && p->node) {
                row = p->node->i;
                col = p->node->j;
            }
        int worth = 0;
        for (const tussle::Item* p : group) {
            if (!p->node) continue;
            const int i = p->node->i, j = p->node->j;
            if (p->IsBooster()) {
                if (i > row || (i == row && std::abs(j - col) == 1)) worth = std::max(worth, 2);
            } else if (i > row) {
                worth = std::max(worth, j == col ? 3 : 1);
            }
        }
        return worth;
    };
    ASSERT_TRUE(play(
        30, underTheToy, [&] { return g.target1Left < wanted; }, watch));
    ASSERT_TRUE(runUntil([&] { return platform::world().find("Flying Collectible") == nullptr && g.flyingItems == 0; },
                         60 * 5, watch));
    EXPECT_EQ(g.target1Left, wanted - 1);
    EXPECT_EQ(ghostsSeen, 1);
    const platform::GameObject* image = platform::world().templateObject(tussle::Manager::Collectible1());
    ASSERT_NE(image, nullptr);
    const auto* r = image->getComponent<platform::SpriteRenderer>();
    if (r == nullptr) r = image->getComponentInChildren<platform::SpriteRenderer>(true);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(ghostSprite.empty());
    EXPECT_EQ(ghostSprite, r->sprite) << "the ghost shows collectible 1's image";
    // The panel shows the new count once the ghost has landed.
    ASSERT_NE(tussle::UITarget::instance, nullptr);
    platform::GameObject* label = tussle::UITarget::instance->target1Amount.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<platform::Label>()->text, std::to_string(wanted - 1));
}

}  // namespace
