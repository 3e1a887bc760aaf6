/*
 * Runs timed changes of an object's position, scale or rotation, or of a plain float. A maker such
 * as moveTo calls make, which ends rival tweens and puts a shared record in the list; the builder
 * then writes options into that same record. Each step walks the list: advance counts time, begin
 * takes the start values once the delay is over, apply eases the progress and writes the result,
 * and deliver runs the callbacks. Ending a tween only sets its flag; compact removes flagged
 * records, and never while a step is walking the list.
 */
#include "platform/anim/tween.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"

namespace platform {

// ---------------------------------------------------------------- eases

namespace {

// Four parabolas that meet at height 1, because n is d squared: at t = 1 / d the first gives
// 7.5625 / 7.5625 = 1 and the second starts with 0.25 + 0.75 = 1. The later arcs dip to 0.75,
// 0.9375 and 0.984375. The constants belong together; changing one alone opens a jump between
// arcs.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float powIn(float t, int n) { return std::pow(t, float(n)); }
float powOut(float t, int n) { return 1 - std::pow(1 - t, float(n)); }
// The factor 2^(n-1) makes the halves meet in the middle. For n = 3 and t = 0.5 the first formula
// gives 4 * 0.125 = 0.5, and the second 1 - 1 / 2 = 0.5.
float powInOut(float t, int n) {
    return t < 0.5f ? std::pow(2.f, float(n - 1)) * std::pow(t, float(n)) : 1 - std::pow(-2 * t + 2, float(n)) / 2;
}

struct EaseName {
    Ease ease;
    const char* name;
};
// Read in both directions, by easeName and easeFromName. Both search it, so the order of the rows
// does not matter.
constexpr EaseName kEaseNames[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::Spring, "spring"},
};
// Stops the build when an ease is added to the enum without a row here.
static_assert(std::size(kEaseNames) == size_t(kEaseCount));

// Lower case without a leading "ease", so "easeOutBack", "OutBack" and "outback" meet.
std::string easeKey(std::string_view name) {
    std::string s;
    // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can be.
    for (char c : name) s.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    if (s.size() > 4 && s.compare(0, 4, "ease") == 0) s.erase(0, 4);
    return s;
}

}  // namespace

