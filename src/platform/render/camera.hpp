#pragma once
// The orthographic camera that maps the world plane onto the screen.
//
// Screen coordinates are pixels with the origin at the top-left corner of the
// screen, x to the right and y downwards. World coordinates have y upwards.
// The camera looks at its object's world position; a z rotation of the
// object turns the view (a camera turned by +10 degrees shows the world
// turned by -10 degrees). The visible height is 2 x orthographicSize world
// units, the visible width that times the screen's aspect ratio.
//
// z: worldToScreen returns the world point's depth in front of the camera
// (world z - camera z) as z; screenToWorld turns a screen z back into world
// z = camera z + screen z, so the two round-trip.
#include "platform/core/world.hpp"
#include "platform/render/screen.hpp"

namespace platform {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, world units
    Color backgroundColor{0.12f, 0.14f, 0.22f, 1};

    // The first active and enabled camera (creation order) whose object is
    // named "Main Camera" or tagged "MainCamera"; else the first active and
    // enabled camera; none when there is no camera.
    static Camera* main();

    void awake() override;
    void onDestroy() override;

    // Through the current screen size (see screen.hpp).
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    // Through an explicit screen size (the renderer lays out for the size it was given).
    Vec3 worldToScreen(Vec3 world, float screenW, float screenH) const;
    Vec3 screenToWorld(Vec3 screen, float screenW, float screenH) const;

    float aspect() const;  // width / height
    int pixelWidth() const { return screenSize().width; }
    int pixelHeight() const { return screenSize().height; }
    // Screen pixels per world unit at the given screen height.
    float pixelsPerUnit(float screenH) const;

    static void setScreenSizeForTests(int width, int height) { platform::setScreenSizeForTests(width, height); }
};

}  // namespace platform
