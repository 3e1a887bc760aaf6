#include "board/engine/group_sizes.hpp"

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/item.hpp"
#include "platform/core/world.hpp"

namespace tussle {

namespace {

// A piece whose group is the same from each of its members.
bool settledIn(const Node& cell, const Item*& piece) {
    piece = cell.item.get();
    return piece != nullptr && !piece->destroying && piece->node.get() == &cell;
}

}  // namespace

void GroupSizes::fill(const Node& anyCell) {
    const uint64_t now = platform::world().frameCount();
    if (frame_ == now) return;
    frame_ = now;
    const itemGrid* g = anyCell.grid.get();
    colour_.clear();
    booster_.clear();
    if (g == nullptr) return;
    columns_ = g->ColumnCount();
    const size_t cells = static_cast<size_t>(g->RowCount() * columns_);
    colour_.assign(cells, -1);
    booster_.assign(cells, -1);
    auto indexOf = [this](const Item* p) -> int {
        const Node* n = p->node.get();
        return n != nullptr ? n->i * columns_ + n->j : -1;
    };
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < columns_; ++c) {
            const Node* cell = g->GetNode(r, c);
            const Item* piece = nullptr;
            if (cell == nullptr || !settledIn(*cell, piece)) continue;
            const size_t at = static_cast<size_t>(r * columns_ + c);
            if (colour_[at] < 0 && piece->Matchable()) {
                const auto group = FindMatches(cell, FIND_DIRECTION::NONE, 2);
                colour_[at] = static_cast<int>(group.size());
                for (const Item* m : group)
                    if (const int k = indexOf(m); k >= 0 && static_cast<size_t>(k) < cells)
                        colour_[static_cast<size_t>(k)] = static_cast<int>(group.size());
            }
            if (booster_[at] < 0 && piece->IsBooster()) {
                const auto group = FindMatchesBooster(cell, FIND_DIRECTION::NONE, 2);
                booster_[at] = static_cast<int>(group.size());
                for (const Item* m : group)
                    if (const int k = indexOf(m); k >= 0 && static_cast<size_t>(k) < cells)
                        booster_[static_cast<size_t>(k)] = static_cast<int>(group.size());
            }
        }
}

int GroupSizes::colour(const Node* cell) {
    if (cell != nullptr) {
        fill(*cell);
        const size_t at = static_cast<size_t>(cell->i * columns_ + cell->j);
        if (at < colour_.size() && colour_[at] >= 0) return colour_[at];
    }
    return static_cast<int>(FindMatches(cell, FIND_DIRECTION::NONE, 2).size());
}

int GroupSizes::booster(const Node* cell) {
    if (cell != nullptr) {
        fill(*cell);
        const size_t at = static_cast<size_t>(cell->i * columns_ + cell->j);
        if (at < booster_.size() && booster_[at] >= 0) return booster_[at];
    }
    return static_cast<int>(FindMatchesBooster(cell, FIND_DIRECTION::NONE, 2).size());
}

}  // namespace tussle
