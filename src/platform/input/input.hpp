#pragma once
// The frame's input, sampled once per frame from the backend's raw events.
//
// Pointers: the mouse (id 0) counts as a touch. The primary pointer is the
// one that went down while no primary pointer was held; it stays primary
// until it is released. pointerDown / pointerUp / pointerHeld /
// pointerPosition speak of the primary pointer; touches() lists every pointer
// seen this frame.
//
// Every press and release is kept, in the order it came. A pointer goes down
// or up at most once per frame: when several of its presses and releases
// arrive between two frames (a quick click, a touchpad's tap, a touch tap),
// the rest wait, in order and with everything that came after them, for the
// following frames. So a press and its release from one frame read as a
// press in this frame and a release in the next, exactly as a slow click,
// for the board and the UI alike.
//
// Bad events (non-finite positions, a release or move of a pointer that is
// not down) are ignored; non-finite positions are logged.
#include <string>
#include <vector>

#include "platform/backend/backend.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels, origin top-left, y down
    Vec2 startPosition;  // where it went down
    Vec2 delta;          // movement this frame
};

// What the UI dispatcher remembers about one pointer's press between frames.
struct UiPress {
    ObjectRef pressTarget;  // object whose handlers took the press
    ObjectRef dragTarget;   // object whose handlers take the drag
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool pastThreshold = false;  // moved too far to click
    bool dragging = false;       // drag target has had onBeginDrag
};

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The engine's input (the latest one created that is still alive).
    static Input* current();

    void beginFrame(const RawInput& raw, int screenW, int screenH);
    // Whether pointer events wait for a later frame.
    bool hasPendingPointerEvents() const { return !pending_.empty(); }

    bool pointerDown() const { return down_; }
    bool pointerUp() const { return up_; }
    bool pointerHeld() const { return primary_ >= 0; }
    Vec2 pointerPosition() const { return primaryPos_; }
    const std::vector<Touch>& touches() const { return touches_; }
    // This frame's accepted pointer events in arrival order (for the UI).
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }

    bool backPressed() const { return back_; }
    const std::string& textInput() const { return text_; }  // all text typed this frame
    bool backspace() const { return backspace_; }
    bool enter() const { return enter_; }

    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    // The switch for UI input (the game's input gate): while false the UI
    // receives no pointer events and no typing.
    bool uiEnabled = true;
    // Whether the primary pointer is over a UI raycast target this frame
    // (set by dispatchUiEvents; the board ignores taps on UI).
    bool pointerOverUi() const { return overUi_; }
    void setPointerOverUi(bool over) { overUi_ = over; }

    // Per-pointer press state of the UI dispatcher.
    std::vector<std::pair<int, UiPress>>& uiPresses() { return uiPresses_; }

private:
    struct Held {
        int id;
        Vec2 pos, start;
    };
    Held* held(int id);
    Touch& touchOf(int id);
    // Applies one event; false when it must wait for the next frame.
    bool apply(const PointerEvent& e);

    std::vector<Held> held_;
    std::vector<PointerEvent> pending_;  // arrived, waiting for a later frame
    std::vector<int> changed_;           // pointers that went down or up this frame
    std::vector<Touch> touches_;
    std::vector<PointerEvent> events_;
    std::vector<std::pair<int, UiPress>> uiPresses_;
    int primary_ = -1;
    Vec2 primaryPos_;
    bool down_ = false, up_ = false;
    bool back_ = false, backspace_ = false, enter_ = false;
    bool overUi_ = false;
    std::string text_;
    int screenW_ = 0, screenH_ = 0;
};

// Builds raw input in tests and scripts:
//   RawInputBuilder().down(10, 20).move(30, 20).up(30, 20).build()
class RawInputBuilder {
public:
    RawInputBuilder& down(float x, float y, int id = 0) { return add(PointerPhase::Down, x, y, id); }
    RawInputBuilder& move(float x, float y, int id = 0) { return add(PointerPhase::Move, x, y, id); }
    RawInputBuilder& up(float x, float y, int id = 0) { return add(PointerPhase::Up, x, y, id); }
    RawInputBuilder& text(std::string utf8) {
        raw_.textInput.push_back(std::move(utf8));
        return *this;
    }
    RawInputBuilder& backspace() {
        raw_.backspace = true;
        return *this;
    }
    RawInputBuilder& enter() {
        raw_.enter = true;
        return *this;
    }
    RawInputBuilder& back() {
        raw_.backPressed = true;
        return *this;
    }
    RawInput build() const { return raw_; }
    operator RawInput() const { return raw_; }  // NOLINT: reads naturally at call sites

private:
    RawInputBuilder& add(PointerPhase p, float x, float y, int id) {
        raw_.pointer.push_back({p, id, x, y});
        return *this;
    }
    RawInput raw_;
};

}  // namespace platform
