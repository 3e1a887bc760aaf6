// CameraSize: the fit by aspect ratio, requests consumed once per fixed step
// (shakes and zoom pulses), requests raised while no camera is registered,
// and the second camera's one-off size.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/camera_shake.hpp"
#include "platform/render/camera.hpp"
#include "shell/camera_size.hpp"
#include "support/engine_fixture.hpp"

namespace {

using tussle::CameraSize;

// A main camera with its shaker and CameraSize; optionally a second camera
// that follows the fit once.
std::string cameraScene(bool withSecondCamera = false) {
    // The fragment opens with a comma so that it can follow the first object inside the array.
    // Without a second camera it is empty, and the JSON closes correctly either way.
    std::string second = withSecondCamera ? R"(,
        {"name": "UI Camera", "components": [{"type": "Camera", "orthographicSize": 3},
                                             {"type": "CameraSenkron"}]})"
                                          : "";
    return R"({"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5},
                                               {"type": "CameraShaker"}, {"type": "CameraSize"}]})" +
           second + "]}";
}

// CameraSize keeps its registered camera and its current size in statics, which outlive an engine.
// The fixture therefore resets them by hand around each test.
class CameraSizeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scenes name "CameraSize" only as text, so the type has to be registered before a
        // scene is loaded.
        tussle::registerCameraSize();
        CameraSize::instance = {};
        // 6 matches none of the sizes in the fit table below, so a camera that failed to store its
        // fit would show up there.
        CameraSize::CameraCurrentSize = 6;
    }
    void TearDown() override {
        CameraSize::instance = {};
        EngineTest::TearDown();
    }

    void restartEngine(int width, int height) {
        // The old engine is destroyed before the new one is built. Assigning straight over it
        // would have both alive while the second is being constructed.
        engine.reset();
        platform::EngineOptions o;
        o.headless = true;
        o.assetsDir = assets;
        o.width = width;
        o.height = height;
        engine = std::make_unique<platform::Engine>(o);
        // The static reference still belongs to the previous engine's world, so it is emptied
        // before the next camera registers.
        CameraSize::instance = {};
    }

    // Loads a scene holding the camera and runs until the camera has started.
    CameraSize* loadCameraScene(const std::string& name = "Play", bool withSecondCamera = false) {
        scene(name, cameraScene(withSecondCamera));
        w().loadScene(name);
        frames(2);
        // This is null when no camera has registered, which is why the callers assert on it before
        // going on.
        return CameraSize::instance.get();
    }

    static platform::Camera* cameraOf(CameraSize* c) { return c->getComponent<platform::Camera>(); }
    static platform::CameraShaker* shakerOf(CameraSize* c) { return c->getComponent<platform::CameraShaker>(); }
};

// With a = height / width, the expected sizes are a times 8 below 1.45, a times 5.55 from 1.45 up
// to but not including 1.7, and a times 4.62 from 1.7 on. For example, 1620 / 1080 = 1.5 and 1.5 *
// 5.55 = 8.325, while at the upper edge 1.699 gives 9.42945 but 1.7 gives 7.854.
TEST_F(CameraSizeTest, FitsTheOrthographicSizeByTheScreensAspectRatio) {
    struct Case {
        int width, height;
        float size;
    };
    const Case cases[] = {
        {1080, 1920, 8.2133f},     // 16:9, the tall band
        {1080, 2340, 10.01f},      // a tall phone
        {1080, 1620, 8.325f},      // 3:2, the middle band
        {768, 1024, 10.6667f},     // 4:3, the wide band
        {100, 145, 8.0475f},       // a = 1.45 belongs to the middle band
        {100, 170, 7.854f},        // a = 1.7 belongs to the tall band
        {10000, 14499, 11.5992f},  // a = 1.4499 is still wide
        {1000, 1699, 9.42945f},    // just below 1.7: the size jumps at the edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The screen size is an engine option given at construction, so each case needs its own
        // engine.
        restartEngine(c.width, c.height);
        CameraSize* camera = loadCameraScene();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(cameraOf(camera)->orthographicSize, c.size, 1e-3f);
        EXPECT_FLOAT_EQ(CameraSize::CameraCurrentSize, cameraOf(camera)->orthographicSize);
    }
}

