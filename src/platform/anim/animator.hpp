#pragma once
// Animators: named states, each a clip of keyed curves on the object's local
// position, scale, rotation and sprite alpha, with animation events, and
// trigger transitions between states. The states live in a controller that
// all animators of one path share.
//
// Controller file, assets/resources/<path>.json:
//   {
//     "default": "Open",
//     "states": {
//       "Open":  { "length": 0.5, "loop": false,
//                  "tracks": { "scale": { "x": [[0, 0], [0.5, 1]], "y": [[0, 0], [0.5, 1]] },
//                              "alpha": [[0, 0], [0.25, 1]] },
//                  "events": [ { "time": 0.5, "method": "Opened", "arg": 1 } ] },
//       "Close": { "length": 0.3, "tracks": { "position": { "y": [[0, 0], [0.3, -5]] } } }
//     },
//     "transitions": [ { "from": "Idle", "to": "Pressed", "trigger": "pressed" } ]
//   }
// Tracks: "position" (local), "scale" (local), "rotation" (local Euler
// degrees), each with any of the axes "x", "y", "z" (others are left alone),
// "spriteScale" with the axes "x" and "y", and "alpha", one curve (see
// curve.hpp for the key forms). A state without "length" lasts until its
// last key or event.
//
// The alpha and sprite-scale tracks are written by sending "SetAlpha",
// "SetDrawScaleX" and "SetDrawScaleY" with a float Value to the animator's
// object every frame (the sprite renderer answers them: its drawScale scales
// the drawn picture on top of the object's own scale, so a clip can pulse a
// sprite while a tween grows the object), so this layer needs no renderer of
// its own.
//
// Playing:
// - Enabling the animator (also re-activating its object) plays the default
//   state from its start: the animator's own `defaultState`, else the
//   controller's "default".
// - play(name) always starts that state from its beginning and puts its
//   first pose on the object at once; events are only fired by update.
// - Events fire once per pass, in time order, in the frame whose time reaches
//   theirs (an event at 0 in the first frame of its pass), by
//   sendMessage(method, arg) to every component of the object. An event
//   that plays another state or ends the animator ends that frame's events.
// - A clip that does not loop holds its last pose and stays in its state.
// - setTrigger(name) takes, at once, the transition with that trigger out of
//   the current state; with none, it does nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/curve.hpp"
#include "platform/core/object.hpp"
#include "platform/core/value.hpp"

namespace platform {

struct AnimationTrack {
    enum class Property { LocalPosition, Scale, Rotation, Alpha, SpriteScale };
    Property property = Property::LocalPosition;
    // Per axis for vectors (a curve without keys leaves that axis alone); alpha uses x.
    AnimationCurve x, y, z;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    Value arg;
};

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time
};

struct AnimatorTransition {
    std::string from, to, trigger;
};

class AnimatorController {
public:
    std::string path;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* state(std::string_view name) const;
    const AnimatorTransition* transition(std::string_view from, std::string_view trigger) const;

    // A controller from its data; none (logged, naming `where`) when the data is damaged.
    static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& j, const std::string& where);
    // The shared controller of a resource path, read once; none when missing
    // or damaged (logged once; the path is not read again).
    static std::shared_ptr<const AnimatorController> load(std::string_view path);
    // Registers a controller made in code under a path (tests, generated content).
    static void add(std::string path, std::shared_ptr<const AnimatorController> controller);
};

class Animator : public Component {
public:
    std::string controllerPath;  // data field "controller"
    std::string defaultState;    // data field "defaultState"; empty: the controller's default
    float speed = 1;             // data field "speed"; clip time per second, below 0 counts as 0

    // Shares the controller of `path` and, when enabled, plays its default state.
    void setController(std::string_view path);
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void play(std::string_view state);  // unknown state: nothing happens (logged once)
    void setTrigger(std::string_view trigger);
    // The playing state's name ("" when none).
    const std::string& currentState() const;
    bool isInState(std::string_view name) const;
    // Passes played in the current state: 0 at its start, 1 at the end of the
    // first pass; a held clip keeps counting past 1. A clip of no length reads 1.
    float normalizedTime() const;

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void playDefault();
    void applyPose();
    bool fireEvents(float from, float to, bool inclusive);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* state_ = nullptr;
    float passTime_ = 0;     // seconds into the current pass (a held clip goes on past its length)
    int pass_ = 0;           // passes completed (loops)
    bool freshPass_ = true;  // events at the pass's very start are still due
    uint64_t playSerial_ = 0;
    bool noControllerLogged_ = false;
    // The alpha and sprite-scale tracks' messages, sent every frame.
    KeptMessage setAlpha_{"SetAlpha"}, setDrawScaleX_{"SetDrawScaleX"}, setDrawScaleY_{"SetDrawScaleY"};
};

}  // namespace platform
