#pragma once
// Tweens: timed changes of an object's placement (move, move along a path,
// scale, rotate, shake) or of a plain float, stepped once per frame by the
// engine's one TweenSystem.
//
//   tweens().moveTo(piece, cellPos, 0.3f).ease(Ease::OutBounce).onComplete("OnCompleteDrop");
//   tweens().scaleTo(piece, {0, 0, 0}, 0).onStart("OnStartDestroy").onComplete("OnCompleteDestroy");
//
// A tween is registered the moment its builder is made; the builder only sets
// options and may be dropped at once. Its values are taken from the object
// when the tween starts (after its delay), never earlier.
//
// Rules:
// - Each tween drives one property of its object: position (moveTo,
//   moveToLocal and movePath all count as position), scale, rotation
//   (rotateTo, rotateBy), position shake, rotation shake. Creating a tween of
//   a property ends, at once and without its callbacks, every earlier tween
//   of that property on that object, whether it was running or still waiting
//   out its delay. Value tweens drive no property and never replace each other.
// - A tween whose object is destroyed ends silently: no callbacks.
// - Nothing runs inside the creating call: a tween first acts at the first
//   step after its creation. A zero-length tween starts, lands and completes
//   in that step.
// - A tween starts (takes its start values, runs its start callback) at the
//   step in which its delay has passed; the time beyond the delay already
//   counts towards its progress.
// - Callbacks may create, stop or replace tweens, and destroy objects; a tween
//   made in a callback first steps at the next step.
// - Tweens step in creation order.
// - Tweens run whether or not their object is active.
//
// Callbacks by name are delivered to one receiver: the first component (in
// the object's component order) that has a registered method (or routine) of
// that name, on the callback's target object, which is the tween's own object
// unless onStartTarget / onCompleteTarget name another. A name that no
// component has is logged. A target that is gone by then gets nothing.
// Lambdas are the engine's own alternative and run after the named call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/value.hpp"

namespace platform {

class GameObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
};
inline constexpr int kEaseCount = int(Ease::Spring) + 1;

// Eased progress for t in [0, 1] (clamped): exactly 0 at 0 and exactly 1 at
// 1. Back, elastic and spring curves overshoot in between.
float applyEase(Ease ease, float t);
// The name the game's data uses: "linear", "spring", "easeOutBack", ...
const char* easeName(Ease ease);
// Accepts those names with or without the "ease" prefix, in any letter case
// ("easeInOutQuart", "InOutQuart", "easeinoutquart"). Unknown: logged, Linear.
Ease easeFromName(std::string_view name);

// None: one pass. Loop: every pass runs from the start values again.
// PingPong: passes alternate forwards and backwards (one pass = one way).
// A delay comes once, before the first pass; completion after the last.
enum class LoopKind { None, Loop, PingPong };

using TweenId = uint64_t;  // 0 = none

struct TweenRecord;
enum class TweenKind : uint8_t;  // what a tween drives (tween.cpp)

// Options of one registered tween. Returned by value from the TweenSystem's
// makers; every setter returns the builder for chaining.
class TweenBuilder {
public:
    TweenBuilder& duration(float seconds);  // below 0: 0, logged
    TweenBuilder& delay(float seconds);     // below 0: 0, logged
    TweenBuilder& ease(Ease e);
    TweenBuilder& ease(std::string_view name);
    // passes < 0: forever (also the default for Loop and PingPong); 0 counts as 1.
    TweenBuilder& loop(LoopKind kind, int passes = -1);
    TweenBuilder& name(std::string name);
    // movePath only: a Catmull-Rom curve through the points instead of straight segments.
    TweenBuilder& smoothPath(bool smooth = true);

    TweenBuilder& onStart(std::string_view method, Value arg = {});
    TweenBuilder& onStartTarget(GameObject* target);  // null: the tween's object
    TweenBuilder& onStart(std::function<void()> fn);
    TweenBuilder& onComplete(std::string_view method, Value arg = {});
    TweenBuilder& onCompleteTarget(GameObject* target);  // null: the tween's object
    TweenBuilder& onComplete(std::function<void()> fn);
    // valueTo only: called every step with the current value (by name: with a float Value).
    TweenBuilder& onUpdate(std::string_view method);
    TweenBuilder& onUpdate(std::function<void(float)> fn);

