#pragma once
// The screen size in pixels that layout code works with: the running
// engine's drawing size, or, when no engine exists (unit tests, tools), a
// size the test sets (1080 x 1920 until it does).
namespace platform {

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

ScreenSize screenSize();
// Only used while no engine exists.
void setScreenSizeForTests(int width, int height);

}  // namespace platform
