#pragma once
// Keyed curves of one float over time: Hermite segments between keys, held
// at the first and last key's value outside the keys. The flights of ghosts,
// conversions, rotors and bullets run one curve per axis; animator clips run
// them per property.
//
//   AnimationCurve x;
//   x.addKey(0, x0, TangentMode::Flat);
//   x.addKey(0.4f, tx, TangentMode::Flat);
//   x.addKey(0.12f, x0 + r);  // smooth
//   float px = x.evaluate(t);
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_io.hpp"

namespace platform {

// How a key's tangents are set:
// Smooth - worked out from the neighbouring keys and kept up to date as keys
//          are added (the slope from the previous to the next key; at an end
//          key the slope towards its one neighbour; a lone key is flat).
// Flat   - both tangents 0: the curve levels off at the key.
// Free   - the tangents given in the Keyframe, left alone.
enum class TangentMode { Smooth, Flat, Free };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope (value per second) arriving at the key
    float outTangent = 0;  // slope leaving the key
    TangentMode mode = TangentMode::Free;
};

class AnimationCurve {
public:
    AnimationCurve() = default;

    // The same value at every time.
    static AnimationCurve constant(float value);
    // A straight line through (t0, v0) and (t1, v1), held beyond them.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), levelling off at both ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    // Adds a key in time order and returns its index; a key already at that
    // time is replaced. A time or value that is not a finite number is
    // ignored (-1).
    int addKey(float time, float value, TangentMode mode = TangentMode::Smooth);
    int addKey(const Keyframe& key);

    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    size_t keyCount() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    // The first and last key's times (0 when empty).
    float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    void smoothTangents();
    std::vector<Keyframe> keys_;
};

// From data: a list of keys, each [t, v] (smooth) or {"t":, "v":} (smooth)
// or {"t":, "v":, "in":, "out":} (those tangents; a missing one is 0).
bool readField(const nlohmann::json& j, AnimationCurve& out, const LoadContext& ctx);

}  // namespace platform
