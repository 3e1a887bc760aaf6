// Leaving the board: cages that take the hit, goals, score, the friend's
// charge, what takes the cell, and rotor flights with their ids.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/pieces/fixture_board.hpp"
#include "platform/services/log.hpp"

namespace boardtest {
namespace {

using T = ITEM_TYPE;
using tussle::BADLOCK_TYPE;
using tussle::Item;
using tussle::LOCK_TYPE;
using tussle::TARGET_TYPE;

// ---- cages ---------------------------------------------------------------------------------------

struct CageCase {
    // Goes through the lambda at the suite's end to become the test's suffix, so it has to be
    // unique in the table and hold only letters, digits and underscores.
    const char* name;
    LOCK_TYPE type;
    // Each case sets either type or bad and leaves the other at NONE, so one kind of cage is
    // tested at a time.
    BADLOCK_TYPE bad;
    BADLOCK_TYPE badAfterHit;  // what is left of the cage after one hit
    // Picks the branch for the second hit. It is true only for the two-layer cage, which still has
    // a layer to lose after the blast.
    bool cageRemains;
};

class ItemCage : public BoardFixture, public ::testing::WithParamInterface<CageCase> {};

// The first hit comes from a bomb firing in the next cell, the later ones from direct Destroy
// calls. With BadTwoLayers the blast turns BADLOCK_2 into BADLOCK_1 (goal 5 to 4), the second hit
// opens the cage (4 to 3) and the third does nothing. With the other two cases the blast opens the
// cage and the second hit removes the piece.
TEST_P(ItemCage, TakesTheHitForItsPiece) {
    const CageCase& c = GetParam();
    fill(3, 3, T::GreenBox);
    // The green piece has to go before the bomb is placed, or two pieces would claim the same
    // cell.
    w().destroyImmediate(&at(1, 0)->gameObject());
    place(1, 0, T::ITEM_BOMB);
    cage(1, 1, c.type, c.bad);
    goal(1, TARGET_TYPE::LOCK, 5);
    // Kept to show that the very same object is in the cell after the hits, not a new piece of the
    // same kind.
    Item* caged = at(1, 1);

    at(1, 0)->Destroy(false);
    ASSERT_TRUE(settle());

    // The caged piece keeps its place and colour; its cage counts once.
    ASSERT_EQ(at(1, 1), caged);
    EXPECT_EQ(caged->type, T::GreenBox);
    // Green is colour 2: its kind number 19 less the base 17 of the coloured pieces.
    EXPECT_EQ(caged->color, 2);
    EXPECT_EQ(board->target1Left, 4);
    EXPECT_EQ(bool(node(1, 1)->cage), c.cageRemains);
    if (c.cageRemains) {
        EXPECT_EQ(node(1, 1)->cage->Badtype, c.badAfterHit);
    }

    // Once destroyTime has passed it can be hit again.
    ASSERT_TRUE(runUntil([&] { return !caged->destroying; }));
    caged->Destroy(false);
    if (c.cageRemains) {
        // The last layer takes this hit; a hit right after it passes the piece by.
        EXPECT_FALSE(node(1, 1)->cage);
        caged->Destroy(false);
        // Read before another frame runs: the extra hit must not even start a removal. The checks
        // after settle then show that nothing was merely delayed.
        EXPECT_EQ(board->destroyingItems, 0);
        ASSERT_TRUE(settle());
        EXPECT_EQ(at(1, 1), caged);
        EXPECT_EQ(board->target1Left, 3);
    } else {
        // With the cage gone this hit is the piece's own, and the counter has to rise within the
        // Destroy call itself.
        EXPECT_EQ(board->destroyingItems, 1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(at(1, 1), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ItemCageKinds, ItemCage,
    ::testing::Values(CageCase{"Level", LOCK_TYPE::LOCK_1, BADLOCK_TYPE::NONE, BADLOCK_TYPE::NONE, false},
                      CageCase{"BadTwoLayers", LOCK_TYPE::NONE, BADLOCK_TYPE::BADLOCK_2, BADLOCK_TYPE::BADLOCK_1, true},
                      CageCase{"BadOneLayer", LOCK_TYPE::NONE, BADLOCK_TYPE::BADLOCK_1, BADLOCK_TYPE::NONE, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- goals ---------------------------------------------------------------------------------------

struct Slot {
    // Only ITEM slots are given a colour to match; slots of the other goal types pass 0, apart
    // from SCORE and one NONE slot that carry red's 5 to show that it is ignored.
    TARGET_TYPE type;
    int left;
    int color;
};
struct GoalCase {
    const char* name;
    T piece;
    Slot slots[4];
    // Holds the counters after the hit in slot order, compared with target1Left to target4Left.
    int expectedLeft[4];
};

class ItemGoal : public BoardFixture, public ::testing::WithParamInterface<GoalCase> {};

// One hit may lower one slot only. In FirstSlotDoneTakesTheNext all three slots want red with 0, 2
// and 2 left: the finished first is skipped, the second drops to 1 and the third keeps its 2.
TEST_P(ItemGoal, LowersTheFirstOpenSlotThatWantsThePiece) {
    const GoalCase& c = GetParam();
    // The blue neighbour gives a rotor something to hit. In RotorGoal the rotor itself lowers slot
    // 1 from 2 to 1, and the blue piece it strikes lowers slot 2 from 9 to 8.
    build(1, 2, {c.piece, T::BlueBox});
    // Goal slots are numbered from 1 while the arrays start at 0, hence the s + 1.
    for (int s = 0; s < 4; ++s) goal(s + 1, c.slots[s].type, c.slots[s].left, c.slots[s].color);
    at(0, 0)->Destroy(false);
    ASSERT_TRUE(settle());
    const int left[4] = {board->target1Left, board->target2Left, board->target3Left, board->target4Left};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(left[s], c.expectedLeft[s]) << "slot " << s + 1;
}

// The 7 is there to be left alone: an unused slot that came out as 6 would show that a NONE goal
// had been counted.
constexpr Slot none{TARGET_TYPE::NONE, 7, 0};

// Two rows guard against a goal that looks right but is not. ROCKET_4 has colour 4, yet it must
// pass over the ITEM slot that wants colour 4 and count for ROCKET. A mini bomb must not count for
// BOMB_BREAKER, though a fired bomb does.
INSTANTIATE_TEST_SUITE_P(
    ItemGoalTable, ItemGoal,
    ::testing::Values(
        GoalCase{"ColourOfTheSlot",
                 T::REDBOX,
                 {{TARGET_TYPE::ITEM, 3, 1}, {TARGET_TYPE::ITEM, 3, 5}, none, none},
                 {3, 2, 7, 7}},
        GoalCase{"FirstSlotDoneTakesTheNext",
                 T::REDBOX,
                 {{TARGET_TYPE::ITEM, 0, 5}, {TARGET_TYPE::ITEM, 2, 5}, {TARGET_TYPE::ITEM, 2, 5}, none},
                 {0, 1, 2, 7}},
        GoalCase{"ScoreAndNoneNeverCount",
                 T::REDBOX,
                 {{TARGET_TYPE::SCORE, 9, 5}, none, {TARGET_TYPE::NONE, 9, 5}, none},
                 {9, 7, 9, 7}},
        GoalCase{"Breakable",
                 T::BREAKABLE,
                 {{TARGET_TYPE::ITEM, 4, 0}, {TARGET_TYPE::BREAKABLE, 4, 0}, none, none},
                 {4, 3, 7, 7}},
        GoalCase{
            "BadBreakableNever", T::BADBREAKABLE, {{TARGET_TYPE::BREAKABLE, 4, 0}, none, none, none}, {4, 7, 7, 7}},
        GoalCase{"FiredBomb", T::ITEM_BOMB, {{TARGET_TYPE::BOMB_BREAKER, 2, 0}, none, none, none}, {1, 7, 7, 7}},
        GoalCase{"RotorGoal",
                 T::ITEM_ROTOR,
                 {{TARGET_TYPE::ROTOR_BREAKER, 2, 0}, {TARGET_TYPE::ITEM, 9, 1}, none, none},
                 {1, 8, 7, 7}},
        GoalCase{
            "MiniBombNever", T::ITEM_MINIBOMB, {{TARGET_TYPE::BOMB_BREAKER, 2, 0}, none, none, none}, {2, 7, 7, 7}},
        GoalCase{"RocketToy",
                 T::ROCKET_4,
                 {{TARGET_TYPE::ITEM, 3, 4}, {TARGET_TYPE::ROCKET, 3, 0}, none, none},
                 {3, 2, 7, 7}},
        GoalCase{"ToyMineLayer", T::MINE_3_LAYER, {none, none, none, {TARGET_TYPE::TOYMINE, 3, 0}}, {7, 7, 7, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

class ItemDestroy : public BoardFixture {};

TEST_F(ItemDestroy, AToyMineStepsDownALayerPerHitAndEveryHitCounts) {
    build(1, 1, {T::MINE_4_LAYER});
    goal(1, TARGET_TYPE::TOYMINE, 10);
    // Kinds after each hit in turn. Four hits take the goal from 10 to 6, so the step from the
    // last layer to an empty cell counts like the others.
    const T expected[] = {T::MINE_3_LAYER, T::MINE_2_LAYER, T::MINE_1_LAYER, T::NONE};
    for (T after : expected) {
        // The piece is looked up again on each pass, so the loop does not depend on the same
        // object staying in the cell from layer to layer.
        at(0, 0)->Destroy(false);
        ASSERT_TRUE(settle());
        EXPECT_EQ(kindAt(0, 0), after);
    }
    EXPECT_EQ(board->target1Left, 6);
    EXPECT_EQ(board->score, 4 * 20);
}

// Both waffles take one hit to the piece above them. The one under the blue piece goes from
// WAFFLE_2 to WAFFLE_1 and lowers the goal from 5 to 4; the one under the BREAKABLE stays and adds
// nothing.
TEST_F(ItemDestroy, WafflesLoseALayerUnderColouredAndSpecialPiecesOnly) {
    build(1, 3, {T::BlueBox, T::BREAKABLE, T::BlueBox});
    waffle(0, 0, tussle::WAFFLE_TYPE::WAFFLE_2);
    waffle(0, 1, tussle::WAFFLE_TYPE::WAFFLE_1);
    goal(1, TARGET_TYPE::WAFFLE, 5);
    at(0, 0)->Destroy(false);
    at(0, 1)->Destroy(false);
    ASSERT_TRUE(settle());
    // An ASSERT, because the next line reads through this handle and must not run if the waffle is
    // gone.
    ASSERT_TRUE(node(0, 0)->waffle);
    EXPECT_EQ(node(0, 0)->waffle->type, tussle::WAFFLE_TYPE::WAFFLE_1);
    EXPECT_TRUE(node(0, 1)->waffle) << "a blocker leaves the waffle under it";
    EXPECT_EQ(board->target1Left, 4);
}

struct ScoreCase {
    // In normal play the expected values fit scoreItem * (dropTime + 0.5), cut to a whole number:
    // 40 gives 20 at dropTime 0 and 60 at 1, and 25 gives 12 from 12.5. In the pre-win state they
    // fit finishedScoreItem * dropTime, so 50 gives 50 at 1 and 150 at 3.
    int scoreItem, finishedScoreItem, dropTime;
    bool preWin;
    int expected;
};

TEST_F(ItemDestroy, ScoresByTheCascadeMultiplier) {
    const ScoreCase cases[] = {{40, 50, 0, false, 20},
                               {40, 50, 1, false, 60},
                               {25, 50, 0, false, 12},
                               {40, 50, 1, true, 50},
                               {40, 50, 3, true, 150}};
    // One piece for each of the five cases; a new row in the table needs a wider board, since j
    // moves on one column per case.
    fill(1, 5, T::PURPLEBOX);
    int j = 0;
    for (const ScoreCase& c : cases) {
        manager->scoreItem = c.scoreItem;
        manager->finishedScoreItem = c.finishedScoreItem;
        board->dropTime = c.dropTime;
        // Set on every pass, so that no case inherits the state of the one before it.
        board->state = c.preWin ? tussle::GAME_STATE::PRE_WIN_AUTO_PLAYING : tussle::GAME_STATE::WAITING_USER_SWAP;
        // The score runs on through the loop (20, 80, 92, 142, 292), so each case is judged by its
        // own difference, while the header is compared with the running total.
        const int before = board->score;
        at(0, j++)->Destroy(false);
        ASSERT_TRUE(settle());
        EXPECT_EQ(board->score - before, c.expected) << "scoreItem " << c.scoreItem << ", dropTime " << c.dropTime;
        EXPECT_EQ(header->scoreShown(), board->score);
        EXPECT_EQ(header->progressShown(), board->score);
    }
}

TEST_F(ItemDestroy, TheTappedPieceLeavesItsSpecialInTheCell) {
    build(1, 2, {T::ORANGEBOX, T::ORANGEBOX});
    // The piece's next field decides what follows it: when the orange piece leaves, a bomb has to
    // take its cell instead of leaving it empty.
    at(0, 0)->next = T::ITEM_BOMB;
    at(0, 0)->Destroy(false);
    ASSERT_TRUE(settle());
    ASSERT_EQ(kindAt(0, 0), T::ITEM_BOMB);
    EXPECT_EQ(at(0, 0)->color, tussle::MarkerColor::Bomb);
    // The link has to hold both ways: the cell holds the bomb and the bomb points back to that
    // same cell.
    EXPECT_EQ(at(0, 0)->node.get(), node(0, 0));
    // A special that inherited the destroying flag would count as already on its way out.
    EXPECT_FALSE(at(0, 0)->destroying);
}

TEST_F(ItemDestroy, PiecesOfTheFriendColourChargeTheFriend) {
    fill(1, 4, T::YELLOWBOX);
    w().destroyImmediate(&at(0, 3)->gameObject());
    place(0, 3, T::BlueBox);
    // Colour 6 is yellow, so three of the four pieces charge the friend and the blue one in the
    // last column must not.
    level->FriendBlockColorNumber = 6;
    for (int j = 0; j < 4; ++j) at(0, j)->Destroy(false);
    ASSERT_TRUE(settle());
    // Each charge rides a ghost to the friend's block and counts on landing.
    EXPECT_TRUE(runUntil([&] { return buddy->CurruentItemNumber == 3 && board->flyingItems == 0; }, 120));
    // Runs on after the third charge has landed, so that a late or extra one, say from the blue
    // piece, would still show in the next check.
    frames(60);
    EXPECT_EQ(buddy->CurruentItemNumber, 3);
}

TEST_F(ItemDestroy, APieceRemovedMidwayGivesBackItsCounters) {
    // A board reset may remove pieces that are still falling or popping.
    build(2, 2, {T::ITEM_BOMB, T::BlueBox, T::BlueBox, T::BlueBox});
    Item* faller = at(1, 1);
    // Lifted above its cell so that the fall is still under way after the single frame below.
    faller->transform().setPosition(faller->transform().position() + platform::Vec3{0, 4, 0});
    faller->Drop();
    Item* bomb = at(0, 0);
    bomb->Destroy(false);
    frames(1);
    ASSERT_EQ(board->droppingItems, 1);
    ASSERT_EQ(board->destroyingItems, 1);
    // The bomb is already counted as leaving but its pop waits for the fall. That puts the board
    // in the state the next step needs: one piece dropping and one waiting.
    ASSERT_FALSE(board->boosterdestroying) << "no pop while a piece falls";

    // Removed in mid-fall, so it never lands. If its removal did not lower droppingItems, the
    // bomb's pop would wait for good.
    w().destroy(&faller->gameObject());
    frames(2);
    EXPECT_EQ(board->droppingItems, 0);
    ASSERT_TRUE(board->boosterdestroying) << "the bomb's pop has begun";

    // The same for a piece taken away during its pop: both the count and the boosterdestroying
    // flag have to be given back, though the pop never finishes.
    w().destroy(&bomb->gameObject());
    frames(1);
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_FALSE(board->boosterdestroying);
}

// ---- rotors ----------------------------------------------------------------------------------------

class RotorFlight : public BoardFixture {};

TEST_F(RotorFlight, ALoneRotorFliesToAGoalPieceAndDestroysIt) {
    build(3, 3,
          {T::BlueBox, T::BlueBox, T::BlueBox, T::BlueBox, T::ITEM_ROTOR, T::BlueBox, T::BlueBox, T::BlueBox,
           T::REDBOX});
    // Colour 5 is red, so the corner piece is the only one on the board that the goal wants.
    goal(1, TARGET_TYPE::ITEM, 1, 5);
    at(1, 1)->Destroy(false);
    // Checked before any frame has run, so the id has to be taken inside the Destroy call.
    EXPECT_EQ(board->FlyingRotorList.size(), 1u) << "the id is held from the launch on";
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(1, 1), nullptr);
    EXPECT_EQ(at(2, 2), nullptr) << "the red goal piece was the target";
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_EQ(board->Q_CreateDrone(), 1);
    EXPECT_TRUE(board->FlyingRotorList.empty());
    // Nine pieces less the rotor and its target leave seven, which shows that the flight harmed
    // none of the blue pieces.
    int left = 0;
    for (Item* p : board->GetListItems()) left += p != nullptr;
    EXPECT_EQ(left, 7);
}

TEST_F(RotorFlight, TwoLaunchesInOneFrameNeverShareAnId) {
    // Every id but two is held by flights elsewhere: the two rotors must
    // take one free id each.
    build(2, 3, {T::ITEM_ROTOR, T::BlueBox, T::REDBOX, T::ITEM_ROTOR, T::BlueBox, T::REDBOX});
    // The goal wants two and the board has two red pieces, so the flights must pick different
    // targets to bring it to 0.
    goal(1, TARGET_TYPE::ITEM, 2, 5);
    for (int id = 0; id < tussle::itemGrid::kRotorIds; ++id)
        if (id != 17 && id != 140) board->FlyingRotorList.push_back(id);
    // A copy taken before the launches; the flights must restore exactly this list, order
    // included.
    const std::vector<int> held = board->FlyingRotorList;

    // No frame runs between the two calls, so the second launch has to see the id that the first
    // has just taken.
    at(0, 0)->Destroy(false);
    at(1, 0)->Destroy(false);
    // New ids are expected at the end of the list, so the last two entries are the ones just
    // taken. The set leaves open which rotor got 17 and which 140.
    const std::set<int> launched(board->FlyingRotorList.end() - 2, board->FlyingRotorList.end());
    EXPECT_EQ(launched, (std::set<int>{17, 140}));

    // Both flights complete; the held ids are left alone. (The board counts
    // as busy while the rotors fly, so settle waits for both.)
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(at(0, 2), nullptr);
    EXPECT_EQ(at(1, 2), nullptr);
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_EQ(board->FlyingRotorList, held);
    EXPECT_EQ(board->Q_CreateDrone(), 2);
}

TEST_F(RotorFlight, WithNoFreeIdTheRotorLeavesWithThePlainShrink) {
    build(1, 3, {T::ITEM_ROTOR, T::BlueBox, T::REDBOX});
    goal(1, TARGET_TYPE::ITEM, 1, 5);
    for (int id = 0; id < tussle::itemGrid::kRotorIds; ++id) board->FlyingRotorList.push_back(id);
    // Has to exist before Destroy is called, or the message it looks for could be missed.
    platform::LogCapture log;
    at(0, 0)->Destroy(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_NE(at(0, 2), nullptr) << "no flight, no target hit";
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_EQ(board->flyingRotorItems, 0);
    EXPECT_EQ(board->Q_CreateDrone(), 0);
    // The full list must come out as long as it went in: the rotor neither adds an entry nor
    // releases one it never held.
    EXPECT_EQ(board->FlyingRotorList.size(), size_t(tussle::itemGrid::kRotorIds));
    EXPECT_TRUE(
        log.contains("RotorBreakerDestroy: all 200 rotor flight ids are in use; the rotor leaves without a flight"));
}

TEST_F(RotorFlight, ARotorGoneBeforeTakeOffGivesItsIdBack) {
    build(1, 2, {T::ITEM_ROTOR, T::REDBOX});
    goal(1, TARGET_TYPE::ITEM, 1, 5);
    at(0, 0)->Destroy(false);
    ASSERT_EQ(board->FlyingRotorList.size(), 1u);
    // Comes right after the launch, before a frame can run, so the id is held but the flight has
    // not begun. The id and the destroying count both have to come back, and the red piece has to
    // survive.
    w().destroy(&at(0, 0)->gameObject());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(board->FlyingRotorList.empty());
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_NE(at(0, 1), nullptr);
}

TEST_F(RotorFlight, APieceShrunkByAFlightBeforeItsDestroyStillLeaves) {
    // A combination launches from its piece first and destroys it later.
    build(1, 3, {T::ITEM_ROTOR, T::BlueBox, T::REDBOX});
    goal(1, TARGET_TYPE::ITEM, 1, 5);
    // Tells whether the piece still exists: it tests false once the component is gone, where a
    // plain pointer would dangle.
    const platform::ComponentRef<Item> launcher(at(0, 0));
    launcher->RotorBreakerDestroy(launcher.get(), 1, T::NONE, false);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(launcher) << "a piece that is not leaving stays, shrunk";
    EXPECT_EQ(at(0, 2), nullptr);

    // The piece is already shrunk when its removal starts. It must still go all the way, leaving
    // the reference empty and destroyingItems back at 0.
    launcher->Destroy(false);
    // A rotor on its way out launches again; this time there is no target.
    goal(1, TARGET_TYPE::NONE, 0);
    frames(60);
    EXPECT_FALSE(launcher);
    EXPECT_EQ(board->destroyingItems, 0);
}

TEST_F(RotorFlight, ACarriedBombBlastsTheSquareAroundTheTarget) {
    fill(4, 4, T::BlueBox);
    w().destroyImmediate(&at(2, 2)->gameObject());
    // The target is watched through a reference because the test reads it after the blast has
    // removed the piece.
    const platform::ComponentRef<Item> target(place(2, 2, T::REDBOX));
    goal(1, TARGET_TYPE::ITEM, 1, 5);
    Item* launcher = at(0, 0);
    launcher->RotorBreakerDestroy(launcher, 1, T::ITEM_BOMB, false);
    // Set by hand after the launch, in place of a Destroy call, so that the launcher leaves at the
    // end of its shrink instead of staying as in the test above.
    launcher->destroying = true;  // a combination's piece is on its way out
    ASSERT_TRUE(settle());
    EXPECT_FALSE(target);
    // The target is at (2, 2), so the blast has to clear the nine cells from (1, 1) to (3, 3). The
    // piece at (0, 1) is just outside and must remain.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(at(r, c), nullptr) << r << ", " << c;
    EXPECT_EQ(at(0, 0), nullptr) << "the launcher shrank away";
    EXPECT_NE(at(0, 1), nullptr);
}

// ---- statistics ------------------------------------------------------------------------------------

class BlastStatistics : public BoardFixture {};

// Reads the file from disk instead of asking the preferences, so it sees only what has really been
// written. A missing file, broken text or an absent "int" section all give an empty object, which
// callers can query without further checks.
nlohmann::json savedInts(const std::filesystem::path& folder) {
    std::ifstream in(folder / "prefs.json");
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: text that does not parse gives a discarded value, which then
    // fails is_object() below.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    return doc.is_object() && doc.contains("int") ? doc["int"] : nlohmann::json::object();
}

// Records what the preferences file held while the frame was still running.
class MidFrameProbe : public platform::Component {
public:
    std::filesystem::path folder;
    nlohmann::json seen;
    // Shows that lateUpdate ran at all; without it an empty seen could pass for proof that nothing
    // had been written.
    bool looked = false;
    void lateUpdate() override {
        seen = savedInts(folder);
        looked = true;
    }
};

TEST_F(BlastStatistics, EveryBlastCountsAndTheFileIsWrittenOnceAtTheEndOfTheFrame) {
    // The component type is registered before addComponent is used on it further down.
    platform::registry().add<MidFrameProbe>("MidFrameProbe");
    // Specials hit while a combination runs leave at once, so all four blast
    // in one frame.
    fill(3, 7, T::BlueBox);
    for (auto [j, kind] : {std::pair{0, T::ITEM_BOMB}, {2, T::ITEM_BOMB}, {4, T::ITEM_COLUMN}, {6, T::ITEM_CROSS}}) {
        w().destroyImmediate(&at(1, j)->gameObject());
        place(1, j, kind);
    }
    // Lets the prepared board run for one frame first, so the check below confirms that key "7" is
    // absent before the blasts.
    frames(1);
    ASSERT_FALSE(savedInts(data).contains("7"));
    auto* probe = w().createObject("Probe")->addComponent<MidFrameProbe>();
    probe->folder = data;

    // Set before the hits, since it is what makes the specials leave at once and so puts all four
    // blasts in the same frame.
    board->merging = true;
    for (int j : {0, 2, 4, 6}) at(1, j)->Destroy(false);
    frames(1);  // the four blasts run in this frame's tween step

    ASSERT_TRUE(probe->looked);
    EXPECT_FALSE(probe->seen.contains("7")) << "nothing is written while the frame runs";
    const nlohmann::json saved = savedInts(data);
    // Two bombs give 2 under "7"; the column and the cross give 1 each under "8" and "9". A
    // missing key reads as 0, so the check fails cleanly instead of throwing.
    EXPECT_EQ(saved.value("7", 0), 2);
    EXPECT_EQ(saved.value("8", 0), 1);
    EXPECT_EQ(saved.value("9", 0), 1);
    EXPECT_EQ(saved.value("ach_blast_bomb", 0), 2);
    EXPECT_EQ(saved.value("ach_blast_rocket", 0), 1);
    EXPECT_EQ(saved.value("ach_blast_xbreaker", 0), 1);
    ASSERT_TRUE(settle());
}

TEST_F(BlastStatistics, EachKindWritesItsOwnKey) {
    struct Case {
        T kind;
        bool hrocket;
        const char* key;
        const char* achievement;
    };
    const Case cases[] = {{T::ITEM_BOMB, false, "7", "ach_blast_bomb"},
                          {T::ITEM_COLUMN, false, "8", "ach_blast_rocket"},
                          {T::ITEM_ROW, true, "8", "ach_blast_rocket"},
                          {T::ITEM_CROSS, false, "9", "ach_blast_xbreaker"},
                          {T::ITEM_MEDBOMB, false, "11", "ach_blast_bigbomb"}};
    fill(1, 5, T::BlueBox);
    int j = 0;
    for (const Case& c : cases) {
        // Wiped for each kind, so that a count of 1 belongs to this blast alone and the keys of
        // earlier kinds cannot be mistaken for its work.
        platform::prefs().deleteAll();
        // Relies on the cell being filled, which the refill at the end of the previous pass
        // ensures.
        w().destroyImmediate(&at(0, j)->gameObject());
        Item* p = place(0, j, c.kind);
        p->hrocket = c.hrocket;
        p->direction = 1;
        p->Destroy(false);
        ASSERT_TRUE(settle());
        EXPECT_EQ(platform::prefs().getInt(c.key, 0), 1) << c.key;
        EXPECT_EQ(platform::prefs().getInt(c.achievement, 0), 1) << c.achievement;
        // The other blast keys must be absent altogether, not merely 0. The comparison goes
        // through std::string so that it compares the text and not the pointers.
        for (const char* other : {"7", "8", "9", "11"})
            if (std::string(other) != c.key) {
                EXPECT_FALSE(platform::prefs().hasKey(other)) << other;
            }
        ++j;
        // Refill the row for the next kind.
        for (int k = 0; k < 5; ++k)
            if (at(0, k) == nullptr) place(0, k, T::BlueBox);
    }
}

// Destroy is called on the big bomb alone, yet both pieces' own counters are expected to reach 1.
// The four blast keys must stay absent all the same.
TEST_F(BlastStatistics, BigBombsAndMiniBombsRecordNothing) {
    build(1, 2, {T::ITEM_BIGBOMB, T::ITEM_MINIBOMB});
    at(0, 0)->Destroy(false);
    ASSERT_TRUE(settle());
    for (const char* key : {"7", "8", "9", "11"}) EXPECT_FALSE(platform::prefs().hasKey(key)) << key;
    EXPECT_EQ(board->Q_CreateBigBomb(), 1);
    EXPECT_EQ(board->Q_CreateMiniBomb(), 1);
}

}  // namespace
}  // namespace boardtest
