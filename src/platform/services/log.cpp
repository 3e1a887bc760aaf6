/*
 * Sends each log line to stderr, an optional file and all live LogCapture objects. One
 * process-wide LogSink holds these targets, and its mutex is held for the whole of a write, so
 * lines from several threads do not mix. A capture has its own mutex for its stored lines.
 * writeLine takes the sink's lock first and the capture's second, so code holding a capture's lock
 * must not log.
 */
#include "platform/services/log.hpp"

#include "platform/services/files.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace platform {

namespace detail {
// Declared a friend in the header, so writeLine can reach the private record() without being named
// there.
struct LogCaptureAccess {
    static void record(LogCapture& capture, std::string_view message) { capture.record(message); }
};
}  // namespace detail

namespace {

// The mutex guards every other field. The capture pointers are not owned; each capture adds and
// removes itself.
struct LogSink {
    std::mutex mutex;
    bool toStderr = true;
    std::ofstream file;
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging already works while other static objects are being constructed.
LogSink& sink() {
    static LogSink instance;
    return instance;
}

void writeLine(std::string_view prefix, std::string_view message) {
    // Checked before the lock: a copy forked while another thread held it
    // must not wait for it.
    if (writesNothing()) return;
    LogSink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        // The line is assembled first and written with a single call, which keeps prefix, message
        // and newline together.
        std::string line;
        line.reserve(prefix.size() + message.size() + 1);
        line.append(prefix).append(message).push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (s.file.is_open()) {
        s.file << prefix << message << '\n';
        s.file.flush();
    }
    for (LogCapture* capture : s.captures) {
        detail::LogCaptureAccess::record(*capture, message);
    }
}

}  // namespace

void logInfo(std::string_view message) { writeLine("[info] ", message); }

void logError(std::string_view message) { writeLine("[error] ", message); }

void setLogFile(const std::filesystem::path& file) {
    LogSink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) {
        s.file.close();
    }
    s.file.clear();
    if (file.empty()) {
        return;
    }
    // A failure to create the folder is not reported from ec; the open below then fails and
    // reports it.
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    s.file.open(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!s.file.is_open()) {
        s.file.clear();
        // Written directly because logError would lock the mutex already held here. This message
        // appears even when stderr output is switched off.
        const std::string line = "[error] cannot open log file " + file.string() + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void setLogToStderr(bool enabled) {
    LogSink& s = sink();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

LogCapture::LogCapture() {
    LogSink& s = sink();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

// Waits for the sink's lock, so no writeLine can still be recording into this object once it has
// been removed from the list.
LogCapture::~LogCapture() {
    LogSink& s = sink();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::record(std::string_view message) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(message);
}

// Returns a copy, which the caller can read while other threads go on logging.
std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace platform
