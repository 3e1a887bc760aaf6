#include "shell/preference_limits.hpp"

#include <cstdint>
#include <limits>

#include "platform/services/prefs.hpp"

namespace tussle {

void registerPreferenceLimits() {
    constexpr int32_t kAny = std::numeric_limits<int32_t>::max();
    struct Limit {
        const char* key;
        int32_t lo;
        int32_t hi;
    };
    static const Limit kLimits[] = {
        // Lives (NewLife also keeps them within its maximum), lives won from
        // rewards, and the permanent unlimited-lives flag.
        {"Lives", 0, 100},
        {"RewardLives", 0, kAny},
        {"unlimitedlife", 0, 1},
        // The user switches and the start-up defaults.
        {"isSoundEnabled", 0, 1},
        {"isMusicEnabled", 0, 1},
        {"isVibrationEnabled", 0, 1},
        {"isNotifEnabled", 0, 1},
        {"Bildirim", 0, 1},
        {"NoSleep", 0, 1},
        // Episode index and the balancer's streaks and saved simplicity.
        {"CurrentEpisode", 0, 10000},
        {"WinLevel", 0, kAny},
        {"LoseLevel", 0, kAny},
        {"Lastcurruentsimplicity", 0, kAny},
        // Counters only ever count up from 0: blast statistics, quests, achievements.
        {"7", 0, kAny},
        {"8", 0, kAny},
        {"9", 0, kAny},
        {"11", 0, kAny},
        {"12", 0, kAny},
        {"Q_*", 0, kAny},
        {"ach_*", 0, kAny},
    };
    for (const Limit& l : kLimits) platform::Prefs::limitInt(l.key, l.lo, l.hi);
}

}  // namespace tussle
