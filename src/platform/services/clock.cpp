/*
 * Supplies the current time through a replaceable clock and converts between time points, calendar
 * fields and UTC text. Formatting and the fake clock's local time share one path: floor to whole
 * seconds, split into days and seconds of the day, then turn the days into a date. Parsing runs
 * the other way, checking shape, then ranges, then what the clock type can hold. Only the system
 * clock's local time asks the C library for a time zone.
 */
#include "platform/services/clock.hpp"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>

namespace platform {

namespace {

using std::chrono::system_clock;

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (H. Hinnant's civil-calendar algorithms); no time-zone library involved.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its very end.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // 1 March is day 0. For 1 January the shifted month is 10, which gives (1530 + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The shift makes 1970-01-01 day 0: era 4 gives 584388, the day within the era is 135080, and
    // together they are 719468.
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. For day 135080 of an era this is (135080 -
    // 92 + 3 - 0) / 365 = 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Plain division rounds towards zero, which would put moments before 1970 on the wrong day.
// floorDiv(-1, 86400) is -1, so breakDown(-1) sees second 86399 of 1969-12-31.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be 1..12, since it indexes the table directly.
int daysInMonth(int64_t y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

LocalDateTime breakDown(int64_t epochSeconds) {
    const int64_t days = floorDiv(epochSeconds, 86400);
    const int64_t secs = epochSeconds - days * 86400;
    LocalDateTime out;
    int64_t year = 0;
    civilFromDays(days, year, out.month, out.day);
    out.year = static_cast<int>(year);
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    // 1970-01-01 was a Thursday.
    out.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return out;
}

int64_t wholeSeconds(system_clock::time_point t) {
    // Flooring, not truncating, keeps the result at or before `t` for times before 1970: -0.5 s
    // becomes -1.
    return std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::shared_ptr<Clock>& currentClock() {
    static std::shared_ptr<Clock> instance = std::make_shared<SystemClock>();
    return instance;
}

}  // namespace

system_clock::time_point SystemClock::now() const { return system_clock::now(); }

LocalDateTime SystemClock::localNow() const {
    const std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm tm{};
    // When the zone conversion fails, the UTC fields stand in for local time.
    if (localtime_r(&t, &tm) == nullptr) {
        return breakDown(static_cast<int64_t>(t));
    }
    LocalDateTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    return out;
}

LocalDateTime FakeClock::localNow() const { return breakDown(wholeSeconds(now_) + offset_.count()); }

void FakeClock::advance(double seconds) {
    // The cast drops whatever is finer than one system_clock tick, rounding towards zero.
    now_ += std::chrono::duration_cast<system_clock::duration>(std::chrono::duration<double>(seconds));
}

Clock& clock() { return *currentClock(); }

void setClock(std::shared_ptr<Clock> replacement) {
    // An empty pointer is never stored, so clock() can dereference without a check. Replacing the
    // clock may destroy the old one, so a reference taken from clock() earlier must not be kept
    // across this call.
    currentClock() = replacement ? std::move(replacement) : std::make_shared<SystemClock>();
}

std::string formatUtc(system_clock::time_point t) {
    const LocalDateTime c = breakDown(wholeSeconds(t));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buffer;
}

std::optional<system_clock::time_point> parseUtc(std::string_view text) {
    static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kPattern.size()) {
        return std::nullopt;
    }
    // Once this loop passes, digits sit at fixed places, so number() below needs no checks of its
    // own.
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digitWanted = kPattern[i] == 'd';
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (digitWanted ? !isDigit : text[i] != kPattern[i]) {
            return std::nullopt;
        }
    }
    const auto number = [&](size_t pos, size_t len) {
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    // The month is tested first because daysInMonth() indexes with it, and short-circuiting stops
    // before that call for month 0 or 13.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    const int64_t secs = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    // system_clock counts in units finer than a second, so its range is far
    // narrower than four-digit years (about 1678..2262 with nanoseconds).
    using Seconds = std::chrono::seconds;
    // Both limits round inwards, so a whole second within them converts to the clock's ticks
    // without overflow.
    const int64_t lo = std::chrono::ceil<Seconds>(system_clock::time_point::min().time_since_epoch()).count();
    const int64_t hi = std::chrono::floor<Seconds>(system_clock::time_point::max().time_since_epoch()).count();
    if (secs < lo || secs > hi) {
        return std::nullopt;
    }
    return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(Seconds(secs)));
}

}  // namespace platform
