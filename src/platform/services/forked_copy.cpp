/*
 * Runs a calculation in a forked copy of the process and brings one number back through a pipe.
 * The parent holds the child's pid and the read end; the copy holds the write end in process-wide
 * state and leaves through _exit, which skips exit handlers and the flushing of buffers inherited
 * from the parent. Waiting collects the bytes, reaps the child, and accepts the number only if the
 * exit code, length, mark and value all agree. Each started copy must be reaped once, by the wait
 * or by the destructor.
 */
#include "platform/services/forked_copy.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/services/files.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

// An answer on the pipe: this mark, then the number, nothing else.
constexpr uint64_t kAnswerMark = 0x7475'7373'6c65'0001ULL;
// Sent as raw bytes: both ends are the same program, so size and layout match.
struct Answer {
    uint64_t mark;
    double value;
};

// These are set in the child alone, after the fork; the parent's own values stay as they are.
bool g_inCopy = false;
int g_answerFd = -1;
long g_framesLeft = 0;

// What the copy's _exit codes say to the parent.
constexpr int kAnswered = 0;
// Also used when the parent is already gone, the value is not finite, or the pipe cannot be
// written.
constexpr int kGaveUp = 3;
constexpr int kPastBudget = 4;

// Writing is switched off before anything else can log or save. The time limit is at least one
// second, because alarm(0) would set no alarm at all.
void becomeCopy(int answerFd, pid_t parent, int frameBudget, int wallSeconds) {
    g_inCopy = true;
    g_answerFd = answerFd;
    g_framesLeft = frameBudget;
    setWritesNothing(true);
    // A stray print of the copy (a library's, a test framework's) goes nowhere.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        // If one of 0, 1 and 2 was closed beforehand, open() may have returned that very number,
        // so the extra descriptor is closed only when it lies above 2.
        for (int fd : {0, 1, 2}) ::dup2(null, fd);
        if (null > 2) ::close(null);
    }
    // The copy never outlives its parent, nor its time.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the death signal was requested, and then no signal would
    // come. A changed parent pid reveals that.
    if (::getppid() != parent) ::_exit(kGaveUp);
    ::signal(SIGALRM, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    ::alarm(static_cast<unsigned>(wallSeconds > 0 ? wallSeconds : 1));
}

}  // namespace

bool inForkedCopy() { return g_inCopy; }

void endCopyPastBudget() {
    // A budget of 2 lets two calls pass (1, then 0 left) and ends the copy on the third. Outside a
    // copy nothing is counted.
    if (g_inCopy && --g_framesLeft < 0) ::_exit(kPastBudget);
}

// Returns twice after a successful fork, once in each process, and the caller must tell the two
// apart.
ForkedCopy ForkedCopy::start(int frameBudget, int wallSeconds) {
    ForkedCopy out;
    if (g_inCopy) {
        // A copy does not fork copies of its own: the tree stays one level deep.
        return out;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        logError(std::string("forked copy: no pipe: ") + std::strerror(errno));
        return out;
    }
    // Read before the fork, so that the child has the true parent pid to compare with.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        logError(std::string("forked copy: fork failed: ") + std::strerror(errno));
        ::close(fds[0]);
        ::close(fds[1]);
        return out;
    }
    // Each side closes the end it does not use. If the parent kept the write end open, its read
    // would never see the pipe close when the copy ends.
    if (pid == 0) {
        ::close(fds[0]);
        becomeCopy(fds[1], parent, frameBudget, wallSeconds);
        out.copy_ = true;
        return out;
    }
    ::close(fds[1]);
    out.pid_ = pid;
    out.readFd_ = fds[0];
    return out;
}

ForkedCopy::ForkedCopy(ForkedCopy&& other) noexcept : pid_(other.pid_), readFd_(other.readFd_), copy_(other.copy_) {
    // The source gives up the child, so its destructor neither kills the copy nor closes the pipe
    // now owned here.
    other.pid_ = -1;
    other.readFd_ = -1;
}

ForkedCopy& ForkedCopy::operator=(ForkedCopy&& other) noexcept {
    if (this != &other) {
        this->~ForkedCopy();
        pid_ = other.pid_;
        readFd_ = other.readFd_;
        copy_ = other.copy_;
        other.pid_ = -1;
        other.readFd_ = -1;
    }
    return *this;
}

