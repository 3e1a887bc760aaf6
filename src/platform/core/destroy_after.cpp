/*
 * Hands the owning object to the world for destruction, after a delay or immediately.
 */
#include "platform/core/destroy_after.hpp"

#include "platform/core/world.hpp"

namespace platform {

void DestroyAfter::start() {
    if (seconds > 0) world().destroy(&gameObject(), seconds);
}

void DestroyAfter::destroySelf() { world().destroy(&gameObject()); }

}  // namespace platform
