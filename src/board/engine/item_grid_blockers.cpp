// Blockers hit by neighbours: a blasting coloured or special piece hits the
// breakables, toy mines and lego boxes of its colour on its four sides.
// Item::Destroy passes by a piece that is already leaving, so a blocker
// beside several pieces of one blast takes one hit.
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"

namespace tussle {

namespace {

bool isLegoKind(ITEM_TYPE t) { return isLegoBoxType(t) || isBadLegoBoxType(t) || isBad2LegoBoxType(t); }

}  // namespace

bool itemGrid::hitsNeighbours(const Item& item) {
    const int v = toInt(item.type);
    // Breakables, rocket toys, toy mines, lego boxes (with their random and
    // bad-friend kinds) and collectibles never break their neighbours, so
    // blockers never start a chain.
    return !(v >= 24 && v <= 90);
}

template <class Match>
std::vector<platform::ComponentRef<Item>> itemGrid::sideHits(const Item& item, Match matches) const {
    std::vector<platform::ComponentRef<Item>> hits;
    const Node* cell = item.node.get();
    if (cell == nullptr) return hits;
    const Node* sides[4] = {cell->TopNeighbor(), cell->RightNeighbor(), cell->BottomNeighbor(), cell->LeftNeighbor()};
    for (const Node* n : sides)
        if (n != nullptr)
            if (Item* p = n->item.get(); p != nullptr && p != &item && matches(*p)) hits.emplace_back(p);
    return hits;
}

void itemGrid::destroyNeighbours(Item* item) {
    if (item == nullptr || state == GAME_STATE::PRE_WIN_AUTO_PLAYING || !hitsNeighbours(*item)) return;
    // Each step is looked up after the one before has hit: a weak handle
    // keeps a piece that went meanwhile out of the way.
    const platform::ComponentRef<Item> self(item);
    DestroyMarshmallow(item);
    if (self) DestroyChocolate(item);
    if (self) DestroyRockCandy(item);
}

void itemGrid::DestroyMarshmallow(Item* item) {
    if (item == nullptr) return;
    for (const auto& r : sideHits(*item, [](const Item& p) { return p.type == ITEM_TYPE::BREAKABLE; }))
        if (Item* p = r.get()) p->Destroy(false);
}

void itemGrid::DestroyChocolate(Item* item) {
    if (item == nullptr) return;
    const auto mine = [](const Item& p) { return isToyMineType(p.type) || isBadToyMineType(p.type); };
    for (const auto& r : sideHits(*item, mine))
        if (Item* p = r.get()) p->Destroy(false);
}

void itemGrid::DestroyRockCandy(Item* item) {
    if (item == nullptr) return;
    const int colour = item->color;
    const auto box = [colour](const Item& p) { return isLegoKind(p.type) && p.color == colour; };
    for (const auto& r : sideHits(*item, box))
        if (Item* p = r.get()) p->Destroy(false);
}

}  // namespace tussle
