/*
 * Reads animator controllers from JSON and plays their states on a game object. A controller is
 * checked as a whole when read, then shared between animators through a cache keyed by path. An
 * Animator keeps a plain pointer, state_, into the controller it shares, so the two must change
 * together. play starts a state and poses the object at once; update then advances the time, fires
 * the events passed and poses again. playSerial_ goes up with each start or controller change,
 * which is how update notices that an event handler has switched the animation under it.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/world.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

// A frame never plays more passes of a looping clip than this (events
// included); the rest of a huge time step is skipped.
constexpr int kMaxPassesPerFrame = 64;

// Holds null for paths that failed to load. std::less<> allows lookup by string_view without
// building a string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& controllerCache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

// "controller|state" pairs already reported as missing.
std::set<std::string>& reportedStates() {
    // Shared by all animators, so a missing state is logged once per controller and not once per
    // object.
    static std::set<std::string> reported;
    return reported;
}

// Reads one track. Alpha is a bare curve kept in x; the others are objects with a curve per axis.
// An axis left out keeps an empty curve, which applyPose takes as "do not touch".
bool readTrack(const std::string& prop, const nlohmann::json& j, AnimationTrack& out, const LoadContext& ctx,
               std::string& why) {
    using P = AnimationTrack::Property;
    if (prop == "alpha") {
        out.property = P::Alpha;
        if (!readField(j, out.x, ctx)) {
            why = "bad alpha curve";
            return false;
        }
        return true;
    }
    if (prop == "position") out.property = P::LocalPosition;
    else if (prop == "scale") out.property = P::Scale;
    else if (prop == "rotation") out.property = P::Rotation;
    else if (prop == "spriteScale") out.property = P::SpriteScale;
    else {
        why = "unknown track " + prop;
        return false;
    }
    if (!j.is_object()) {
        why = "track " + prop + " is not an object of axes";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        AnimationCurve* c = it.key() == "x" ? &out.x : it.key() == "y" ? &out.y : it.key() == "z" ? &out.z : nullptr;
        // Sprite scale has only x and y, the two that applyPose sends, so a z curve is an error
        // and not silently ignored.
        if (!c || (out.property == P::SpriteScale && c == &out.z)) {
            why = "track " + prop + " has no axis " + it.key();
            return false;
        }
        if (!readField(it.value(), *c, ctx)) {
            why = "bad curve " + prop + "." + it.key();
            return false;
        }
    }
    return true;
}

bool readState(const std::string& name, const nlohmann::json& j, AnimatorState& s, const LoadContext& ctx,
               std::string& why) {
    if (!j.is_object()) {
        why = "not an object";
        return false;
    }
    s.name = name;
    bool hasLength = false;
    if (j.contains("length")) {
        // Written as !(length >= 0) so that NaN, which fails every comparison, is refused along
        // with negative values.
        if (!readField(j["length"], s.length, ctx) || !(s.length >= 0) || !std::isfinite(s.length)) {
            why = "bad length";
            return false;
        }
        hasLength = true;
    }
    if (j.contains("loop") && !readField(j["loop"], s.loop, ctx)) {
        why = "bad loop";
        return false;
    }
    if (j.contains("tracks")) {
        const auto& tj = j["tracks"];
        if (!tj.is_object()) {
            why = "tracks is not an object";
            return false;
        }
        for (auto it = tj.begin(); it != tj.end(); ++it) {
            AnimationTrack t;
            if (!readTrack(it.key(), it.value(), t, ctx, why)) return false;
            s.tracks.push_back(std::move(t));
        }
    }
    if (j.contains("events")) {
        const auto& ej = j["events"];
        if (!ej.is_array()) {
            why = "events is not a list";
            return false;
        }
        for (const auto& e : ej) {
            // An event needs a finite time of 0 or more and a method name; arg is optional.
            AnimationEvent ev;
            if (!e.is_object() || !e.contains("time") || !readField(e["time"], ev.time, ctx) || !(ev.time >= 0) ||
                !std::isfinite(ev.time) || !e.contains("method") || !readField(e["method"], ev.method, ctx) ||
                ev.method.empty() || (e.contains("arg") && !readField(e["arg"], ev.arg, ctx))) {
                why = "bad event";
                return false;
            }
            s.events.push_back(std::move(ev));
        }
        // fireEvents stops at the first event past its window, so the list must ascend. The stable
        // sort keeps events of equal time in file order.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Without a given length the clip lasts until its latest curve end or event: curves ending at
    // 0.5 and 1.2 with an event at 1.5 give 1.5. A given length is kept even if shorter.
    if (!hasLength) {
        for (const auto& t : s.tracks)
            for (const AnimationCurve* c : {&t.x, &t.y, &t.z}) s.length = std::max(s.length, c->endTime());
        for (const auto& e : s.events) s.length = std::max(s.length, e.time);
    }
    // A loop of length 0 would never use up any time in update, so it is played as a held pose.
    if (s.length <= 0) s.loop = false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- controller

const AnimatorState* AnimatorController::state(std::string_view name) const {
    // The pointer leads into the states vector and is good only while the controller lives
    // unchanged.
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// If two transitions share state and trigger, the first in the file wins.
const AnimatorTransition* AnimatorController::transition(std::string_view from, std::string_view trigger) const {
    for (const auto& t : transitions)
        if (t.from == from && t.trigger == trigger) return &t;
    return nullptr;
}

// Returns a complete controller or null. One bad state or transition rejects the whole document,
// with the reason logged.
std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const nlohmann::json& j,
                                                                       const std::string& where) {
    auto fail = [&](const std::string& why) {
        logError("animator controller " + where + ": " + why + "; not used");
        return std::shared_ptr<const AnimatorController>();
    };
    if (!j.is_object()) return fail("not a JSON object");
    LoadContext ctx;
    ctx.where = where;
    auto c = std::make_shared<AnimatorController>();
    c->path = where;
    if (j.contains("default") && !readField(j["default"], c->defaultState, ctx)) return fail("bad default");
    if (!j.contains("states") || !j["states"].is_object()) return fail("no states object");
    const auto& sj = j["states"];
    c->states.reserve(sj.size());
    for (auto it = sj.begin(); it != sj.end(); ++it) {
        AnimatorState s;
        std::string why;
        if (!readState(it.key(), it.value(), s, ctx, why)) return fail("state " + it.key() + ": " + why);
        c->states.push_back(std::move(s));
    }
    // An empty default is allowed; playDefault then starts nothing unless the animator names a
    // state itself.
    if (!c->defaultState.empty() && !c->state(c->defaultState))
        return fail("default state " + c->defaultState + " is not a state");
    if (j.contains("transitions")) {
        const auto& tj = j["transitions"];
        if (!tj.is_array()) return fail("transitions is not a list");
        for (const auto& e : tj) {
            AnimatorTransition t;
            if (!e.is_object() || !e.contains("from") || !e.contains("to") || !e.contains("trigger") ||
                !readField(e["from"], t.from, ctx) || !readField(e["to"], t.to, ctx) ||
                !readField(e["trigger"], t.trigger, ctx) || t.trigger.empty())
                return fail("bad transition");
            // Possible because all states have been read by now; setTrigger can then count on the
            // target being there.
            if (!c->state(t.from) || !c->state(t.to)) return fail("transition between unknown states");
            c->transitions.push_back(std::move(t));
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view path) {
    auto& cache = controllerCache();
    auto it = cache.find(path);
    // A cached null is returned too, so a missing or bad file is logged once and not read again.
    if (it != cache.end()) return it->second;
    std::string key(path);
    std::shared_ptr<const AnimatorController> c;
    World* w = World::current();
    auto text = w ? w->loadTextResource(key) : std::nullopt;
    if (!text) {
        logError("animator controller not found: " + key);
    } else if (auto doc = parseJsonBounded(*text, size_t{4} << 20, 64); !doc) {
        logError("animator controller " + key + " is not valid JSON; not used");
    } else {
        c = fromJson(*doc, key);
    }
    cache[key] = c;
    return c;
}

// Replaces the entry for later loads; animators already holding the old controller keep it.
void AnimatorController::add(std::string path, std::shared_ptr<const AnimatorController> controller) {
    controllerCache()[std::move(path)] = std::move(controller);
}

// ---------------------------------------------------------------- animator

void Animator::setController(std::string_view path) {
    controllerPath = std::string(path);
    setController(AnimatorController::load(path));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Pointed into the previous controller, which may have been freed by the line above.
    state_ = nullptr;
    // Raised here as well because an inactive animator does not reach play, yet a running
    // fireEvents must still stop.
    ++playSerial_;
    if (isActiveAndEnabled()) playDefault();
}

void Animator::awake() {
    // A controller that was set directly takes precedence over the path.
    if (!controller_ && !controllerPath.empty()) controller_ = AnimatorController::load(controllerPath);
}

// Enabling restarts from the default state; the earlier state and time are not resumed.
void Animator::onEnable() { playDefault(); }

void Animator::playDefault() {
    state_ = nullptr;
    if (!controller_) return;
    // The animator's own defaultState overrides that of the controller.
    const std::string& name = defaultState.empty() ? controller_->defaultState : defaultState;
    if (!name.empty()) play(name);
}

// Starts a state from time 0, also when it is already playing. An unknown name leaves the current
// state running.
void Animator::play(std::string_view stateName) {
    if (!controller_) {
        if (!noControllerLogged_) {
            noControllerLogged_ = true;
            logInfo("animator on " + gameObject().name() + " has no controller; cannot play " + std::string(stateName));
        }
        return;
    }
    const AnimatorState* s = controller_->state(stateName);
    if (!s) {
        if (reportedStates().insert(controller_->path + "|" + std::string(stateName)).second)
            logInfo("animator controller " + controller_->path + " has no state " + std::string(stateName));
        return;
    }
    state_ = s;
    passTime_ = 0;
    pass_ = 0;
    // Lets events at time 0 fire in the next update; play itself fires none.
    freshPass_ = true;
    ++playSerial_;
    // Poses now, so the object does not show its old pose until the next update.
    applyPose();
}

void Animator::setTrigger(std::string_view trigger) {
    // A trigger without a matching transition is dropped, not kept for a later state.
    if (!controller_ || !state_) return;
    if (const AnimatorTransition* t = controller_->transition(state_->name, trigger)) {
        std::string to = t->to;
        play(to);
    }
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

bool Animator::isInState(std::string_view name) const { return state_ && state_->name == name; }

float Animator::normalizedTime() const {
    if (!state_) return 0;
    if (state_->length <= 0) return 1;
    // Whole passes plus the share of the current one: 2 passes and 0.5 of a length of 2 give 2.25.
    // A held clip goes on past 1, as its passTime_ keeps growing.
    return float(pass_) + passTime_ / state_->length;
}

// Fires events after from up to and including to; inclusive adds those at from itself. With frames
// 0.2 to 0.4 and 0.4 to 0.6, an event at 0.4 fires only in the first. False means update must stop
// at once.
bool Animator::fireEvents(float from, float to, bool inclusive) {
    const uint64_t serial = playSerial_;
    const AnimatorState* s = state_;
    for (const AnimationEvent& e : s->events) {
        if (e.time > to) break;
        if (inclusive ? e.time < from : e.time <= from) continue;
        // Copied because the handler may replace the controller that owns the event.
        AnimationEvent ev = e;
        gameObject().sendMessage(ev.method, ev.arg);
        // The handler may have destroyed or disabled this animator or started another state; the
        // remaining events then no longer apply.
        if (!isAlive() || !isActiveAndEnabled() || playSerial_ != serial) return false;
    }
    return true;
}

void Animator::update() {
    if (!state_) return;
    // Events may swap the controller: keep this one alive until the frame is done.
    std::shared_ptr<const AnimatorController> keep = controller_;
    const AnimatorState* s = state_;
    const float length = s->length;
    float dt = world().deltaTime() * (speed > 0 ? speed : 0.f);
    // The negated test also catches NaN; time then stands still for this frame.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;

    if (!s->loop) {
        float from = passTime_, to = passTime_ + dt;
        bool inclusive = freshPass_;
        freshPass_ = false;
        passTime_ = to;
        // The window is capped at the length, so events beyond a given length never fire, and one
        // exactly at the end fires once.
        if (!fireEvents(from, std::min(to, length), inclusive)) return;
        applyPose();
        // A held clip stands still; until then its frames are due even where nothing shows.
        if (passTime_ < length) world().requestFrame();
        return;
    }
    world().requestFrame();

    float remaining = dt;
    // Plays the step pass by pass so that each pass fires its events. With length 1, time 0.75 and
    // a step of 1.5, it fires up to 1, then 0 to 1, then 0 to 0.25, ending at 0.25 with two more
    // passes counted.
    for (int passes = 0;; ++passes) {
        float from = passTime_, to = passTime_ + remaining;
        bool inclusive = freshPass_;
        freshPass_ = false;
        if (to < length) {
            passTime_ = to;
            if (!fireEvents(from, to, inclusive)) return;
            break;
        }
        passTime_ = length;
        if (!fireEvents(from, length, inclusive)) return;
        remaining = to - length;
        ++pass_;
        passTime_ = 0;
        freshPass_ = true;
        // Landing exactly on the end leaves time 0 and freshPass_ set, so the new pass fires its
        // time 0 events in the next update.
        if (remaining <= 0) break;
        if (passes + 1 >= kMaxPassesPerFrame) {
            // Keeps only the place within a pass: 5.25 left at length 0.5 lands at 0.25. The
            // skipped passes are neither counted in pass_ nor given events.
            passTime_ = std::fmod(remaining, length);
            freshPass_ = false;
            break;
        }
    }
    applyPose();
}

void Animator::applyPose() {
    if (!state_) return;
    // A held clip's time runs past its end, so it is clamped to stay on the last pose.
    const float t = state_->loop ? passTime_ : std::min(passTime_, state_->length);
    Transform& tr = transform();
    using P = AnimationTrack::Property;
    for (const AnimationTrack& track : state_->tracks) {
        if (track.property == P::Alpha) {
            if (!track.x.empty()) setAlpha_.send(gameObject(), Value(track.x.evaluate(t)));
            continue;
        }
        if (track.property == P::SpriteScale) {
            if (!track.x.empty()) setDrawScaleX_.send(gameObject(), Value(track.x.evaluate(t)));
            if (!track.y.empty()) setDrawScaleY_.send(gameObject(), Value(track.y.evaluate(t)));
            continue;
        }
        // Starts from the current values, so axes without a curve keep what other code has set.
        Vec3 v = track.property == P::LocalPosition ? tr.localPosition()
                 : track.property == P::Scale       ? tr.localScale()
                                                    : tr.localEulerAngles();
        if (!track.x.empty()) v.x = track.x.evaluate(t);
        if (!track.y.empty()) v.y = track.y.evaluate(t);
        if (!track.z.empty()) v.z = track.z.evaluate(t);
        if (track.property == P::LocalPosition) tr.setLocalPosition(v);
        else if (track.property == P::Scale) tr.setLocalScale(v);
        else tr.setLocalEulerAngles(v);
    }
}

}  // namespace platform
