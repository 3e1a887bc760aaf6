/*
 * Drives a camera shaker frame by frame and compares the camera's local pose with the rest pose it
 * had before. The fixture places the camera first, adds the shaker and lets one frame pass, so
 * each test begins with a started shaker and a known rest. Shakes are then made directly or by
 * message, and the tests check how far they move the camera, when they count as finished and that
 * nothing of them remains afterwards.
 */
#include "platform/anim/camera_shake.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "anim_fixture.hpp"

namespace {

using platform::CameraShaker;
using platform::GameObject;
using platform::ShakeHandle;
using platform::Vec3;

constexpr float kFrame = 1.f / 64;  // exact in binary

class CameraShakeTest : public anim_test::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        camera = world.createObject("Main Camera");
        camera->transform().setLocalPosition(rest);
        shaker = camera->addComponent<CameraShaker>();
        frame(kFrame);  // the shaker's start frame
    }
    Vec3 pos() const { return camera->transform().localPosition(); }
    Vec3 rot() const { return camera->transform().localEulerAngles(); }

    // All three numbers are exact in binary, so the tests can ask for the very same position back
    // with EXPECT_EQ.
    const Vec3 rest{0.5f, -1, -10};
    GameObject* camera = nullptr;
    CameraShaker* shaker = nullptr;
};

TEST_F(CameraShakeTest, ShakesMoveTheCameraWithinTheirReachAndLeaveItExactlyAtRest) {
    ShakeHandle big = shaker->shakeOnce(2, 25, 0.1f, 2);
    big->positionInfluence = {0.25f, 0.25f, 0.25f};
    ShakeHandle small = shaker->shakeOnce(1, 12, 0.1f, 1);
    small->positionInfluence = {0.25f, 0.25f, 0};
    small->rotationInfluence = {0, 0, 1};
    bool moved = false, turned = false;
    const float reach = 2 * 0.25f + 1 * 0.25f;  // magnitudes x influences, summed
    // 2.2 s is cut to 140 frames, or 2.1875 s, just past the longer shake's 0.1 s in and 2 s out.
    for (int i = 0; i < int(2.2f / kFrame); ++i) {
        frame(kFrame);
        Vec3 d = pos() - rest;
        EXPECT_LE(std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}), reach + 1e-5f) << i;
        EXPECT_LE(std::fabs(rot().z), 2 * 1 + 1 * 1 + 1e-5f) << i;
        moved = moved || !(pos() == rest);
        turned = turned || rot().z != 0;
        // Index 96 is checked after 97 frames, about 1.52 s: past the small shake's 1.1 s but
        // before the big one's 2.1 s.
        if (i == int(1.5f / kFrame)) {
            EXPECT_TRUE(small->finished());
            EXPECT_FALSE(big->finished());
            EXPECT_EQ(shaker->activeShakes(), 1);
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(turned);
    EXPECT_TRUE(big->finished());
    EXPECT_EQ(shaker->activeShakes(), 0);
    EXPECT_EQ(pos(), rest);
    EXPECT_EQ(rot(), (Vec3{0, 0, 0}));
}

TEST_F(CameraShakeTest, TheShakeIsSmoothFromFrameToFrame) {
    ShakeHandle s = shaker->shakeOnce(1, 1, 0.5f, 4);
    s->positionInfluence = {1, 1, 1};
    Vec3 last = pos();
    float biggest = 0;
    // 128 frames are 2 s, so the whole fade-in and part of the fade-out are sampled while the
    // shake is still running.
    for (int i = 0; i < 128; ++i) {
        frame(kFrame);
        Vec3 d = pos() - last;
        biggest = std::max({biggest, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
        last = pos();
    }
    // One noise cycle a second over a reach of 1: the noise moves at most 1.5 x 2 / 64 a
    // frame and the fade 1 / 32, so a smooth shake stays under a tenth; jitter would not.
    EXPECT_LT(biggest, 0.1f);
    EXPECT_GT(biggest, 0.f);
}

TEST_F(CameraShakeTest, AMoveDuringTheShakeBecomesTheNewRest) {
    shaker->shakeOnce(1, 12, 0.1f, 0.5f);
    frames(4, kFrame);
    camera->transform().setLocalPosition({3, 3, -10});  // the camera was moved meanwhile
    // With the 4 frames before, about 1.06 s have passed, more than the shake's 0.6 s, so no
    // offset may be left.
    frames(64, kFrame);
    EXPECT_EQ(pos(), (Vec3{3, 3, -10}));
}

TEST_F(CameraShakeTest, ByNameMethodsUseTheShakerSettingsAndStopAllReturnsAtOnce) {
    // The message carries only a magnitude, so the long fade-out has to come from here.
    shaker->fadeOut = 5;
    camera->sendMessage("ShakeOnce", platform::Value(1.5f));
    ASSERT_EQ(shaker->activeShakes(), 1);
    frames(8, kFrame);
    EXPECT_FALSE(pos() == rest);
    camera->sendMessage("StopAll");
    EXPECT_EQ(shaker->activeShakes(), 0);
    EXPECT_EQ(pos(), rest);
}

TEST_F(CameraShakeTest, BadValuesCountAsZeroWithALogLine) {
    platform::LogCapture log;
    // The handle stays readable after the shake has ended. With both times at 0 it ends in the
    // first frame.
    ShakeHandle s = shaker->shakeOnce(-1, std::nanf(""), -0.5f, 0);
    EXPECT_EQ(s->magnitude(), 0);
    EXPECT_EQ(s->roughness(), 0);
    frame(kFrame);
    EXPECT_TRUE(s->finished());
    EXPECT_EQ(pos(), rest);
    EXPECT_TRUE(log.contains("camera shake magnitude below 0 or not a number; using 0"));
}

TEST_F(CameraShakeTest, SwitchingTheShakerOffPutsTheCameraBack) {
    shaker->shakeOnce(1, 12, 0.1f, 1);
    frames(8, kFrame);
    // No frame runs before the checks: switching off must itself take the offset away and drop the
    // shake.
    shaker->setEnabled(false);
    EXPECT_EQ(pos(), rest);
    EXPECT_EQ(shaker->activeShakes(), 0);
}

}  // namespace
