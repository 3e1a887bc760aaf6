// The board engine on the small fixture board: group finding, refill from
// the top, readiness with goal slots that never count, the watchdog and the
// button gate across a scene change.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/engine/input_manager.hpp"
#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/fixture_board.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/services/log.hpp"
#include "shell/popup_manager.hpp"

namespace {

using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;
constexpr ITEM_TYPE B = ITEM_TYPE::BlueBox;
constexpr ITEM_TYPE G = ITEM_TYPE::GreenBox;
constexpr ITEM_TYPE K = ITEM_TYPE::BREAKABLE;

class BoardEngine : public boardtest::BoardFixture {
protected:
    // The board's own start and level intro (which ends by setting the board
    // waiting for a tap) are over.
    void pastIntro() {
        frames(1);
        ASSERT_TRUE(runUntil([&] { return !w().hasRoutine(board, "StartTargetPopup"); }, 60 * 10));
    }
};

TEST_F(BoardEngine, GroupFindingTable) {
    build(3, 3, {B, B, G, G, B, K, B, G, G});
    struct Case {
        int i, j;
        size_t size;
    };
    const Case cases[] = {
        {0, 0, 3},             // the blue L
        {1, 1, 3}, {0, 2, 0},  // a lone green
        {2, 1, 2},             // the green pair at the bottom
        {1, 2, 0},             // a blocker is no group
        {2, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tussle::FindMatches(node(c.i, c.j), tussle::FIND_DIRECTION::NONE, 2).size(), c.size)
            << c.i << "," << c.j;
    // Every group is listed once per member.
    EXPECT_EQ(board->GetMatches(tussle::FIND_DIRECTION::NONE, 2).size(), 5u);
}

TEST_F(BoardEngine, RefillStartsAboveTheColumnAndFallsIn) {
    build(3, 2, {B, G, G, B, B, G});
    for (int r = 0; r < 3; ++r) {
        tussle::Node* cell = node(r, 0);
        w().destroyImmediate(&cell->item.get()->gameObject());
        cell->item = {};
    }
    board->Drop();
    const float row0 = board->NodeLocalPosition(0, 0).y;
    for (int r = 0; r < 3; ++r) {
        tussle::Item* p = at(r, 0);
        ASSERT_NE(p, nullptr) << r;
        // Rows 2, 1, 0 start 1, 2 and 3 cells above row 0.
        EXPECT_NEAR(p->transform().position().y, row0 + (3 - r) * tussle::itemGrid::NodeSize(), 1e-4f) << r;
    }
    ASSERT_TRUE(settle());
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(at(r, 0)->transform().position().y, board->NodeLocalPosition(r, 0).y, 1e-4f);
}

TEST_F(BoardEngine, SlotsThatNeverCountHoldNothingOpen) {
    build(2, 2, {B, G, G, B});
    const TARGET_TYPE idle[] = {TARGET_TYPE::NONE, TARGET_TYPE::SCORE};
    for (TARGET_TYPE t : idle) {
        goal(1, TARGET_TYPE::ITEM, 0, 1);
        goal(2, t, 7);
        board->BadFriendDead = true;
        EXPECT_TRUE(board->IsLevelCompleted()) << static_cast<int>(t);
        EXPECT_FALSE(board->ReadyBoard()) << "no goal is open";
        goal(1, TARGET_TYPE::ITEM, 3, 1);
        EXPECT_FALSE(board->IsLevelCompleted());
    }
}

TEST_F(BoardEngine, WatchdogFreesAStuckBoardAndDecidesAFinishedLevel) {
    build(2, 2, {B, G, G, B});
    goal(1, TARGET_TYPE::ITEM, 0, 1);
    board->BadFriendDead = true;
    board->moveLeft = 5;
    board->state = tussle::GAME_STATE::OPENING_POPUP;  // left there by a routine that ended
    board->lockSwap = true;
    board->ReadyBoard();
    ASSERT_TRUE(runUntil([&] { return board->GameOver; }, 60 * 8));
    EXPECT_TRUE(board->ResetBoardApply);
    EXPECT_FALSE(board->lockSwap);
}

// A board held only by an open popup: the watchdog frees it every few
// seconds, but its settling turn (and the level-end decision in it) waits
// until the popup has closed.
TEST_F(BoardEngine, WatchdogStartsNoTurnBehindAPopup) {
    build(2, 2, {B, G, G, B});
    auto* popups = w().createObject("PopupManager")->addComponent<tussle::PopupManager>();
    goal(1, TARGET_TYPE::ITEM, 0, 1);
    board->BadFriendDead = true;  // a turn would decide the level
    board->moveLeft = 5;
    pastIntro();
    platform::GameObject* popup = w().createObject("Result");
    popups->addOpened(platform::ObjectRef(popup));
    manager->pause = true;
    board->state = tussle::GAME_STATE::OPENING_POPUP;
    platform::LogCapture log;
    board->ReadyBoard();
    frames(60 * 11);
    const auto lines = log.lines();
    EXPECT_GE(std::count(lines.begin(), lines.end(), "RESET BOARD!!!"), 2) << "the watchdog keeps freeing the board";
    EXPECT_EQ(board->matching, 0) << "no turn behind the popup";
    EXPECT_FALSE(board->GameOver);
    EXPECT_FALSE(log.contains("Level complete"));

    w().destroy(popup);
    manager->pause = false;
    ASSERT_TRUE(runUntil([&] { return board->GameOver; }, 60));
    EXPECT_TRUE(log.contains("Level complete"));
}

// Falling pieces do not hold the board: a tap is taken while one still falls.
TEST_F(BoardEngine, ATapIsTakenWhilePiecesFall) {
    pastIntro();
    board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    build(3, 3, {B, B, G, G, G, B, B, G, B});
    board->moveLeft = 5;
    goal(1, TARGET_TYPE::ITEM, 9, 1);
    manager->dropTime = 2.0f;
    tussle::Item* faller = at(2, 2);
    faller->transform().setPosition(faller->transform().position() + platform::Vec3{0, 3, 0});
    faller->Drop();
    ASSERT_EQ(board->droppingItems, 1);
    EXPECT_TRUE(board->ReadyBoard());

    platform::ComponentRef<tussle::Item> tapped = at(0, 0);
    const int turns = board->turnRequests();
    ASSERT_TRUE(board->TapAt(tapped->transform().position()));
    frames(1);  // the piece's own step resolves the tap
    EXPECT_EQ(board->turnRequests(), turns + 1);
    EXPECT_TRUE(!tapped || tapped->destroying) << "the tapped group goes";
    EXPECT_GT(board->droppingItems, 0) << "while the other piece still falls";
    ASSERT_TRUE(settle());
}

// The watchdog leaves a board alone while something is destroyed during its
// wait; the next watchdog, with no destruction, frees it.
TEST_F(BoardEngine, WatchdogWaitsWhileThingsAreDestroyed) {
    pastIntro();
    build(2, 2, {B, G, G, B});
    board->moveLeft = 5;
    goal(1, TARGET_TYPE::ITEM, 9, 1);
    board->state = tussle::GAME_STATE::DESTROYING_ITEMS;  // left there by a routine that ended
    platform::LogCapture log;
    ASSERT_FALSE(board->ReadyBoard());
    frames(60 * 2);
    at(0, 0)->Destroy(false);
    frames(60 * 3 + 20);
    EXPECT_EQ(board->state, tussle::GAME_STATE::DESTROYING_ITEMS) << "a piece was destroyed during the wait";
    EXPECT_FALSE(log.contains("RESET BOARD!!!"));
    board->ReadyBoard();  // still held: the watchdog is armed again
    ASSERT_TRUE(runUntil([&] { return log.contains("RESET BOARD!!!"); }, 60 * 6));
    EXPECT_EQ(board->state, tussle::GAME_STATE::WAITING_USER_SWAP);
}

// Of several turn routines running at once only the one that reaches the
// settled step last goes on (to the shot, the decision and the next turn):
// the settling cycle comes back to one routine at a time.
TEST_F(BoardEngine, OverlappingTurnsComeDownToOne) {
    pastIntro();
    board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    build(3, 3, {B, G, B, G, B, G, B, G, B});
    goal(1, TARGET_TYPE::ITEM, 9, 1);
    for (int k = 0; k < 3; ++k) board->FindMatches();
    ASSERT_GE(board->matching, 3);
    frames(60 * 2);
    int most = 0, least = 99;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        most = std::max(most, board->matching);
        least = std::min(least, board->matching);
    }
    EXPECT_LE(most, 2) << "one routine, and for a moment the next it starts";
    EXPECT_EQ(least, 1);
}

TEST_F(BoardEngine, ButtonGateOpensWhenASceneLoads) {
    scene("Other", R"({"objects":[]})");
    auto* gate = w().createObject("InputManager")->addComponent<tussle::InputManager>();
    w().onSceneLoaded = [](const std::string&) { tussle::InputManager::OpenGate(); };
    EXPECT_TRUE(gate->canInput(30, true));
    EXPECT_FALSE(tussle::InputManager::isTouchAvailable);
    w().loadScene("Other");
    frames(2);
    EXPECT_TRUE(tussle::InputManager::isTouchAvailable);
}

}  // namespace
