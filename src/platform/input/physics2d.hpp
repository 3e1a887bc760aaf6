#pragma once
// Point queries against the 2D colliders of the world.
//
// Ranking, topmost first: colliders whose object has an enabled
// SpriteRenderer come before those without; among them the one drawn last
// (sorting layer, then sorting order, then later creation) is on top; among
// the others the later created collider is on top. Inactive objects and
// disabled colliders are never hit; layerMask selects object layers by bit.
#include <vector>

#include "platform/core/world.hpp"

namespace platform {

GameObject* overlapPoint(World& w, Vec2 worldPoint, int layerMask = ~0);
std::vector<GameObject*> overlapPointAll(World& w, Vec2 worldPoint, int layerMask = ~0);

}  // namespace platform
