/*
 * Reports the running engine's drawing size, asked afresh on each call, or else a stored size that
 * ignores non-positive updates.
 */
#include "platform/render/screen.hpp"

#include "platform/app/engine.hpp"

namespace platform {

namespace {
ScreenSize g_testSize;
}

ScreenSize screenSize() {
    if (Engine* e = Engine::current()) return {e->screenWidth(), e->screenHeight()};
    return g_testSize;
}

void setScreenSizeForTests(int width, int height) {
    if (width > 0 && height > 0) g_testSize = {width, height};
}

}  // namespace platform
