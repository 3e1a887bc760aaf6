// Group finding: the order in which a search meets the pieces of a group
// (which decides the piece a turn destroys first and which of two hunters a
// combination takes its colour from), searches along a row or a column that
// still take the whole group, and a start piece that is already leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/engine/node_matches.hpp"
#include "board/pieces/fixture_board.hpp"
#include "platform/core/world.hpp"

namespace {

using tussle::FIND_DIRECTION;
using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;
using Cells = std::vector<std::pair<int, int>>;
constexpr ITEM_TYPE B = ITEM_TYPE::BlueBox;
constexpr ITEM_TYPE G = ITEM_TYPE::GreenBox;

class GroupSearch : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frames(1);  // the board's own start, before the cells are built by hand
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    }

    // Where the found pieces stand, in the order found.
    static Cells cellsOf(const std::vector<tussle::Item*>& found) {
        Cells out;
        for (const tussle::Item* p : found) out.emplace_back(p->node->i, p->node->j);
        return out;
    }

    // A blue hook over a green square:
    //   B B B
    //   B G G
    //   B G G
    void hookBoard() { build(3, 3, {B, B, B, B, G, G, B, G, G}); }
};

TEST_F(GroupSearch, PiecesComeInDepthFirstOrder) {
    hookBoard();
    struct Case {
        const char* name;
        int i, j;
        FIND_DIRECTION direction;
        Cells order;
    };
    const Case cases[] = {
        // Along the row first, then down the column only once the row is done
        // (a breadth-first fill would give (1,0) before (0,2)).
        {"corner, no direction", 0, 0, FIND_DIRECTION::NONE, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        {"corner along the row", 0, 0, FIND_DIRECTION::ROW, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        // Down the column first, then on along the row.
        {"corner along the column", 0, 0, FIND_DIRECTION::COLUMN, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}},
        {"right end of the row", 0, 2, FIND_DIRECTION::NONE, {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
        {"foot of the column", 2, 0, FIND_DIRECTION::NONE, {{2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}},
        // A piece met going down turns left before right (breadth first: (2,1) before (2,2)).
        {"green square", 1, 1, FIND_DIRECTION::NONE, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
        {"green square along the column", 1, 1, FIND_DIRECTION::COLUMN, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellsOf(tussle::FindMatches(node(c.i, c.j), c.direction, 2)), c.order) << c.name;
}

TEST_F(GroupSearch, ARowOrColumnSearchTakesTheWholeGroup) {
    // A pair side by side and a pair one above the other.
    build(2, 3, {B, B, G, G, B, G});
    for (FIND_DIRECTION d : {FIND_DIRECTION::ROW, FIND_DIRECTION::COLUMN}) {
        EXPECT_EQ(tussle::FindMatches(node(0, 0), d, 2).size(), 3u) << int(d);
        EXPECT_EQ(tussle::FindMatches(node(0, 2), d, 2).size(), 2u) << int(d);
        EXPECT_EQ(tussle::FindMatches(node(1, 0), d, 2).size(), 0u) << "a lone piece: " << int(d);
    }
    EXPECT_EQ(tussle::FindMatches(node(0, 0), FIND_DIRECTION::NONE, 4).size(), 0u) << "smaller than asked";
}

TEST_F(GroupSearch, AStartPieceOnItsWayOutFindsNothing) {
    hookBoard();
    at(0, 0)->destroying = true;
    EXPECT_TRUE(tussle::FindMatches(node(0, 0), FIND_DIRECTION::NONE, 2).empty());
    // From another member the leaving piece is left out, and what only it joined.
    EXPECT_EQ(cellsOf(tussle::FindMatches(node(0, 1), FIND_DIRECTION::NONE, 2)), (Cells{{0, 1}, {0, 2}}));
}

TEST_F(GroupSearch, AStartSpecialOnItsWayOutFindsNoCombination) {
    build(1, 3, {ITEM_TYPE::ITEM_BOMB, ITEM_TYPE::ITEM_CROSS, ITEM_TYPE::ITEM_ROW});
    ASSERT_EQ(tussle::FindMatchesBooster(node(0, 0), FIND_DIRECTION::NONE, 2).size(), 3u);
    at(0, 0)->destroying = true;
    EXPECT_TRUE(tussle::FindMatchesBooster(node(0, 0), FIND_DIRECTION::NONE, 2).empty());
    EXPECT_EQ(tussle::FindMatchesBooster(node(0, 1), FIND_DIRECTION::NONE, 2).size(), 2u);
}

TEST_F(GroupSearch, ATurnDestroysTheTappedGroupInVisitOrder) {
    hookBoard();
    // Three blue pieces wanted: the first three destroyed send the ghosts.
    goal(1, TARGET_TYPE::ITEM, 3, 1);
    std::vector<platform::Vec3> ghosts;
    const auto watch = [&] {
        for (platform::GameObject* root : w().roots())
            if (root->name() == "Flying Cookie") {
                const platform::Vec3 at = root->transform().position();
                bool known = false;
                for (const platform::Vec3& g : ghosts) known = known || (g.x == at.x && g.y == at.y);
                if (!known) ghosts.push_back(at);
            }
    };
    tussle::Item* tapped = at(2, 0);
    tapped->drag = true;
    tapped->getNeighbor();
    watch();
    for (int n = 0; n < 3; ++n) {
        frames(1);
        watch();
    }
    ASSERT_EQ(ghosts.size(), 3u);
    // The turn takes the group as found from its first cell, (0, 0).
    for (const auto& [i, j] : Cells{{0, 0}, {0, 1}, {0, 2}}) {
        const platform::Vec3 want = board->NodeLocalPosition(i, j);
        bool seen = false;
        for (const platform::Vec3& g : ghosts)
            seen = seen || (std::abs(g.x - want.x) < 1e-3f && std::abs(g.y - want.y) < 1e-3f);
        EXPECT_TRUE(seen) << "no ghost from " << i << "," << j;
    }
    EXPECT_EQ(board->target1Left, 0);
}

TEST_F(GroupSearch, TheLastHunterMetGivesACombinationItsColour) {
    // The tapped bomb T, a line of special pieces to its right that turns
    // down to a blue hunter, and a yellow hunter below T:
    //   T  X  X
    //   H6 .  H1
    // Depth first meets the blue hunter before the yellow one, so yellow is
    // counted last (a breadth-first fill would meet yellow first).
    build(2, 3,
          {ITEM_TYPE::ITEM_BOMB, ITEM_TYPE::ITEM_CROSS, ITEM_TYPE::ITEM_CROSS, ITEM_TYPE::ITEM_COLORHUNTER6,
           ITEM_TYPE::REDBOX, ITEM_TYPE::ITEM_COLORHUNTER1});
    EXPECT_EQ(cellsOf(tussle::FindMatchesBooster(node(0, 0), FIND_DIRECTION::NONE, 2)),
              (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 0}}));
    tussle::Item* tapped = at(0, 0);
    for (int n = 0; n < 2; ++n) frames(1);  // the neighbour caches
    tapped->drag = true;
    tapped->getNeighbor();
    EXPECT_EQ(tapped->destroycolor, 6);
    ASSERT_TRUE(settle(60 * 20));
}

// The faces read their group sizes from one fill of the whole board a frame:
// each cell must read what a search from it finds, whatever stands where.
TEST_F(GroupSearch, TheBoardWideFillGivesEachCellWhatItsOwnSearchFinds) {
    constexpr int kRows = 6, kCols = 7;
    const ITEM_TYPE kinds[] = {
        B, G, ITEM_TYPE::REDBOX, ITEM_TYPE::ITEM_BOMB, ITEM_TYPE::ITEM_ROW, ITEM_TYPE::BREAKABLE};
    std::mt19937 rng(5);
    std::vector<ITEM_TYPE> start;
    for (int k = 0; k < kRows * kCols; ++k) start.push_back(k % 11 == 4 ? ITEM_TYPE::NONE : kinds[rng() % 6]);
    build(kRows, kCols, start);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // New kinds (colour groups of specials too), some pieces leaving and
        // one piece that stands in another cell on its way there.
        for (int i = 0; i < kRows; ++i)
            for (int j = 0; j < kCols; ++j)
                if (tussle::Item* p = at(i, j)) {
                    p->type = kinds[rng() % 6];
                    p->color = tussle::factoryColor(
                        p->type == ITEM_TYPE::ITEM_BOMB || p->type == ITEM_TYPE::ITEM_ROW ? kinds[rng() % 3] : p->type);
                    p->destroying = rng() % 9 == 0;
                    p->node = node(i, j);
                }
        tussle::Item* moving = at(int(rng() % kRows), int(rng() % kCols));
        if (moving != nullptr) moving->node = node(int(rng() % kRows), int(rng() % kCols));
        board->faceGroups.forget();
        for (int i = 0; i < kRows; ++i)
            for (int j = 0; j < kCols; ++j) {
                const tussle::Node* cell = node(i, j);
                EXPECT_EQ(board->faceGroups.colour(cell),
                          int(tussle::FindMatches(cell, FIND_DIRECTION::NONE, 2).size()))
                    << "colour at " << i << "," << j;
                EXPECT_EQ(board->faceGroups.booster(cell),
                          int(tussle::FindMatchesBooster(cell, FIND_DIRECTION::NONE, 2).size()))
                    << "specials at " << i << "," << j;
            }
    }
}

}  // namespace
