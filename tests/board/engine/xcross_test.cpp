// The diagonal blast list: row by row from the top, left before right,
// pieces only, off-board columns skipped.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/pieces/fixture_board.hpp"

namespace {

using tussle::Item;
using tussle::ITEM_TYPE;
using Cell = std::pair<int, int>;

// Builds a board of blue pieces for each case, asks it for the diagonal list of one cell, and
// compares the returned pieces' cells with expect as an ordered sequence. Cells are (row, column),
// and i, j is the centre, which appears once, in its own row. On 5 by 3 with centre (2, 2), row 1
// gives only (1, 1) because column 3 is off the board.
struct XCase {
    int rows, cols, i, j;
    std::vector<Cell> empty;
    std::vector<Cell> expect;
};

class XCrossItemsOrder : public boardtest::BoardFixture, public ::testing::WithParamInterface<XCase> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frames(1);  // the board's own first-frame set-up runs before the cells are built
    }
};

TEST_P(XCrossItemsOrder, RowByRowLeftBeforeRightPiecesOnly) {
    const XCase& c = GetParam();
    std::vector<ITEM_TYPE> kinds(static_cast<size_t>(c.rows * c.cols), ITEM_TYPE::BlueBox);
    // The kinds are laid out row by row, so in a three-column case cell (2, 0) clears index 2 * 3
    // + 0 = 6.
    for (auto [r, col] : c.empty) kinds[static_cast<size_t>(r * c.cols + col)] = ITEM_TYPE::NONE;
    build(c.rows, c.cols, kinds);
    std::vector<Cell> cells;
    for (Item* p : board->XCrossItems(board->GetNode(c.i, c.j))) {
        // The assertion leaves the test before a null entry could be dereferenced below.
        ASSERT_NE(p, nullptr) << "no empty entries";
        cells.push_back({p->node->i, p->node->j});
    }
    EXPECT_EQ(cells, c.expect);
}

INSTANTIATE_TEST_SUITE_P(Boards, XCrossItemsOrder,
                         ::testing::Values(XCase{1, 1, 0, 0, {}, {{0, 0}}},
                                           XCase{3, 3, 1, 1, {}, {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}}},
                                           XCase{4, 3, 0, 0, {}, {{0, 0}, {1, 1}, {2, 2}}},
                                           XCase{3, 3, 1, 1, {{0, 2}, {2, 0}}, {{0, 0}, {1, 1}, {2, 2}}},
                                           XCase{5, 3, 2, 2, {}, {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}}}));

}  // namespace
