// Rotor flights: what a rotor goes for, that it gets there and blasts it
// (with the blast it carries), how it waits in the air when it finds
// nothing, and that every flight gives back its id and counters.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/pieces/fixture_board.hpp"
#include "platform/app/app.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"

namespace boardtest {
namespace {

using T = ITEM_TYPE;
using tussle::Item;
using tussle::TARGET_TYPE;
using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

struct Goal {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int left = 0;
    int color = 0;
};

class RotorBoard : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frames(1);  // the board's own start, before the cells are built by hand
        w().stopRoutines(board, "StartTargetPopup");
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
        level->FriendBlockColorNumber = 0;
    }

    void goals(const std::vector<Goal>& list) {
        for (size_t s = 0; s < list.size() && s < 4; ++s)
            goal(static_cast<int>(s) + 1, list[s].type, list[s].left, list[s].color);
    }

    // Remembers every piece now on the board, by cell.
    void snapshot() {
        pieces.clear();
        for (int i = 0; i < board->RowCount(); ++i)
            for (int j = 0; j < board->ColumnCount(); ++j)
                if (Item* p = at(i, j)) pieces[{i, j}] = p;
    }
    // The cells whose remembered piece is gone (pieces may have fallen since).
    Cells gone() const {
        Cells out;
        for (const auto& [cell, ref] : pieces)
            if (!ref) out.insert(cell);
        return out;
    }
    static Cells cellsOf(const std::vector<Item*>& list) {
        Cells out;
        for (const Item* p : list) out.insert({p->node->i, p->node->j});
        return out;
    }

    std::vector<platform::GameObject*> flyers() {
        std::vector<platform::GameObject*> out;
        for (auto* f : w().findObjectsOfType<tussle::RotorFly>()) out.push_back(&f->gameObject());
        return out;
    }

    // What the flights did, frame by frame.
    struct Watch {
        int maxWandering = 0;
        int maxInAir = 0;
        int maxSortingOrder = 0;
        float maxScale = 0;
        double launchedAt = 0;
        double landedAt = -1;  // the last time a flying rotor was seen
        bool nearSquare = false;
        bool sawNegativeCounter = false;
    };
    Watch watch;
    platform::Vec3 squareAt{0, 0, 0};
    bool squarePlaced = false;

    void observe() {
        watch.maxWandering = std::max(watch.maxWandering, board->flyingRotorOnBoardItems);
        watch.maxInAir = std::max(watch.maxInAir, board->flyingRotorItems);
        watch.sawNegativeCounter =
            watch.sawNegativeCounter || board->flyingRotorItems < 0 || board->flyingRotorOnBoardItems < 0;
        for (platform::GameObject* f : flyers()) {
            watch.landedAt = w().time();
            watch.maxScale = std::max(watch.maxScale, f->transform().localScale().x);
            if (auto* r = f->getComponent<platform::SpriteRenderer>())
                watch.maxSortingOrder = std::max(watch.maxSortingOrder, r->sortingOrder);
            const platform::Vec3 p = f->transform().position();
            if (squarePlaced && std::hypot(p.x - squareAt.x, p.y - squareAt.y) < 0.3f) watch.nearSquare = true;
        }
    }

    void launch(Item* rotor) {
        watch = Watch{};
        watch.launchedAt = w().time();
        rotor->Destroy(false);
    }
    // Lets the flights run out (waiting legs take seconds each).
    bool flyOut(int maxFrames = 3000, const std::function<void()>& each = {}) {
        return settle(maxFrames, [&] {
            observe();
            if (each) each();
        });
    }
    double flightSeconds() const { return watch.landedAt - watch.launchedAt; }

    void placeSquare(float x, float y) {
        platform::GameObject* square = w().createObject("RotorSquare", &board->gameObject());
        square->transform().setLocalPosition({x, y, 0});
        board->rotorSquare = square;
        squareAt = square->transform().position();
        squarePlaced = true;
    }

