#pragma once

// A forked copy of the running process that tries something out and answers
// its parent with one number: a look-ahead that plays by the program's own
// rules on a true copy of its state, leaving the original untouched.
//
// The copy:
//  - writes nothing: no log line, no file in the data folder, no preferences,
//    no analytics, no screenshot, no outside program (writesNothing() holds);
//    its stdin, stdout and stderr are /dev/null, so a stray print is lost too;
//  - holds only the thread that forked; a lock another thread held at the fork
//    stays held in it (the parent's timeout covers a copy stuck on one);
//  - ends with answer() or giveUp() (both _exit: no exit handlers, no stream
//    flush, no leak check), and in any case once its frame budget is spent
//    (endCopyPastBudget(), called by the frame loop) or its wall-clock alarm
//    rings, or when the parent dies.
// The parent's state, its random numbers among them, is untouched by
// whatever the copy does. Only safe where no window, audio device or other
// outside connection is open: the caller checks (the headless backend).
// POSIX only; main thread only.

#include <sys/types.h>
#include <chrono>
#include <functional>
#include <optional>

namespace platform {

class ForkedCopy {
public:
    // Forks. In the parent, a handle to the copy (started() false when the
    // fork failed, logged); in the copy, isCopy() is true. `frameBudget`
    // frames (see endCopyPastBudget) and `wallSeconds` of wall-clock time
    // bound the copy's life.
    static ForkedCopy start(int frameBudget, int wallSeconds);

    ForkedCopy() = default;
    ForkedCopy(ForkedCopy&& other) noexcept;
    ForkedCopy& operator=(ForkedCopy&& other) noexcept;
    ForkedCopy(const ForkedCopy&) = delete;
    ForkedCopy& operator=(const ForkedCopy&) = delete;
    // Parent: a copy never waited for is killed and reaped.
    ~ForkedCopy();

    bool isCopy() const { return copy_; }
    bool started() const { return pid_ > 0; }

    // Parent: the copy's answer within `timeout`; none (logged) when it timed
    // out (it is killed), crashed, ended without an answer or sent anything
    // but one well-formed answer. The copy is reaped either way.
    std::optional<double> wait(std::chrono::milliseconds timeout);

    // Copy: sends `value` (a finite number) to the parent and ends the copy.
    [[noreturn]] static void answer(double value);
    // Copy: ends the copy without an answer.
    [[noreturn]] static void giveUp();

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    bool copy_ = false;
};

// Whether this process is a forked copy.
bool inForkedCopy();
// Called once per frame by the frame loop: a copy whose frame budget is spent
// ends there, without an answer. Nothing in the original process.
void endCopyPastBudget();

// Runs `fn` in a forked copy and gives back its number; none when the fork
// failed, the copy crashed, hung past `timeout` or gave no number.
std::optional<double> runInCopy(const std::function<double()>& fn, std::chrono::milliseconds timeout);

}  // namespace platform
