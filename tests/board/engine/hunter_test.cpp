// The flying conversion, the colour hunter's hunt, the blast of the pieces a
// colour change made, and the whole-board and growing-square sweeps, on small
// boards of the piece fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../pieces/fixture_board.hpp"
#include "platform/core/world.hpp"

namespace {

using boardtest::BoardFixture;
using tussle::GAME_STATE;
using tussle::ITEM_TYPE;
using ItemRef = platform::ComponentRef<tussle::Item>;

// Turns the frame numbers counted by observe() into seconds.
constexpr double kFrame = 1.0 / 60.0;  // the headless frame

// One piece followed frame by frame: the kind it had while it still stood on
// the board, and the frame in which it was first seen leaving.
struct Watched {
    // Reads as null once the piece is destroyed; the other fields are copies, so they can still be
    // checked after that.
    ItemRef ref;
    int row = 0, col = 0;
    ITEM_TYPE lastType = ITEM_TYPE::NONE;
    bool hrocket = false;
    int leftAt = -1;
};

// Shared base of the tests here. A test lays a board, calls watchBoard(), sets something off and
// then steps through runWatching() or settleWatching(), which call observe() as the frames pass.
// Frames run by a bare frames() call are not recorded, so frameNo counts observations, not all the
// frames of the test.
class HunterTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The flight's trail, made per flight and ending itself, as the game's own.
        resource(std::string(tussle::Manager::StarGoldFX()),
                 R"({"name": "StarGoldFX", "components": [{"type": "DestroyAfter", "seconds": 3.5}]})");
        frames(1);  // the board's own start, before the cells are built by hand
        // Set by hand so that each test starts from the resting state that released() looks for.
        board->state = GAME_STATE::WAITING_USER_SWAP;
    }

    // A rows x cols board of `fillKind` with `kind` at each listed cell.
    using Layout = std::vector<std::pair<std::pair<int, int>, ITEM_TYPE>>;
    // Cells are turned into row-major indices: with 5 columns, (1,4) becomes 1 * 5 + 4 = 9. Listed
    // cells must lie inside the board, and a later entry for the same cell replaces an earlier
    // one.
    void lay(int rows, int cols, ITEM_TYPE fillKind, const Layout& pieces) {
        std::vector<ITEM_TYPE> kinds(static_cast<size_t>(rows * cols), fillKind);
        for (const auto& [cell, kind] : pieces) kinds[static_cast<size_t>(cell.first * cols + cell.second)] = kind;
        build(rows, cols, kinds);
    }

    // Follows every piece now on the board.
    void watchBoard() {
        // Call it after lay() and before the action. Pieces that arrive later are not followed,
        // empty cells are skipped, and each piece is entered under the cell it starts in.
        watched.clear();
        for (int i = 0; i < board->RowCount(); ++i)
            for (int j = 0; j < board->ColumnCount(); ++j)
                if (tussle::Item* p = at(i, j)) watched.push_back({ItemRef(p), i, j, p->type, p->hrocket, -1});
    }
    // A piece counts as leaving as soon as it is marked destroying or its object is gone,
    // whichever is seen first. From then on lastType stays frozen and leftAt is not overwritten. A
    // blue piece that turns into a bomb and then blasts therefore ends with lastType ITEM_BOMB.
    void observe() {
        ++frameNo;
        maxFlying = std::max(maxFlying, board->flyingItems);
        EXPECT_GE(board->flyingItems, 0);
        for (Watched& x : watched) {
            tussle::Item* p = x.ref.get();
            if (p != nullptr && !p->destroying) {
                x.lastType = p->type;
                x.hrocket = p->hrocket;
            } else if (x.leftAt < 0) {
                x.leftAt = frameNo;
            }
        }
    }
    // Looks up by the starting cell, wherever the piece has fallen since. A miss fails the test
    // but still returns the first entry, so the list must not be empty.
    Watched& watchedAt(int i, int j) {
        for (Watched& x : watched)
            if (x.row == i && x.col == j) return x;
        ADD_FAILURE() << "no piece watched at " << i << "," << j;
        return watched.front();
    }
    // Frames while observing, until `done`.
    bool runWatching(const std::function<bool()>& done, int maxFrames) {
        // Observing inside the condition means that done() already sees the records of the current
        // frame, such as a leftAt just set.
        return runUntil(
            [&] {
            observe();
            return done();
            },
            maxFrames);
    }
    bool settleWatching(int maxFrames = 1800) {
        return settle(maxFrames, [&] { observe(); });
    }
    // The waiting state alone does not prove that a hunt is over; the hunt, combination and swap
    // locks must be off as well.
    bool released() const {
        return board->state == GAME_STATE::WAITING_USER_SWAP && !board->huntering && !board->merging &&
               !board->lockSwap;
    }

    std::vector<Watched> watched;
    int frameNo = 0;
    // The highest number of flights seen in the air together, not the total number of flights.
    int maxFlying = 0;
};

