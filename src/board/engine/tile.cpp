#include "board/engine/tile.hpp"

#include "board/engine/node.hpp"
#include "platform/core/registry.hpp"

namespace tussle {

void registerTile() {
    platform::registry()
        .add<Tile>("Tile")
        .field("type", &Tile::type)
        .field("node", &Tile::node)
        .field("borderPosition", &Tile::borderPosition);
}

}  // namespace tussle
