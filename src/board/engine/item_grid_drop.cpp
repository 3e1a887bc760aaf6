// Falling and refill: one settle pass moves every movable piece down to the
// lowest free cell below it, fills the top of each column with new pieces
// that start above the board, lets pieces slide diagonally into cells that
// nothing reaches from straight above, and then lets them all fall.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/tile.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"

namespace tussle {

// Moves the piece in the board's data: the target cell, the parent object and the piece's own link
// all change together. The target must be empty, since its old entry is overwritten. An empty
// source does nothing.
void itemGrid::movePiece(Node& from, Node& to) {
    Item* p = from.item.get();
    if (p == nullptr) return;
    to.item = p;
    p->gameObject().setParent(&to.gameObject(), true);
    p->node = &to;
    from.item = platform::ComponentRef<Item>();
}

// The order matters. Pieces settle first so that the holes gather at the top, new pieces fill
// those, slides fill what is still empty, and only then does DropItems start the fall, when each
// piece has its final cell.
void itemGrid::Drop() {
    SetDropTargets();
    GenerateNewItems(true, {0, 0, 0});
    Move();
    DropItems();
    dropTime = 0;
}

void itemGrid::SetDropTargets() {
    // Row 0 is the top, and each column is walked from the bottom up, so lower pieces have moved
    // before the ones above look for room. With five rows and pieces in rows 0 and 1, the piece in
    // row 1 goes to row 4, then the one in row 0 goes to row 3.
    for (int c = 0; c < ColumnCount(); ++c)
        for (int r = RowCount() - 1; r >= 0; --r) {
            Node* cell = GetNode(r, c);
            Item* p = cell != nullptr ? cell->item.get() : nullptr;
            if (p == nullptr || !p->Movable()) continue;
            Node* below = cell->BottomNeighbor();
            if (below == nullptr || !below->CanGoThrough()) continue;
            Node* target = below;
            if (below->item.get() == nullptr) {
                // Starts at r + 2 because r + 1 is `below`, already tested. An impassable cell or
                // a fixed piece ends the search. A cell that lets pieces through but can't hold
                // one is skipped, and the deepest free cell wins.
                for (int k = r + 2; k < RowCount(); ++k) {
                    Node* n = GetNode(k, c);
                    if (n == nullptr || !n->CanGoThrough()) break;
                    if (const Item* q = n->item.get(); q != nullptr && !q->Movable()) break;
                    if (n->item.get() == nullptr && n->CanStoreItem()) target = n;
                }
            }
            // Still needed after the search: `below` may be occupied, or may be passable but
            // unable to hold a piece, and then the piece stays where it is.
            if (target->item.get() == nullptr && target->CanStoreItem()) movePiece(*cell, *target);
        }
}

// Fills each empty cell that may generate. A zero `pos` means the pieces start above their own
// column; any other value makes them start one cell above that point, which is how Move brings
// them in over a slide's source column. With IsDrop false they are placed straight in their cells.
void itemGrid::GenerateNewItems(bool IsDrop, platform::Vec3 pos) {
    const StageLoader* level = StageLoader::Get();
    // Allows at most one breakable per call, over all columns together.
    bool breakablePlaced = false;
    const bool zeroPos = pos == platform::Vec3{0, 0, 0};
    // Columns where collectibles may appear, read when one is first wanted;
    // an entry off the board is left out (a list of only such entries limits nothing).
    std::vector<int> makers;
    bool makersRead = false;
    auto readMakers = [&] {
        if (makersRead || level == nullptr) return;
        makersRead = true;
        for (const int m : level->collectibleGenerateMarkers) {
            if (m >= 0 && m < ColumnCount()) makers.push_back(m);
            else
                platform::logError("Board: collectible column " + std::to_string(m) +
                                   " lies outside the board; skipped");
        }
    };
    for (int c = 0; c < ColumnCount(); ++c) {
        int b = -1;
        for (int r = RowCount() - 1; r >= 0; --r) {
            Node* cell = GetNode(r, c);
            if (cell == nullptr || cell->item.get() != nullptr || !cell->CanGenerateNewItem()) continue;

            std::vector<CollectibleWant> wanted;
            bool collectible = false;
            // Collectibles enter only in the top row. The need is asked again for each such cell,
            // so pieces placed earlier in this pass can count against it.
            if (r == 0) {
                wanted = CheckGenerateCollectible();
                if (!wanted.empty()) {
                    readMakers();
                    collectible = makers.empty() || std::find(makers.begin(), makers.end(), c) != makers.end();
                }
            }
            const bool breakableWanted = CheckGenerateMarshmallow();

            platform::Vec3 base;
            platform::Vec3 offset;
            if (!zeroPos) {
                base = pos;
                offset = {0, 1, 0};
            } else {
                // Rows are visited from the bottom up, so b keeps the lowest row filled in this
                // column and all its new pieces get the same lift. With rows 0 to 2 empty the lift
                // is 3 cells: row 2 starts just above the board, row 1 one cell higher, row 0 two
                // cells higher.
                b = std::max(b, r);
                int w = 0;
                // Pass-through cells at the top of the column shorten the lift. With one of them
                // and rows 1 and 2 empty, the lift is 2 + 1 - 1 = 2, so the piece for row 2 starts
                // level with row 0.
                for (int k = 0; GetNode(k, c) != nullptr; ++k) {
                    const Tile* f = GetNode(k, c)->tile.get();
                    if (f == nullptr || f->type != TILE_TYPE::PASS_THROUGH) break;
                    ++w;
                }
                base = cell->position();
                offset = {0, static_cast<float>(b + 1 - w), 0};
            }

            // A wanted collectible comes up one time in two; when it doesn't, a wanted breakable
            // gets its own even chance, and otherwise the cell gets a random piece.
            if (collectible && platform::gameplayRandom().range(0, 2) == 1) {
                cell->GenerateItem(DrawCollectible(wanted));
            } else if (breakableWanted && platform::gameplayRandom().range(0, 2) == 1 && !breakablePlaced) {
                cell->GenerateItem(ITEM_TYPE::BREAKABLE);
                breakablePlaced = true;
            } else {
                cell->GenerateItem(ITEM_TYPE::ITEM_RAMDOM);
            }
            if (Item* p = cell->item.get()) {
                const float s = NodeSize();
                p->transform().setPosition(
                    IsDrop ? platform::Vec3{base.x + offset.x * s, base.y + offset.y * s, base.z + offset.z * s}
                           : cell->position());
            }
        }
    }
}

void itemGrid::Move() {
    // Goes from the bottom row up, looking for cells that the straight fall left empty but that a
    // source cell can feed.
    for (int r = RowCount() - 1; r >= 0; --r)
        for (int c = 0; c < ColumnCount(); ++c) {
            Node* cell = GetNode(r, c);
            if (cell == nullptr || cell->item.get() != nullptr || !cell->CanStoreItem()) continue;
            Node* source = cell->GetSourceNode();
            if (source == nullptr || source->item.get() == nullptr) continue;
            // Top of the source column: the pieces that refill after this slide come in there.
            const platform::Vec3 p = ColumnFirstItemPosition(0, source->j);
            std::vector<platform::Vec3> path = cell->GetMovePath();
            // The cell objects stay at the board's origin: the slide starts at
            // the source cell's position.
            if (source->transform().position() != source->position()) path.push_back(source->position());
            Item* piece = source->item.get();
            movePiece(*source, *cell);
            // The source position was added at the end, so the path is reversed to run from source
            // to target. A path of fewer than two points has no way to travel and is not stored.
            if (path.size() >= 2) {
                std::reverse(path.begin(), path.end());
                piece->dropPath = path;
            }
            // The slide emptied the source cell, so the columns settle and refill at once. Cells
            // visited later in this loop can then find a source that holds a piece.
            SetDropTargets();
            GenerateNewItems(true, p);
        }
}

void itemGrid::DropItems() {
    for (int c = 0; c < ColumnCount(); ++c)
        for (int r = RowCount() - 1; r >= 0; --r)
            if (Node* cell = GetNode(r, c))
                if (Item* p = cell->item.get()) p->Drop();
}

std::vector<itemGrid::CollectibleWant> itemGrid::CheckGenerateCollectible() const {
    std::vector<CollectibleWant> out;
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr || !HasGoal(TARGET_TYPE::COLLECTIBLE)) return out;
    // Colour 0 counts collectibles of all colours, so the cap applies to the board as a whole.
    if (CollectibleOnBoard(0) >= level->collectibleMaxOnBoard) return out;
    const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
    const int colors[4] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    for (int s = 0; s < 4; ++s) {
        if (types[s] != TARGET_TYPE::COLLECTIBLE) continue;
        // Pieces already on the board count as delivered: with 3 left and 1 on the board, 2 are
        // still wanted; with 1 left and 1 on the board, none.
        const int n = left[s] - CollectibleOnBoard(colors[s]);
        if (n > 0) out.push_back({ColorToCollectible(colors[s]), n});
    }
    return out;
}

