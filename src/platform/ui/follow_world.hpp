#pragma once
// FollowWorldObject: keeps a UI object over a world object, so a bar or a
// label that belongs to a figure stays with it whatever the screen's shape
// (the canvas and the camera fit the screen by different rules). Each late
// update puts the UI object's pivot over the target's world point, moved by
// `offset` in canvas units. Without a target or a camera it stays put.
#include "platform/core/world.hpp"

namespace platform {

class FollowWorldObject : public Component {
public:
    ObjectRef target;
    Vec2 offset{0, 0};

    void start() override { follow(); }
    void lateUpdate() override { follow(); }
    // Places the object now.
    void follow();
};

}  // namespace platform
