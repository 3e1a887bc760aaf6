#pragma once
// Routines: timed behaviour written as C++20 coroutines.
//
//   Routine Popup::closeLater() {
//       co_await waitSeconds(0.5f);
//       close();
//   }
//   startRoutine(closeLater(), "closeLater");
//
// A routine is started on a component and owned by its object: starting it
// runs it synchronously up to its first wait; it ends when it returns, when
// it is stopped, when its object is deactivated and when its object is
// destroyed. Keep every co_await a statement of its own and pass routine
// arguments by value (GCC 12 miscompiles awaits inside larger expressions and
// reference parameters of suspended coroutines).
#include <coroutine>
#include <cstdint>
#include <functional>

namespace platform {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, FixedStep, Condition, RoutineEnd };

using RoutineId = uint64_t;  // 0 = none

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // Seconds: game time to resume at
    std::function<bool()> condition;
    RoutineId routine = 0;  // RoutineEnd
    uint64_t stamp = 0;     // frame (or fixed step) in which the wait began
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        bool failed = false;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    explicit operator bool() const { return bool(h_); }

private:
    void reset() {
        if (h_) {
            h_.destroy();
            h_ = nullptr;
        }
    }
    Handle h_ = nullptr;
};

namespace detail {
uint64_t currentFrameStamp();
uint64_t currentFixedStamp();
double currentGameTime();
bool routineAlive(RoutineId id);
void enqueueEndOfFrame(Routine::Handle h);
void enqueueFixedStep(Routine::Handle h);
}  // namespace detail

// co_await waitSeconds(s): resumes in the first frame whose game time has reached now + s
// (never in the frame it began).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& w = h.promise().wait;
        w = {};
        w.kind = WaitKind::Seconds;
        w.until = detail::currentGameTime() + double(seconds);
        w.stamp = detail::currentFrameStamp();
    }
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float s) { return {s}; }

// co_await nextFrame(): resumes in the routine phase of the next frame.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& w = h.promise().wait;
        w = {};
        w.kind = WaitKind::NextFrame;
        w.stamp = detail::currentFrameStamp();
    }
    void await_resume() const noexcept {}
};
inline WaitNextFrame nextFrame() { return {}; }

// co_await endOfFrame(): resumes after this frame has been drawn (the next
// frame's end when already inside the end-of-frame phase), first in, first out.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& w = h.promise().wait;
        w = {};
        w.kind = WaitKind::EndOfFrame;
        w.stamp = detail::currentFrameStamp();
        detail::enqueueEndOfFrame(h);
    }
    void await_resume() const noexcept {}
};
inline WaitEndOfFrame endOfFrame() { return {}; }

// co_await fixedStep(): resumes after the next fixed step's fixed updates.
struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& w = h.promise().wait;
        w = {};
        w.kind = WaitKind::FixedStep;
        w.stamp = detail::currentFixedStamp();
        detail::enqueueFixedStep(h);
    }
    void await_resume() const noexcept {}
};
inline WaitFixedStep fixedStep() { return {}; }

// co_await waitUntil(cond): checked at once, then once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w = {};
        w.kind = WaitKind::Condition;
        w.condition = condition;
        w.stamp = detail::currentFrameStamp();
    }
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> cond) { return {std::move(cond)}; }
inline WaitUntil waitWhile(std::function<bool()> cond) {
    return {[c = std::move(cond)] { return !c(); }};
}

// co_await waitRoutine(id): resumes once that routine has ended (at once when it already has).
struct WaitRoutine {
    RoutineId id;
    bool await_ready() const { return !detail::routineAlive(id); }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w = {};
        w.kind = WaitKind::RoutineEnd;
        w.routine = id;
        w.stamp = detail::currentFrameStamp();
    }
    void await_resume() const noexcept {}
};
inline WaitRoutine waitRoutine(RoutineId id) { return {id}; }

}  // namespace platform
