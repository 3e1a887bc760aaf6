/*
 * Turns raw pointer events into per-frame touches, a primary pointer and press and release flags.
 * beginFrame resets the frame's state, rebuilds touches from the pointers still held, then applies
 * events in arrival order. A pointer id gets at most one press or release per frame; the first
 * event that would break this stops the queue, and it and all behind it wait in pending_. A tap
 * delivered at once therefore shows its press in one frame and its release in the next.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/services/log.hpp"

namespace platform {

namespace {
// Events waiting for later frames beyond which the moves among them go.
constexpr size_t kMaxPendingPointerEvents = 256;

std::vector<Input*>& alive() {
    static std::vector<Input*> list;
    return list;
}
}  // namespace

Input::Input() { alive().push_back(this); }

Input::~Input() {
    auto& l = alive();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// The most recently constructed instance still alive, so destroying a newer one brings the older
// back.
Input* Input::current() { return alive().empty() ? nullptr : alive().back(); }

Input::Held* Input::held(int id) {
    for (Held& h : held_)
        if (h.id == id) return &h;
    return nullptr;
}

Touch& Input::touchOf(int id) {
    for (Touch& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended) return t;
    touches_.push_back({id, TouchPhase::Began, {}, {}, {}});
    return touches_.back();
}

// False means the event must wait for a later frame; true means it was used or dropped.
bool Input::apply(const PointerEvent& e) {
    const Vec2 p{e.x, e.y};
    Held* h = held(e.id);
    const bool changedThisFrame = std::find(changed_.begin(), changed_.end(), e.id) != changed_.end();
    switch (e.phase) {
    case PointerPhase::Down: {
        if (changedThisFrame) return false;
        if (h) {
            // A second press without a release: the old one is forgotten.
            h->pos = h->start = p;
        } else {
            held_.push_back({e.id, p, p});
        }
        touchOf(e.id) = {e.id, TouchPhase::Began, p, p, {}};
        // A second finger does not take over while the first is held. Once the primary lifts, only
        // a new press becomes primary, not a finger already down.
        if (primary_ < 0 || primary_ == e.id) {
            primary_ = e.id;
            primaryPos_ = p;
            down_ = true;
        }
        changed_.push_back(e.id);
        break;
    }
    case PointerPhase::Move: {
        // A move without a press is dropped, yet returns true so that the queue goes on.
        if (!h) return true;
        Touch& t = touchOf(e.id);
        t.delta = t.delta + (p - h->pos);
        t.position = p;
        // A touch that began this frame stays Began even when it moves; only its delta shows the
        // motion.
        if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
        h->pos = p;
        if (primary_ == e.id) primaryPos_ = p;
        break;
    }
    case PointerPhase::Up: {
        if (!h) return true;
        if (changedThisFrame) return false;
        Touch& t = touchOf(e.id);
        // A release may itself carry motion: last position 10, release at 15 adds 5.
        t.delta = t.delta + (p - h->pos);
        t.position = p;
        t.phase = TouchPhase::Ended;
        // Invalidates h, so its position has to be read before this.
        held_.erase(held_.begin() + (h - held_.data()));
        if (primary_ == e.id) {
            primary_ = -1;
            primaryPos_ = p;
            up_ = true;
        }
        changed_.push_back(e.id);
        break;
    }
    }
    events_.push_back(e);
    return true;
}

void Input::beginFrame(const RawInput& raw, int screenW, int screenH) {
    screenW_ = screenW;
    screenH_ = screenH;
    down_ = up_ = false;
    overUi_ = false;
    events_.clear();
    changed_.clear();
    back_ = raw.backPressed;
    backspace_ = raw.backspace;
    enter_ = raw.enter;
    text_.clear();
    for (const std::string& t : raw.textInput) text_ += t;

    // Touches carry over as stationary until they move or end.
    touches_.clear();
    for (const Held& h : held_) touches_.push_back({h.id, TouchPhase::Stationary, h.pos, h.start, {}});

    // What waited comes first, then what arrived since the last frame.
    std::vector<PointerEvent> queue;
    queue.swap(pending_);
    for (const PointerEvent& e : raw.pointer) {
        if (!std::isfinite(e.x) || !std::isfinite(e.y)) {
            logInfo("pointer event with a position that is not a number ignored");
            continue;
        }
        queue.push_back(e);
    }
    size_t next = 0;
    while (next < queue.size() && apply(queue[next])) ++next;
    // Everything from the first refused event on is kept, since order matters between pointers
    // too.
    pending_.assign(queue.begin() + long(next), queue.end());

    // Only a stalled game lets this many wait; presses and releases are
    // kept, the moves between them are not.
    if (pending_.size() > kMaxPendingPointerEvents) {
        std::erase_if(pending_, [](const PointerEvent& e) { return e.phase == PointerPhase::Move; });
        logInfo("pointer: " + std::to_string(pending_.size()) +
                " presses and releases wait for later frames; the moves between them were dropped");
    }
}

}  // namespace platform
