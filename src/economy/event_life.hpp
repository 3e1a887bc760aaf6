#pragma once
// EventLife: the season-end text that counts down to a fixed date and hides
// itself once the date is reached. The countdown is a true calendar
// difference (SeasonSpan), which the map's season countdown uses too.
#include <string>

#include "platform/core/object.hpp"
#include "platform/services/clock.hpp"

namespace tussle {

// The calendar from a day to an end day in whole years, months and days:
// `months` is the most whole months that can be added to the first day
// without passing the end (a month from 31 January is the last of February),
// `days` the days left over, `totalDays` the days in all. `reached` when the
// first day is the end day or later (then every count is 0), `passed` when it
// is later than the end day. An end date
// whose month or day is out of range is read within it (month 1 to 12, day
// 1 to the month's last).
struct SeasonSpan {
    int years = 0;
    int months = 0;  // 0 to 11, beside the years
    int days = 0;
    long long totalDays = 0;
    bool reached = true;
    bool passed = false;
};
SeasonSpan SeasonSpanTo(int endYear, int endMonth, int endDay, const platform::LocalDateTime& today);

class EventLife : public platform::Component {
public:
    // The end date (set in the scene).
    int Year = 2021;
    int Month = 11;
    int Day = 1;
    platform::ObjectRef EventLeftTimeText;

    // The season text for today on the device; hides the widget on or after
    // the end date.
    void LeftTime();
    void timerEnded();  // hides the widget

    // "Seasons End Time \n" and the time left, or "" once the date is reached.
    static std::string SeasonText(int endYear, int endMonth, int endDay, const platform::LocalDateTime& today);

    void start() override;
};

void registerEventLife();

}  // namespace tussle
