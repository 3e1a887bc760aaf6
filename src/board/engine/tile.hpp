#pragma once
// Tile: the floor of one board cell. A light or dark floor holds a piece; a
// pass-through floor holds none but lets pieces fall through; a NONE floor is
// a hole that stops them. The border sprites come with the board set-up.
#include "board/pieces/item_types.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class Node;

class Tile : public platform::Component {
public:
    TILE_TYPE type = TILE_TYPE::NONE;
    platform::ComponentRef<Node> node;  // its cell
    float borderPosition = 0.55f;       // distance of the border sprites from the floor's centre

    // The border sprites of a light or dark floor on every side whose
    // neighbour has no floor: top, bottom, left, right. Each border's name
    // joins the side and the look of its two ends (bevel, straight, corner).
    void SetBorder();
    void SetBorderTop();
    void SetBorderBottom();
    void SetBorderLeft();
    void SetBorderRight();
    // The cell exists and has a light or dark floor.
    static bool TileNode(const Node* node);
    bool NoTile() const { return type == TILE_TYPE::NONE || type == TILE_TYPE::PASS_THROUGH; }

private:
    void border(const char* folder, const char* prefix, const Node* diag1, const Node* side1, const char* bevel1,
                const char* straight1, const char* corner1, const Node* diag2, const Node* side2, const char* bevel2,
                const char* straight2, const char* corner2, platform::Vec3 shift);
};

void registerTile();

}  // namespace tussle