// A copy nobody waited for is killed and then reaped, so it neither runs on nor stays behind as a
// zombie.
ForkedCopy::~ForkedCopy() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    }
    if (readFd_ >= 0) ::close(readFd_);
    pid_ = -1;
    readFd_ = -1;
}

std::optional<double> ForkedCopy::wait(std::chrono::milliseconds timeout) {
    // A second wait also ends here, because the first one clears the pid.
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The spare byte exposes an answer that is too long: a full buffer means more than one Answer
    // arrived.
    char buffer[sizeof(Answer) + 1];
    size_t got = 0;
    bool timedOut = false;
    // Everything the copy writes, up to one byte past an answer, until it
    // closes the pipe (by ending) or the time is up.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The remainder is cut to whole milliseconds, so less than 1 ms left counts as time up.
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{readFd_, POLLIN, 0};
        // poll() takes an int, so a very long timeout is split into waits of at most 2^30 ms and
        // the loop goes round again.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the deadline check above ends the wait
        const ssize_t n = ::read(readFd_, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // closed: the copy has ended
        got += static_cast<size_t>(n);
        if (got == sizeof buffer) break;  // more than one answer: malformed
    }
    // The kill must come before waitpid(), which would otherwise block for as long as the copy
    // keeps running.
    if (timedOut) ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    const pid_t pid = pid_;
    // Once reaped, the pid may be reused by the system, so it is cleared to keep the destructor
    // from killing another process.
    pid_ = -1;
    ::close(readFd_);
    readFd_ = -1;
    const std::string who = "forked copy " + std::to_string(pid);
    // Checked before the signal case, since the SIGKILL sent above would otherwise be reported as
    // the copy's own end.
    if (timedOut) {
        logError(who + ": no answer within " + std::to_string(timeout.count()) + " ms; it was stopped");
        return std::nullopt;
    }
    if (WIFSIGNALED(status)) {
        logError(who + ": ended by signal " + std::to_string(WTERMSIG(status)) + " without an answer");
        return std::nullopt;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != kAnswered) {
        logError(who + (code == kPastBudget ? ": its frames ran out before an answer"
                                            : ": ended without an answer (exit " + std::to_string(code) + ")"));
        return std::nullopt;
    }
    Answer a{};
    if (got == sizeof a) std::memcpy(&a, buffer, sizeof a);
    // The length is tested first: on a short read `a` is still all zeros and its fields mean
    // nothing.
    if (got != sizeof a || a.mark != kAnswerMark || !std::isfinite(a.value)) {
        logError(who + ": a malformed answer (" + std::to_string(got) + " bytes)");
        return std::nullopt;
    }
    return a.value;
}

// Never returns: in a copy it ends the process, and outside one it aborts.
void ForkedCopy::answer(double value) {
    if (!g_inCopy) {
        logError("forked copy: answer() called outside a copy");
        std::abort();
    }
    if (!std::isfinite(value)) ::_exit(kGaveUp);
    const Answer a{kAnswerMark, value};
    const char* p = reinterpret_cast<const char*>(&a);
    size_t left = sizeof a;
    while (left > 0) {
        const ssize_t n = ::write(g_answerFd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // Without a reader or after a write error the answer is lost, so the exit code reports a
        // failure.
        if (n <= 0) ::_exit(kGaveUp);
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::_exit(kAnswered);
}

void ForkedCopy::giveUp() {
    if (!g_inCopy) {
        logError("forked copy: giveUp() called outside a copy");
        std::abort();
    }
    ::_exit(kGaveUp);
}

std::optional<double> runInCopy(const std::function<double()>& fn, std::chrono::milliseconds timeout) {
    // The copy's own alarm is set later than the parent's deadline, so the parent normally stops
    // it first: 1500 ms becomes 1 + 2 = 3 seconds.
    const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) + 2;
    ForkedCopy copy = ForkedCopy::start(INT32_MAX, seconds);
    // The copy must not get past this block, or it would carry on with the caller's work as a
    // second process. Both endings leave through _exit, and an exception from `fn` is caught so
    // that it cannot unwind into the caller.
    if (copy.isCopy()) {
        double value = 0;
        try {
            value = fn();
        } catch (...) {
            ForkedCopy::giveUp();
        }
        ForkedCopy::answer(value);
    }
    return copy.wait(timeout);
}

}  // namespace platform