    void expectAllDown() {
        EXPECT_EQ(board->flyingRotorItems, 0);
        EXPECT_EQ(board->flyingRotorOnBoardItems, 0);
        EXPECT_TRUE(board->FlyingRotorList.empty());
        EXPECT_FALSE(board->rotorShooting);
        EXPECT_FALSE(watch.sawNegativeCounter);
        EXPECT_TRUE(flyers().empty()) << "the flying objects are gone";
    }

    std::map<Cell, platform::ComponentRef<Item>> pieces;
};

// ---- the target lists -------------------------------------------------------------------------

// One board with a piece of every sort the lists tell apart:
//   row 0: red, blue, collectible 7 (on a waffle), blue rocket toy
//   row 1: breakable, red, green, blue (on a waffle)
//   row 2: toy mine, green lego box, blue, green (in a cage)
class RotorLists : public RotorBoard {
protected:
    void SetUp() override {
        RotorBoard::SetUp();
        build(3, 4,
              {T::REDBOX, T::BlueBox, T::COLLECTIBLE_7, T::ROCKET_1,  //
               T::BREAKABLE, T::REDBOX, T::GreenBox, T::BlueBox,      //
               T::MINE_1_LAYER, T::ROCK_CANDY_2, T::BlueBox, T::GreenBox});
        waffle(0, 2, tussle::WAFFLE_TYPE::WAFFLE_1);
        waffle(1, 3, tussle::WAFFLE_TYPE::WAFFLE_1);
        cage(2, 3, tussle::LOCK_TYPE::LOCK_1);
    }
};

struct GoalListCase {
    const char* name;
    std::vector<Goal> goals;
    Cells offered;
    Cells reserved = {};
};

class RotorGoalList : public RotorLists, public ::testing::WithParamInterface<GoalListCase> {};

TEST_P(RotorGoalList, OffersWhatTheOpenGoalsWant) {
    const GoalListCase& c = GetParam();
    goals(c.goals);
    for (const Cell& cell : c.reserved) at(cell.first, cell.second)->reserved = true;
    const std::vector<Item*> list = board->TargetItemAround();
    EXPECT_EQ(cellsOf(list), c.offered);
    EXPECT_EQ(list.size(), c.offered.size()) << "each piece once";
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const Item* a, const Item* b) {
        return std::make_pair(a->node->i, a->node->j) < std::make_pair(b->node->i, b->node->j);
    })) << "in cell order";
}