TEST_F(CameraSizeTest, EachShakeRequestStartsOneShakePerFixedStepHoweverOftenItWasRaised) {
    // These are pointers to data members, so one loop can raise a flag through CameraSize::Raise
    // and read it back from the camera instance.
    const std::vector<std::pair<const char*, bool CameraSize::*>> flags = {{"BigShake", &CameraSize::BigShake},
                                                                           {"Med", &CameraSize::Med},
                                                                           {"Shake", &CameraSize::Shake}};
    for (const auto& [label, flag] : flags) {
        SCOPED_TRACE(label);
        // Loading the scene again in each round brings a new shaker, so the counts below start
        // from zero.
        CameraSize* camera = loadCameraScene();
        ASSERT_NE(camera, nullptr);
        const float fitted = cameraOf(camera)->orthographicSize;

        CameraSize::Raise(flag);
        CameraSize::Raise(flag);
        frames(1);
        EXPECT_EQ(shakerOf(camera)->activeShakes(), 1) << "a flag is a request, not a count";
        EXPECT_FALSE(camera->*flag) << "consumed";
        EXPECT_FLOAT_EQ(cameraOf(camera)->orthographicSize, fitted) << "a shake leaves the zoom alone";

        frames(1);
        // The count stays at 1 because the first shake is still running. The later count of 2
        // relies on that too, since the shakes overlap.
        EXPECT_EQ(shakerOf(camera)->activeShakes(), 1) << "nothing raised, nothing started";
        CameraSize::Raise(flag);
        frames(1);
        EXPECT_EQ(shakerOf(camera)->activeShakes(), 2) << "raised again after the step: a second shake";
    }
}

