// Goal collection with ghost flights, the goal panel, blockers hit by
// neighbours and the rainbow ring area, on the fixture board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/ui_target.hpp"
#include "board/pieces/fixture_board.hpp"
#include "platform/anim/effect_pool.hpp"
#include "platform/ui/graphics.hpp"

namespace {

using boardtest::BoardFixture;
using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;
using T = ITEM_TYPE;

// The board's own first frame (its level set-up from the empty level model)
// runs before a test builds its cells, so the set-up does not replace them.
class StartedBoard : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frames(1);
    }
};

// The tests on this fixture keep one order: build the cells, set goals with levelGoal, call
// makePanel, then run a frame so that the panel dresses its slots from the level. Labels, ticks
// and icons are read only after that frame.
class Goals : public StartedBoard {
protected:
    // One goal slot's objects, kept so that tests can check them directly. The pointers are plain
    // and stay null until makePanel fills them.
    struct Slot {
        platform::GameObject* group = nullptr;
        platform::GameObject* icon = nullptr;
        platform::GameObject* amount = nullptr;
        platform::GameObject* tick = nullptr;
        // Looks up the label by its Label type, although makePanel adds a LegacyText. It
        // dereferences amount, so it may be called only after makePanel.
        platform::Label* label() const { return amount->getComponent<platform::Label>(); }
    };

    // A panel with five slot groups (icon, count label, tick), the flight
    // targets of slots 1..4 at x = 10 + slot, wired to the board.
    void makePanel() {
        GameObject* root = w().createObject("GoalPanel");
        for (int s = 1; s <= 5; ++s) {
            Slot& slot = slots[s];
            slot.group = w().createObject("Slot" + std::to_string(s), root);
            slot.icon = w().createObject("Icon", slot.group);
            slot.icon->addComponent<platform::Image>()->sprite = "scene/icon";
            // Gives each slot its own landing point, so a ghost's last position tells which slot
            // it flew to: slot 1 is at x = 11, slot 2 at x = 12, both at y = 5.
            slot.icon->transform().setPosition({10.0f + s, 5, 0});
            slot.amount = w().createObject("Amount", slot.group);
            // The text is left empty here, so a label that still reads "" later shows that the
            // panel wrote nothing to it.
            slot.amount->addComponent<platform::LegacyText>();
            slot.tick = w().createObject("Tick", slot.group);
        }
        panel = root->addComponent<tussle::UITarget>();
        panel->target1 = slots[1].icon;
        panel->target1Amount = slots[1].amount;
        panel->target1Tick = slots[1].tick;
        panel->target2 = slots[2].icon;
        panel->target2Amount = slots[2].amount;
        panel->target2Tick = slots[2].tick;
        panel->target3 = slots[3].icon;
        panel->target3Amount = slots[3].amount;
        panel->target3Tick = slots[3].tick;
        panel->target4 = slots[4].icon;
        panel->target4Amount = slots[4].amount;
        panel->target4Tick = slots[4].tick;
        panel->target5 = slots[5].icon;
        panel->target5Amount = slots[5].amount;
        panel->target5Tick = slots[5].tick;
        // The board needs both links: the panel, whose counts and ticks are refreshed, and the
        // target1..target4 icons below, which its ghosts fly to. Slot 5 gets no flight target
        // here.
        board->UITarget = panel;
        board->target1 = slots[1].icon;
        board->target2 = slots[2].icon;
        board->target3 = slots[3].icon;
        board->target4 = slots[4].icon;
    }

    // Sets a goal in both places the tests rely on: goal() from the base fixture, and the amount
    // in the level model. The slot s must be 1 to 4, because the array below has no entry for slot
    // 5; a test of that slot sets the fields itself.
    void levelGoal(int s, TARGET_TYPE type, int amount, int color = 0) {
        goal(s, type, amount, color);
        int* amounts[4] = {&level->target1Amount, &level->target2Amount, &level->target3Amount, &level->target4Amount};
        *amounts[s - 1] = amount;
    }

    // Six entries let slot numbers 1 to 5 serve as indices; entry 0 stays unused.
    Slot slots[6];
    tussle::UITarget* panel = nullptr;
};

