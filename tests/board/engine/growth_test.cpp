// Waffles and cages spread on the fixture board: which cell a growth picks,
// when a turn grows nothing, the bad friend's cage, and the goal counters a
// grown obstacle raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/fixture_board.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friends_manager.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/slider.hpp"

namespace {

using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;

// Passed to the helpers below so that one set of boards can run once with waffles and once with
// cages.
enum class Obstacle { Waffle, Cage };

// Board fixture for growth. Tests lay out cells, set goals and turn flags, then let the board
// decide and compare which cells hold an obstacle before and after.
class Growth : public boardtest::BoardFixture {
protected:
    // The waiting state is set after the start frame, so whatever that frame does to it, a test
    // begins with the board waiting for a swap.
    void SetUp() override {
        BoardFixture::SetUp();
        platform::setLogToStderr(false);
        frames(1);  // the board's own start, before the cells are built by hand
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    }

    // A 4 x 3 board from a picture, row by row from the top: 'c' a coloured
    // piece, 'O' a coloured piece with the obstacle, 'k' a blocker, 'x' a bomb.
    void picture(const std::string& cells, Obstacle kind) {
        std::vector<ITEM_TYPE> kinds;
        for (size_t k = 0; k < cells.size(); ++k) {
            const char c = cells[k];
            // With three columns, k % 2 equals (i + j) % 2, so blue and green alternate like a
            // chessboard and no two adjacent coloured pieces match. An 'O' cell gets its coloured
            // piece here too, and its obstacle after the build.
            kinds.push_back(c == 'k'   ? ITEM_TYPE::BREAKABLE
                            : c == 'x' ? ITEM_TYPE::ITEM_BOMB
                                       : (k % 2 == 0 ? ITEM_TYPE::BlueBox : ITEM_TYPE::GreenBox));
        }
        build(4, 3, kinds);
        // Obstacles need the finished cells, hence a second pass. Index 7, for example, becomes
        // row 7 / 3 = 2, column 7 % 3 = 1.
        for (size_t k = 0; k < cells.size(); ++k)
            if (cells[k] == 'O') {
                const int i = static_cast<int>(k) / 3, j = static_cast<int>(k) % 3;
                if (kind == Obstacle::Waffle) waffle(i, j, tussle::WAFFLE_TYPE::WAFFLE_1);
                else cage(i, j, tussle::LOCK_TYPE::LOCK_1);
            }
    }

    static bool has(const tussle::Node* n, Obstacle kind) {
        return kind == Obstacle::Waffle ? n->waffle.get() != nullptr : n->cage.get() != nullptr;
    }
    // Cells come out in the order of the board's node list, so two calls can be compared directly
    // as long as the list itself is unchanged between them.
    std::vector<std::pair<int, int>> cellsWith(Obstacle kind) const {
        std::vector<std::pair<int, int>> out;
        for (const auto& n : board->nodes)
            if (has(n.get(), kind)) out.emplace_back(n.get()->i, n.get()->j);
        return out;
    }

    // The cells of the previous case go before the next one builds its own.
    void clearBoard() {
        // Objects are destroyed at once rather than at a later frame, and the list is emptied only
        // after the loop that walks it. Entries that are already null are skipped.
        for (const auto& n : board->nodes)
            if (tussle::Node* cell = n.get()) w().destroyImmediate(&cell->gameObject());
        board->nodes.clear();
    }

