#pragma once
// What the timers that outlive a run share: the seconds since a stored moment
// on the device clock, with a clock set back counting as no time, and the
// stored moment itself, read as now when it is missing or unreadable.
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"

namespace tussle {

// Seconds from `from` to now; never below 0.
inline double SecondsSince(std::chrono::system_clock::time_point from) {
    const double s = std::chrono::duration<double>(platform::clock().now() - from).count();
    return s > 0 ? s : 0;
}

// The moment stored under `key`, or now when there is none or it is no time.
inline std::chrono::system_clock::time_point StoredTime(std::string_view key) {
    const std::string text = platform::prefs().getString(key);
    if (auto t = platform::parseUtc(text)) return *t;
    if (!text.empty()) platform::logInfo(std::string(key) + " \"" + text + "\" is not a time; counting from now");
    return platform::clock().now();
}

// A stored number of seconds, 0 when it is missing, negative or no number.
inline double StoredSeconds(std::string_view key) {
    const double v = platform::prefs().getFloat(key, 0);
    return std::isfinite(v) && v > 0 ? v : 0;
}

}  // namespace tussle
