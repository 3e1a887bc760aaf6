#include "board/engine/node_matches.hpp"

#include <deque>
#include <functional>
#include <unordered_set>

#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"

namespace tussle {

namespace {

std::vector<Item*> flood(const Node* cell, FIND_DIRECTION direction, int matches,
                         const std::function<bool(const Item& first, const Item& other)>& joins,
                         bool (*starts)(const Item&)) {
    std::vector<Item*> out;
    if (cell == nullptr) return out;
    Item* first = cell->item.get();
    if (first == nullptr || !starts(*first)) return out;
    const itemGrid* g = cell->grid.get();
    const int columns = g != nullptr ? g->ColumnCount() : 0;

    std::unordered_set<int> seen;
    std::deque<const Node*> open;
    seen.insert(cell->i * columns + cell->j);
    open.push_back(cell);
    out.push_back(first);
    while (!open.empty()) {
        const Node* at = open.front();
        open.pop_front();
        const Node* sides[4] = {nullptr, nullptr, nullptr, nullptr};
        if (direction != FIND_DIRECTION::COLUMN) {
            sides[0] = at->LeftNeighbor();
            sides[1] = at->RightNeighbor();
        }
        if (direction != FIND_DIRECTION::ROW) {
            sides[2] = at->TopNeighbor();
            sides[3] = at->BottomNeighbor();
        }
        for (const Node* next : sides) {
            if (next == nullptr) continue;
            Item* piece = next->item.get();
            if (piece == nullptr || piece->node.get() != next) continue;  // standing in its cell
            if (!joins(*first, *piece)) continue;
            if (!seen.insert(next->i * columns + next->j).second) continue;
            out.push_back(piece);
            open.push_back(next);
        }
    }
    if (static_cast<int>(out.size()) < matches) out.clear();
    return out;
}

}  // namespace

std::vector<Item*> FindMatches(const Node* cell, FIND_DIRECTION direction, int matches) {
    return flood(
        cell, direction, matches,
        [](const Item& first, const Item& other) {
        return other.color == first.color && other.Matchable() && !other.destroying;
        },
        [](const Item& p) { return p.Matchable(); });
}

std::vector<Item*> FindMatchesBooster(const Node* cell, FIND_DIRECTION direction, int matches) {
    return flood(
        cell, direction, matches, [](const Item&, const Item& other) { return other.IsBooster() && !other.destroying; },
        [](const Item& p) { return p.IsBooster(); });
}

}  // namespace tussle
