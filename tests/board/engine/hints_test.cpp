// Hints and the dead-board recovery on the small fixture board: the move
// searches, the delayed shake and its replacement after a tap, the
// recolouring of a board without a move, and the boards it must leave alone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/fixture_board.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/tween.hpp"
#include "shell/manager.hpp"

namespace {

using tussle::GAME_STATE;
using tussle::ITEM_TYPE;
// One-letter kinds keep the boards below readable as tables; a list is laid out row by row, so on
// two columns {B, G, G, B} puts blue on one diagonal and green on the other.
constexpr ITEM_TYPE B = ITEM_TYPE::BlueBox;
constexpr ITEM_TYPE G = ITEM_TYPE::GreenBox;
constexpr ITEM_TYPE K = ITEM_TYPE::BREAKABLE;
constexpr ITEM_TYPE N = ITEM_TYPE::NONE;
constexpr int kFps = 60;

class Hints : public boardtest::BoardFixture {
protected:
    // The item, colour and weight lists run in parallel, with blue as colour 1 and green as colour
    // 2. The hint delay of 1 s is 60 frames at kFps, and the frame counts in the tests rest on it.
    void start(int rows, int cols, const std::vector<ITEM_TYPE>& kinds) {
        build(rows, cols, kinds);
        level->usingItems = {B, G};
        level->usingColors = {1, 2};
        level->itemWeight = {1, 1};
        board->moveLeft = 5;
        manager->showHint = true;
        manager->hintDelay = 1.0f;
    }
    // Reads the board row by row, the order in which build() takes its list, so the result can be
    // compared directly with a case's own kinds.
    std::vector<ITEM_TYPE> kinds() const {
        std::vector<ITEM_TYPE> out;
        for (int r = 0; r < board->RowCount(); ++r)
            for (int c = 0; c < board->ColumnCount(); ++c) out.push_back(kindAt(r, c));
        return out;
    }
    // Any tween on the piece's object counts as the shake, so ask this while nothing else animates
    // the piece. A null piece counts as still.
    bool shaking(tussle::Item* p) { return p != nullptr && engine->tweens().isTweening(&p->gameObject()); }
    bool hinted(const tussle::Item* p) const {
        for (const auto& r : board->hintItems)
            if (r.get() == p) return true;
        return false;
    }
    // Runs `n` frames, calling `watch` after each.
    void run(int n, const std::function<void()>& watch) {
        // The watcher runs after each single frame, so a state that comes and goes within the run
        // is still seen. There is no early exit.
        for (int k = 0; k < n; ++k) {
            frames(1);
            watch();
        }
    }
};

TEST_F(Hints, MoveSearchesTable) {
    struct Case {
        const char* what;
        int rows, cols;
        std::vector<ITEM_TYPE> kinds;
        bool move;
        std::vector<std::pair<int, int>> pieces;  // the hint, in order
    };
    // The order of the expected pieces matters: for the two rockets the hint lists (0,2) before
    // (0,1).
    const Case cases[] = {
        {"a cone beside a hole", 1, 2, {ITEM_TYPE::ITEM_COLORCONE, N}, false, {}},
        {"a cone beside a coloured piece", 1, 2, {ITEM_TYPE::ITEM_COLORCONE, B}, true, {{0, 0}}},
        {"two rockets", 1, 3, {G, ITEM_TYPE::ITEM_ROW, ITEM_TYPE::ITEM_COLUMN}, true, {{0, 2}, {0, 1}}},
        {"a rocket beside a big bomb", 1, 2, {ITEM_TYPE::ITEM_ROW, ITEM_TYPE::ITEM_BIGBOMB}, false, {}},
        {"a rocket beside a med bomb", 1, 2, {ITEM_TYPE::ITEM_MEDBOMB, ITEM_TYPE::ITEM_COLUMN}, false, {}},
        {"a diagonal pair", 2, 2, {B, G, G, B}, false, {}},
        {"a column pair", 2, 2, {B, G, B, K}, true, {{0, 0}, {1, 0}}},
        {"a lone bomb", 2, 2, {B, G, G, ITEM_TYPE::ITEM_BOMB}, false, {}},
    };
    for (const Case& c : cases) {
        // A fresh board per case: the fixture's cells are replaced.
        for (auto& n : board->nodes)
            if (n) w().destroyImmediate(&n->gameObject());
        // The list still holds the destroyed cells, so it is emptied before build() lays the next
        // board.
        board->nodes.clear();
        build(c.rows, c.cols, c.kinds);
        level->usingColors = {1, 2};
        // The searches stop at the first that succeeds, so hintItems is checked as that search
        // left it. A case without a move needs all three to fail.
        const bool found = board->GetHintByRainbowItem() || board->GetHintByBreaker() || board->GetHintByColor();
        EXPECT_EQ(found, c.move) << c.what;
        if (!c.move) continue;
        ASSERT_EQ(board->hintItems.size(), c.pieces.size()) << c.what;
        for (size_t k = 0; k < c.pieces.size(); ++k)
            EXPECT_EQ(board->hintItems[k].get(), at(c.pieces[k].first, c.pieces[k].second)) << c.what << " " << k;
    }
}

TEST_F(Hints, HintShakesAfterTheDelayAndATapReplacesIt) {
    // The rows are B B G and G K K. The two green pieces do not touch and the K pieces give no
    // colour move, so the blue pair is the one hint.
    start(2, 3, {B, B, G, G, K, K});
    tussle::Item* left = at(0, 0);
    tussle::Item* right = at(0, 1);
    board->Hint();
    EXPECT_TRUE(hinted(left) && hinted(right)) << "the pair is found at once";
    // 48 frames are 0.8 s, short of the 1 s delay. The wait below adds at most 30 frames, so the
    // shake must begin by about 1.3 s.
    frames(kFps * 8 / 10);
    EXPECT_FALSE(shaking(left)) << "no shake before the delay";
    ASSERT_TRUE(runUntil([&] { return shaking(left) && shaking(right); }, kFps / 2));
    EXPECT_FALSE(shaking(at(0, 2)));
    EXPECT_EQ(board->showHintCall, 1);

    // The tap takes the hinted pair away; the next check forgets it.
    left->drag = true;
    // Resolves the tap at once instead of leaving it to the piece's next frame; drag has to be set
    // first.
    left->getNeighbor();
    ASSERT_TRUE(settle());
    // Once the pair is gone the next check drops it (its pieces no longer exist).
    ASSERT_TRUE(runUntil([&] {
        // An entry whose piece is gone reads as null. Both an empty list and a list of new, living
        // pieces pass.
        for (const auto& r : board->hintItems)
            if (r.get() == nullptr) return false;
        return true;
    }));
}

TEST_F(Hints, DeadBoardIsRecolouredUntilAMoveExists) {
    struct Case {
        const char* what;
        std::vector<ITEM_TYPE> kinds;
    };
    const Case cases[] = {
        {"a diagonal board", {B, G, G, B}},
        {"a lone bomb", {B, G, G, ITEM_TYPE::ITEM_BOMB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& n : board->nodes)
            if (n) w().destroyImmediate(&n->gameObject());
        board->nodes.clear();
        start(2, 2, c.kinds);
        board->Hint();
        // 90 frames are 1.5 s, inside the 2 s wait. The next wait allows 60 more, so the
        // recolouring must start by 2.5 s.
        frames(kFps * 3 / 2);
        EXPECT_EQ(kinds(), c.kinds) << "nothing changes during the first 2 s";
        EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
        ASSERT_TRUE(runUntil([&] { return board->state == GAME_STATE::NO_MATCHES_REGENERATING; }, kFps));
        EXPECT_TRUE(board->lockSwap);
        ASSERT_TRUE(runUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, kFps * 2));
        EXPECT_GE(board->matching, 1) << "a turn settles the recoloured board";
        EXPECT_TRUE(board->GetHintByColor()) << "a same-colour pair exists";
        // Entry 3 of a two-column board is cell (1,1), since 1 * 2 + 1 = 3.
        if (c.kinds[3] == ITEM_TYPE::ITEM_BOMB) {
            EXPECT_EQ(kindAt(1, 1), ITEM_TYPE::ITEM_BOMB) << "specials stay";
        }
        // Let the hint display and the next check finish before the next case.
        board->moveLeft = 0;
        // Both counters must be back at zero, or a check or display left over from this case would
        // run on into the next board.
        ASSERT_TRUE(runUntil([&] { return board->checkHintCall == 0 && board->showHintCall == 0; }, kFps * 5));
    }
}

TEST_F(Hints, RecolouringWaitsForABoardThatIsStillDead) {
    struct Case {
        const char* what;
        std::function<void()> during;  // what happens in the 2 s wait
    };
    const Case cases[] =
        {
            {"a move appears",
             [this] {
        // Colour and kind are changed together, as the piece carries both. Green (0,1) turns blue
        // beside blue (0,0), which gives the board a move.
        at(0, 1)->color = 1;
        at(0, 1)->ChangeSpriteAndType(1);
             }},
            {"the board leaves waiting", [this] { board->state = GAME_STATE::DESTROYING_ITEMS; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& n : board->nodes)
            if (n) w().destroyImmediate(&n->gameObject());
        board->nodes.clear();
        // The second case leaves the board in DESTROYING_ITEMS, so the state is put back before
        // each case.
        board->state = GAME_STATE::WAITING_USER_SWAP;
        start(2, 2, {B, G, G, B});
        board->Hint();
        frames(kFps);
        c.during();
        // Taken after the interruption, because the first case itself changes a kind; from here on
        // nothing may change.
        const auto before = kinds();
        bool regenerated = false;
        // With the second already run this makes 3 s, well past the 2 s after which a dead board
        // would be recoloured.
        run(kFps * 2, [&] { regenerated = regenerated || board->state == GAME_STATE::NO_MATCHES_REGENERATING; });
        EXPECT_FALSE(regenerated);
        EXPECT_EQ(kinds(), before) << "no piece recoloured";
        EXPECT_EQ(board->checkHintCall, 0) << "the check ended";
        board->moveLeft = 0;
        ASSERT_TRUE(runUntil([&] { return board->showHintCall == 0; }, kFps * 5));
    }
}

TEST_F(Hints, BoardThatCanNeverMatchEndsTheRecovery) {
    struct Case {
        const char* what;
        int rows, cols;
        std::vector<ITEM_TYPE> kinds;
    };
    // No recolouring can help here: in the column a hole separates each piece from the next, and
    // in the square the single blue piece has just blockers beside it.
    const Case cases[] = {
        {"single pieces between holes", 5, 1, {B, N, G, N, B}},
        {"one piece among blockers", 2, 2, {B, K, K, K}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& n : board->nodes)
            if (n) w().destroyImmediate(&n->gameObject());
        board->nodes.clear();
        start(c.rows, c.cols, c.kinds);
        board->Hint();
        bool regenerated = false;
        run(kFps * 3, [&] { regenerated = regenerated || board->state == GAME_STATE::NO_MATCHES_REGENERATING; });
        EXPECT_EQ(board->checkHintCall, 0) << "the check ended instead of looping";
        EXPECT_FALSE(regenerated);
        EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
        EXPECT_FALSE(board->lockSwap);
        EXPECT_EQ(kinds(), c.kinds);
    }
}

}  // namespace

namespace {

// The last resort of the recovery, once the random passes have not made a
// pair: one piece takes a movable neighbour's colour, where one exists.
TEST_F(Hints, ForcedPairNeedsTwoNeighbouringMovablePieces) {
    struct Case {
        const char* what;
        int rows, cols;
        std::vector<ITEM_TYPE> kinds;
        bool pair;
    };
    const Case cases[] = {
        {"a diagonal board", 2, 2, {B, G, G, B}, true},
        {"single pieces between holes", 5, 1, {B, N, G, N, B}, false},
        {"one piece among blockers", 2, 2, {B, K, K, K}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& n : board->nodes)
            if (n) w().destroyImmediate(&n->gameObject());
        board->nodes.clear();
        start(c.rows, c.cols, c.kinds);
        // Asked before ForcePair(), which alters the board. The colour search afterwards must
        // agree with both: the diagonal board has no pair at first, so finding one shows that
        // ForcePair() made it.
        EXPECT_EQ(board->CanEverMatch(), c.pair);
        EXPECT_EQ(board->ForcePair(), c.pair);
        EXPECT_EQ(board->GetHintByColor(), c.pair);
    }
}

}  // namespace
