/*
 * Works out the calendar time from today to a season's end and shows it as text. The dates are
 * first forced into the calendar, then split into whole months and leftover days, and the widget
 * turns that into its label or, once the date is reached, switches itself off. The text is set at
 * start and at each later call of LeftTime; it does not tick by itself.
 */
#include "economy/event_life.hpp"

#include <algorithm>
#include <chrono>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;
using std::chrono::year_month_day_last;

// A date with its month and day kept within the calendar.
year_month_day dateWithin(int y, int m, int d) {
    // Keeps the year well inside what std::chrono::year can hold.
    y = std::clamp(y, -30000, 30000);
    m = std::clamp(m, 1, 12);
    // The last day depends on the year as well as the month: 31 February 2023 becomes the 28th, in
    // 2024 the 29th.
    const unsigned last = unsigned(year_month_day_last(year(y), std::chrono::month_day_last(month(unsigned(m)))).day());
    return year_month_day(year(y), month(unsigned(m)), day(unsigned(std::clamp(d, 1, int(last)))));
}

// `from` moved on by `months` whole months; a day past the new month's end
// becomes its last day.
year_month_day addMonths(const year_month_day& from, long long months) {
    // Months are counted from January of year 0. The division rounds down for negative counts too:
    // index -1 gives year -1 and month 12.
    const long long index = (long long)int(from.year()) * 12 + (unsigned(from.month()) - 1) + months;
    const long long y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const int m = int(index - y * 12) + 1;
    return dateWithin(int(y), m, int(unsigned(from.day())));
}

}  // namespace

SeasonSpan SeasonSpanTo(int endYear, int endMonth, int endDay, const platform::LocalDateTime& today) {
    const year_month_day end = dateWithin(endYear, endMonth, endDay);
    const year_month_day now = dateWithin(today.year, today.month, today.day);
    SeasonSpan s;
    s.passed = sys_days(now) > sys_days(end);
    // The defaults of SeasonSpan already mean reached with all counts at 0.
    if (sys_days(now) >= sys_days(end)) return s;
    s.reached = false;
    // The plain month difference can be one too many when the end day comes earlier in its month.
    // From 31 January to 1 March 2021 it is 2, but 31 March is past the end, so it drops to 1.
    // Each try starts from today, so a shortened month does not shift the day.
    long long months = ((long long)int(end.year()) - int(now.year())) * 12 + (long long)unsigned(end.month()) -
                       (long long)unsigned(now.month());
    while (months > 0 && sys_days(addMonths(now, months)) > sys_days(end)) --months;
    s.years = int(months / 12);
    s.months = int(months % 12);
    // In that example one month leads to 28 February, which leaves 1 day, while totalDays is 29.
    s.days = int((sys_days(end) - sys_days(addMonths(now, months))).count());
    s.totalDays = (sys_days(end) - sys_days(now)).count();
    return s;
}

// An empty result is the signal for LeftTime to hide the widget, so a running season must always
// give some text.
std::string EventLife::SeasonText(int endYear, int endMonth, int endDay, const platform::LocalDateTime& today) {
    const SeasonSpan s = SeasonSpanTo(endYear, endMonth, endDay, today);
    if (s.reached) return "";
    const std::string head = "Seasons End Time \n";
    const std::string days = std::to_string(s.days) + " Days";
    if (s.years > 0) return head + std::to_string(s.years) + "Year" + std::to_string(s.months) + " Month" + days;
    if (s.months > 0) return head + std::to_string(s.months) + " Month" + days;
    return head + days;
}

void EventLife::start() { LeftTime(); }

void EventLife::LeftTime() {
    const std::string text = SeasonText(Year, Month, Day, platform::clock().localNow());
    if (text.empty()) {
        timerEnded();
        return;
    }
    setLabelText(EventLeftTimeText, text);
}

void EventLife::timerEnded() { gameObject().setActive(false); }

void registerEventLife() {
    platform::registry()
        .add<EventLife>("EventLife")
        .field("Year", &EventLife::Year)
        .field("Month", &EventLife::Month)
        .field("Day", &EventLife::Day)
        .field("EventLeftTimeText", &EventLife::EventLeftTimeText)
        .method("LeftTime", &EventLife::LeftTime)
        .method("timerEnded", &EventLife::timerEnded);
}

}  // namespace tussle
