#pragma once
// NotificationsSetup: the local reminders the phone delivers while the game is
// closed, over platform::notifications().
//
//   id                 when                                   gate (with the player's switch)
//   "RepeatCall"       every day at Manager::RepeatHour:00     Manager::RepeatCall, once per run
//   "call1".."call3"   3, 7 and 14 days after the last visit   Manager::DailyGiftCall
//   "LifeCall"         when the lives are full again           Manager::LifeCall
//   a gift event's name  when its free gift box is ready        none
//   "StarCall", "DailyGiftCall"  ready, but nothing schedules them
//
// Every operation first cancels the pending notification of its id and then
// schedules only while the player's switch is on (the preference
// "isNotifEnabled" holds 1) and its own switch allows; a second notification
// with an id replaces the first. A delay that works out at zero or less
// schedules nothing. The texts are English only.
//
// The component's first frame schedules the daily and the retention reminders,
// unless the daily one was scheduled already in this run, the switch is off or
// the service is not initialised yet: it must run after start-up has
// initialised the service.
#include <string>

#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"
#include "platform/outside/notifications.hpp"

namespace platform {
class Label;
}

namespace tussle {

class NotificationsSetup : public platform::Component {
public:
    platform::RepeatKind repeatType = platform::RepeatKind::Daily;
    platform::ComponentRef<platform::Label> pendingNotificationList;  // debug list of the pending ones
    std::string orgNotificationListText;                              // that label's text as laid out

    void start() override;

    // "RepeatCall", every day at Manager::RepeatHour:00:00 local time (20 when
    // the hour is none of 0 to 23); nothing at all while the service is not
    // initialised.
    void RepeatCall();
    // A retention reminder `day` days from now.
    static void NotificationRetention1Call(int day, const std::string& id);
    static void NotificationRetention2Call(int day, const std::string& id);
    static void NotificationRetention3Call(int day, const std::string& id);
    // "LifeCall", when the missing lives are back (LifeFullDelaySeconds).
    static void NotificationLifeCall();
    // A free gift box ready after `time` seconds, named by its event.
    static void NotificationCall(float time, const std::string& id);
    static void NotificationStarChallengeCall();
    static void NotificationDailyGiftCall();

    bool InitCheck() const;
    void CancelAllPendingLocalNotifications();
    void RemoveAllDeliveredNotifications();
    // Shows every pending notification on the debug list.
    void UpdatePendingNotificationList();

    // Seconds from the local time h:m:s to the next repeatHour:00:00 (24 hours
    // at exactly that time).
    static double RepeatDelaySeconds(int h, int m, int s, int repeatHour);
    // Seconds until `missing` lives are back, one every `period` seconds, the
    // current one `timer` seconds on its way: (period - timer) + period *
    // (missing - 1), at least 0; 0 when nothing is missing or the period is
    // not above 0.
    static double LifeFullDelaySeconds(double period, double timer, int missing);
    // A delay as the log shows it: "[d.]hh:mm:ss", whole seconds.
    static std::string DelayText(double seconds);
};

void registerNotificationsSetup();

}  // namespace tussle
