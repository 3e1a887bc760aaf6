// Blast areas beyond the fixed shapes: the growing square of the rainbow
// breaker's rings.
#include <algorithm>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"

namespace tussle {

std::vector<Item*> itemGrid::RainbowItemAround(const Node* node, int around) const {
    // A negative ring is no ring; a ring far beyond the board is the board.
    if (node == nullptr || around < 0) return {};
    const int reach = std::min(around, std::max(RowCount(), ColumnCount()));
    return itemsInBlock(node, -reach, reach, -reach, reach);
}

}  // namespace tussle
