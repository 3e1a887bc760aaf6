#pragma once
// The timed offers' names and the daily claim key that the offer screens
// write and the map reads.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/services/clock.hpp"

namespace tussle {

enum class EVENT_NAME : int { NONE = 0, DAILY_FREE_CHEST_EVENT = 1, STAR_PASS_EVENT = 2 };

// "RewardClaimed_" + id + the date as yyyyMMdd. The date is zero-padded so
// that two days can never give one key (2024-1-11 and 2024-11-1 would both be
// "2024111" without it).
inline std::string DailyClaimKey(std::string_view id, const platform::LocalDateTime& day) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", day.year, day.month, day.day);
    return "RewardClaimed_" + std::string(id) + date;
}

}  // namespace tussle
