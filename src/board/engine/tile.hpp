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
};

void registerTile();

}  // namespace tussle
