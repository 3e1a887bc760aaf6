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
// `destroying` and standing in its cell, each once, in the order of a depth
// first visit (left, right, top, bottom from a piece reached along a row;
// top, bottom, left, right from one reached along a column). The cell's own
// piece comes first, unless it is leaving: then nothing is found. Empty
// when the cell holds no piece, its piece is not Matchable, or the group has
// fewer than `matches` members. `direction` decides only how the visit
// starts: NONE and ROW along the row, COLUMN along the column.
std::vector<Item*> FindMatches(const Node* cell, FIND_DIRECTION direction, int matches);

// The same visit over special pieces (Item::IsBooster) that are not
// `destroying`, whatever their colour. Empty when the cell's piece is not
// special or the group has fewer than `matches` members.
std::vector<Item*> FindMatchesBooster(const Node* cell, FIND_DIRECTION direction, int matches);

}  // namespace tussle