// Two slots want the same colour, so this checks how pieces are shared out as well as how they are
// counted. Seven collectPiece calls meet goals of 2 + 3, so five pieces count and two are surplus.
TEST_F(Goals, GhostsLandOnTheirSlotAndTheCountersDropOncePerPiece) {
    fill(2, 3, T::BlueBox);
    levelGoal(1, TARGET_TYPE::ITEM, 2, 1);  // the earlier slot fills first
    levelGoal(2, TARGET_TYPE::ITEM, 3, 1);
    makePanel();
    frames(1);
    ASSERT_EQ(slots[2].label()->text, "3");

    // The first two pieces take slot 1 from 2 to 0 and the third spills over to slot 2, taking it
    // from 3 to 2. The counters fall within the call, before a ghost has landed.
    for (int j = 0; j < 3; ++j) board->collectPiece(at(0, j));
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_EQ(board->target2Left, 2);
    // Slot 2 has 2 left, so the pieces at columns 0 and 1 finish it and the one at column 2 is
    // already surplus.
    for (int j = 0; j < 3; ++j) board->collectPiece(at(1, j));
    board->collectPiece(at(1, 0));  // nothing wants it any more: no count, no ghost
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_EQ(board->target2Left, 0);

    // Holds the highest number of flights seen at once. It reaches 5 only because the five flights
    // overlap; if they flew one after another, the peak would be lower although each piece had
    // been counted.
    int inAir = 0;
    const auto watch = [&] { inAir = std::max(inAir, board->flyingItems); };
    // Flights do not have to be in the air as soon as collectPiece returns, so wait for the first
    // one. Otherwise settling could be judged before anything had taken off.
    ASSERT_TRUE(runUntil([&] {
        watch();
        return board->flyingItems > 0;
    }));
    ASSERT_TRUE(settle(900, watch));
    EXPECT_EQ(inAir, 5) << "one flight per counted piece";
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_EQ(w().find("Flying Cookie"), nullptr) << "every ghost is gone after landing";
    for (int s : {1, 2}) {
        EXPECT_FALSE(slots[s].amount->activeSelf()) << "slot " << s;
        EXPECT_TRUE(slots[s].tick->activeSelf()) << "slot " << s;
    }
}

// Follows one ghost from the piece to slot 1. The goal of 5 stays open after one piece, so the
// landing must show the new count, 4, and must not bring up the tick.
TEST_F(Goals, AGhostFliesTheCurveToItsTargetAndRefreshesOnLanding) {
    build(1, 2, {T::REDBOX, T::REDBOX});
    levelGoal(1, TARGET_TYPE::ITEM, 5, 5);
    makePanel();
    frames(1);
    board->collectPiece(at(0, 0));
    GameObject* ghost = w().find("Flying Cookie");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getComponent<platform::SpriteRenderer>()->sprite, "fixture/redbox");
    // A ghost that has landed can no longer be asked where it was, so the position is saved on
    // each check while it still exists. What remains is its place just before it vanished, hence
    // the tolerance of 0.05 around (11, 5).
    platform::Vec3 last = ghost->transform().position();
    ASSERT_TRUE(runUntil([&] {
        if (GameObject* g = w().find("Flying Cookie")) last = g->transform().position();
        return w().find("Flying Cookie") == nullptr;
    }));
    EXPECT_NEAR(last.x, 11.0f, 0.05f);
    EXPECT_NEAR(last.y, 5.0f, 0.05f);
    EXPECT_EQ(slots[1].label()->text, "4");
    EXPECT_TRUE(slots[1].amount->activeSelf());
    EXPECT_FALSE(slots[1].tick->activeSelf());
}

// A ghost flies 0.4 curve seconds at a divisor of swapTime x (the flights in
// the air, itself included) + 1.2: every flight already in the air slows
// the next one down.
TEST_F(Goals, AGhostFlightTakesLongerForEveryFlightInTheAir) {
    fill(1, 4, T::BlueBox);
    levelGoal(1, TARGET_TYPE::ITEM, 4, 1);
    makePanel();
    // With a swapTime of 1 each further flight adds 0.4 s, so the expected landings are about
    // 0.90, 1.30, 1.70 and 2.10 s. These gaps are far wider than the 0.06 s tolerance, so a wrong
    // flight count cannot pass.
    manager->swapTime = 1.0f;
    frames(1);
    const double start = w().time();
    for (int j = 0; j < 4; ++j) board->collectPiece(at(0, j));
    std::vector<double> landed;
    // Counts ghosts by name among the root objects. The name is shared, so the flights cannot be
    // told apart, only counted.
    const auto inAir = [&] {
        int n = 0;
        for (platform::GameObject* root : w().roots()) n += root->name() == "Flying Cookie" ? 1 : 0;
        return n;
    };
    // Each ghost missing from the four adds one landing time; two that vanish between checks get
    // the same time. This needs the four ghosts to exist as soon as collectPiece returns, since
    // one made later would be taken for a landing at the start.
    ASSERT_TRUE(runUntil(
        [&] {
        while (static_cast<int>(landed.size()) < 4 - inAir()) landed.push_back(w().time() - start);
        return landed.size() == 4;
        },
        60 * 4));
    // The k-th flight takes off with k in the air: 0.4 x (1.0 x k + 1.2) s,
    // after the physics step it waits first.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(landed[static_cast<size_t>(k - 1)], 0.4 * (1.0 * k + 1.2) + 0.02, 0.06) << "flight " << k;
}