// Both ends are answered before the switch because some formulas miss them: InExpo would give
// 2^-10, about 0.001, at t = 0. Callers rely on the exact values; apply, for one, tests for e == 1
// when it lands a rotation.
float applyEase(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    // c3 is c1 + 1 so that InBack, c3 * t^3 - c1 * t^2, ends at c3 - c1 = 1.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return powIn(t, 2);
    case Ease::OutQuad: return powOut(t, 2);
    case Ease::InOutQuad: return powInOut(t, 2);
    case Ease::InCubic: return powIn(t, 3);
    case Ease::OutCubic: return powOut(t, 3);
    case Ease::InOutCubic: return powInOut(t, 3);
    case Ease::InQuart: return powIn(t, 4);
    case Ease::OutQuart: return powOut(t, 4);
    case Ease::InOutQuart: return powInOut(t, 4);
    case Ease::InQuint: return powIn(t, 5);
    case Ease::OutQuint: return powOut(t, 5);
    case Ease::InOutQuint: return powInOut(t, 5);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * (t - 1) * (t - 1);
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    // Each half is a full bounce squeezed to half size, the first one mirrored. At t = 0.25 it is
    // (1 - outBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::Spring:
        // Overshoots, then settles on the target in shrinking swings.
        return 1 - std::pow(1 - t, 3.f) * std::cos(2.5f * kPi * t);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

const char* easeName(Ease ease) {
    for (const auto& e : kEaseNames)
        if (e.ease == ease) return e.name;
    return "linear";
}

Ease easeFromName(std::string_view name) {
    // The table's names go through easeKey as well, so both sides are compared in the same reduced
    // form.
    std::string key = easeKey(name);
    for (const auto& e : kEaseNames)
        if (easeKey(e.name) == key) return e.ease;
    logInfo("unknown ease \"" + std::string(name) + "\"; using linear");
    return Ease::Linear;
}

// ---------------------------------------------------------------- records

enum class TweenKind : uint8_t { Move, MoveLocal, Path, Scale, Rotate, RotateBy, ShakePosition, ShakeRotation, Value };

namespace {

enum class Property { None, Position, Scale, Rotation, ShakePosition, ShakeRotation };

// Decides which tweens replace each other in make. The shakes are kept apart from position and
// rotation, so an object can shake while it moves or turns. A new kind needs a case here, or it
// falls to None and replaces nothing.
Property propertyOf(TweenKind k) {
    switch (k) {
    case TweenKind::Move:
    case TweenKind::MoveLocal:
    case TweenKind::Path: return Property::Position;
    case TweenKind::Scale: return Property::Scale;
    case TweenKind::Rotate:
    case TweenKind::RotateBy: return Property::Rotation;
    case TweenKind::ShakePosition: return Property::ShakePosition;
    case TweenKind::ShakeRotation: return Property::ShakeRotation;
    case TweenKind::Value: return Property::None;
    }
    return Property::None;
}

TweenSystem* g_current = nullptr;

// NaN fails the first test and infinity the second, so each duration or delay that passes through
// here is finite and at least 0, as the time arithmetic in advance expects.
float checkedSeconds(float s, const char* what) {
    if (s >= 0 && std::isfinite(s)) return s;
    logInfo(std::string("tween ") + what + " below 0 or not a number; using 0");
    return 0;
}

// a * (1 - e) + b * e: exactly a at 0 and exactly b at 1.
float mix(float a, float b, float e) { return a * (1 - e) + b * e; }
Vec3 mix(Vec3 a, Vec3 b, float e) { return {mix(a.x, b.x, e), mix(a.y, b.y, e), mix(a.z, b.z, e)}; }

// The short way from `from` to `to` in degrees, as an end angle near `from`.
float shortAngle(float from, float to) {
    // From 350 to 10 the difference is -340, whose remainder is 20, so the end angle is 370 and
    // the turn covers 20 degrees forwards.
    float d = std::remainder(to - from, 360.f);  // in [-180, 180]
    return from + d;
}

// The curve passes through p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the slope there. This
// is why neighbouring stretches of a path join up.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

// Stops at the first component that takes the call, so one callback does not reach two components.
// False means that none took it.
bool callFirst(GameObject& target, const std::string& method, const Value& arg) {
    for (Component* c : target.components())
        if (callMethod(*c, method, arg)) return true;
    return false;
}

}  // namespace

// What to call at the start or the end of a tween. The named method and fn are independent, and
// both run if both are set. hasTarget tells "no target named", which falls back to the tween's own
// object, from "target named but gone", where the named call is dropped.
struct TweenCallbackSlot {
    std::string method;
    Value arg;
    ObjectRef target;
    bool hasTarget = false;
    std::function<void()> fn;
};

// One tween, shared between the system's list and its builders, so a builder kept after the tween
// has ended still points at a valid record. The fields down to updateMissLogged are mostly
// options; those from ended on are running state, filled in by begin, apply and advance.
struct TweenRecord {
    TweenId id = 0;
    TweenKind kind = TweenKind::Value;
    ObjectRef object;
    std::string name;
    float duration = TweenSystem::kDefaultDuration;
    float delay = 0;
    Ease ease = Ease::Linear;
    LoopKind loop = LoopKind::None;
    int passes = 1;  // < 0: forever
    bool smooth = false;
    Vec3 target;               // end value, rotateBy turns or shake amplitude
    std::vector<Vec3> points;  // movePath
    float fromValue = 0, toValue = 0;
    TweenCallbackSlot start, complete;
    std::string updateMethod;
    std::function<void(float)> updateFn;
    bool updateMissLogged = false;

    // Never goes back to false. Each walk over the list must skip records that have it set, since
    // they can stay there until the next compact.
    bool ended = false;
    bool started = false;
    float age = 0;       // seconds stepped since creation
    float passTime = 0;  // seconds into the current pass
    int pass = 0;        // for endless tweens only its parity is kept
    Vec3 from, to;
    std::vector<Vec3> path;     // the start point, then the given points
    std::vector<float> pathAt;  // progress 0..1 at each path point
    // shakeBase is the centre of the shake, shakeWritten the value last put on the object. A
    // difference between the latter and the object's present value shows that something else moved
    // it.
    Vec3 shakeBase, shakeWritten;
};

namespace {

// The slot is taken by value: a callback may use a kept builder to change this very slot, and the
// copy keeps the running function and its argument intact.
void deliver(TweenCallbackSlot cb, const TweenRecord& t) {
    GameObject* self = t.object.get();
    if (!self) return;
    if (!cb.method.empty()) {
        GameObject* target = cb.hasTarget ? cb.target.get() : self;
        if (target && !callFirst(*target, cb.method, cb.arg))
            logInfo("tween callback not delivered: " + cb.method + " on " + target->name());
    }
    // Looked up again because the named call may have destroyed the object, in which case the
    // lambda must not run.
    if (cb.fn && t.object.get()) cb.fn();
}

// Finds the stretch that holds progress e, then the position u within it. With pathAt 0, 0.25, 1
// and e = 0.4, the second stretch is chosen and u = 0.15 / 0.75 = 0.2. Eases that overshoot are
// held at the ends of the path.
Vec3 pathPoint(const TweenRecord& t, float e) {
    const auto& p = t.path;
    // A path made from no points holds only the start, and p[k + 1] below would then lie outside
    // it.
    if (p.size() == 1 || e <= 0) return p.front();
    if (e >= 1) return p.back();
    size_t k = 0;
    while (k + 2 < p.size() && t.pathAt[k + 1] < e) ++k;
    float span = t.pathAt[k + 1] - t.pathAt[k];
    // Two equal neighbouring points give a stretch of no length; u = 1 avoids dividing by zero.
    float u = span > 0 ? (e - t.pathAt[k]) / span : 1.f;
    if (!t.smooth) return mix(p[k], p[k + 1], u);
    // The first and last stretch lack an outer neighbour, so their own end point stands in for it.
    Vec3 p0 = k > 0 ? p[k - 1] : p[k];
    Vec3 p3 = k + 2 < p.size() ? p[k + 2] : p[k + 1];
    return catmullRom(p0, p[k], p[k + 1], p3, u);
}

// Runs once per tween, from advance, when the delay is over. Whatever moved the object during the
// delay is therefore part of the start values.
void begin(TweenRecord& t, GameObject& obj) {
    Transform& tr = obj.transform();
    switch (t.kind) {
    case TweenKind::Move:
        t.from = tr.position();
        t.to = t.target;
        break;
    case TweenKind::MoveLocal:
        t.from = tr.localPosition();
        t.to = t.target;
        break;
    case TweenKind::Scale:
        t.from = tr.localScale();
        t.to = t.target;
        break;
    case TweenKind::Rotate:
        t.from = tr.localEulerAngles();
        t.to = {shortAngle(t.from.x, t.target.x), shortAngle(t.from.y, t.target.y), shortAngle(t.from.z, t.target.z)};
        break;
    case TweenKind::RotateBy:
        t.from = tr.localEulerAngles();
        // Not shortened as in Rotate, so 2 turns really add 720 degrees, and 0.25 adds 90.
        t.to = t.from + t.target * 360.f;
        break;
    case TweenKind::Path: {
        t.from = tr.position();
        t.path.assign(1, t.from);
        t.path.insert(t.path.end(), t.points.begin(), t.points.end());
        // len holds the distance from the start to each point. Stretches of 1 and 3 give 0, 1, 4,
        // and so pathAt 0, 0.25, 1.
        std::vector<float> len(t.path.size(), 0.f);
        for (size_t i = 1; i < t.path.size(); ++i) len[i] = len[i - 1] + distance(t.path[i - 1], t.path[i]);
        float total = len.back();
        t.pathAt.resize(t.path.size());
        // When all points coincide the total is 0, and progress is spread evenly by index instead.
        // The max keeps the divisor at 1 when the start is the only point.
        for (size_t i = 0; i < t.path.size(); ++i)
            t.pathAt[i] = total > 0 ? len[i] / total : float(i) / float(std::max<size_t>(1, t.path.size() - 1));
        break;
    }
    // Both begin equal, so the first apply does not mistake the start value for a move by someone
    // else.
    case TweenKind::ShakePosition: t.shakeBase = t.shakeWritten = tr.localPosition(); break;
    case TweenKind::ShakeRotation: t.shakeBase = t.shakeWritten = tr.localEulerAngles(); break;
    case TweenKind::Value: break;
    }
}

// Returns an exact 0 without drawing a random number when there is nothing to shake. That puts the
// object exactly on its base at the end, and also covers eases that overshoot, where strength
// drops below 0.
float shakeAxis(float amplitude, float strength) {
    if (amplitude == 0 || strength <= 0) return 0;
    return cosmeticRandom().range(-amplitude, amplitude) * strength;
}

// Puts the tween's value at pass progress p (0..1) on the object.
void apply(TweenRecord& t, GameObject& obj, float p) {
    // On a backward pass progress is mirrored before easing, so p = 0.25 is eased as 0.75 and the
    // forward curve is retraced. An even number of PingPong passes thus ends on the start value.
    bool backward = t.loop == LoopKind::PingPong && (t.pass % 2 != 0);
    float e = applyEase(t.ease, backward ? 1 - p : p);
    Transform& tr = obj.transform();
    switch (t.kind) {
    case TweenKind::Move: tr.setPosition(mix(t.from, t.to, e)); break;
    case TweenKind::MoveLocal: tr.setLocalPosition(mix(t.from, t.to, e)); break;
    case TweenKind::Path: tr.setPosition(pathPoint(t, e)); break;
    case TweenKind::Scale: tr.setLocalScale(mix(t.from, t.to, e)); break;
    case TweenKind::Rotate:
        // Land on the angles as asked, not on their short-way equivalents.
        tr.setLocalEulerAngles(e == 1 ? t.target : mix(t.from, t.to, e));
        break;
    case TweenKind::RotateBy: tr.setLocalEulerAngles(mix(t.from, t.to, e)); break;
    case TweenKind::ShakePosition:
    case TweenKind::ShakeRotation: {
        // A shake dies away over every pass, whichever way the loop runs.
        bool pos = t.kind == TweenKind::ShakePosition;
        Vec3 now = pos ? tr.localPosition() : tr.localEulerAngles();
        if (!(now == t.shakeWritten)) t.shakeBase = now;  // moved by someone else: shake around that
        float strength = 1 - applyEase(t.ease, p);
        Vec3 off{shakeAxis(t.target.x, strength), shakeAxis(t.target.y, strength), shakeAxis(t.target.z, strength)};
        // Offsets are added to the base, not to the present value, so they do not pile up from
        // step to step.
        t.shakeWritten = t.shakeBase + off;
        if (pos) tr.setLocalPosition(t.shakeWritten);
        else tr.setLocalEulerAngles(t.shakeWritten);
        break;
    }
    case TweenKind::Value: {
        float v = mix(t.fromValue, t.toValue, e);
        // The call is tried at every step, but a miss is logged only once per tween. Without the
        // flag, a wrong name would fill the log.
        if (!t.updateMethod.empty() && !callFirst(obj, t.updateMethod, Value(v)) && !t.updateMissLogged) {
            t.updateMissLogged = true;
            logInfo("tween update not delivered: " + t.updateMethod + " on " + obj.name());
        }
        // The named update may have destroyed the object, so it is looked up again. fn is a copy
        // because the callback may replace updateFn through a kept builder while it runs.
        if (t.updateFn && t.object.get()) {
            auto fn = t.updateFn;
            fn(v);
        }
        break;
    }
    }
}

}  // namespace

// ---------------------------------------------------------------- builder

TweenBuilder& TweenBuilder::duration(float seconds) {
    // Setters write straight into the record that the system steps. Options read at every step,
    // such as duration and ease, still take effect when set on a running tween.
    rec_->duration = checkedSeconds(seconds, "duration");
    return *this;
}
TweenBuilder& TweenBuilder::delay(float seconds) {
    rec_->delay = checkedSeconds(seconds, "delay");
    return *this;
}
TweenBuilder& TweenBuilder::ease(Ease e) {
    rec_->ease = e;
    return *this;
}
TweenBuilder& TweenBuilder::ease(std::string_view name) {
    rec_->ease = easeFromName(name);
    return *this;
}
TweenBuilder& TweenBuilder::loop(LoopKind kind, int passes) {
    rec_->loop = kind;
    // Leaves -1 or a number of at least 1, since advance takes passes - 1 as the last pass. None
    // ignores the argument; otherwise the default of -1 would make it endless.
    rec_->passes = kind == LoopKind::None ? 1 : (passes < 0 ? -1 : std::max(1, passes));
    return *this;
}
TweenBuilder& TweenBuilder::name(std::string name) {
    rec_->name = std::move(name);
    return *this;
}
TweenBuilder& TweenBuilder::smoothPath(bool smooth) {
    rec_->smooth = smooth;
    return *this;
}

TweenBuilder& TweenBuilder::onStart(std::string_view method, Value arg) {
    rec_->start.method = std::string(method);
    rec_->start.arg = std::move(arg);
    return *this;
}
TweenBuilder& TweenBuilder::onStartTarget(GameObject* target) {
    rec_->start.target = ObjectRef(target);
    rec_->start.hasTarget = target != nullptr;
    return *this;
}
TweenBuilder& TweenBuilder::onStart(std::function<void()> fn) {
    rec_->start.fn = std::move(fn);
    return *this;
}
TweenBuilder& TweenBuilder::onComplete(std::string_view method, Value arg) {
    rec_->complete.method = std::string(method);
    rec_->complete.arg = std::move(arg);
    return *this;
}
TweenBuilder& TweenBuilder::onCompleteTarget(GameObject* target) {
    rec_->complete.target = ObjectRef(target);
    rec_->complete.hasTarget = target != nullptr;
    return *this;
}
TweenBuilder& TweenBuilder::onComplete(std::function<void()> fn) {
    rec_->complete.fn = std::move(fn);
    return *this;
}
TweenBuilder& TweenBuilder::onUpdate(std::string_view method) {
    rec_->updateMethod = std::string(method);
    return *this;
}
TweenBuilder& TweenBuilder::onUpdate(std::function<void(float)> fn) {
    rec_->updateFn = std::move(fn);
    return *this;
}
TweenId TweenBuilder::id() const { return rec_->id; }

// ---------------------------------------------------------------- system

TweenSystem::TweenSystem() { g_current = this; }
// An older system destroyed after a newer one was made must leave the newer one current.
TweenSystem::~TweenSystem() {
    if (g_current == this) g_current = nullptr;
}
TweenSystem* TweenSystem::current() { return g_current; }

TweenSystem& tweens() {
    if (TweenSystem* s = TweenSystem::current()) return *s;
    // The tagged constructor does not set g_current, so current() stays null and a real system
    // made later is picked up by the next call.
    static TweenSystem spare{TweenSystem::OrphanTag{}};
    static bool logged = false;
    if (!logged) {
        logged = true;
        logError("no tween system: tweens will not run");
    }
    return spare;
}

// Creates the record that a maker then fills in. Nothing reads those values before the next step,
// so they may be written after the record has joined the list.
TweenBuilder TweenSystem::make(GameObject* obj, TweenKind kind, float seconds) {
    auto rec = std::make_shared<TweenRecord>();
    rec->id = nextId_++;
    rec->kind = kind;
    rec->duration = checkedSeconds(seconds, "duration");
    // The caller still gets a working builder, so a chain of options needs no null check. The
    // record never enters the list and goes away with its last builder.
    if (!obj || !obj->isAlive() || obj->isTemplate()) {
        logInfo("tween on no live object ignored");
        rec->ended = true;
        return TweenBuilder(rec);
    }
    rec->object = obj->ref();
    Property p = propertyOf(kind);
    // Rivals are only flagged, not erased, because make may be called from a callback while step
    // walks the list. The new record is added afterwards, so it cannot end itself.
    if (p != Property::None)
        for (auto& t : list_)
            if (!t->ended && t->object == rec->object && propertyOf(t->kind) == p) t->ended = true;
    list_.push_back(rec);
    return TweenBuilder(rec);
}

TweenBuilder TweenSystem::moveTo(GameObject* obj, Vec3 target, float seconds) {
    TweenBuilder b = make(obj, TweenKind::Move, seconds);
    b.rec_->target = target;
    return b;
}
TweenBuilder TweenSystem::moveToLocal(GameObject* obj, Vec3 target, float seconds) {
    TweenBuilder b = make(obj, TweenKind::MoveLocal, seconds);
    b.rec_->target = target;
    return b;
}
TweenBuilder TweenSystem::movePath(GameObject* obj, std::vector<Vec3> points, float seconds) {
    TweenBuilder b = make(obj, TweenKind::Path, seconds);
    b.rec_->points = std::move(points);
    return b;
}
TweenBuilder TweenSystem::scaleTo(GameObject* obj, Vec3 localScale, float seconds) {
    TweenBuilder b = make(obj, TweenKind::Scale, seconds);
    b.rec_->target = localScale;
    return b;
}
TweenBuilder TweenSystem::rotateTo(GameObject* obj, Vec3 localEuler, float seconds) {
    TweenBuilder b = make(obj, TweenKind::Rotate, seconds);
    b.rec_->target = localEuler;
    return b;
}
TweenBuilder TweenSystem::rotateTo(GameObject* obj, float localZ, float seconds) {
    // x and y are read now, not when the tween starts. If the object turns on those axes during a
    // delay, the tween brings them back to the angles held at this call.
    Vec3 e = obj ? obj->transform().localEulerAngles() : Vec3{};
    e.z = localZ;
    return rotateTo(obj, e, seconds);
}
TweenBuilder TweenSystem::rotateBy(GameObject* obj, Vec3 turns, float seconds) {
    TweenBuilder b = make(obj, TweenKind::RotateBy, seconds);
    b.rec_->target = turns;
    return b;
}
TweenBuilder TweenSystem::shakePosition(GameObject* obj, Vec3 amplitude, float seconds) {
    TweenBuilder b = make(obj, TweenKind::ShakePosition, seconds);
    b.rec_->target = amplitude;
    return b;
}
TweenBuilder TweenSystem::shakeRotation(GameObject* obj, Vec3 amplitude, float seconds) {
    TweenBuilder b = make(obj, TweenKind::ShakeRotation, seconds);
    b.rec_->target = amplitude;
    return b;
}
TweenBuilder TweenSystem::valueTo(GameObject* obj, float from, float to, float seconds) {
    TweenBuilder b = make(obj, TweenKind::Value, seconds);
    b.rec_->fromValue = from;
    b.rec_->toValue = to;
    return b;
}

void TweenSystem::step(float dt) {
    // A nested step would advance tweens twice within one frame and compact the list under the
    // outer loop.
    if (stepping_) {
        logError("tween step called from inside a tween callback; ignored");
        return;
    }
    // A step of 0 still does work: a tween without delay starts, and one of zero length also
    // completes.
    if (!(dt > 0)) dt = 0;  // negative or not a number
    stepping_ = true;
    // Tweens made during the step are appended and wait for the next one.
    size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenRecord> t = list_[i];  // the list may grow under callbacks
        if (!t->ended) advance(*t, dt);
    }
    stepping_ = false;
    compact();
}

