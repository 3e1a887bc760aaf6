/*
 * Keeps keys sorted by time with no two at the same time, and evaluates the cubic Hermite segment
 * between the two keys around a time. Every way of building a curve goes through addKey, which
 * holds that order and then refreshes the smooth tangents; evaluate relies on both and changes
 * nothing.
 */
#include "platform/anim/curve.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve AnimationCurve::constant(float value) {
    AnimationCurve c;
    c.addKey(0, value, TangentMode::Flat);
    return c;
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    // With equal times the slope would divide by zero; the second key then replaces the first,
    // leaving a constant v1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    c.addKey({t0, v0, slope, slope, TangentMode::Free});
    c.addKey({t1, v1, slope, slope, TangentMode::Free});
    return c;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.addKey(t0, v0, TangentMode::Flat);
    c.addKey(t1, v1, TangentMode::Flat);
    return c;
}

int AnimationCurve::addKey(float time, float value, TangentMode mode) {
    return addKey(Keyframe{time, value, 0, 0, mode});
}

int AnimationCurve::addKey(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
        !std::isfinite(key.outTangent))
        return -1;
    Keyframe k = key;
    if (k.mode == TangentMode::Flat) k.inTangent = k.outTangent = 0;
    // Finds the first key not earlier than the new one. Replacing on an equal time keeps times
    // distinct, which the divisions in smoothTangents and evaluate need.
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), k.time, [](const Keyframe& a, float t) { return a.time < t; });
    int index = int(it - keys_.begin());
    if (it != keys_.end() && it->time == k.time) *it = k;
    else keys_.insert(it, k);
    // A new key changes the slope of its smooth neighbours too, so they are worked out again.
    smoothTangents();
    return index;
}

void AnimationCurve::smoothTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = keys_[i];
        if (k.mode != TangentMode::Smooth) continue;
        float slope = 0;
        if (n >= 2) {
            const Keyframe& a = keys_[i > 0 ? i - 1 : i];
            const Keyframe& b = keys_[i + 1 < n ? i + 1 : i];
            // For keys (0, 0), (1, 2) and (3, 3) the slopes are 2, 1 and 0.5; an end key stands in
            // for its own missing neighbour.
            slope = (b.value - a.value) / (b.time - a.time);  // times differ: keys are unique
        }
        k.inTangent = k.outTangent = slope;
    }
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // The two returns above leave a time strictly inside the keys, so both this key and the one
    // before it exist.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& a) { return t < a.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Weights of the two values and two tangents. Tangents are per second, hence the factor dt.
    // Between flat keys (0, 0) and (1, 10), time 0.25 gives h01 = 0.15625 and so 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool readField(const nlohmann::json& j, AnimationCurve& out, const LoadContext&) {
    if (!j.is_array()) return false;
    // Filled apart from `out`, so damaged data leaves the caller's curve as it was.
    AnimationCurve c;
    auto number = [](const nlohmann::json& v, float& f) {
        if (!v.is_number()) return false;
        f = v.get<float>();
        return std::isfinite(f);
    };
    for (const auto& e : j) {
        Keyframe k;
        k.mode = TangentMode::Smooth;
        if (e.is_array()) {
            if (e.size() != 2 || !number(e[0], k.time) || !number(e[1], k.value)) return false;
        } else if (e.is_object()) {
            if (!e.contains("t") || !e.contains("v") || !number(e["t"], k.time) || !number(e["v"], k.value))
                return false;
            if (e.contains("in") || e.contains("out")) {
                k.mode = TangentMode::Free;
                if (e.contains("in") && !number(e["in"], k.inTangent)) return false;
                if (e.contains("out") && !number(e["out"], k.outTangent)) return false;
            }
        } else {
            return false;
        }
        // Entries may come in any order; of two with the same time, the later one in the list
        // wins.
        c.addKey(k);
    }
    out = std::move(c);
    return true;
}

}  // namespace platform