    // The decision only starts the growth, so results must be read after these frames, not
    // straight after the call.
    void decideAndRun() {
        board->GrowthDecision();
        frames(4);  // the routine waits for one fixed step
    }
};

// One board and its expected outcome. The test looks only at whether i is negative to tell that
// nothing should grow.
struct PickCase {
    const char* what;
    const char* cells;  // 4 x 3, see picture()
    int i, j;           // the cell that receives the obstacle; -1: none
};

// The same rules pick the cell for a waffle and for a cage.
const PickCase kPicks[] = {
    {"left neighbour first",
     "ccc"
     "cOc"
     "ccc"
     "ccc",
     1, 0},
    {"right when there is no left",
     "ccc"
     "Occ"
     "ccc"
     "ccc",
     1, 1},
    {"bottom when the sides are blockers",
     "ccc"
     "kOk"
     "ccc"
     "ccc",
     2, 1},
    {"top when the rest is blocked",
     "ccc"
     "ccc"
     "kOk"
     "ckc",
     1, 1},
    {"a special piece is passed over",
     "ccc"
     "xOc"
     "ccc"
     "ccc",
     1, 2},
    {"a cell that already has one is passed over",
     "ccc"
     "OOk"
     "ckc"
     "ccc",
     2, 0},
    {"never into row 0; the next obstacle in cell order is tried",
     "ccc"
     "kOk"
     "ckc"
     "ccO",
     3, 1},
    {"nothing free around it grows nothing",
     "ckc"
     "kOk"
     "ckc"
     "ccc",
     -1, -1},
    {"a board without the obstacle grows nothing",
     "ccc"
     "ccc"
     "ccc"
     "ccc",
     -1, -1},
};

// Each picture runs for both obstacles. In the row 0 case, the obstacle at (1,1) has blockers
// left, right and below, and above it is row 0, so it yields nothing. The next one, at (3,2), has
// a free left neighbour, and growth lands on (3,1).
TEST_F(Growth, GrowthPicksTheFirstFreeColouredNeighbour) {
    for (Obstacle kind : {Obstacle::Waffle, Obstacle::Cage}) {
        for (const PickCase& c : kPicks) {
            SCOPED_TRACE(std::string(c.what) + (kind == Obstacle::Waffle ? " (waffle)" : " (cage)"));
            clearBoard();
            picture(c.cells, kind);
            goal(1, kind == Obstacle::Waffle ? TARGET_TYPE::WAFFLE : TARGET_TYPE::LOCK, 5);
            const auto before = cellsWith(kind);
            decideAndRun();
            auto after = cellsWith(kind);
            // With no growth, the list of cells must be identical and the goal must stay at 5, so
            // a counter raised without an obstacle would fail too.
            if (c.i < 0) {
                EXPECT_EQ(after, before);
                EXPECT_EQ(board->target1Left, 5);
                continue;
            }
            // Exactly one obstacle may be added, even on boards that start with two. The asserts
            // also guard the pointers read below: a failure ends the whole test, including the
            // remaining cases.
            ASSERT_EQ(after.size(), before.size() + 1);
            tussle::Node* cell = node(c.i, c.j);
            ASSERT_TRUE(has(cell, kind)) << "expected at " << c.i << "," << c.j;
            EXPECT_EQ(board->target1Left, 6) << "an open goal gains the grown obstacle";
            if (kind == Obstacle::Waffle) {
                tussle::Waffle* w = cell->waffle.get();
                EXPECT_EQ(w->type, tussle::WAFFLE_TYPE::WAFFLE_1);
                EXPECT_EQ(w->node.get(), cell);
                EXPECT_EQ(w->gameObject().name(), "Waffle");
                EXPECT_EQ(w->gameObject().transform().parent(), &cell->gameObject());
            } else {
                tussle::Cage* k = cell->cage.get();
                EXPECT_EQ(k->type, tussle::LOCK_TYPE::LOCK_1);
                EXPECT_EQ(k->node.get(), cell);
                EXPECT_EQ(k->gameObject().name(), "Lock");
            }
        }
    }
}

// Two goals with their remaining counts, which obstacles went during the turn, and what should
// grow and remain afterwards.
struct DecisionCase {
    const char* what;
    TARGET_TYPE goal1;
    int left1;
    TARGET_TYPE goal2;
    int left2;
    bool waffleGone, cageGone;
    bool waffleGrows, cageGrows;
    int left1After, left2After;
};

constexpr TARGET_TYPE W = TARGET_TYPE::WAFFLE;
constexpr TARGET_TYPE L = TARGET_TYPE::LOCK;
constexpr TARGET_TYPE N = TARGET_TYPE::NONE;

// A cage goal takes precedence over a waffle goal, and at most one obstacle grows per decision.
// Reached goals differ: a waffle goal at 0 stops waffles, while a cage goal at 0 still grows
// cages, yet its counter stays at 0 instead of reopening.
const DecisionCase kDecisions[] = {
    {"waffle goal open", W, 2, N, 0, false, false, true, false, 3, 0},
    {"a waffle went this turn", W, 2, N, 0, true, false, false, false, 2, 0},
    {"waffle goal reached", W, 0, N, 0, false, false, false, false, 0, 0},
    {"a cage went but the level has no cage goal", W, 2, N, 0, false, true, true, false, 3, 0},
    {"cage goal open", L, 3, W, 2, false, false, false, true, 4, 2},
    {"cage goal reached still grows cages", L, 0, W, 2, false, false, false, true, 0, 2},
    {"a cage went: the waffle grows instead", L, 3, W, 2, false, true, true, false, 3, 3},
    {"both went: nothing grows", L, 3, W, 2, true, true, false, false, 3, 2},
};

TEST_F(Growth, DecisionFollowsTheTurnFlagsAndTheGoals) {
    for (const DecisionCase& c : kDecisions) {
        SCOPED_TRACE(c.what);
        clearBoard();
        picture(
            "ccc"
            "cOc"
            "ccc"
            "ccc",
            Obstacle::Waffle);
        // The waffle at (1,1) and this cage at (3,1) each have a free left neighbour, (1,0) and
        // (3,0), so neither blocks the other and the decision alone determines what grows.
        cage(3, 1, tussle::LOCK_TYPE::LOCK_1);
        goal(1, c.goal1, c.left1);
        goal(2, c.goal2, c.left2);
        // Both flags are written for every case because the decision clears them, as checked at
        // the end of the loop.
        board->WaffleDestroyed = c.waffleGone;
        board->CageDestroyed = c.cageGone;
        decideAndRun();
        EXPECT_EQ(cellsWith(Obstacle::Waffle).size(), c.waffleGrows ? 2u : 1u);
        EXPECT_EQ(cellsWith(Obstacle::Cage).size(), c.cageGrows ? 2u : 1u);
        EXPECT_EQ(board->target1Left, c.left1After);
        EXPECT_EQ(board->target2Left, c.left2After);
        EXPECT_FALSE(board->WaffleDestroyed || board->CageDestroyed || board->BadCageDestroyed)
            << "the decision clears the turn flags";
    }
}

// Health and period decide whether the bad friend's cage spreads; badCageGone hands the turn back
// to the usual growth.
struct BadCase {
    const char* what;
    int badFriend;
    float health;
    bool badCageGone;
    int period;
    bool badCageGrows, waffleGrows;
};

// The cage spreads when health divides evenly by the period: 10 by 2 and 9 by 3 do, 9 by 2 does
// not. Period 0 is read as 2, so health 10 still grows. On an off turn the waffle does not grow
// either, although its goal is open.
const BadCase kBad[] = {
    {"bad friend 7, even health", 7, 10, false, 2, true, false},
    {"bad friend 12, odd health: nothing at all", 12, 9, false, 2, false, false},
    {"a bad cage was hit: the usual growth", 7, 10, true, 2, false, true},
    {"another bad friend: the usual growth", 3, 10, false, 2, false, true},
    {"period 3", 7, 9, false, 3, true, false},
    {"a period below 1 counts as 2", 7, 10, false, 0, true, false},
};

TEST_F(Growth, CageSpreadingBadFriendGrowsOnItsPeriod) {
    auto* friends = w().createObject("FriendsManager")->addComponent<tussle::FriendsManager>();
    GameObject* bar = w().createObject("Health");
    auto* slider = bar->addComponent<platform::Slider>();
    // The maximum leaves room for the healths of 9 and 10 used in the cases.
    slider->maxValue = 20;
    // The manager and the health bar are made once and shared by the cases, since clearBoard
    // removes only the cells.
    board->Health = bar;
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.what);
        clearBoard();
        picture(
            "ccc"
            "cOc"
            "ccc"
            "ccc",
            Obstacle::Waffle);
        // The ordinary type is NONE and only the bad type is set, which is the combination the
        // grown cage must carry as well.
        cage(3, 1, tussle::LOCK_TYPE::NONE, tussle::BADLOCK_TYPE::BADLOCK_2);
        // An open waffle goal gives the usual growth something to do, so a case where nothing
        // grows cannot be put down to a finished goal.
        goal(1, W, 2);
        friends->SelectedBadFriendNum = c.badFriend;
        slider->setValue(c.health);
        board->growItemPeriod = c.period;
        board->BadCageDestroyed = c.badCageGone;
        decideAndRun();
        const auto cages = cellsWith(Obstacle::Cage);
        ASSERT_EQ(cages.size(), c.badCageGrows ? 2u : 1u);
        if (c.badCageGrows) {
            // The cage stands at (3,1), so its left neighbour (3,0) is the first choice, as for
            // other obstacles.
            const tussle::Cage* grown = node(3, 0)->cage.get();
            ASSERT_NE(grown, nullptr);
            EXPECT_EQ(grown->Badtype, tussle::BADLOCK_TYPE::BADLOCK_2);
            EXPECT_EQ(grown->type, tussle::LOCK_TYPE::NONE);
        }
        EXPECT_EQ(cellsWith(Obstacle::Waffle).size(), c.waffleGrows ? 2u : 1u);
        EXPECT_EQ(board->target1Left, c.waffleGrows ? 3 : 2) << "a bad cage changes no goal";
    }
}

