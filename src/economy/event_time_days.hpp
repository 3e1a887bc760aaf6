#pragma once
// EventTimeDays: a once-per-calendar-day offer (the daily free chest). Its
// object shows until the offer has been claimed today on the device's own
// calendar; a new day opens it again. The keys (N = the offer's name):
//   "EventTime_" + N      written when the offer is first seen and at every
//                         claim; only its presence is tested
//   DailyClaimKey(N, day) "Claimed" once the day's offer is taken
// The map reads both to light the shop badge (MapScene::EventControlDays).
#include <string>

#include "economy/event_names.hpp"
#include "economy/reward_manager.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class EventTimeDays : public platform::Component {
public:
    EVENT_NAME eventName = EVENT_NAME::NONE;  // the daily free chest takes its name from Manager
    std::string EventName;
    platform::ObjectRef EventObje;  // shown while today's offer is open
    // What claiming hands out (RewardManager::StartRewardChest).
    CHEST_TYPE RewardChest = CHEST_TYPE::WoodChest;

    // Shows the offer unless today's is claimed (run when the object starts).
    void LeftTime();
    // Claims today's offer and hands out its chest; nothing when today's is
    // claimed already.
    void EventReset();
    void timerEnded();  // shows the offer

    // Whether today's offer of `name` is claimed.
    static bool ClaimedToday(const std::string& name);

    void start() override;
};

void registerEventTimeDays();

}  // namespace tussle
