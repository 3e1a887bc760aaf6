#pragma once
// 2D colliders for hit tests of world points. Shapes are in the object's
// local space (offset from its position, size before scale) and follow its
// world position, z rotation and lossy scale. A circle's radius scales with
// the larger of the x and y scales.
#include "platform/core/world.hpp"

namespace platform {

class Collider2D : public Component {
public:
    Vec2 offset{0, 0};
    virtual bool overlapPoint(Vec2 world) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool overlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool overlapPoint(Vec2 world) const override;
};

}  // namespace platform