// Calls the placing methods directly, without a decision. Each call has one reason to be refused,
// and the checks at the end cover them all together.
TEST_F(Growth, PlacingOnlyOntoASettledPieceWithoutTheObstacle) {
    picture(
        "ccc"
        "cOc"
        "ccc"
        "ckc",
        Obstacle::Waffle);
    goal(1, W, 2);
    board->GenerateBubbleLayer(node(1, 1));  // already has one
    board->GenerateBubbleLayer(nullptr);
    at(2, 2)->dropping = true;
    board->GenerateBubbleLayer(node(2, 2));  // falling piece
    w().destroyImmediate(&at(2, 0)->gameObject());
    // The cell's own reference is reset along with the destroyed piece, so the cell counts as
    // empty.
    node(2, 0)->item = {};
    board->GenerateBubbleLayer(node(2, 0));   // empty cell
    // This cell holds a settled coloured piece and no obstacle, so only the cage number 5 can be
    // the reason for refusal.
    board->GenerateCageLayer(node(2, 1), 5);  // no such cage
    EXPECT_EQ(cellsWith(Obstacle::Waffle).size(), 1u);
    EXPECT_TRUE(cellsWith(Obstacle::Cage).empty());
    // A refused placement must leave the goal counter alone as well.
    EXPECT_EQ(board->target1Left, 2);
}