TEST_F(CameraSizeTest, ZoomPulsesApplyInOrderAndTheReturnOfTheSameStepFollows) {
    // Fixed step 0.02 s, SmoothRocket 4, MaxZoomRocket 1.7, from rest at C.
    struct Case {
        const char* label;
        std::vector<bool CameraSize::*> raised;  // each raised twice
        float offset;                            // size - C after one step
        int shakes;
    };
    // The first three offsets start from rest: 0.02 * 4 * 1.7 = 0.136, and 0.136 * 0.92 = 0.12512.
    // In the last case Min gives 0.136 and MinElastic then adds only 0.026112 instead of 0.0272,
    // because the size has already moved; 0.162112 * 0.92 = 0.14914304. Simply adding both pulses
    // would give 0.150144, which is outside the tolerance.
    const Case cases[] = {
        {"Min", {&CameraSize::Min}, 0.12512f, 0},                 // C+0.136, then 8 % back
        {"MinElastic", {&CameraSize::MinElastic}, 0.025024f, 0},  // C+0.0272, then 8 % back
        {"TinyElastic", {&CameraSize::TinyElastic}, 0.1632f, 0},  // no return in that step
        {"Min, MinElastic and Med", {&CameraSize::Min, &CameraSize::MinElastic, &CameraSize::Med}, 0.14914304f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CameraSize* camera = loadCameraScene();
        ASSERT_NE(camera, nullptr);
        // The offsets are measured from the fitted size, read before a pulse has moved the camera.
        const float fitted = CameraSize::CameraCurrentSize;
        for (auto flag : c.raised) {
            CameraSize::Raise(flag);
            CameraSize::Raise(flag);
        }
        frames(1);
        EXPECT_NEAR(cameraOf(camera)->orthographicSize - fitted, c.offset, 1e-4f);
        EXPECT_EQ(shakerOf(camera)->activeShakes(), c.shakes);
        frames(1);
        // TinyElastic skipped the return in its own step, but from the second step on it shrinks
        // like the others: 0.1632 * 0.92 = 0.150144.
        EXPECT_NEAR(cameraOf(camera)->orthographicSize - fitted, c.offset * 0.92f, 1e-4f)
            << "each later step takes 8 % of the rest away";
    }
}

TEST_F(CameraSizeTest, RequestsRaisedWhileNoCameraIsRegisteredAreDropped) {
    const std::vector<bool CameraSize::*> all = {&CameraSize::BigShake,   &CameraSize::Med,
                                                 &CameraSize::Shake,      &CameraSize::Min,
                                                 &CameraSize::MinElastic, &CameraSize::TinyElastic};
    // Before any camera exists.
    for (auto flag : all) CameraSize::Raise(flag);

    CameraSize* camera = loadCameraScene("Play");
    ASSERT_NE(camera, nullptr);
    // The shake count covers the three shake flags and the size check below covers the three zoom
    // flags, so a request that had been kept would show in one of them.
    EXPECT_EQ(shakerOf(camera)->activeShakes(), 0);
    EXPECT_FLOAT_EQ(cameraOf(camera)->orthographicSize, CameraSize::CameraCurrentSize);

    // Between scenes: the old camera is gone, the next one has not started.
    scene("Map", R"({"objects": [{"name": "Map"}]})");
    w().loadScene("Map");
    frames(1);
    // The test has not cleared the reference itself here; it became empty when the camera's scene
    // was replaced.
    EXPECT_FALSE(CameraSize::instance) << "the registered camera went with its scene";
    for (auto flag : all) CameraSize::Raise(flag);

    CameraSize* next = loadCameraScene("Play");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(shakerOf(next)->activeShakes(), 0) << "nothing was kept for the next camera";
    EXPECT_FLOAT_EQ(cameraOf(next)->orthographicSize, CameraSize::CameraCurrentSize);
}

TEST_F(CameraSizeTest, ASecondCameraSizeFitsItsOwnCameraButDoesNotTakeOver) {
    scene("Play", R"({"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5},
                                               {"type": "CameraShaker"}, {"type": "CameraSize"}]},
        {"name": "Other Camera", "components": [{"type": "Camera", "orthographicSize": 2},
                                                {"type": "CameraShaker"}, {"type": "CameraSize"}]}]})");
    w().loadScene("Play");
    frames(2);
    CameraSize* first = CameraSize::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Main Camera");
    CameraSize* second = w().find("Other Camera")->getComponent<CameraSize>();
    // Both cameras see the same screen, so both arrive at the same fit and the shared static suits
    // either of them.
    EXPECT_FLOAT_EQ(cameraOf(second)->orthographicSize, CameraSize::CameraCurrentSize);

    // Raise reaches only the registered camera, so the second shaker must stay idle although its
    // object also has a CameraSize.
    CameraSize::Raise(&CameraSize::Shake);
    frames(1);
    EXPECT_EQ(shakerOf(first)->activeShakes(), 1);
    EXPECT_EQ(shakerOf(second)->activeShakes(), 0);
}

TEST_F(CameraSizeTest, TheSecondCameraTakesTheFittedSizeLessHalfOnceASecondAfterItStarts) {
    CameraSize* camera = loadCameraScene("Play", /*withSecondCamera=*/true);
    ASSERT_NE(camera, nullptr);
    platform::Camera* second = w().find("UI Camera")->getComponent<platform::Camera>();
    EXPECT_FLOAT_EQ(second->orthographicSize, 3) << "not before the second has passed";
    frames(60);
    EXPECT_FLOAT_EQ(second->orthographicSize, CameraSize::CameraCurrentSize - 0.5f);

    // Min moves the main camera's zoom. The second camera staying put shows that it took the size
    // once and does not track the other camera.
    CameraSize::Raise(&CameraSize::Min);
    frames(2);
    EXPECT_FLOAT_EQ(second->orthographicSize, CameraSize::CameraCurrentSize - 0.5f) << "it follows no pulse";
}

}  // namespace
