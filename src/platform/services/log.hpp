#pragma once

// Plain text log. Every line goes to stderr (unless switched off for tests)
// and, once a log file is set, is appended to it. A line is the level prefix
// ("[info] " or "[error] ") followed by the message exactly as given, so texts
// the game prints can be found verbatim. Safe to call from any thread.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace detail {
struct LogCaptureAccess;
}

void logInfo(std::string_view message);
void logError(std::string_view message);

// Appends every later line to `file` (its folder is created when missing).
// An empty path stops writing to a file. A file that cannot be opened is
// reported on stderr and logging goes on without it.
void setLogFile(const std::filesystem::path& file);

// Tests switch stderr output off to keep their output readable.
void setLogToStderr(bool enabled);

// While alive, records the message text (without the level prefix) of every
// line logged from any thread. Several captures may be alive at once; each
// records every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;

private:
    friend struct detail::LogCaptureAccess;
    void record(std::string_view message);

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace platform