// ---- the flying conversion ----------------------------------------------------------------------

enum class Upset { None, NoSource, TrailGoneAtOnce, TargetGoneMidway, CounterClearedMidway };

struct FlightCase {
    const char* name;
    // Names what goes wrong with the flight; the two numbers below are what must still hold in
    // that case.
    Upset upset;
    int callbacks;  // how often the change ran
    int maxFlying;  // the highest flyingItems seen
};

class FlightTest : public HunterTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, LandsOnceWhenItsTargetIsThereAndGivesTheCounterBack) {
    const FlightCase& k = GetParam();
    platform::GameObject* source = w().createObject("Source");
    source->transform().setPosition({0, 0, 0});
    platform::GameObject* target = w().createObject("Target");
    target->transform().setPosition({3, -2, 0});
    const platform::ObjectRef targetRef(target);
    int ran = 0;
    int landedAt = -1;
    // Runs inside a frame, before observe() counts that frame, so landedAt is the number of frames
    // completed before the landing.
    auto change = [&] {
        ++ran;
        landedAt = frameNo;
    };
    // Started directly rather than through FlyTarget(), so that an empty source can be passed
    // while the target is still there.
    board->startRoutine(board->StartFlyTarget(k.upset == Upset::NoSource ? platform::ObjectRef() : source, target,
                                              change, std::string(), std::string()),
                        "StartFlyTarget");
    // The trail can be found before any frame has run, so starting the routine has already carried
    // it past making the trail. Destroying it here takes it away before the first observation,
    // which is why that case expects a peak of 0.
    if (k.upset == Upset::TrailGoneAtOnce) {
        platform::GameObject* trail = w().find("StarGoldFX(Clone)");
        ASSERT_NE(trail, nullptr);
        w().destroy(trail);
    }
    // 120 frames are 2 s: longer than the flight of about 0.64 s, yet shorter than the trail's 3.5
    // s, so the trail can still be looked up afterwards.
    for (int f = 0; f < 120; ++f) {
        frames(1);
        observe();
        // By now 11 frames have run, about 0.18 s, so the flight is well under way and far from
        // landing.
        if (f == 10 && k.upset == Upset::TargetGoneMidway) w().destroy(target);
        // The landing must still run the change, and giving back a count that is already zero must
        // not take it to -1; observe() checks for that too.
        if (f == 10 && k.upset == Upset::CounterClearedMidway) board->flyingItems = 0;
    }
    EXPECT_EQ(ran, k.callbacks);
    EXPECT_EQ(maxFlying, k.maxFlying);
    EXPECT_EQ(board->flyingItems, 0);
    if (k.upset == Upset::None) {
        // 0.4 curve seconds at k = 1.5 + 0.1 x 1: about 0.64 s.
        EXPECT_GT(landedAt * kFrame, 0.55);
        EXPECT_LT(landedAt * kFrame, 0.85);
        platform::GameObject* trail = w().find("StarGoldFX(Clone)");
        ASSERT_NE(trail, nullptr) << "the trail ends by itself, later";
        EXPECT_NEAR(trail->transform().position().x, 3.0f, 1e-3f);
        EXPECT_NEAR(trail->transform().position().y, -2.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flights, FlightTest,
                         ::testing::Values(FlightCase{"Lands", Upset::None, 1, 1},
                                           FlightCase{"NoSource", Upset::NoSource, 0, 0},
                                           FlightCase{"TrailGoneAtOnce", Upset::TrailGoneAtOnce, 0, 0},
                                           FlightCase{"TargetGoneMidway", Upset::TargetGoneMidway, 0, 1},
                                           FlightCase{"CounterClearedMidway", Upset::CounterClearedMidway, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ten flights start with no frame between them, so each sees one more in the air than the one
// before. The slowdown k grows from 1.6 to 2.5, and the flight time of 0.4 s x k grows from 0.64 s
// to 1.0 s.
TEST_F(HunterTest, EveryFlightInTheAirSlowsTheNextOne) {
    platform::GameObject* source = w().createObject("Source");
    std::vector<platform::GameObject*> targets;
    std::vector<int> landed(10, -1);
    for (int n = 0; n < 10; ++n) {
        targets.push_back(w().createObject("Target"));
        targets.back()->transform().setPosition({static_cast<float>(n), 4, 0});
        // The index is captured by value, because the callback runs long after the loop has moved
        // on.
        board->FlyTarget(
            source, targets.back(), [&, n] { landed[static_cast<size_t>(n)] = frameNo; }, std::string());
    }
    for (int f = 0; f < 120; ++f) {
        frames(1);
        observe();
    }
    EXPECT_EQ(maxFlying, 10);
    EXPECT_EQ(board->flyingItems, 0);
    // Neighbouring flights differ by about 0.04 s, little more than two frames, so equal landing
    // frames are allowed but a reversed order is not.
    for (int n = 1; n < 10; ++n) EXPECT_GE(landed[static_cast<size_t>(n)], landed[static_cast<size_t>(n - 1)]);
    EXPECT_LT(landed.front() * kFrame, 0.8) << "the first flies at k = 1.6";
    // The tenth flies at k = 1.5 + 0.1 x 10: about 1.0 s.
    EXPECT_GT(landed.back() * kFrame, 0.9);
    EXPECT_LT(landed.back() * kFrame, 1.2);
}

// ---- the colour hunter --------------------------------------------------------------------------

class LoneHunterTest : public HunterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoneHunterTest, BlastsItsColourAndTheBoardSettles) {
    // With pieces of its colour and with none: the hunter blasts either way
    // and the hunt ends in a turn.
    const bool withPrey = GetParam();
    // Without prey the four cells become red, so no blue piece is left for the hunter and no
    // flight may start.
    const ITEM_TYPE prey = withPrey ? ITEM_TYPE::BlueBox : ITEM_TYPE::REDBOX;
    lay(4, 5, ITEM_TYPE::GreenBox,
        {{{1, 1}, ITEM_TYPE::ITEM_COLORHUNTER1},
         {{0, 0}, prey},
         {{0, 4}, prey},
         {{3, 0}, prey},
         {{3, 3}, prey},
         {{2, 4}, ITEM_TYPE::REDBOX}});
    watchBoard();
    ItemRef hunter = at(1, 1);
    // Turns are compared with this earlier count, since laying out the board may already have
    // asked for some.
    const int turns = board->turnRequests();
    hunter->drag = true;
    frames(1);  // the piece's own step resolves the tap
    EXPECT_TRUE(board->huntering);
    ASSERT_TRUE(runWatching([&] { return released(); }, 900));
    ASSERT_TRUE(settleWatching());
    EXPECT_FALSE(hunter) << "the hunter left after its hunt";
    EXPECT_EQ(maxFlying, withPrey ? 4 : 0) << "one flight per hunted piece, all in the air together";
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_GT(board->turnRequests(), turns);
    for (const Watched& x : watched) {
        // The hunter's own cell is skipped: it is gone without having been blue, so the rule below
        // would not fit it.
        if (x.row == 1 && x.col == 1) continue;
        const bool blue = x.lastType == ITEM_TYPE::BlueBox;
        EXPECT_EQ(static_cast<bool>(x.ref), !blue) << x.row << "," << x.col;
    }
}

INSTANTIATE_TEST_SUITE_P(Prey, LoneHunterTest, ::testing::Bool());

struct HuntCase {
    const char* name;
    ITEM_TYPE kind;
    // A set, because a rocket may come out as a row or a column and either is right.
    std::set<ITEM_TYPE> becomes;  // what each hunted piece is when it goes (any of)
    bool fires;                   // the turned pieces blast the green ones around them
};

class CombinedHuntTest : public HunterTest, public ::testing::WithParamInterface<HuntCase> {};

TEST_P(CombinedHuntTest, EachHuntedPieceTurnsOnLandingAndThenFires) {
    const HuntCase& k = GetParam();
    // The order of the corners does not matter here; they are kept in a list so that the checks
    // can tell hunted pieces from the green ones.
    const std::vector<std::pair<int, int>> blues = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};
    Layout layout = {{{2, 2}, ITEM_TYPE::ITEM_COLORHUNTER1}};
    for (const auto& b : blues) layout.push_back({b, ITEM_TYPE::BlueBox});
    lay(5, 5, ITEM_TYPE::GreenBox, layout);
    // Rotor flights go for pieces a goal wants.
    goal(1, tussle::TARGET_TYPE::ITEM, 100, 2);
    watchBoard();
    tussle::Item* hunter = at(2, 2);
    hunter->type = ITEM_TYPE::NONE;  // as the combination leaves it
    board->merging = true;
    const int turns = board->turnRequests();
    // Called directly, without a tap or a charge-up. The hunt flag and the state must be set
    // before the call returns, with no frame run in between.
    board->DestroySameColorHunterList(hunter, k.kind);
    EXPECT_TRUE(board->huntering);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    ASSERT_TRUE(runWatching([&] { return released(); }, 1800));
    ASSERT_TRUE(settleWatching());

    EXPECT_EQ(maxFlying, 4);
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_EQ(board->turnRequests(), turns + 1);
    int greensHit = 0;
    for (const Watched& x : watched) {
        const bool blue = std::find(blues.begin(), blues.end(), std::make_pair(x.row, x.col)) != blues.end();
        if (blue) {
            EXPECT_FALSE(x.ref) << "hunted " << x.row << "," << x.col;
            // lastType is the kind in the last frame the piece still stood, so this shows that it
            // had turned before it went, not merely that it went.
            EXPECT_TRUE(k.becomes.count(x.lastType))
                << x.row << "," << x.col << " went as kind " << static_cast<int>(x.lastType);
            EXPECT_EQ(x.hrocket, k.kind == ITEM_TYPE::ITEM_HROCKET);
        } else if (!(x.row == 2 && x.col == 2) && !x.ref) {
            ++greensHit;
        }
    }
    // The directional rocket is checked in neither branch: fires is false for it, and its set
    // holds no BlueBox. Its green count is therefore left open.
    if (k.fires) {
        EXPECT_GT(greensHit, 0);
    } else if (k.becomes.count(ITEM_TYPE::BlueBox)) {
        EXPECT_EQ(greensHit, 0) << "a plain hunt takes only its colour";
    }
}

// The cone stands for a kind that hunted pieces do not turn into: they go as plain blue pieces,
// just as in the hunt with no kind at all.
INSTANTIATE_TEST_SUITE_P(
    Hunts, CombinedHuntTest,
    ::testing::Values(
        HuntCase{"Plain", ITEM_TYPE::NONE, {ITEM_TYPE::BlueBox}, false},
        HuntCase{"KindWithoutConversion", ITEM_TYPE::ITEM_COLORCONE, {ITEM_TYPE::BlueBox}, false},
        HuntCase{"Bomb", ITEM_TYPE::ITEM_BOMB, {ITEM_TYPE::ITEM_BOMB}, true},
        HuntCase{"MiniBomb", ITEM_TYPE::ITEM_MINIBOMB, {ITEM_TYPE::ITEM_MINIBOMB}, true},
        HuntCase{"BigBomb", ITEM_TYPE::ITEM_BIGBOMB, {ITEM_TYPE::ITEM_BIGBOMB}, true},
        HuntCase{"MedBomb", ITEM_TYPE::ITEM_MEDBOMB, {ITEM_TYPE::ITEM_MEDBOMB}, true},
        HuntCase{"Cross", ITEM_TYPE::ITEM_CROSS, {ITEM_TYPE::ITEM_CROSS}, true},
        HuntCase{"Rocket", ITEM_TYPE::ITEM_ROW, {ITEM_TYPE::ITEM_ROW, ITEM_TYPE::ITEM_COLUMN}, true},
        HuntCase{"DirectionalRocket", ITEM_TYPE::ITEM_HROCKET, {ITEM_TYPE::ITEM_ROW, ITEM_TYPE::ITEM_COLUMN}, false},
        HuntCase{"Rotor", ITEM_TYPE::ITEM_ROTOR, {ITEM_TYPE::ITEM_ROTOR}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HunterTest, PiecesTakenBeforeTheirFlightGetNoFlightOrNoChange) {
    // (0,0) goes while its flight is in the air, (4,4) before the flights
    // start; only (0,4) becomes a bomb and blasts.
    lay(5, 5, ITEM_TYPE::GreenBox,
        {{{2, 2}, ITEM_TYPE::ITEM_COLORHUNTER1},
         {{0, 0}, ITEM_TYPE::BlueBox},
         {{0, 4}, ITEM_TYPE::BlueBox},
         {{4, 4}, ITEM_TYPE::BlueBox}});
    watchBoard();
    tussle::Item* hunter = at(2, 2);
    hunter->type = ITEM_TYPE::NONE;
    board->DestroySameColorHunterList(hunter, ITEM_TYPE::ITEM_BOMB);
    // No frame has run since the hunt began, so this piece is already leaving when its flight
    // would be due.
    at(4, 4)->Destroy(false);
    // Flights leave one after another, so a count of 1 catches the moment when just the first, to
    // (0,0), is in the air.
    ASSERT_TRUE(runWatching([&] { return board->flyingItems == 1; }, 60));
    ItemRef early = at(0, 0);
    ASSERT_TRUE(early);
    early->Destroy(false);
    ASSERT_TRUE(runWatching([&] { return released(); }, 1800));
    ASSERT_TRUE(settleWatching());

    // The two flights are those to (0,0), whose piece goes on the way, and to (0,4), which lands
    // and makes the bomb.
    EXPECT_EQ(maxFlying, 2) << "no flight for a piece already gone";
    EXPECT_EQ(watchedAt(0, 0).lastType, ITEM_TYPE::BlueBox);
    EXPECT_EQ(watchedAt(4, 4).lastType, ITEM_TYPE::BlueBox);
    EXPECT_EQ(watchedAt(0, 4).lastType, ITEM_TYPE::ITEM_BOMB);
    for (auto [i, j] : {std::pair{0, 1}, {1, 0}, {1, 1}, {3, 3}, {3, 4}, {4, 3}})
        EXPECT_TRUE(watchedAt(i, j).ref) << i << "," << j << " was beside a piece that left unchanged";
    // The square around (0,4) is cut off by the board's edges to rows 0 and 1 and columns 3 and 4,
    // which leaves these three neighbours.
    for (auto [i, j] : {std::pair{0, 3}, {1, 3}, {1, 4}})
        EXPECT_FALSE(watchedAt(i, j).ref) << i << "," << j << " was in the bomb's square";
}

TEST_F(HunterTest, AHunterGoneMidHuntStopsItsFlightsAndStillReleasesTheBoard) {
    lay(5, 5, ITEM_TYPE::GreenBox,
        {{{2, 2}, ITEM_TYPE::ITEM_COLORHUNTER1},
         {{0, 0}, ITEM_TYPE::BlueBox},
         {{0, 4}, ITEM_TYPE::BlueBox},
         {{4, 0}, ITEM_TYPE::BlueBox},
         {{4, 4}, ITEM_TYPE::BlueBox}});
    watchBoard();
    tussle::Item* hunter = at(2, 2);
    hunter->type = ITEM_TYPE::NONE;
    const int turns = board->turnRequests();
    board->DestroySameColorHunterList(hunter, ITEM_TYPE::ITEM_BOMB);
    ASSERT_TRUE(runWatching([&] { return board->flyingItems == 1; }, 60));
    // The hunter goes with one flight in the air. That flight lands and makes its bomb, while the
    // other three never start, so their pieces leave still blue; the hunt must end in exactly one
    // turn all the same.
    w().destroy(&at(2, 2)->gameObject());
    ASSERT_TRUE(runWatching([&] { return released(); }, 1800));
    ASSERT_TRUE(settleWatching());

    EXPECT_EQ(maxFlying, 1);
    EXPECT_EQ(board->turnRequests(), turns + 1);
    EXPECT_EQ(watchedAt(0, 0).lastType, ITEM_TYPE::ITEM_BOMB);
    for (auto [i, j] : {std::pair{0, 4}, {4, 0}, {4, 4}}) {
        EXPECT_FALSE(watchedAt(i, j).ref) << "every hunted piece still goes";
        EXPECT_EQ(watchedAt(i, j).lastType, ITEM_TYPE::BlueBox);
    }
}

// A hunter caught in another piece's blast hunts its colour, whether or not
// the level is over; only while a hunt or a combination runs does it leave
// with the plain pop. However it goes, its leave completes and the board
// comes back to rest.
struct CaughtCase {
    const char* name;
    // The level being over does not stop the hunt, but the hunt is then not added to the
    // Q_CreateHunter() count.
    bool levelOver;
    bool huntRunning;
    bool hunts;
};

class CaughtHunterTest : public HunterTest, public ::testing::WithParamInterface<CaughtCase> {};

TEST_P(CaughtHunterTest, AHunterInABlastHuntsItsColour) {
    const CaughtCase& k = GetParam();
    // The bomb's 3 x 3 holds the blue hunter; the blue pieces lie outside it.
    lay(5, 5, ITEM_TYPE::GreenBox,
        {{{2, 1}, ITEM_TYPE::ITEM_BOMB},
         {{2, 2}, ITEM_TYPE::ITEM_COLORHUNTER1},
         {{0, 4}, ITEM_TYPE::BlueBox},
         {{4, 4}, ITEM_TYPE::BlueBox}});
    watchBoard();
    board->GameOver = k.levelOver;
    // In the last case the flag merely pretends that another hunt is running, so no routine stands
    // behind it to clear it.
    board->huntering = k.huntRunning;
    const int hunts = board->Q_CreateHunter();
    at(2, 1)->Destroy(false);
    // Two separate steps: first the hunter is seen starting to leave, then its object must really
    // be gone within 6 s. A leave that starts but hangs fails the second.
    ASSERT_TRUE(runWatching([&] { return watchedAt(2, 2).leftAt >= 0; }, 120));
    ASSERT_TRUE(runWatching([&] { return !watchedAt(2, 2).ref; }, 60 * 6)) << "the hunter's leave completes";
    // Clears the flag only where the test set it by hand, as released() would otherwise never
    // hold; in the other cases the running hunt keeps its own flag.
    board->huntering = board->huntering && !k.huntRunning;
    ASSERT_TRUE(settleWatching());
    ASSERT_TRUE(runWatching([&] { return released(); }, 60 * 3));

    for (auto [i, j] : {std::pair{0, 4}, {4, 4}})
        EXPECT_EQ(!watchedAt(i, j).ref, k.hunts) << "blue piece at " << i << "," << j;
    // The bomb at (2,1) covers rows 1 to 3 and columns 0 to 2, so (0,0) lies just outside it.
    EXPECT_EQ(watchedAt(0, 0).ref.get() != nullptr, true) << "green pieces outside the blast stay";
    EXPECT_EQ(board->destroyingItems, 0);
    // The conditional covers the whole test in front of it: one more for a hunt in a running
    // level, none for a hunt after the level's end or for a plain pop.
    EXPECT_EQ(board->Q_CreateHunter(), hunts + (k.hunts && !k.levelOver ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Caught, CaughtHunterTest,
                         ::testing::Values(CaughtCase{"Hunts", false, false, true},
                                           CaughtCase{"HuntsAfterTheLevelEnds", true, false, true},
                                           CaughtCase{"PopsWhileAHuntRuns", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the changed pieces -------------------------------------------------------------------------

TEST_F(HunterTest, AnEmptyChangingListEndsWithATurn) {
    fill(3, 3, ITEM_TYPE::GreenBox);
    const int turns = board->turnRequests();
    board->DestroyChangingList();
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    // 20 frames are a third of a second, so the turn must not have been asked for yet.
    frames(20);  // well under its half second
    EXPECT_EQ(board->turnRequests(), turns);
    ASSERT_TRUE(runUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 120));
    EXPECT_EQ(board->turnRequests(), turns + 1);
    EXPECT_TRUE(board->changingList.empty());
}

// The three ways into the same change: a direct call, or a combination started from the cone or
// from its partner.
enum class Via { Direct, ConeFirst, PartnerFirst };

struct ChangeCase {
    const char* name;
    Via via;
    ITEM_TYPE kind;               // the partner's kind, or the kind asked for
    std::set<ITEM_TYPE> becomes;  // any of
};

class ChangeItemsTest : public HunterTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeItemsTest, TurnsTheColourAndBlastsTheTurnedPiecesOneByOne) {
    const ChangeCase& k = GetParam();
    const std::vector<std::pair<int, int>> blues = {{0, 0}, {0, 6}, {4, 0}, {4, 6}};
    Layout layout;
    for (const auto& b : blues) layout.push_back({b, ITEM_TYPE::BlueBox});
    if (k.via != Via::Direct) {
        // Off the lines and squares of the turned pieces.
        layout.push_back({{1, 3}, ITEM_TYPE::ITEM_COLORCONE});
        layout.push_back({{1, 4}, k.kind});
    }
    lay(5, 7, ITEM_TYPE::GreenBox, layout);
    watchBoard();
    const int turns = board->turnRequests();
    ItemRef cone = at(1, 3);
    if (k.via == Via::Direct) {
        // The green piece at (1,3) just serves to make the call; the pieces to turn are chosen by
        // the first argument, colour 1, which is blue.
        at(1, 3)->ChangeItemsType(1, k.kind);
    } else {
        tussle::Item* partner = at(1, 4);
        // A special piece carries a marker colour on the board; this one is
        // given blue so that its colour has pieces to turn.
        partner->color = 1;
        if (k.via == Via::ConeFirst) cone->RainbowDestroy(cone.get(), partner);
        else partner->RainbowDestroy(partner, cone.get());
        EXPECT_TRUE(cone->destroying) << "the cone goes";
        EXPECT_EQ(partner->type, k.kind) << "the partner itself is not turned";
    }
    // Exactly the four blue pieces are listed. The partner was given blue as well, but it must not
    // be among them.
    ASSERT_EQ(board->changingList.size(), blues.size());
    for (const auto& [i, j] : blues) {
        EXPECT_TRUE(k.becomes.count(kindAt(i, j))) << i << "," << j << " is " << static_cast<int>(kindAt(i, j));
        EXPECT_FALSE(at(i, j)->destroying) << "the turned pieces wait for their turn";
    }
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);

    // The list empties as the turned pieces are blasted, so an empty list marks the end of the
    // whole sequence.
    ASSERT_TRUE(runWatching([&] { return board->changingList.empty(); }, 1800));
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    ASSERT_TRUE(settleWatching());
    EXPECT_GT(board->turnRequests(), turns);
    std::vector<int> left;
    for (const auto& [i, j] : blues) {
        EXPECT_FALSE(watchedAt(i, j).ref) << i << "," << j;
        // Stored in the order of the blues list, which runs row by row; the check below expects
        // the pieces to go in that same order.
        left.push_back(watchedAt(i, j).leftAt);
    }
    // Each goes once the board has stopped destroying after the one before
    // (a rocket's line may take a later one along).
    if (!k.becomes.count(ITEM_TYPE::ITEM_ROW)) {
        for (size_t n = 1; n < left.size(); ++n) EXPECT_GT(left[n], left[n - 1]) << "entry " << n;
    }
}

// Two entries differ from the kind asked for: the hunter comes out as ITEM_COLORHUNTER1, matching
// colour 1, and the rotor request leaves the pieces blue although they are still listed and
// blasted.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeItemsTest,
    ::testing::Values(
        ChangeCase{"ConeAndBomb", Via::ConeFirst, ITEM_TYPE::ITEM_BOMB, {ITEM_TYPE::ITEM_BOMB}},
        ChangeCase{"BombAndCone", Via::PartnerFirst, ITEM_TYPE::ITEM_BOMB, {ITEM_TYPE::ITEM_BOMB}},
        ChangeCase{"ConeAndCross", Via::ConeFirst, ITEM_TYPE::ITEM_CROSS, {ITEM_TYPE::ITEM_CROSS}},
        ChangeCase{
            "ConeAndColumn", Via::ConeFirst, ITEM_TYPE::ITEM_COLUMN, {ITEM_TYPE::ITEM_ROW, ITEM_TYPE::ITEM_COLUMN}},
        ChangeCase{"RowAndCone", Via::PartnerFirst, ITEM_TYPE::ITEM_ROW, {ITEM_TYPE::ITEM_ROW, ITEM_TYPE::ITEM_COLUMN}},
        ChangeCase{"MiniBomb", Via::Direct, ITEM_TYPE::ITEM_MINIBOMB, {ITEM_TYPE::ITEM_MINIBOMB}},
        ChangeCase{"Hunter", Via::Direct, ITEM_TYPE::ITEM_COLORHUNTER4, {ITEM_TYPE::ITEM_COLORHUNTER1}},
        ChangeCase{"KindWithoutChange", Via::Direct, ITEM_TYPE::ITEM_ROTOR, {ITEM_TYPE::BlueBox}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the sweeps ---------------------------------------------------------------------------------

// The sweep holds the board (huntering) while it runs, so the turn a lone
// cone's tap starts beside it cannot refill swept columns before the sweep
// is over: no piece falls until the sweep's own turn.
TEST_F(HunterTest, WholeBoardSweepClearsColumnByColumnAndLeavesCollectibles) {
    lay(4, 6, ITEM_TYPE::GreenBox,
        {{{0, 5}, ITEM_TYPE::ITEM_BOMB},
         {{2, 2}, ITEM_TYPE::REDBOX},
         {{1, 2}, ITEM_TYPE::COLLECTIBLE_1},
         {{2, 5}, ITEM_TYPE::BlueBox}});
    watchBoard();
    const int turns = board->turnRequests();
    board->DoubleRainbowDestroy();
    board->StartTurn();  // the tap's own turn, as a lone cone starts it
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    bool held = true, fell = false;
    ASSERT_TRUE(runWatching(
        [&] {
        // Falling is judged only while the board is destroying, since pieces are meant to fall in
        // the turn that follows the sweep.
        if (board->state == GAME_STATE::DESTROYING_ITEMS) {
            if (!board->huntering) held = false;
            if (board->droppingItems > 0) fell = true;
        }
        return board->state == GAME_STATE::WAITING_USER_SWAP;
        },
        300));
    EXPECT_TRUE(held) << "the sweep holds the board while it runs";
    EXPECT_FALSE(fell) << "no piece falls into a swept column before the sweep ends";
    EXPECT_TRUE(watchedAt(1, 2).ref) << "a collectible stays";
    EXPECT_LT(watchedAt(1, 2).leftAt, 0);
    EXPECT_FALSE(board->huntering);
    // One turn is the StartTurn() call above, the other is the sweep's own at its end.
    EXPECT_EQ(board->turnRequests(), turns + 2);
    ASSERT_TRUE(settleWatching());

    // The starting values lie beyond any real frame number, so the first piece of a column
    // replaces both.
    std::vector<int> first(6, 1 << 30), last(6, -1);
    for (const Watched& x : watched) {
        if (x.row == 1 && x.col == 2) continue;  // the collectible
        ASSERT_GE(x.leftAt, 0) << x.row << "," << x.col;
        first[static_cast<size_t>(x.col)] = std::min(first[static_cast<size_t>(x.col)], x.leftAt);
        last[static_cast<size_t>(x.col)] = std::max(last[static_cast<size_t>(x.col)], x.leftAt);
    }
    for (int c = 0; c < 6; ++c) {
        // Equal first and last frames mean that the whole column left together, including column 5
        // with its bomb and blue piece.
        EXPECT_EQ(first[static_cast<size_t>(c)], last[static_cast<size_t>(c)]) << "column " << c << " goes at once";
        if (c > 0) {
            EXPECT_GT(first[static_cast<size_t>(c)], last[static_cast<size_t>(c - 1)]) << "column " << c;
        }
    }
}

struct SquaresCase {
    const char* name;
    int rows, cols, i, j;
    // The reach is rows - 1 columns to each side, cut off at the edges. With 5 rows and 9 columns,
    // a start in column 0 reaches 0 to 4 and one in column 8 reaches 4 to 8; with 9 rows and 7
    // columns the reach of 8 covers the board.
    int firstCol, lastCol;  // the columns the sweep reaches
    bool byCombination;     // two hunters tapped side by side (the second one right of (i, j))
};

class SquaresTest : public HunterTest, public ::testing::WithParamInterface<SquaresCase> {};

TEST_P(SquaresTest, GrowingSquaresReachRowsMinusOneColumnsAway) {
    const SquaresCase& k = GetParam();
    Layout layout;
    if (k.byCombination) {
        layout.push_back({{k.i, k.j}, ITEM_TYPE::ITEM_COLORHUNTER1});
        layout.push_back({{k.i, k.j + 1}, ITEM_TYPE::ITEM_COLORHUNTER2});
    }
    lay(k.rows, k.cols, ITEM_TYPE::GreenBox, layout);
    watchBoard();
    const int turns = board->turnRequests();
    if (k.byCombination) {
        // Just the left hunter is tapped. The hunt flag comes on some frames later, so the test
        // waits for it here, while the direct call below must set it at once.
        at(k.i, k.j)->drag = true;
        frames(1);
        ASSERT_TRUE(runWatching([&] { return board->huntering; }, 600)) << "the sweep starts after the charge-up";
    } else {
        board->RainbowBreakerDestroy(node(k.i, k.j));
        EXPECT_TRUE(board->huntering);
        EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    }
    ASSERT_TRUE(runWatching([&] { return released(); }, 900));
    EXPECT_GT(board->turnRequests(), turns);
    ASSERT_TRUE(settleWatching());

    // Indexed by ring, with -1 for a ring not yet seen. The largest ring reached in these cases is
    // 4, so 16 entries leave ample room.
    int ringFrame[16];
    std::fill(std::begin(ringFrame), std::end(ringFrame), -1);
    for (const Watched& x : watched) {
        if (x.lastType != ITEM_TYPE::GreenBox) continue;  // the two hunters go with their combination
        const bool reached = x.col >= k.firstCol && x.col <= k.lastCol;
        EXPECT_EQ(static_cast<bool>(x.ref), !reached) << x.row << "," << x.col;
        if (!reached) continue;
        // The ring is the larger of the row and column distances: from (2,0), the cell (0,4) gives
        // max(2, 4) = 4.
        const int ring = std::max(std::abs(x.row - k.i), std::abs(x.col - k.j));
        // The first piece found in a ring sets its frame and the others must match it, so a ring
        // that goes in parts fails.
        if (ringFrame[ring] < 0) ringFrame[ring] = x.leftAt;
        EXPECT_EQ(x.leftAt, ringFrame[ring]) << "ring " << ring << " goes at once: " << x.row << "," << x.col;
    }
    // Stops at the first ring that was not reached. After a combination ring 0 keeps its -1,
    // because the hunter in the centre is skipped above, and ring 1 then passes as later.
    for (int r = 1; r < 16 && ringFrame[r] >= 0; ++r)
        EXPECT_GT(ringFrame[r], ringFrame[r - 1]) << "ring " << r << " after ring " << r - 1;
}

INSTANTIATE_TEST_SUITE_P(Squares, SquaresTest,
                         ::testing::Values(SquaresCase{"FiveByNineFromTheLeft", 5, 9, 2, 0, 0, 4, true},
                                           SquaresCase{"FiveByNineFromTheRight", 5, 9, 4, 8, 4, 8, false},
                                           SquaresCase{"NineBySevenReachesAll", 9, 7, 4, 3, 0, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
