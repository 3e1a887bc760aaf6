#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
// A zero or negative size from data would divide by zero; such a camera
// shows a tiny area instead.
constexpr float kMinOrthoSize = 1e-4f;

// Every camera that has woken, in creation order. A camera is active only
// after it wakes, so main() looks through these few instead of every
// component of the world (it is asked many times a frame).
struct Woken {
    ComponentRef<Camera> camera;
    uint64_t serial = 0;
};
std::vector<Woken>& wokenCameras() {
    static std::vector<Woken> cameras;
    return cameras;
}
}  // namespace

void Camera::awake() {
    auto& cameras = wokenCameras();
    const uint64_t serial = creationSerial();
    auto at = std::find_if(cameras.begin(), cameras.end(), [&](const Woken& k) { return k.serial > serial; });
    cameras.insert(at, Woken{ComponentRef<Camera>(this), serial});
}

void Camera::onDestroy() {
    const AnyComponentRef self = ref();
    std::erase_if(wokenCameras(), [&](const Woken& k) { return k.camera.any() == self; });
}

Camera* Camera::main() {
    if (!World::current()) return nullptr;
    Camera* first = nullptr;
    for (const Woken& k : wokenCameras()) {
        Camera* c = k.camera.get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject().isTemplate()) continue;
        const GameObject& o = c->gameObject();
        if (o.name() == "Main Camera" || o.tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::pixelsPerUnit(float screenH) const {
    return screenH / (2.0f * std::max(orthographicSize, kMinOrthoSize));
}

float Camera::aspect() const {
    ScreenSize s = screenSize();
    return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    ScreenSize s = screenSize();
    return worldToScreen(world, float(s.width), float(s.height));
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    ScreenSize s = screenSize();
    return screenToWorld(screen, float(s.width), float(s.height));
}

Vec3 Camera::worldToScreen(Vec3 p, float screenW, float screenH) const {
    Vec3 c = transform().position();
    float phi = transform().eulerAngles().z * kDegToRad;
    float cs = std::cos(phi), sn = std::sin(phi);
    float dx = p.x - c.x, dy = p.y - c.y;
    // Into the camera's own axes (rotate by -phi).
    float vx = dx * cs + dy * sn;
    float vy = -dx * sn + dy * cs;
    float ppu = pixelsPerUnit(screenH);
    return {screenW * 0.5f + vx * ppu, screenH * 0.5f - vy * ppu, p.z - c.z};
}

Vec3 Camera::screenToWorld(Vec3 s, float screenW, float screenH) const {
    Vec3 c = transform().position();
    float phi = transform().eulerAngles().z * kDegToRad;
    float cs = std::cos(phi), sn = std::sin(phi);
    float ppu = pixelsPerUnit(screenH);
    float vx = (s.x - screenW * 0.5f) / ppu;
    float vy = (screenH * 0.5f - s.y) / ppu;
    return {c.x + vx * cs - vy * sn, c.y + vx * sn + vy * cs, c.z + s.z};
}

}  // namespace platform
