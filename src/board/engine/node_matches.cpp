#include "board/engine/node_matches.hpp"

#include <unordered_set>

#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"

namespace tussle {

namespace {

// One search: the pieces taken so far, each once (keyed by cell index), in
// the order the search met them.
struct Search {
    const Item* start = nullptr;  // the colour search compares with its colour
    bool booster = false;         // over special pieces instead of one colour
    std::unordered_set<int> taken;
    std::vector<Item*> order;

    bool qualifies(const Item& piece) const {
        if (piece.destroying) return false;
        if (booster) return piece.IsBooster();
        return piece.color == start->color && piece.Matchable();
    }
};

// The recursive step from cell `n` in direction `d`: the piece is taken, then
// the search goes on depth first. A ROW step goes left and right as ROW, then
// up and down as COLUMN; a COLUMN step goes up and down first, then left and
// right. So either direction covers the whole joined set, and the direction
// only decides the order in which it is met.
void more(const Node* n, FIND_DIRECTION d, Search& s) {
    if (n == nullptr) return;
    Item* piece = n->item.get();
    // A piece that is not standing in this cell (none, or on its way to
    // another) is not part of the cell's group.
    if (piece == nullptr || piece->node.get() != n || !s.qualifies(*piece)) return;
    if (!s.taken.insert(n->OrderOnBoard()).second) return;
    s.order.push_back(piece);
    switch (d) {
    case FIND_DIRECTION::ROW:
        more(n->LeftNeighbor(), FIND_DIRECTION::ROW, s);
        more(n->RightNeighbor(), FIND_DIRECTION::ROW, s);
        more(n->TopNeighbor(), FIND_DIRECTION::COLUMN, s);
        more(n->BottomNeighbor(), FIND_DIRECTION::COLUMN, s);
        break;
    case FIND_DIRECTION::COLUMN:
        more(n->TopNeighbor(), FIND_DIRECTION::COLUMN, s);
        more(n->BottomNeighbor(), FIND_DIRECTION::COLUMN, s);
        more(n->LeftNeighbor(), FIND_DIRECTION::ROW, s);
        more(n->RightNeighbor(), FIND_DIRECTION::ROW, s);
        break;
    case FIND_DIRECTION::NONE: break;
    }
}

// The two passes from `cell`: a ROW search unless the direction is COLUMN,
// then a COLUMN search unless it is ROW, each emptied when it holds fewer
// than `matches` pieces. After a ROW pass that kept its pieces the COLUMN
// pass stops at once (the start is taken already), so a NONE search gives
// the ROW order.
std::vector<Item*> search(const Node* cell, FIND_DIRECTION direction, int matches, bool booster) {
    Search s;
    s.booster = booster;
    s.start = cell->item.get();
    const auto pass = [&](FIND_DIRECTION d) {
        more(cell, d, s);
        if (static_cast<int>(s.order.size()) < matches) {
            s.order.clear();
            s.taken.clear();
        }
    };
    if (direction != FIND_DIRECTION::COLUMN) pass(FIND_DIRECTION::ROW);
    if (direction != FIND_DIRECTION::ROW) pass(FIND_DIRECTION::COLUMN);
    return std::move(s.order);
}

}  // namespace

std::vector<Item*> FindMatches(const Node* cell, FIND_DIRECTION direction, int matches) {
    if (cell == nullptr) return {};
    const Item* first = cell->item.get();
    if (first == nullptr || !first->Matchable()) return {};
    return search(cell, direction, matches, false);
}

std::vector<Item*> FindMatchesBooster(const Node* cell, FIND_DIRECTION direction, int matches) {
    if (cell == nullptr) return {};
    const Item* first = cell->item.get();
    if (first == nullptr || !first->IsBooster()) return {};
    return search(cell, direction, matches, true);
}

}  // namespace tussle
