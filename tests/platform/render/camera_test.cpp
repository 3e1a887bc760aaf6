// The camera's mapping between the world and screen pixels, and which camera is the main one.
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/ui/scene_fixture.hpp"

using namespace platform;

namespace {

class CameraTest : public testsupport::SceneTest {
protected:
    // By default the camera stands 10 units in front of the plane z = 0. The turn is in degrees
    // about the z axis, and the size is half the visible height in world units.
    Camera* camera(const std::string& name, Vec3 pos = {0, 0, -10}, float size = 5, float turn = 0) {
        auto* o = obj(name);
        o->transform().setLocalPosition(pos);
        o->transform().setLocalEulerAngles({0, 0, turn});
        auto* c = o->addComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

void expectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(CameraTest, MapsWorldPointsToScreenPixels) {
    // 1080 x 1920 at size 5: 192 pixels per world unit, y down on screen.
    struct Case {
        const char* what;
        Vec3 camPos;
        float size, turn;
        // The z of a screen point is the depth in front of the camera: a camera at z -10 sees the
        // plane z = 0 at depth 10. The way back needs it to restore the world's z.
        Vec3 world, screen;
    } cases[] = {
        {"centre", {0, 0, -10}, 5, 0, {0, 0, 0}, {540, 960, 10}},
        {"top edge", {0, 0, -10}, 5, 0, {0, 5, 0}, {540, 0, 10}},
        {"right edge", {0, 0, -10}, 5, 0, {5 * 1080.f / 1920.f, 0, 0}, {1080, 960, 10}},
        {"lower left", {0, 0, -10}, 5, 0, {-1, -2, 0}, {540 - 192, 960 + 384, 10}},
        {"moved camera", {3, -1, 0}, 5, 0, {3, 0, 2}, {540, 960 - 192, 2}},
        {"wider view", {0, 0, 0}, 10, 0, {1, 0, 0}, {540 + 96, 960, 0}},
        // A camera turned a quarter left shows what is above it on its right.
        {"turned camera", {0, 0, 0}, 5, 90, {0, 1, 0}, {540 + 192, 960, 0}},
    };
    for (const Case& c : cases) {
        Camera* cam = camera("Main Camera", c.camPos, c.size, c.turn);
        expectNear(cam->worldToScreen(c.world), c.screen, c.what);
        expectNear(cam->screenToWorld(c.screen), c.world, std::string(c.what) + " back");
        // Removed at once, so that the next case has only its own camera.
        w.destroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, RoundTripsAtOtherScreenSizes) {
    // An uneven size, a shifted position and a slight turn, so that swapped axes or a dropped
    // offset cannot cancel out.
    Camera* cam = camera("Main Camera", {1.5f, -2, -10}, 8.2133f, 12);
    for (auto [sw, sh] : {std::pair{1080, 2340}, {768, 1024}, {540, 960}}) {
        setScreenSizeForTests(sw, sh);
        EXPECT_EQ(cam->pixelWidth(), sw);
        EXPECT_EQ(cam->pixelHeight(), sh);
        EXPECT_FLOAT_EQ(cam->aspect(), float(sw) / float(sh));
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3.2f, -7.5f, 1}, Vec3{-4, 4, -3}})
            expectNear(cam->screenToWorld(cam->worldToScreen(p)), p, "round trip");
        // The visible height is twice the size, whatever the screen.
        Vec3 top = cam->screenToWorld({sw * 0.5f, 0, 0});
        Vec3 bottom = cam->screenToWorld({sw * 0.5f, float(sh), 0});
        // The camera is turned by 12 degrees, so the two points differ in x as well as y. The
        // distance between them is still the full height, 16.4266.
        EXPECT_NEAR(distance(top, bottom), 2 * 8.2133f, 1e-3f);
    }
}

// The steps build on one another, and each camera switched off here stays off. A disabled camera
// or one on an inactive object is passed over, and with none left the result is null.
TEST_F(CameraTest, MainIsTheNamedOrTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = camera("Side");
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = camera("Other");
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    Camera* named = camera("Main Camera");
    EXPECT_EQ(Camera::main(), named);
    named->gameObject().setActive(false);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // Creation order holds for a camera that wakes later than one made after it.
    GameObject* late = obj("Late");
    late->setActive(false);
    // Added before the other camera, but its object is inactive and so it does not count yet.
    Camera* sleeping = late->addComponent<Camera>();
    Camera* awake = camera("Awake");
    EXPECT_EQ(Camera::main(), awake);
    late->setActive(true);
    EXPECT_EQ(Camera::main(), sleeping);
    w.destroy(late);
    // The object is only marked for destruction at this point, yet its camera is already passed
    // over.
    EXPECT_EQ(Camera::main(), awake);
}

}  // namespace