ITEM_TYPE itemGrid::DrawCollectible(const std::vector<CollectibleWant>& wanted) {
    // The same draw as picking one entry of a list that holds each kind
    // `count` times, in slot order, without building that list.
    int64_t total = 0;
    for (const CollectibleWant& w : wanted) total += std::max(w.count, 0);
    if (total <= 0) return ITEM_TYPE::NONE;
    // Counts 2 and 1 give a draw from 0 to 2: 0 and 1 take the first kind, 2 becomes 0 after the
    // subtraction and takes the second. The total is summed in 64 bits and capped, since the
    // generator takes an int.
    int64_t r = platform::gameplayRandom().range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    for (const CollectibleWant& w : wanted) {
        if (r < w.count) return w.kind;
        r -= std::max(w.count, 0);
    }
    return ITEM_TYPE::NONE;  // not reached
}

int itemGrid::CollectibleOnBoard(int color) const {
    int n = 0;
    for (const Item* p : GetListItems())
        if (p != nullptr && p->IsCollectible() && (color == 0 || p->color == color)) ++n;
    return n;
}

ITEM_TYPE itemGrid::ColorToCollectible(int color) {
    if (color < 1 || color > 20) return ITEM_TYPE::NONE;
    // Colours 1 to 20 map to the enum values 71 to 90, so those values must stay together and in
    // colour order.
    return static_cast<ITEM_TYPE>(70 + color);
}

bool itemGrid::CheckGenerateMarshmallow() const {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr || !HasGoal(TARGET_TYPE::BREAKABLE)) return false;
    const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    int sum = 0;
    for (int s = 0; s < 4; ++s)
        if (types[s] == TARGET_TYPE::BREAKABLE) sum += left[s];
    // With 4 breakables left over all slots and a margin of 1, new ones are wanted while fewer
    // than 5 are on the board.
    return MarshmallowOnBoard() < sum + level->marshmallowMoreThanTarget;
}

int itemGrid::MarshmallowOnBoard() const {
    int n = 0;
    for (const Item* p : GetListItems())
        if (p != nullptr && p->IsMarshmallow()) ++n;
    return n;
}

}  // namespace tussle