    TweenId id() const;
    operator TweenId() const { return id(); }  // NOLINT: keep a handle from the chain

private:
    friend class TweenSystem;
    explicit TweenBuilder(std::shared_ptr<TweenRecord> rec) : rec_(std::move(rec)) {}
    std::shared_ptr<TweenRecord> rec_;
};

class TweenSystem {
public:
    // The duration of a tween whose maker is given none, as the game's data assumes.
    static constexpr float kDefaultDuration = 1.0f;
    // The rotation shake of a hint when the caller gives no amount (degrees).
    static constexpr Vec3 kDefaultRotationShake{0, 0, 10};

    TweenSystem();  // becomes current
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The engine's system (the one constructed last and still alive), or null.
    static TweenSystem* current();

    // World position to `target`.
    TweenBuilder moveTo(GameObject* obj, Vec3 target, float seconds = kDefaultDuration);
    // Local position to `target`.
    TweenBuilder moveToLocal(GameObject* obj, Vec3 target, float seconds = kDefaultDuration);
    // Along world points, starting from where the object is (it does not jump
    // to the first point). Time is shared out by the length of each stretch,
    // so the object keeps an even speed on a linear ease.
    TweenBuilder movePath(GameObject* obj, std::vector<Vec3> points, float seconds = kDefaultDuration);
    TweenBuilder scaleTo(GameObject* obj, Vec3 localScale, float seconds = kDefaultDuration);
    // Local Euler angles in degrees, each axis the short way round.
    TweenBuilder rotateTo(GameObject* obj, Vec3 localEuler, float seconds = kDefaultDuration);
    TweenBuilder rotateTo(GameObject* obj, float localZ, float seconds = kDefaultDuration);
    // Relative rotation in full turns (0.25 = a quarter turn), as the game's data counts it.
    TweenBuilder rotateBy(GameObject* obj, Vec3 turns, float seconds = kDefaultDuration);
    // Random offsets of the local position within +-amplitude per axis, dying
    // away over each pass (by the ease); the object is back where it was at
    // the end. Moves made by others meanwhile are kept.
    TweenBuilder shakePosition(GameObject* obj, Vec3 amplitude, float seconds = kDefaultDuration);
    // The same on the local Euler angles (degrees).
    TweenBuilder shakeRotation(GameObject* obj, Vec3 amplitude = kDefaultRotationShake,
                               float seconds = kDefaultDuration);
    // A float from `from` to `to`, handed to onUpdate every step. Ends with its object.
    TweenBuilder valueTo(GameObject* obj, float from, float to, float seconds = kDefaultDuration);

    // One frame: called by the engine once per frame.
    void step(float dt);

    // Each ends the tween(s) at once, without callbacks; the number ended.
    bool stop(TweenId id);
    int stopByName(GameObject* obj, std::string_view name);
    int stopAll(GameObject* obj);
    // A tween of the object is running or waiting out its delay.
    bool isTweening(GameObject* obj) const;
    size_t count() const;  // tweens not yet ended
    // Seconds until a tween next moves: 0 while one runs, the shortest delay
    // left while they only wait, +infinity when there are none.
    double secondsUntilDue() const;

private:
    struct OrphanTag {};
    explicit TweenSystem(OrphanTag) {}
    friend TweenSystem& tweens();

    TweenBuilder make(GameObject* obj, TweenKind kind, float seconds);
    void advance(TweenRecord& t, float dt);
    void compact();

    std::vector<std::shared_ptr<TweenRecord>> list_;
    TweenId nextId_ = 1;
    bool stepping_ = false;
};

// The engine's TweenSystem. Without one (a tool or test that made none) a
// spare that nobody steps is handed out and the fact logged once.
TweenSystem& tweens();

}  // namespace platform
