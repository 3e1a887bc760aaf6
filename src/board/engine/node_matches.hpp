#pragma once
// Group finding from one cell: the flood fill over left, right, top and
// bottom neighbours that the tap rule, the faces and the combination use.
//
// These stand beside Node until the cell class carries them as its own
// FindMatches / FindMatchesBooster members; callers use these names.
#include <vector>

#include "board/engine/item_grid.hpp"

namespace tussle {

class Node;
class Item;

// The pieces of the colour group of `cell`'s piece: every piece joined to it
// through side neighbours with the same `color` that is Matchable, not
// `destroying` and standing in a cell, each once. Empty when the cell holds
// no piece, its piece is not Matchable, or the group has fewer than
// `matches` members. `direction` other than NONE limits the fill to the
// row (ROW) or the column (COLUMN).
std::vector<Item*> FindMatches(const Node* cell, FIND_DIRECTION direction, int matches);

// The same fill over special pieces (Item::IsBooster) that are not
// `destroying`, whatever their colour, the cell's own piece first (then in
// the order the fill meets them). Empty when the cell's piece is not special
// or the group has fewer than `matches` members.
std::vector<Item*> FindMatchesBooster(const Node* cell, FIND_DIRECTION direction, int matches);

}  // namespace tussle
