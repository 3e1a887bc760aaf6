/*
 * Runs an offer that can be claimed once per local calendar day. The state lives in the
 * preferences: a key carrying today's date means claimed, so a new day opens the offer without any
 * reset. LeftTime settles the offer's name and shows or hides it; EventReset takes the claim and
 * hands out the chest.
 */
#include "economy/event_time_days.hpp"

#include "platform/core/registry.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

void stampSeen(const std::string& name) {
    platform::prefs().setString("EventTime_" + name, platform::formatUtc(platform::clock().now()));
    platform::prefs().flush();
}

}  // namespace

// The date is the device's local one, so the offer reopens at local midnight, while the seen stamp
// is written in UTC.
bool EventTimeDays::ClaimedToday(const std::string& name) {
    return platform::prefs().hasKey(DailyClaimKey(name, platform::clock().localNow()));
}

void EventTimeDays::start() { LeftTime(); }

void EventTimeDays::LeftTime() {
    // The name is part of both keys, so it has to be settled before the first lookup. Without a
    // Manager the name already set stays.
    if (eventName == EVENT_NAME::DAILY_FREE_CHEST_EVENT && Manager::instance != nullptr)
        EventName = Manager::instance->DailyFreeChestID;
    if (platform::prefs().hasKey("EventTime_" + EventName)) {
        if (ClaimedToday(EventName)) {
            showObject(EventObje, false);
            return;
        }
    } else {
        stampSeen(EventName);
    }
    showObject(EventObje, true);
}

void EventTimeDays::EventReset() {
    // Tested again at the claim itself, so a second press on the same day gives no second chest.
    if (ClaimedToday(EventName)) {
        showObject(EventObje, false);
        return;
    }
    stampSeen(EventName);
    showObject(EventObje, false);
    const std::string key = DailyClaimKey(EventName, platform::clock().localNow());
    // The claim is stored and flushed before the chest is handed out; a game closed in between
    // cannot claim again that day. The map's badge also reads this key, so its refresh has to
    // follow.
    platform::prefs().setString(key, "Claimed");
    platform::prefs().flush();
    platform::logInfo(key);
    // The shop's badge for the daily chest goes with the chest.
    if (eventName == EVENT_NAME::DAILY_FREE_CHEST_EVENT)
        if (MapScene* map = MapScene::instance.get()) map->EventControlDays(eventName);
    if (RewardManager* rewards = RewardManager::instance) rewards->StartRewardChest(RewardChest, 0, 0, 0, 0);
}

// Shows the offer without looking at the claim; EventReset still refuses a day already taken.
void EventTimeDays::timerEnded() { showObject(EventObje, true); }

void registerEventTimeDays() {
    platform::registry()
        .add<EventTimeDays>("EventTimeDays")
        .field("eventName", &EventTimeDays::eventName)
        .field("EventName", &EventTimeDays::EventName)
        .field("EventObje", &EventTimeDays::EventObje)
        .field("RewardChest", &EventTimeDays::RewardChest)
        .method("LeftTime", &EventTimeDays::LeftTime)
        .method("EventReset", &EventTimeDays::EventReset)
        .method("timerEnded", &EventTimeDays::timerEnded);
}

}  // namespace tussle