// Runs a real turn instead of calling the decision, to show that the turn itself asks for growth.
TEST_F(Growth, ATappedTurnGrowsAfterTheDrops) {
    // Row 0 holds the tapped blue pair; the waffle sits far below it.
    build(4, 3,
          {ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::GreenBox, ITEM_TYPE::REDBOX,
           ITEM_TYPE::PURPLEBOX, ITEM_TYPE::REDBOX, ITEM_TYPE::PURPLEBOX, ITEM_TYPE::GreenBox, ITEM_TYPE::PURPLEBOX,
           ITEM_TYPE::GreenBox, ITEM_TYPE::REDBOX});
    waffle(3, 0, tussle::WAFFLE_TYPE::WAFFLE_1);
    goal(1, W, 1);
    tussle::Item* tapped = at(0, 0);
    // The drag mark is set before getNeighbor, which together stand in for the player's tap.
    tapped->drag = true;
    tapped->getNeighbor();
    ASSERT_TRUE(settle());
    // Further frames after the board settles give the growth routine time to finish.
    frames(10);
    // The waffle at (3,0) has no left neighbour, so the growth goes right, to (3,1), and the goal
    // rises from 1 to 2.
    EXPECT_NE(node(3, 1)->waffle.get(), nullptr) << "the turn asked for growth";
    EXPECT_EQ(board->target1Left, 2);
}

}  // namespace
