/*
 * Draws the outline of the playable floor, one tile at a time. Each side method returns early if
 * this tile holds no piece or the neighbour across that side has a floor; otherwise it hands
 * border() the diagonal and side neighbours at the two ends of the edge. border() turns them into
 * a template name and creates that template under the tile. Created borders are not remembered, so
 * a second SetBorder() adds a second set.
 */
#include "board/engine/tile.hpp"

#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace tussle {

// A null cell, a cell without a tile, a hole and a pass-through floor all count as no floor, so
// the outline treats them alike.
bool Tile::TileNode(const Node* node) {
    if (node == nullptr) return false;
    const Tile* floor = node->tile.get();
    return floor != nullptr && (floor->type == TILE_TYPE::LIGHT_TILE || floor->type == TILE_TYPE::DARD_TILE);
}

void Tile::border(const char* folder, const char* prefix, const Node* diag1, const Node* side1, const char* bevel1,
                  const char* straight1, const char* corner1, const Node* diag2, const Node* side2, const char* bevel2,
                  const char* straight2, const char* corner2, platform::Vec3 shift) {
    std::string name = prefix;
    // The diagonal is tested first because a floor there decides the end whatever the side
    // neighbour is. Example: a top border with floor only to its left becomes "top_" + "top_" +
    // "right_corner". The first end's words carry the trailing underscore, the second's do not.
    name += TileNode(diag1) ? bevel1 : TileNode(side1) ? straight1 : corner1;
    name += TileNode(diag2) ? bevel2 : TileNode(side2) ? straight2 : corner2;
    // A missing template leaves the side without its border.
    platform::GameObject* obj = platform::world().instantiate(std::string(folder) + name, &gameObject());
    if (obj == nullptr) return;
    obj->setName(name);
    obj->transform().setPosition(transform().position() + shift);
}

void Tile::SetBorderTop() {
    const Node* n = node.get();
    if (n == nullptr || NoTile() || TileNode(n->TopNeighbor())) return;
    border("Prefabs/Play/TileLayer/TopBorder/", "top_", n->TopLeftNeighbor(), n->LeftNeighbor(), "left_bevel_", "top_",
           "left_corner_", n->TopRightNeighbor(), n->RightNeighbor(), "right_bevel", "top", "right_corner",
           {0, borderPosition, 0});
}

void Tile::SetBorderBottom() {
    const Node* n = node.get();
    if (n == nullptr || NoTile() || TileNode(n->BottomNeighbor())) return;
    border("Prefabs/Play/TileLayer/BottomBorder/", "bottom_", n->BottomLeftNeighbor(), n->LeftNeighbor(), "left_bevel_",
           "bottom_", "left_corner_", n->BottomRightNeighbor(), n->RightNeighbor(), "right_bevel", "bottom",
           "right_corner", {0, -borderPosition, 0});
}

void Tile::SetBorderLeft() {
    const Node* n = node.get();
    if (n == nullptr || NoTile() || TileNode(n->LeftNeighbor())) return;
    // On the vertical sides the ends run from top to bottom, so the first pair is the upper one.
    // Floor directly above and below, with none on the left diagonals, gives "left_left_left".
    border("Prefabs/Play/TileLayer/LeftBorder/", "left_", n->TopLeftNeighbor(), n->TopNeighbor(), "top_bevel_", "left_",
           "top_corner_", n->BottomLeftNeighbor(), n->BottomNeighbor(), "bottom_bevel", "left", "bottom_corner",
           {-borderPosition, 0, 0});
}

void Tile::SetBorderRight() {
    const Node* n = node.get();
    if (n == nullptr || NoTile() || TileNode(n->RightNeighbor())) return;
    border("Prefabs/Play/TileLayer/RightBorder/", "right_", n->TopRightNeighbor(), n->TopNeighbor(), "top_bevel_",
           "right_", "top_corner_", n->BottomRightNeighbor(), n->BottomNeighbor(), "bottom_bevel", "right",
           "bottom_corner", {borderPosition, 0, 0});
}

void Tile::SetBorder() {
    SetBorderTop();
    SetBorderBottom();
    SetBorderLeft();
    SetBorderRight();
}

void registerTile() {
    platform::registry()
        .add<Tile>("Tile")
        .field("type", &Tile::type)
        .field("node", &Tile::node)
        .field("borderPosition", &Tile::borderPosition)
        .method("SetBorder", &Tile::SetBorder);
}

}  // namespace tussle
