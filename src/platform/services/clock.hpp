#pragma once

// The device clock behind every timer that outlives a run (lives, gift boxes,
// daily chest), swappable for a fake in tests, and the one time-stamp form the
// game stores: "YYYY-MM-DDTHH:MM:SSZ" in UTC.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..60 (a leap second may show as 60 on the device)
    int weekday = 4;  // 0 = Sunday .. 6 = Saturday

    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
    // The device's wall-clock date and time in its own time zone.
    virtual LocalDateTime localNow() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override;
    LocalDateTime localNow() const override;
};

// A clock that only moves when told. Its local time is its UTC time shifted by
// a fixed offset (0 unless set).
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::chrono::system_clock::time_point start = {}) : now_(start) {}

    std::chrono::system_clock::time_point now() const override { return now_; }
    LocalDateTime localNow() const override;

    void set(std::chrono::system_clock::time_point t) { now_ = t; }
    // Negative seconds move it back, like a device clock set backwards.
    void advance(double seconds);
    void setUtcOffset(std::chrono::seconds offset) { offset_ = offset; }

private:
    std::chrono::system_clock::time_point now_;
    std::chrono::seconds offset_{0};
};

// The process-wide clock (a SystemClock unless replaced). Main thread only.
Clock& clock();
// Passing nullptr puts the system clock back.
void setClock(std::shared_ptr<Clock> replacement);

// UTC date and time of `t` at whole seconds (the fraction is dropped, rounding
// towards the past), e.g. "2026-12-27T11:22:43Z".
std::string formatUtc(std::chrono::system_clock::time_point t);

// The inverse of formatUtc: exactly 20 characters "YYYY-MM-DDTHH:MM:SSZ" with
// a real calendar date (leap days included), hour 0..23, minute and second
// 0..59. Any other text, or a moment the clock type cannot hold, gives nullopt.
std::optional<std::chrono::system_clock::time_point> parseUtc(std::string_view text);

}  // namespace platform