// Moves one tween on by dt. Any callback may end the tween or destroy its object, so both are
// checked again after each point where user code has run.
void TweenSystem::advance(TweenRecord& t, float dt) {
    GameObject* obj = t.object.get();
    if (!obj) {
        t.ended = true;
        return;
    }
    t.age += dt;
    if (!t.started) {
        if (t.age < t.delay) return;
        t.started = true;
        begin(t, *obj);
        deliver(t.start, t);
        if (t.ended) return;
        obj = t.object.get();
        if (!obj) {
            t.ended = true;
            return;
        }
        // With a delay of 0.5 and steps of 0.4, the tween starts at age 0.8 and is already 0.3
        // seconds into its first pass.
        t.passTime = t.age - t.delay;
    } else {
        t.passTime += dt;
    }

    const float d = t.duration;
    const bool forever = t.passes < 0;
    bool done = false;
    // The number of the last pass matters for PingPong: with two passes, pass becomes 1 and the
    // object lands on its start value. An endless tween of zero length is never done; it writes
    // its end value at each step until stopped.
    if (d <= 0) {
        // Nothing to show between the ends: land on the last pass's end.
        if (!forever) t.pass = t.passes - 1;
        t.passTime = d;
        done = !forever;
    } else if (t.passTime >= d) {
        // One long frame may cover several passes. For an endless tween with d = 1, pass 0 and
        // passTime 3.25, whole is 3, pass becomes 1 and 0.25 seconds remain.
        float whole = std::floor(t.passTime / d);
        if (forever) {
            t.pass = int(std::fmod(double(t.pass) + double(whole), 2.0));
            t.passTime -= whole * d;
            if (!(t.passTime >= 0 && t.passTime < d)) t.passTime = 0;  // rounding
        } else {
            // Never goes beyond the last pass. With d = 1, two passes and passTime 2.5 in pass 0,
            // k is 1 and 1.5 seconds remain, so the tween is done; with passTime 1.5, 0.5 remain
            // and it runs on. Taking the minimum before the cast keeps a huge count from
            // overflowing int.
            int left = t.passes - 1 - t.pass;
            int k = int(std::min<float>(float(left), whole));
            t.pass += k;
            t.passTime -= float(k) * d;
            done = t.pass == t.passes - 1 && t.passTime >= d;
        }
    }
    // At p = 1 a shake has died away: the object is put back exactly.
    float p = done ? 1.f : (d > 0 ? std::min(1.f, t.passTime / d) : 1.f);
    apply(t, *obj, p);
    // An update callback in apply may have stopped or replaced this tween; it then ends without
    // its completion callback.
    if (!done || t.ended) return;
    t.ended = true;  // before the callback, so that a tween it makes does not meet this one
    if (t.object.get()) deliver(t.complete, t);
}

