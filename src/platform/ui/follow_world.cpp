/*
 * The canvas code first places the pivot over the target; the offset is then added to the
 * resulting local position, keeping z.
 */
#include "platform/ui/follow_world.hpp"

#include "platform/ui/canvas.hpp"

namespace platform {

void FollowWorldObject::follow() {
    GameObject* aim = target.get();
    if (aim == nullptr || !placeUiAtWorldPoint(&gameObject(), worldPointOf(aim))) return;
    const Vec3 at = transform().localPosition();
    transform().setLocalPosition({at.x + offset.x, at.y + offset.y, at.z});
}

}  // namespace platform
