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
    // The group found from `cell` gives its size to every member.
    auto record = [&](std::vector<int>& sizes, const Node* cell, Finder find) {
        const auto group = find(cell, FIND_DIRECTION::NONE, 2);
        const int size = static_cast<int>(group.size());
        sizes[static_cast<size_t>(cell->i * columns_ + cell->j)] = size;
        for (const Item* m : group)
            if (const Node* n = m->node.get())
                if (const size_t k = static_cast<size_t>(n->i * columns_ + n->j); k < cells) sizes[k] = size;
    };
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < columns_; ++c) {
            const Node* cell = g->GetNode(r, c);
            const Item* piece = nullptr;
            if (cell == nullptr || !settledIn(*cell, piece)) continue;
            const size_t at = static_cast<size_t>(r * columns_ + c);
            if (colour_[at] < 0 && piece->Matchable()) record(colour_, cell, &FindMatches);
            if (booster_[at] < 0 && piece->IsBooster()) record(booster_, cell, &FindMatchesBooster);
        }
}

int GroupSizes::colour(const Node* cell) { return lookup(cell, colour_, &FindMatches); }
int GroupSizes::booster(const Node* cell) { return lookup(cell, booster_, &FindMatchesBooster); }

int GroupSizes::lookup(const Node* cell, const std::vector<int>& sizes, Finder find) {
    if (cell != nullptr) {
        fill(*cell);
        const size_t at = static_cast<size_t>(cell->i * columns_ + cell->j);
        if (at < sizes.size() && sizes[at] >= 0) return sizes[at];
    }
    return static_cast<int>(find(cell, FIND_DIRECTION::NONE, 2).size());
}

}  // namespace tussle