// A missing flight target must not leave the goal hanging: the ghost has to be gone within five
// frames, the flight count back at 0, and the tick shown for the finished goal of 1.
TEST_F(Goals, WithoutATargetTheGhostLandsAtOnceAndHoldsNothing) {
    build(1, 1, {T::BlueBox});
    levelGoal(1, TARGET_TYPE::ITEM, 1, 1);
    makePanel();
    // Must come after makePanel, which sets this reference. Only the board's flight target is
    // cleared; the panel keeps its own icon and can still be refreshed.
    board->target1 = platform::ObjectRef();
    frames(1);
    board->collectPiece(at(0, 0));
    ASSERT_TRUE(runUntil([&] { return w().find("Flying Cookie") == nullptr; }, 5));
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_TRUE(slots[1].tick->activeSelf());
}

// Waffles and cages have their own collect calls and ghost names. One call takes one from the
// goal, even for a WAFFLE_3: the waffle goal goes from 3 to 2 and the lock goal from 2 to 1.
TEST_F(Goals, WaffleAndCageLayersSendTheirGhosts) {
    build(1, 2, {T::BlueBox, T::BlueBox});
    levelGoal(1, TARGET_TYPE::WAFFLE, 3);
    levelGoal(2, TARGET_TYPE::LOCK, 2);
    makePanel();
    tussle::Waffle* wf = waffle(0, 0, tussle::WAFFLE_TYPE::WAFFLE_3);
    tussle::Cage* cg = cage(0, 1, tussle::LOCK_TYPE::LOCK_1);
    frames(1);
    board->CollectWaffle(wf);
    board->CollectCage(cg);
    GameObject* ghost = w().find("Flying Waffle");
    ASSERT_NE(ghost, nullptr);
    // The same 0.75 that the panel cases expect for the waffle icon, so the ghost matches the size
    // of the icon it flies to.
    EXPECT_FLOAT_EQ(ghost->transform().localScale().x, 0.75f);
    ASSERT_NE(w().find("Flying Cage"), nullptr);
    EXPECT_EQ(board->target1Left, 2);
    EXPECT_EQ(board->target2Left, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(slots[1].label()->text, "2");
    EXPECT_EQ(slots[2].label()->text, "1");
}

// ---- the panel -------------------------------------------------------------------------------

struct PanelCase {
    const char* name;
    TARGET_TYPE type;
    int color;
    // When this is false the slot's group is hidden and the test checks nothing else in it, so the
    // remaining fields of that row have no effect.
    bool groupShown;
    bool amountShown;
    float scale;  // 0: not checked
};

class GoalPanel : public Goals, public ::testing::WithParamInterface<PanelCase> {};

// Each case puts a goal of 7 in slot 1 and lets the first frame dress it. A group that is shown
// must have "7" in its label even if the amount object is hidden, as in the BadFriend case.
TEST_P(GoalPanel, DressesEachSlotByItsKind) {
    const PanelCase& c = GetParam();
    build(1, 1, {T::BlueBox});
    levelGoal(1, c.type, 7, c.color);
    makePanel();
    frames(1);
    EXPECT_EQ(slots[1].group->activeSelf(), c.groupShown);
    if (c.groupShown) {
        EXPECT_EQ(slots[1].amount->activeSelf(), c.amountShown);
        EXPECT_FALSE(slots[1].tick->activeSelf());
        EXPECT_EQ(slots[1].label()->text, "7");
        if (c.scale > 0) {
            EXPECT_FLOAT_EQ(slots[1].icon->transform().localScale().x, c.scale);
        }
    }
}

// The last five rows are the exceptions: no goal, score, MEDBOMB and ROTOR_BREAKER hide the whole
// group, while BAD_FRIEND keeps the group and hides only its amount.
INSTANTIATE_TEST_SUITE_P(Kinds, GoalPanel,
                         ::testing::Values(PanelCase{"Item", TARGET_TYPE::ITEM, 3, true, true, 1.0f},
                                           PanelCase{"Waffle", TARGET_TYPE::WAFFLE, 0, true, true, 0.75f},
                                           PanelCase{"Lock", TARGET_TYPE::LOCK, 0, true, true, 0.75f},
                                           PanelCase{"Bomb", TARGET_TYPE::BOMB_BREAKER, 0, true, true, 0},
                                           PanelCase{"NoGoal", TARGET_TYPE::NONE, 0, false, false, 0},
                                           PanelCase{"Score", TARGET_TYPE::SCORE, 0, false, false, 0},
                                           PanelCase{"MedBomb", TARGET_TYPE::MEDBOMB, 0, false, false, 0},
                                           PanelCase{"Rotor", TARGET_TYPE::ROTOR_BREAKER, 0, false, false, 0},
                                           PanelCase{"BadFriend", TARGET_TYPE::BAD_FRIEND, 0, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// makePanel gives the icon the sprite "scene/icon", so finding the green piece's sprite proves
// that the panel replaced it. Colour 2 stands for the green box, as 1 does for blue and 5 for red.
TEST_F(Goals, TheItemIconTakesThePieceSprite) {
    build(1, 1, {T::BlueBox});
    levelGoal(1, TARGET_TYPE::ITEM, 4, 2);
    makePanel();
    frames(1);
    EXPECT_EQ(slots[1].icon->getComponent<platform::Image>()->sprite, "fixture/greenbox");
}

// The three slots have a counter of 0, which alone would look like a finished goal. Only the ITEM
// slot may tick; the score and empty slots must keep the blank label they were created with.
TEST_F(Goals, SlotsThatNeverCountShowNoTickWhateverTheirCounter) {
    build(1, 1, {T::BlueBox});
    levelGoal(1, TARGET_TYPE::SCORE, 0);
    levelGoal(2, TARGET_TYPE::NONE, 0);
    levelGoal(3, TARGET_TYPE::ITEM, 0, 1);
    makePanel();
    frames(1);
    for (int s = 1; s <= 3; ++s) panel->UpdateTargetAmount(s);
    for (int s : {1, 2}) {
        EXPECT_FALSE(slots[s].tick->activeSelf()) << "slot " << s;
        EXPECT_EQ(slots[s].label()->text, "") << "slot " << s;
    }
    EXPECT_TRUE(slots[3].tick->activeSelf()) << "a counted goal at 0 is done";
    panel->UpdateTargetAmount(0);  // out of range: nothing
    panel->UpdateTargetAmount(6);
}

// Slot 5 lies outside levelGoal's range, so its type and counter are set directly. Changing the
// counter by hand does not go through the board's collecting, so the panel has to be told with
// UpdateTargetAmount.
TEST_F(Goals, ABadFriendSlotTicksWhenItsCounterFalls) {
    build(1, 1, {T::BlueBox});
    level->target5Type = TARGET_TYPE::BAD_FRIEND;
    board->target5Left = 1;
    makePanel();
    frames(1);
    EXPECT_FALSE(slots[5].amount->activeSelf());
    board->target5Left = 0;
    panel->UpdateTargetAmount(5);
    EXPECT_TRUE(slots[5].tick->activeSelf());
}

// ---- blockers hit by neighbours -----------------------------------------------------------------

struct NeighbourCase {
    const char* name;
    ITEM_TYPE centre;
    // The order top, right, bottom, left, diagonal is the order of hit and of the cells array in
    // the test; the three must be changed together.
    ITEM_TYPE top, right, bottom, left, diagonal;
    bool hit[5];  // top, right, bottom, left, top-left diagonal
    bool preWin = false;
};

class NeighbourHits : public StartedBoard, public ::testing::WithParamInterface<NeighbourCase> {};

// Calls destroyNeighbours for the centre piece alone and compares its surroundings before and
// after. No frame runs in between, so only the direct effect of the call is seen.
TEST_P(NeighbourHits, OnlyTheRightBlockersBesideABlastTakeAHit) {
    const NeighbourCase& c = GetParam();
    const T f = T::BlueBox;
    // The list is read row by row from the top: diagonal, top, filler; left, centre, right;
    // filler, bottom, filler. So the top neighbour is cell (0, 1) and the left one is (1, 0).
    build(3, 3, {c.diagonal, c.top, f, c.left, c.centre, c.right, f, c.bottom, f});
    if (c.preWin) board->state = tussle::GAME_STATE::PRE_WIN_AUTO_PLAYING;
    const int cells[5][2] = {{0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 0}};
    // References rather than raw pointers, because a hit may remove the piece; the reference then
    // gives null instead of a dangling pointer. The kinds are copied as well, since a hit can also
    // change a piece's type in place.
    std::vector<platform::ComponentRef<tussle::Item>> before;
    std::vector<ITEM_TYPE> kinds;
    for (const auto& rc : cells) {
        before.emplace_back(at(rc[0], rc[1]));
        kinds.push_back(kindAt(rc[0], rc[1]));
    }
    board->destroyNeighbours(at(1, 1));
    for (int k = 0; k < 5; ++k) {
        tussle::Item* p = before[static_cast<size_t>(k)].get();
        // A hit can show in three ways: the piece is gone, is marked as being destroyed, or has
        // become another type. Checking only one of them would miss some blockers.
        const bool hit = p == nullptr || p->destroying || p->type != kinds[static_cast<size_t>(k)];
        EXPECT_EQ(hit, c.hit[k]) << "side " << k;
    }
}

// In the first row the red centre hits ROCK_CANDY_5 but not ROCK_CANDY_1, while the breakable and
// the mine beside it need no matching colour. Its diagonal breakable stays whole, so only the four
// sides count. A bomb in the centre matches no rock candy, and BADBREAKABLE is not hit where
// BADMINE_1_LAYER and BADROCK_CANDY_5 are.
INSTANTIATE_TEST_SUITE_P(Table, NeighbourHits,
                         ::testing::Values(NeighbourCase{"RedPieceHitsItsColourOnly",
                                                         T::REDBOX,
                                                         T::ROCK_CANDY_5,
                                                         T::ROCK_CANDY_1,
                                                         T::BREAKABLE,
                                                         T::MINE_2_LAYER,
                                                         T::BREAKABLE,
                                                         {true, false, true, true, false}},
                                           NeighbourCase{"BombBreaksNoLegoBox",
                                                         T::ITEM_BOMB,
                                                         T::ROCK_CANDY_5,
                                                         T::BREAKABLE,
                                                         T::BlueBox,
                                                         T::MINE_1_LAYER,
                                                         T::BlueBox,
                                                         {false, true, false, true, false}},
                                           NeighbourCase{"BadFriendKinds",
                                                         T::REDBOX,
                                                         T::BADBREAKABLE,
                                                         T::BADMINE_1_LAYER,
                                                         T::BADROCK_CANDY_5,
                                                         T::BlueBox,
                                                         T::BlueBox,
                                                         {false, true, true, false, false}},
                                           NeighbourCase{"BlockersNeverChain",
                                                         T::BREAKABLE,
                                                         T::BREAKABLE,
                                                         T::MINE_1_LAYER,
                                                         T::BREAKABLE,
                                                         T::BREAKABLE,
                                                         T::BlueBox,
                                                         {false, false, false, false, false}},
                                           NeighbourCase{"CollectiblesNeverChain",
                                                         T::COLLECTIBLE_1,
                                                         T::BREAKABLE,
                                                         T::BREAKABLE,
                                                         T::BREAKABLE,
                                                         T::BREAKABLE,
                                                         T::BlueBox,
                                                         {false, false, false, false, false}},
                                           NeighbourCase{"NothingDuringThePreWinBonus",
                                                         T::REDBOX,
                                                         T::BREAKABLE,
                                                         T::BREAKABLE,
                                                         T::BREAKABLE,
                                                         T::BREAKABLE,
                                                         T::BlueBox,
                                                         {false, false, false, false, false},
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both blasts come before a frame runs, so the second reaches a breakable that is already being
// destroyed. It must be ignored: one item in destruction, and the goal falls from 5 to 4, not to
// 3.
TEST_F(StartedBoard, ABreakableBesideTwoBlastingPiecesTakesOneHit) {
    build(1, 3, {T::BlueBox, T::BREAKABLE, T::BlueBox});
    goal(1, TARGET_TYPE::BREAKABLE, 5);
    board->destroyNeighbours(at(0, 0));
    board->destroyNeighbours(at(0, 2));
    EXPECT_EQ(board->destroyingItems, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->target1Left, 4) << "one hit, counted once";
}

// ---- rainbow rings -------------------------------------------------------------------------------

struct RingCase {
    const char* name;
    // The board size, then the centre cell as row i and column j, then how many cells the square
    // reaches out on each side.
    int rows, cols, i, j, around;
    std::vector<std::pair<int, int>> cells;  // expected, in order
};

class RainbowRing : public StartedBoard, public ::testing::WithParamInterface<RingCase> {};

// Compares the pieces one by one as well as their number, so the order is part of the check: row
// by row, left to right within a row.
TEST_P(RainbowRing, ListsTheSquareOnTheBoard) {
    const RingCase& c = GetParam();
    fill(c.rows, c.cols, T::BlueBox);
    const auto got = board->RainbowItemAround(node(c.i, c.j), c.around);
    ASSERT_EQ(got.size(), c.cells.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], at(c.cells[k].first, c.cells[k].second)) << k;
}

// The square is cut to the board. For EdgeClipped, centre (0, 2) with reach 1 asks for rows -1 to
// 1 and columns 1 to 3; on a 2 by 4 board that leaves rows 0 and 1, so six cells. The reach of
// 1000000 checks that a huge value still ends at the board's edges.
INSTANTIATE_TEST_SUITE_P(
    Table, RainbowRing,
    ::testing::Values(RingCase{"ZeroIsTheCell", 3, 3, 1, 1, 0, {{1, 1}}},
                      RingCase{"CornerClipped", 3, 3, 0, 0, 1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                      RingCase{"EdgeClipped", 2, 4, 0, 2, 1, {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}}},
                      RingCase{"NegativeIsNothing", 3, 3, 1, 1, -1, {}},
                      RingCase{"HugeIsTheBoard", 2, 2, 1, 1, 1000000, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty cell keeps its place in the list as a null entry, so the size is 9 and not 8, and
// callers must check each entry. The empty cell (0, 1) is second in row order, hence index 1.
TEST_F(StartedBoard, RainbowRingKeepsEmptyEntriesForEmptyCells) {
    build(3, 3,
          {T::BlueBox, T::NONE, T::BlueBox, T::BlueBox, T::BlueBox, T::BlueBox, T::BlueBox, T::BlueBox, T::BlueBox});
    const auto got = board->RainbowItemAround(node(1, 1), 1);
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[1], nullptr);
}

}  // namespace

// ---- the conversion flash ----------------------------------------------------------------------

namespace {

class Flash : public StartedBoard {
protected:
    void SetUp() override {
        StartedBoard::SetUp();
        // The effect must be registered before preload asks for it by path. Its sprite name is
        // what the test recognises flashes by, and DestroyAfter ends each one after 0.3 s.
        resource("Effects/GlowStars", R"({"name": "GlowStars", "components": [
            {"type": "SpriteRenderer", "sprite": "fixture/glow", "sortingLayerName": "Effect"},
            {"type": "DestroyAfter", "seconds": 0.3}]})");
        pool = w().createObject("EffectPool")->addComponent<platform::EffectPool>();
        // Two copies, one for each change the test makes in the same frame.
        pool->preload("Effects/GlowStars", 2);
    }
    platform::EffectPool* pool = nullptr;
};

TEST_F(Flash, TwoChangesInOneFrameFlashAtTheirPiecesAndTheFlashesEnd) {
    build(1, 3, {T::BlueBox, T::REDBOX, T::BlueBox});
    board->AddExplosion(at(0, 0));
    board->AddExplosion(at(0, 2));
    // Finds the flashes by their sprite and counts only active ones, so a pooled copy waiting for
    // use is not taken for a flash.
    const auto flashes = [&] {
        std::vector<platform::GameObject*> out;
        for (auto* r : w().findObjectsOfType<platform::SpriteRenderer>())
            if (r->sprite == "fixture/glow" && r->gameObject().activeInHierarchy()) out.push_back(&r->gameObject());
        return out;
    };
    const auto shown = flashes();
    ASSERT_EQ(shown.size(), 2u) << "one pooled copy per change";
    // The search promises no order that the test could rely on, so the smaller x is compared with
    // the left piece and the larger with the right one.
    const float xs[2] = {shown[0]->transform().position().x, shown[1]->transform().position().x};
    EXPECT_NEAR(std::min(xs[0], xs[1]), at(0, 0)->transform().position().x, 1e-4);
    EXPECT_NEAR(std::max(xs[0], xs[1]), at(0, 2)->transform().position().x, 1e-4);
    EXPECT_TRUE(runUntil([&] { return flashes().empty(); }, 120)) << "the flashes end";
    EXPECT_EQ(kindAt(0, 1), T::REDBOX) << "the flash changes nothing on the board";
}

}  // namespace
