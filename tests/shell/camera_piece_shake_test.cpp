// CameraSize's piece shakes on a small board: all coloured pieces at once,
// or one after another with each put straight again.
#include <vector>

#include "platform/anim/tween.hpp"
#include "shell/camera_size.hpp"
#include "tests/board/pieces/fixture_board.hpp"

namespace {

using tussle::CameraSize;
using T = tussle::ITEM_TYPE;

class CameraSizePieceShakeTest : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        camera = w().createObject("Main Camera")->addComponent<CameraSize>();
        build(1, 3, {T::BlueBox, T::ITEM_BOMB, T::GreenBox});
    }
    bool shaking(int j) { return platform::tweens().isTweening(&at(0, j)->gameObject()); }
    CameraSize* camera = nullptr;
};

TEST_F(CameraSizePieceShakeTest, ShakeBoxShakesEveryColouredPieceAtOnce) {
    camera->ShakeBox(10);
    EXPECT_TRUE(shaking(0));
    EXPECT_FALSE(shaking(1)) << "a special piece stays still";
    EXPECT_TRUE(shaking(2));
}

TEST_F(CameraSizePieceShakeTest, StartShakeBoxShakesOnePieceASecondAndStraightensEach) {
    camera->startRoutine(camera->StartShakeBox(10), "StartShakeBox");
    EXPECT_TRUE(shaking(0));
    EXPECT_FALSE(shaking(2));
    frames(3);
    at(0, 0)->transform().setLocalEulerAngles({0, 0, 7});  // as a shake leaves it mid-way
    frames(60);
    EXPECT_EQ(at(0, 0)->transform().localEulerAngles(), (platform::Vec3{0, 0, 0}));
    EXPECT_TRUE(shaking(2));
    EXPECT_FALSE(shaking(1));
    frames(62);
    EXPECT_FALSE(camera->isRoutineRunning("StartShakeBox")) << "ends after the last coloured piece";
}

}  // namespace
