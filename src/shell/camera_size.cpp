/*
 * Fits the orthographic camera to the screen and animates it with shakes and short zoom pulses.
 * Aspect computes the resting size and stores it in CameraCurrentSize, which the zoom steps ease
 * back to and CameraSenkron copies with an offset. Other code asks for an effect by raising a
 * flag; fixedUpdate clears the flag and starts the effect at the next fixed step. Separately, the
 * coloured pieces of the board can be shaken, all at once or one after another.
 */
#include "shell/camera_size.hpp"

#include <algorithm>

#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/pieces/item.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/services/log.hpp"

namespace tussle {

platform::ComponentRef<CameraSize> CameraSize::instance;
// The resting size, shared by all cameras; 6 holds until Aspect first succeeds.
float CameraSize::CameraCurrentSize = 6;
// A lower limit for the fitted size. At 0 it has no effect, because FittedSize is positive for a
// real screen.
float CameraSize::BoardMinSize = 0;

namespace {

// x + (y - x) * t with t held to 0..1.
float lerpClamped(float x, float y, float t) { return platform::lerp(x, y, platform::clamp01(t)); }

// The coloured pieces of the board in cell order; none without a board.
std::vector<platform::ComponentRef<Item>> colouredPieces() {
    // Held as references that can be tested later, not as raw pointers, since StartShakeBox keeps
    // the list over several seconds while pieces may disappear.
    std::vector<platform::ComponentRef<Item>> out;
    if (!itemGrid::instance) return out;
    for (Item* piece : itemGrid::instance->GetListItems())
        if (piece && piece->IsCookie()) out.emplace_back(piece);
    return out;
}

void shakePiece(Item* piece, float rotate) {
    // Only the z angle gets a strength, so a piece turns within the plane of the board.
    platform::tweens()
        .shakeRotation(&piece->gameObject(), {0, 0, rotate}, 1)
        .name("HintAnimation")
        .ease(platform::Ease::OutBounce);
}

}  // namespace

// Does nothing when there is no instance. Raising the same flag twice before the next fixed step
// gives one effect, not two.
void CameraSize::Raise(bool CameraSize::*flag) {
    if (CameraSize* camera = instance.get()) camera->*flag = true;
}

float CameraSize::FittedSize(int widthPixels, int heightPixels) {
    // Converted to float before dividing, since a whole-number division would turn 1920 / 1080
    // into 1. The width must not be zero; Aspect checks that.
    const float a = float(heightPixels) / float(widthPixels);
    // Taller screens show more rows for the same width; each band keeps the
    // board's width inside the view.
    float k = 8;
    // The orthographic size is half the visible height, so dividing it by a gives half the visible
    // width, which is k itself. 1080x1920 has a = 1.78 and gets 8.21, 640x960 has 1.5 and gets
    // 8.33, and 1536x2048 has 1.33 and gets 10.67.
    if (a >= 1.7f) k = 4.62f;
    else if (a >= 1.45f) k = 5.55f;
    return a * k;
}

platform::Camera* CameraSize::camera() const { return getComponent<platform::Camera>(); }

void CameraSize::start() {
    // The first camera to start stays the instance that Raise reaches. A later one still fits
    // itself and overwrites the shared resting size.
    if (!instance) instance = this;
    Aspect();
}

void CameraSize::Aspect() {
    platform::Camera* cam = camera();
    if (!cam) {
        platform::logError("CameraSize on \"" + name() + "\" has no camera to fit");
        return;
    }
    const platform::ScreenSize screen = platform::screenSize();
    if (screen.width <= 0 || screen.height <= 0) {
        platform::logError("CameraSize: screen size " + std::to_string(screen.width) + "x" +
                           std::to_string(screen.height) + " ignored");
        return;
    }
    // The larger of the two wins, so a board that needs more room can widen the view but not
    // narrow it. The result is applied at once, without easing.
    cam->orthographicSize = std::max(FittedSize(screen.width, screen.height), BoardMinSize);
    CameraCurrentSize = cam->orthographicSize;
}

void CameraSize::startShake(float magnitude, float roughness, float in, float out) {
    platform::CameraShaker* shaker = getComponent<platform::CameraShaker>();
    if (!shaker) return;
    platform::ShakeHandle shake = shaker->shakeOnce(magnitude, roughness, in, out);
    if (!shake) return;
    // The influences belong to this one shake, so they are set on the handle after it has been
    // created.
    shake->positionInfluence = posInf;
    shake->rotationInfluence = rotInf;
}

void CameraSize::startBigShakeCamera() {
    // Cleared before the shake starts, so the request is used up even when there is no shaker to
    // carry it out.
    BigShake = false;
    startShake(bigmagn, bigrough, bigfadeIn, bigfadeOut);
}

void CameraSize::startMedShakeCamera() {
    Med = false;
    startShake(medmagn, medrough, medfadeIn, medfadeOut);
}

void CameraSize::startShakeCamera() {
    Shake = false;
    startShake(magn, rough, fadeIn, fadeOut);
}

void CameraSize::ResetCamera() {
    if (platform::Camera* cam = camera()) {
        const float dt = platform::world().fixedDeltaTime();
        // Covers a fraction of the remaining distance per call and so needs repeated calls to
        // arrive. With a step of 0.02 and SmoothRocket at 5 the fraction is 0.1: from 7 towards 6
        // gives 6.9, then 6.81.
        cam->orthographicSize = lerpClamped(cam->orthographicSize, CameraCurrentSize, dt * SmoothRocket);
    }
}

void CameraSize::ShakeBox(float rotate) {
    for (const auto& piece : colouredPieces()) shakePiece(piece.get(), rotate);
}

platform::Routine CameraSize::StartShakeBox(float rotate) {
    // Taken once at the start: pieces that join the board later are not shaken in this run.
    const std::vector<platform::ComponentRef<Item>> pieces = colouredPieces();
    for (const auto& piece : pieces) {
        if (!piece) continue;  // gone since the list was taken
        shakePiece(piece.get(), rotate);
        co_await platform::waitSeconds(1);
        // Looked up again because the piece may have gone during the wait. Setting the angles to
        // zero removes any tilt the shake left.
        if (Item* still = piece.get()) still->transform().setLocalEulerAngles({0, 0, 0});
    }
}

void CameraSize::fixedUpdate() {
    // The three tests are independent, so several shakes can start in the same step.
    if (BigShake) startBigShakeCamera();
    if (Med) startMedShakeCamera();
    if (Shake) startShakeCamera();

    // Each pulse works on the size the one before left, and the return of the
    // same step follows, so a pulse shows as a widening that then eases back.
    platform::Camera* cam = camera();
    const float dt = platform::world().fixedDeltaTime();
    const float c = CameraCurrentSize;
    // Without a camera the resting size stands in, so the flags below are still cleared and do not
    // pile up.
    float size = cam ? cam->orthographicSize : c;
    // With a resting size of 6, MaxZoomRocket 1, SmoothRocket 5 and a step of 0.02, this moves a
    // tenth of the way to 7, giving 6.1; the return step then leaves 6.09.
    if (Min) {
        Min = false;
        size = lerpClamped(size, c + MaxZoomRocket, dt * SmoothRocket);
    }
    // Aims twice as far but at a tenth of the speed: with the same numbers, 6 moves towards 8 by a
    // hundredth and becomes 6.02.
    if (MinElastic) {
        MinElastic = false;
        size = lerpClamped(size, c + 2 * MaxZoomRocket, dt * 0.1f * SmoothRocket);
    }
    bool returnStep = true;
    // Aims twelve times as far, again slowly: 6 becomes 6.12. The return is skipped for this step,
    // so the whole widening shows, and easing back begins at the next step without this flag.
    if (TinyElastic) {
        TinyElastic = false;
        size = lerpClamped(size, c + 12 * MaxZoomRocket, dt * 0.1f * SmoothRocket);
        returnStep = false;
    }
    // Also runs when no pulse was raised, which is what brings the camera back to rest after a
    // pulse or a change of CameraCurrentSize.
    if (returnStep) size = lerpClamped(size, c, dt * SmoothRocket);
    if (cam) cam->orthographicSize = size;
}

// Delayed so that the resting size is read later than this start, leaving time for Aspect to set
// it.
void CameraSenkron::start() { invoke("startCameraSenkron", 1); }

void CameraSenkron::startCameraSenkron() {
    // Copied once, half a unit closer than the resting size: 5.5 for a resting size of 6. Later
    // changes of CameraCurrentSize are not followed.
    if (platform::Camera* cam = getComponent<platform::Camera>())
        cam->orthographicSize = CameraSize::CameraCurrentSize - 0.5f;
}

void registerCameraSize() {
    platform::registry()
        .add<CameraSize>("CameraSize")
        .field("BigShake", &CameraSize::BigShake)
        .field("Med", &CameraSize::Med)
        .field("Shake", &CameraSize::Shake)
        .field("Min", &CameraSize::Min)
        .field("MinElastic", &CameraSize::MinElastic)
        .field("TinyElastic", &CameraSize::TinyElastic)
        .field("MaxZoomRocket", &CameraSize::MaxZoomRocket)
        .field("SmoothRocket", &CameraSize::SmoothRocket)
        .field("posInf", &CameraSize::posInf)
        .field("rotInf", &CameraSize::rotInf)
        .field("magn", &CameraSize::magn)
        .field("rough", &CameraSize::rough)
        .field("fadeIn", &CameraSize::fadeIn)
        .field("fadeOut", &CameraSize::fadeOut)
        .field("medmagn", &CameraSize::medmagn)
        .field("medrough", &CameraSize::medrough)
        .field("medfadeIn", &CameraSize::medfadeIn)
        .field("medfadeOut", &CameraSize::medfadeOut)
        .field("bigmagn", &CameraSize::bigmagn)
        .field("bigrough", &CameraSize::bigrough)
        .field("bigfadeIn", &CameraSize::bigfadeIn)
        .field("bigfadeOut", &CameraSize::bigfadeOut)
        .method("Aspect", &CameraSize::Aspect)
        .method("startBigShakeCamera", &CameraSize::startBigShakeCamera)
        .method("startMedShakeCamera", &CameraSize::startMedShakeCamera)
        .method("startShakeCamera", &CameraSize::startShakeCamera)
        .method("ResetCamera", &CameraSize::ResetCamera)
        .method("ShakeBox", &CameraSize::ShakeBox)
        .routine("StartShakeBox", &CameraSize::StartShakeBox);
    // The method name is the same string that CameraSenkron::start passes to invoke. The compiler
    // does not compare the two, so rename them together.
    platform::registry()
        .add<CameraSenkron>("CameraSenkron")
        .method("startCameraSenkron", &CameraSenkron::startCameraSenkron);
}

}  // namespace tussle