INSTANTIATE_TEST_SUITE_P(
    Goals, RotorGoalList,
    ::testing::Values(
        GoalListCase{"RedPieces", {{TARGET_TYPE::ITEM, 3, 5}}, {{0, 0}, {1, 1}}},
        GoalListCase{"ClosedSlot", {{TARGET_TYPE::ITEM, 0, 5}}, {}},
        // A rocket-toy goal wants rocket toys, not pieces of its colour: blue
        // pieces are not offered. (A lego box carries its colour too.)
        GoalListCase{"RocketGoalWantsRocketToysNotTheirColour",
                     {{TARGET_TYPE::ROCKET, 2, 1}, {TARGET_TYPE::ITEM, 2, 2}},
                     {{0, 3}, {1, 2}, {2, 1}, {2, 3}}},
        // Only a pieces goal compares colours, whatever colour another goal carries.
        GoalListCase{"OnlyPiecesGoalsCompareColours",
                     {{TARGET_TYPE::COLLECTIBLE, 2, 7}, {TARGET_TYPE::TOYMINE, 1, 1}, {TARGET_TYPE::LOCK, 1, 5}},
                     {{2, 0}, {2, 3}}},
        GoalListCase{"Breakables", {{TARGET_TYPE::BREAKABLE, 1}}, {{1, 0}}},
        GoalListCase{"LegoBoxes", {{TARGET_TYPE::ROCK_CANDY, 1}}, {{2, 1}}},
        GoalListCase{"Waffles", {{TARGET_TYPE::WAFFLE, 2}}, {{0, 2}, {1, 3}}},
        GoalListCase{"TwoSlots",
                     {{TARGET_TYPE::NONE}, {TARGET_TYPE::BREAKABLE, 1}, {TARGET_TYPE::ITEM, 1, 5}},
                     {{0, 0}, {1, 0}, {1, 1}}},
        GoalListCase{"ReservedLeftOut", {{TARGET_TYPE::ITEM, 3, 5}}, {{1, 1}}, {{0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Special pieces and obstacles carry marker colours (the colour cone, the
// big and med bombs, breakables and toy mines all 0, like a goal that names no
// colour): a goal other than a pieces goal wants the pieces that count for it.
//   row 0: colour cone, big bomb, med bomb, bomb, mini bomb
//   row 1: column rocket, row rocket, X-breaker, rotor, toy mine
//   row 2: breakable, blue, orange rocket toy, blue lego box, green
class RotorSpecialGoalList : public RotorBoard, public ::testing::WithParamInterface<GoalListCase> {};

TEST_P(RotorSpecialGoalList, OffersThePiecesThatCountForEachGoal) {
    const GoalListCase& c = GetParam();
    build(3, 5,
          {T::ITEM_COLORCONE, T::ITEM_BIGBOMB, T::ITEM_MEDBOMB, T::ITEM_BOMB, T::ITEM_MINIBOMB,  //
           T::ITEM_COLUMN, T::ITEM_ROW, T::ITEM_CROSS, T::ITEM_ROTOR, T::MINE_1_LAYER,           //
           T::BREAKABLE, T::BlueBox, T::ROCKET_3, T::ROCK_CANDY_1, T::GreenBox});
    goals(c.goals);
    EXPECT_EQ(cellsOf(board->TargetItemAround()), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Specials, RotorSpecialGoalList,
    ::testing::Values(GoalListCase{"ColourCones", {{TARGET_TYPE::COLORCONE, 2}}, {{0, 0}}},
                      GoalListCase{"BigBombs", {{TARGET_TYPE::BIGBOMB, 1}}, {{0, 1}}},
                      GoalListCase{"MedBombs", {{TARGET_TYPE::MEDBOMB, 1}}, {{0, 2}}},
                      GoalListCase{"Bombs", {{TARGET_TYPE::BOMB_BREAKER, 1}}, {{0, 3}}},
                      GoalListCase{"Rockets", {{TARGET_TYPE::COLUMN_ROW_BREAKER, 1}}, {{1, 0}, {1, 1}}},
                      GoalListCase{"XBreakers", {{TARGET_TYPE::X_BREAKER, 1}}, {{1, 2}}},
                      GoalListCase{"Rotors", {{TARGET_TYPE::ROTOR_BREAKER, 1}}, {{1, 3}}},
                      GoalListCase{"ToyMines", {{TARGET_TYPE::TOYMINE, 1}}, {{1, 4}}},
                      GoalListCase{"Breakables", {{TARGET_TYPE::BREAKABLE, 1}}, {{2, 0}}},
                      GoalListCase{"RocketToys", {{TARGET_TYPE::ROCKET, 1, 3}}, {{2, 2}}},
                      GoalListCase{"LegoBoxes", {{TARGET_TYPE::ROCK_CANDY, 1}}, {{2, 3}}},
                      // A pieces goal without a colour wants nothing.
                      GoalListCase{"PiecesGoalWithoutColour", {{TARGET_TYPE::ITEM, 3, 0}}, {}},
                      GoalListCase{"Blue", {{TARGET_TYPE::ITEM, 3, 1}}, {{2, 1}, {2, 3}}},
                      GoalListCase{"ScoreWantsNothing", {{TARGET_TYPE::SCORE, 3}}, {}},
                      GoalListCase{"ClosedCones", {{TARGET_TYPE::COLORCONE, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotorLists, OtherListsFollowTheirOwnRules) {
    level->FriendBlockColorNumber = 2;
    // Pieces of the friend colour, lego boxes included.
    EXPECT_EQ(cellsOf(board->FriendItemAround()), (Cells{{1, 2}, {2, 1}, {2, 3}}));
    // Blockers, pieces on a waffle (not the collectible) and in a cage.
    EXPECT_EQ(cellsOf(board->ObsacleItemAround()), (Cells{{0, 3}, {1, 0}, {1, 3}, {2, 0}, {2, 1}, {2, 3}}));
    // The pieces below the collectible, top to bottom.
    const std::vector<Item*> under = board->ToyBottomAround();
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0], at(1, 2));
    EXPECT_EQ(under[1], at(2, 2));

    at(1, 2)->reserved = true;
    EXPECT_EQ(cellsOf(board->ToyBottomAround()), (Cells{{2, 2}}));
    EXPECT_EQ(cellsOf(board->FriendItemAround()), (Cells{{2, 1}, {2, 3}}));
}

TEST_F(RotorBoard, PiecesUnderTwoCollectiblesAreListedOnce) {
    build(4, 1, {T::COLLECTIBLE_1, T::COLLECTIBLE_2, T::BlueBox, T::GreenBox});
    const std::vector<Item*> under = board->ToyBottomAround();
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0], at(2, 0));
    EXPECT_EQ(under[1], at(3, 0));
}

// ---- where a rotor goes -----------------------------------------------------------------------

struct TargetCase {
    const char* name;
    int rows, cols;
    std::vector<ITEM_TYPE> kinds;  // the rotor at (0, 0)
    std::vector<Goal> goals;
    int friendColor;
    Cells candidates;  // the rotor blasts exactly one of these
};

class RotorTarget : public RotorBoard, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(RotorTarget, FliesToWhatTheRulesOfferAndBlastsIt) {
    const TargetCase& c = GetParam();
    build(c.rows, c.cols, c.kinds);
    goals(c.goals);
    level->FriendBlockColorNumber = c.friendColor;
    snapshot();
    launch(at(0, 0));
    ASSERT_TRUE(flyOut());

    Cells hit = gone();
    EXPECT_EQ(hit.erase({0, 0}), 1u) << "the rotor left its cell";
    ASSERT_EQ(hit.size(), 1u) << "one piece blasted";
    EXPECT_TRUE(c.candidates.count(*hit.begin())) << hit.begin()->first << "," << hit.begin()->second;
    EXPECT_EQ(watch.maxWandering, 0) << "a rotor with a target does not wander";
    EXPECT_GT(watch.maxScale, 1.5f) << "the rotor grew as it lifted off";
    EXPECT_EQ(watch.maxSortingOrder, 501) << "drawn over the board by its place in the air";
    EXPECT_EQ(board->Q_CreateDrone(), 1);
    expectAllDown();
}

const T B = T::BlueBox, G = T::GreenBox, R = T::REDBOX, RO = T::ITEM_ROTOR;

INSTANTIATE_TEST_SUITE_P(Rules, RotorTarget,
                         ::testing::Values(
                             // Goal pieces come before obstacles.
                             TargetCase{"GoalPiecesFirst",
                                        3,
                                        3,
                                        {RO, B, T::BREAKABLE, B, R, B, R, B, T::BREAKABLE},
                                        {{TARGET_TYPE::ITEM, 2, 5}},
                                        0,
                                        {{1, 1}, {2, 0}}},
                             // Blue is a rocket-toy goal's colour, red a pieces goal's.
                             TargetCase{"PiecesGoalColourOnly",
                                        3,
                                        3,
                                        {RO, B, B, B, B, B, B, B, R},
                                        {{TARGET_TYPE::ROCKET, 3, 1}, {TARGET_TYPE::ITEM, 1, 5}},
                                        0,
                                        {{2, 2}}},
                             TargetCase{"ObstacleWhenNoGoalPiece",
                                        3,
                                        3,
                                        {RO, B, B, B, T::BREAKABLE, B, B, B, B},
                                        {{TARGET_TYPE::ITEM, 4, 5}},
                                        0,
                                        {{1, 1}}},
                             TargetCase{"UnderACollectible",
                                        3,
                                        3,
                                        {RO, T::COLLECTIBLE_3, B, B, G, B, B, B, T::BREAKABLE},
                                        {{TARGET_TYPE::ITEM, 4, 5}},
                                        0,
                                        {{1, 1}}},
                             TargetCase{"FriendColourOnceTheGoalsAreDone",
                                        3,
                                        3,
                                        {RO, B, B, B, B, G, T::BREAKABLE, B, B},
                                        {{TARGET_TYPE::ITEM, 0, 1}},
                                        2,
                                        {{1, 2}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two rotors fired in the same frame choose in the same frame; the first
// choice's mark keeps the second off the same piece.
class RotorPair : public RotorBoard, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RotorPair, TwoRotorsFiredTogetherTakeTwoPiecesAndTheBoardSettles) {
    build(3, 3, {RO, RO, B, B, R, B, R, B, B});
    goal(1, TARGET_TYPE::ITEM, 2, 5);
    snapshot();
    platform::seedRandom(GetParam());
    watch = Watch{};
    at(0, 0)->Destroy(false);
    at(0, 1)->Destroy(false);
    ASSERT_TRUE(flyOut());
    EXPECT_EQ(gone(), (Cells{{0, 0}, {0, 1}, {1, 1}, {2, 0}})) << "both red pieces, nothing else";
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_EQ(watch.maxInAir, 2);
    expectAllDown();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RotorPair, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// ---- a rotor without a target ---------------------------------------------------------------------

struct NoTargetCase {
    const char* name;
    int rows, cols;
    std::vector<ITEM_TYPE> kinds;  // the rotor at (0, 0)
    std::vector<Goal> goals;
    bool gameOver;
    bool blasts;  // a coloured piece goes; otherwise the rotor lands without effect
    bool waits;   // it wanders for its waiting legs first
};

class RotorWithoutTarget : public RotorBoard, public ::testing::WithParamInterface<NoTargetCase> {};

TEST_P(RotorWithoutTarget, StopsWaitingAndItsCountersComeDown) {
    const NoTargetCase& c = GetParam();
    build(c.rows, c.cols, c.kinds);
    goals(c.goals);
    board->GameOver = c.gameOver;
    snapshot();
    launch(at(0, 0));
    ASSERT_TRUE(flyOut());

    Cells hit = gone();
    hit.erase({0, 0});
    if (c.blasts) {
        ASSERT_EQ(hit.size(), 1u);
        EXPECT_TRUE(tussle::isColoredPieceType(
            c.kinds[static_cast<size_t>(hit.begin()->first * c.cols + hit.begin()->second)]));
    } else {
        EXPECT_TRUE(hit.empty());
    }
    ASSERT_GT(watch.landedAt, 0);
    if (c.waits) {
        EXPECT_EQ(watch.maxWandering, 1);
        // Five waiting legs of about 2 s each come first.
        EXPECT_GT(flightSeconds(), 8.0) << "it waited its legs out";
    } else {
        EXPECT_EQ(watch.maxWandering, 0);
        EXPECT_LT(flightSeconds(), 3.0) << "a decided level does not keep it waiting";
    }
    expectAllDown();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotorWithoutTarget,
    ::testing::Values(
        NoTargetCase{
            "NothingWantedTakesAnyPiece", 2, 3, {RO, B, G, B, G, B}, {{TARGET_TYPE::ITEM, 3, 5}}, false, true, true},
        // The only goal piece is a collectible (its number is the goal's
        // colour), which a rotor never takes: without a last resort it
        // would wait for ever.
        NoTargetCase{"OnlyACollectibleWanted",
                     2,
                     3,
                     {RO, T::COLLECTIBLE_5, T::NONE, B, T::NONE, T::NONE},
                     {{TARGET_TYPE::ITEM, 3, 5}},
                     false,
                     true,
                     true},
        NoTargetCase{"EmptyBoardLandsWithoutEffect", 2, 3, {RO}, {{TARGET_TYPE::ITEM, 3, 5}}, false, false, true},
        NoTargetCase{
            "DecidedLevelTakesAColouredPiece", 2, 3, {RO, T::NONE, B, T::NONE, G, T::NONE}, {}, true, true, false},
        NoTargetCase{"DecidedLevelOnAnEmptyBoardLands", 2, 3, {RO}, {}, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Four rotors with nothing to do: three wander over the board, the fourth
// waits at the holding square, or wanders uncounted when the scene has none.
class RotorHolding : public RotorBoard, public ::testing::WithParamInterface<bool> {};

TEST_P(RotorHolding, AtMostThreeWanderAndTheRestWaitAtTheSquare) {
    const bool square = GetParam();
    build(4, 4, {RO, RO, RO, RO, B, G, B, G, G, B, G, B, B, G, B, G});
    goal(1, TARGET_TYPE::ITEM, 4, 5);
    // Far from anywhere a wandering rotor goes.
    if (square) placeSquare(20.0f, 20.0f);
    std::vector<Item*> rotors = {at(0, 0), at(0, 1), at(0, 2), at(0, 3)};
    watch = Watch{};
    for (Item* r : rotors) r->Destroy(false);
    ASSERT_TRUE(flyOut(4000));
    EXPECT_EQ(watch.maxInAir, 4);
    EXPECT_EQ(watch.maxWandering, 3);
    EXPECT_EQ(watch.nearSquare, square);
    expectAllDown();
}

INSTANTIATE_TEST_SUITE_P(Square, RotorHolding, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithSquare" : "NoSquare"); });

// ---- the blast --------------------------------------------------------------------------------------

TEST_F(RotorBoard, ArrivingWhileTheFriendShootsItWaitsAndComesBackToTheSamePiece) {
    build(3, 3, {RO, B, B, B, B, B, B, B, R});
    goal(1, TARGET_TYPE::ITEM, 1, 5);
    const platform::ComponentRef<Item> red(at(2, 2));
    snapshot();
    board->shooting = true;
    launch(at(0, 0));
    float scaleAfterArrival = 0;
    // Until the rotor has flown its approach and begun to wait in the air.
    ASSERT_TRUE(runUntil(
        [&] {
        observe();
        return board->flyingRotorOnBoardItems == 1;
        },
        600));
    EXPECT_TRUE(red) << "no blast while the friend shoots";
    EXPECT_TRUE(red->reserved);
    ASSERT_TRUE(runUntil(
        [&] {
        for (platform::GameObject* f : flyers()) scaleAfterArrival = f->transform().localScale().x;
        return scaleAfterArrival > 1.25f;
        },
        300))
        << "it grows while it waits";
    board->shooting = false;
    ASSERT_TRUE(flyOut());
    EXPECT_EQ(gone(), (Cells{{0, 0}, {2, 2}}));
    EXPECT_EQ(board->target1Left, 0);
    expectAllDown();
}

struct CarriedCase {
    const char* name;
    ITEM_TYPE carried;
    Cells area;  // around the target at (2, 2)
};

class RotorCarried : public RotorBoard, public ::testing::WithParamInterface<CarriedCase> {};

TEST_P(RotorCarried, BlastsItsAreaAroundTheTarget) {
    const CarriedCase& c = GetParam();
    std::vector<ITEM_TYPE> kinds(25, B);
    kinds[0] = RO;
    kinds[2 * 5 + 2] = R;
    build(5, 5, kinds);
    goal(1, TARGET_TYPE::ITEM, 1, 5);
    snapshot();
    // A combination launches from its piece and lets it go.
    Item* launcher = at(0, 0);
    launcher->RotorBreakerDestroy(launcher, 1, c.carried, false);
    launcher->destroying = true;
    ASSERT_TRUE(flyOut());
    Cells want = c.area;
    want.insert({0, 0});
    EXPECT_EQ(gone(), want);
    expectAllDown();
}

Cells block(int top, int bottom, int left, int right) {
    Cells out;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) out.insert({r, c});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RotorCarried,
    ::testing::Values(CarriedCase{"Plain", T::NONE, {{2, 2}}}, CarriedCase{"Bomb", T::ITEM_BOMB, block(1, 3, 1, 3)},
                      CarriedCase{"MiniBomb", T::ITEM_MINIBOMB, {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}},
                      CarriedCase{"Row", T::ITEM_ROW, block(2, 2, 0, 4)},
                      CarriedCase{"Column", T::ITEM_COLUMN, block(0, 4, 2, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// After its blast a rotor gives the board a turn only when the board waits
// for a tap: a running special routine (a combination, a hunt) owns the
// board and ends with its own turn, and a decided level has no more turns.
struct AfterBlastCase {
    const char* name;
    tussle::GAME_STATE state;
    bool gameOver;
    bool turnStarts;
};

class RotorAfterBlast : public RotorBoard, public ::testing::WithParamInterface<AfterBlastCase> {};

TEST_P(RotorAfterBlast, StartsATurnOnlyOnABoardWaitingForATap) {
    const AfterBlastCase& c = GetParam();
    build(2, 3, {RO, B, B, B, B, R});
    goal(1, TARGET_TYPE::ITEM, 1, 5);
    board->GameOver = c.gameOver;
    const platform::ComponentRef<Item> red(at(1, 2));
    launch(at(0, 0));
    board->state = c.state;
    bool turnDuringFlight = false;
    ASSERT_TRUE(flyOut(3000, [&] {
        if (red) turnDuringFlight = turnDuringFlight || w().hasRoutine(board, "DestroyMatches");
    }));
    EXPECT_FALSE(red);
    EXPECT_FALSE(turnDuringFlight) << "nothing else asked for a turn before the blast";
    EXPECT_EQ(w().hasRoutine(board, "DestroyMatches"), c.turnStarts);
    EXPECT_EQ(board->state, c.state) << "the rotor leaves the board's state alone";
}

INSTANTIATE_TEST_SUITE_P(
    States, RotorAfterBlast,
    ::testing::Values(AfterBlastCase{"WaitingForATap", tussle::GAME_STATE::WAITING_USER_SWAP, false, true},
                      AfterBlastCase{"SpecialRoutineRuns", tussle::GAME_STATE::DESTROYING_ITEMS, false, false},
                      AfterBlastCase{"LevelDecided", tussle::GAME_STATE::WAITING_USER_SWAP, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the play scene ---------------------------------------------------------------------------------

// The shipped play scene gives the board its holding square, a child of the
// board above the grid.
TEST(RotorScene, ThePlaySceneHasAHoldingSquareAboveTheBoard) {
    platform::setLogToStderr(false);
    const auto dir = testsupport::freshDir("rotor-scene");
    {
        platform::AppOptions o;
        o.headless = true;
        o.level = 1;
        o.seed = 4242;
        o.dataDir = (dir / "data").string();
        platform::AppHooks hooks;
        hooks.registerComponents = tussle::registerGameComponents;
        hooks.beforeFirstScene = tussle::beforeFirstScene;
        platform::Application app(o, hooks);
        std::string error;
        ASSERT_TRUE(app.init(error)) << error;
        for (int f = 0; f < 600 && (tussle::itemGrid::instance == nullptr || tussle::itemGrid::instance->nodes.empty());
             ++f)
            app.frame();
        const tussle::itemGrid* g = tussle::itemGrid::instance;
        ASSERT_NE(g, nullptr);
        const platform::GameObject* square = g->rotorSquare.get();
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(square->name(), "RotorSquare");
        EXPECT_EQ(square->parent(), &g->gameObject());
        EXPECT_GT(square->transform().localPosition().y, g->CalculateFirstNodePosition().y) << "above the grid";
    }
    platform::prefs().shutdown();
    platform::setDataFolder(platform::DataFolder::defaultRoot());
    std::filesystem::remove_all(dir);
    platform::setLogToStderr(true);
}

}  // namespace
}  // namespace boardtest
