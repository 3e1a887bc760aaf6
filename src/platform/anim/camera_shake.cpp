/*
 * Sums smooth random offsets from the running shakes and adds them to the object's rest placement
 * each update. Each shake is an instance shared between this list and the caller's handle, with
 * its own age, noise time and seeds. An update first works out the rest placement, then ages and
 * sums the shakes, drops the ended ones and writes the result, or restores the rest once none are
 * left.
 */
#include "platform/anim/camera_shake.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"

namespace platform {

namespace {

// A lattice value in [-1, 1] for each whole number, fixed by the seed.
float latticeValue(uint32_t seed, int32_t i) {
    // Mixes seed and index so that neighbouring numbers give unrelated values. The top 24 bits,
    // which a float holds exactly, are then scaled: 0 gives -1 and 0xFFFFFF gives 1.
    uint32_t h = seed ^ (uint32_t(i) * 0x9E3779B1u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return float(h >> 8) / float(0xFFFFFF) * 2.f - 1.f;
}

// 1-D value noise: lattice values joined by a smoothstep, so it is smooth
// and stays within [-1, 1].
float valueNoise(uint32_t seed, float x) {
    float fl = std::floor(x);
    float f = x - fl;
    int32_t i = int32_t(fl);
    float s = f * f * (3 - 2 * f);
    float a = latticeValue(seed, i), b = latticeValue(seed, i + 1);
    return a + (b - a) * s;
}

float nonNegative(float v, const char* what) {
    if (v >= 0 && std::isfinite(v)) return v;
    logInfo(std::string("camera shake ") + what + " below 0 or not a number; using 0");
    return 0;
}

}  // namespace

ShakeHandle CameraShaker::shakeOnce(float magnitude, float roughnessValue, float fadeInSeconds, float fadeOutSeconds) {
    auto s = std::make_shared<ShakeInstance>();
    s->magnitude_ = nonNegative(magnitude, "magnitude");
    s->roughness_ = nonNegative(roughnessValue, "roughness");
    s->fadeIn_ = nonNegative(fadeInSeconds, "fade-in");
    s->fadeOut_ = nonNegative(fadeOutSeconds, "fade-out");
    s->positionInfluence = positionInfluence;
    s->rotationInfluence = rotationInfluence;
    // One seed for each axis, three for position and three for rotation, so the axes do not move
    // in step.
    for (uint32_t& seed : s->seeds_) seed = uint32_t(cosmeticRandom().range(0, 0x7FFFFFFF));
    shakes_.push_back(s);
    return s;
}

void CameraShaker::stopAll() {
    // Callers may still hold handles, so each shake is marked finished before the list lets go of
    // it.
    for (auto& s : shakes_) s->finished_ = true;
    shakes_.clear();
    restore();
}

void CameraShaker::restore() {
    if (!shaking_) return;
    shaking_ = false;
    transform().setLocalPosition(restPos_);
    transform().setLocalEulerAngles(restRot_);
}

void CameraShaker::onDisable() { stopAll(); }

void CameraShaker::update() {
    if (shakes_.empty()) {
        restore();
        return;
    }
    Transform& tr = transform();
    if (!shaking_) {
        shaking_ = true;
        restPos_ = tr.localPosition();
        restRot_ = tr.localEulerAngles();
    } else {
        // A placement other than the one written last update means something else moved the
        // object, so that becomes the new rest.
        if (!(tr.localPosition() == lastPos_)) restPos_ = tr.localPosition();
        if (!(tr.localEulerAngles() == lastRot_)) restRot_ = tr.localEulerAngles();
    }

    const float dt = world().deltaTime();
    Vec3 pos, rot;
    for (auto& s : shakes_) {
        s->age_ += dt;
        s->noiseTime_ += dt * s->roughness_;
        float fade;
        // With fade-in 0.1 and fade-out 1.5, the fade is 0.5 at age 0.05, 0.5 again at 0.85, and
        // the shake ends at 1.6. A fade time of 0 fails its test, so it is never divided by.
        if (s->age_ < s->fadeIn_) fade = s->age_ / s->fadeIn_;
        else if (s->age_ < s->fadeIn_ + s->fadeOut_) fade = 1 - (s->age_ - s->fadeIn_) / s->fadeOut_;
        else {
            s->finished_ = true;
            continue;
        }
        float k = s->magnitude_ * fade;
        float n[6];
        for (int i = 0; i < 6; ++i) n[i] = valueNoise(s->seeds_[i], s->noiseTime_);
        pos += Vec3{n[0] * s->positionInfluence.x, n[1] * s->positionInfluence.y, n[2] * s->positionInfluence.z} * k;
        rot += Vec3{n[3] * s->rotationInfluence.x, n[4] * s->rotationInfluence.y, n[5] * s->rotationInfluence.z} * k;
    }
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(), [](const ShakeHandle& s) { return s->finished_; }),
                  shakes_.end());
    if (shakes_.empty()) {
        restore();
        return;
    }
    // Built from the rest and not from the current placement, so offsets do not pile up over
    // frames.
    lastPos_ = restPos_ + pos;
    lastRot_ = restRot_ + rot;
    tr.setLocalPosition(lastPos_);
    tr.setLocalEulerAngles(lastRot_);
}

}  // namespace platform
