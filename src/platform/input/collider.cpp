/*
 * Tests whether a world point lies in a collider, taking the object's transform afresh on every
 * call; points on the edge count as inside.
 */
#include "platform/input/collider.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kTiny = 1e-6f;
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    Vec3 s = transform().lossyScale();
    // A flattened box covers nothing (and cannot be inverted).
    if (std::fabs(s.x) < kTiny || std::fabs(s.y) < kTiny) return false;
    Vec3 local = transform().inverseTransformPoint({world.x, world.y, 0});
    // Measured in local space: offset 1 and size 2 cover 0 to 2 before scale.
    return std::fabs(local.x - offset.x) <= std::fabs(size.x) * 0.5f &&
           std::fabs(local.y - offset.y) <= std::fabs(size.y) * 0.5f;
}

bool CircleCollider2D::overlapPoint(Vec2 world) const {
    Vec3 s = transform().lossyScale();
    // Radius 0.5 under scale (2, -3) gives 1.5.
    float r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    Vec3 c = transform().transformPoint({offset.x, offset.y, 0});
    float dx = world.x - c.x, dy = world.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace platform
