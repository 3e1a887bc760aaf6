#pragma once
// Camera shakes: put a CameraShaker on the camera's object and start shakes
// on it; each shake fades in, then out, and all running shakes are summed
// into an offset of the object's local position and rotation on top of its
// rest placement. When the last shake has ended the object is put back on
// its rest placement exactly. A move of the object by anyone else while it
// shakes becomes the new rest placement.
//
//   ShakeHandle s = shaker->shakeOnce(1.5f, 18, 0.1f, 1.5f);
//   s->positionInfluence = {0.25f, 0.25f, 0.25f};
//   s->rotationInfluence = {1, 1, 1};
//
// A shake's offset per axis is magnitude x fade x influence x smooth noise
// in [-1, 1]; roughness is how fast the noise runs (cycles per second).
// Rotation offsets are in degrees. Noise seeds come from the cosmetic random
// stream, so shakes never change gameplay draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object.hpp"

namespace platform {

class ShakeInstance {
public:
    Vec3 positionInfluence{0.15f, 0.15f, 0.15f};
    Vec3 rotationInfluence{1, 1, 1};

    float magnitude() const { return magnitude_; }
    float roughness() const { return roughness_; }
    bool finished() const { return finished_; }

private:
    friend class CameraShaker;
    float magnitude_ = 0, roughness_ = 0, fadeIn_ = 0, fadeOut_ = 0;
    float age_ = 0;
    float noiseTime_ = 0;
    uint32_t seeds_[6] = {};
    bool finished_ = false;
};
using ShakeHandle = std::shared_ptr<ShakeInstance>;

class CameraShaker : public Component {
public:
    // Influences a new shake starts with (data fields "positionInfluence", "rotationInfluence").
    Vec3 positionInfluence{0.15f, 0.15f, 0.15f};
    Vec3 rotationInfluence{1, 1, 1};
    // What the by-name method "ShakeOnce" (which passes only a magnitude) uses.
    float roughness = 12, fadeIn = 0.1f, fadeOut = 1;

    CameraShaker() = default;
    CameraShaker(const CameraShaker& o)  // a copy starts with no shakes
        : Component(o),
          positionInfluence(o.positionInfluence),
          rotationInfluence(o.rotationInfluence),
          roughness(o.roughness),
          fadeIn(o.fadeIn),
          fadeOut(o.fadeOut) {}

    // One shake: fades in over `fadeInSeconds`, then out over
    // `fadeOutSeconds`, and ends. Values below 0 count as 0 (logged).
    ShakeHandle shakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
    // Ends every shake at once and puts the object back on its rest placement.
    void stopAll();
    int activeShakes() const { return int(shakes_.size()); }

    void update() override;
    void onDisable() override;

private:
    void restore();

    std::vector<ShakeHandle> shakes_;
    bool shaking_ = false;
    Vec3 restPos_, restRot_, lastPos_, lastRot_;
};

}  // namespace platform