// Also drops tweens whose object is gone but which no step has flagged yet.
void TweenSystem::compact() {
    list_.erase(std::remove_if(list_.begin(), list_.end(),
                               [](const std::shared_ptr<TweenRecord>& t) { return t->ended || !t->object.get(); }),
                list_.end());
}

// False for an unknown id or a tween that has already ended. Called from a callback, it leaves the
// flagged record for step to remove.
bool TweenSystem::stop(TweenId id) {
    bool any = false;
    for (auto& t : list_)
        if (t->id == id && !t->ended) {
            t->ended = true;
            any = true;
        }
    if (!stepping_) compact();
    return any;
}

// An empty name matches the object's tweens that were given none.
int TweenSystem::stopByName(GameObject* obj, std::string_view name) {
    if (!obj) return 0;
    int n = 0;
    ObjectRef ref = obj->ref();
    for (auto& t : list_)
        if (!t->ended && t->object == ref && t->name == name) {
            t->ended = true;
            ++n;
        }
    if (!stepping_) compact();
    return n;
}

// Covers tweens still waiting out their delay and value tweens as well.
int TweenSystem::stopAll(GameObject* obj) {
    if (!obj) return 0;
    int n = 0;
    ObjectRef ref = obj->ref();
    for (auto& t : list_)
        if (!t->ended && t->object == ref) {
            t->ended = true;
            ++n;
        }
    if (!stepping_) compact();
    return n;
}

// Cannot compact, being const, so it passes over ended records itself.
bool TweenSystem::isTweening(GameObject* obj) const {
    if (!obj) return false;
    ObjectRef ref = obj->ref();
    for (auto& t : list_)
        if (!t->ended && t->object == ref && t->object.get()) return true;
    return false;
}

// With delays of 2 and 0.5 and an age of 0.2 for both, the result is 0.3. The max guards against a
// delay that was shortened below the age already reached.
double TweenSystem::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (auto& t : list_) {
        if (t->ended || !t->object.get()) continue;
        if (t->started) return 0;
        due = std::min(due, double(std::max(0.f, t->delay - t->age)));
    }
    return due;
}

// Counts instead of returning the list's size, which may include records waiting to be removed.
size_t TweenSystem::count() const {
    size_t n = 0;
    for (auto& t : list_)
        if (!t->ended && t->object.get()) ++n;
    return n;
}

}  // namespace platform
