#pragma once
// CameraSize: fits the scene camera's orthographic size to the screen's
// aspect ratio when it starts, and turns requests raised anywhere in the game
// into camera shakes and short zoom pulses, one fixed step at a time.
//
// Requests are flags, not counts: a raiser sets one and goes on; the camera
// consumes every raised flag on its next fixed step, so a flag raised twice
// before a step gives one shake or one pulse. Raise them through
// CameraSize::Raise(&CameraSize::Min): while no camera is registered (between
// scenes, or in a scene without one) the request is dropped, so nothing is
// left behind for a later camera to act on.
//
// Shakes run on the CameraShaker on the same object; without one a shake
// request starts nothing (its flag is still cleared). The zoom works on the
// Camera on the same object.
//
// `instance` is a weak handle: it reads as none once the registered camera
// is destroyed with its scene, and the next CameraSize to start registers
// itself. A CameraSize that starts while another is registered fits its own
// camera but does not take over.
#include "platform/anim/camera_shake.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class Camera;
}

namespace tussle {

class CameraSize : public platform::Component {
public:
    static platform::ComponentRef<CameraSize> instance;
    // The last fitted orthographic size; kept across scene changes.
    static float CameraCurrentSize;
    // The least size the board asks for (a tall board backs the camera off
    // so it clears the booster bar); 0 when it asks for none.
    static float BoardMinSize;

    // Raises one request flag on the registered camera; nothing when there is none.
    static void Raise(bool CameraSize::*flag);

    // ---- request flags (each cleared when consumed)
    bool BigShake = false;
    bool Med = false;
    bool Shake = false;
    bool Min = false;          // zoom pulse
    bool MinElastic = false;   // soft zoom pulse
    bool TinyElastic = false;  // strong soft zoom; the step skips the return

    // ---- tuning (scene values)
    float MaxZoomRocket = 1.7f;  // how far a pulse widens the view (size units)
    float SmoothRocket = 4;      // speed of pulses and of the return to the fitted size
    platform::Vec3 posInf{0.25f, 0.25f, 0.25f};
    platform::Vec3 rotInf{1, 1, 1};
    float magn = 1, rough = 12, fadeIn = 0.1f, fadeOut = 1;
    float medmagn = 1.5f, medrough = 18, medfadeIn = 0.1f, medfadeOut = 1.5f;
    float bigmagn = 2, bigrough = 25, bigfadeIn = 0.1f, bigfadeOut = 2;

    // The size for a screen of that many pixels (height / width times the band's factor).
    static float FittedSize(int widthPixels, int heightPixels);

    // Fits the camera to the screen and records the size in CameraCurrentSize.
    void Aspect();
    void startBigShakeCamera();
    void startMedShakeCamera();
    void startShakeCamera();
    // One step of the return toward the fitted size.
    void ResetCamera();
    // Shakes the rotation of every coloured piece on the board at once, by `rotate` degrees.
    void ShakeBox(float rotate);
    // The same one piece at a time, a second each, each put straight afterwards.
    platform::Routine StartShakeBox(float rotate);

    void start() override;
    void fixedUpdate() override;

private:
    void startShake(float magnitude, float roughness, float in, float out);
    platform::Camera* camera() const;
};

// CameraSenkron: on a second camera of the scene, gives it the fitted size
// less 0.5, once, one second after it starts; it does not follow later fits
// or pulses. A missing camera leaves it as it is.
class CameraSenkron : public platform::Component {
public:
    void startCameraSenkron();
    void start() override;
};

void registerCameraSize();

}  // namespace tussle
