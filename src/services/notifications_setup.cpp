/*
 * Builds the game's local reminders and hands them to the platform's notification service. A
 * scheduling call cancels its id, checks the gates, builds the content, works out a delay in
 * seconds and passes both to scheduleAfter(), which alone decides whether the delay is usable. The
 * gates come from the Manager singleton and a stored preference, both read afresh on each call.
 * Manager::RepeatCalled is the one piece of state written back here, and it keeps start() from
 * scheduling again in the same run.
 */
#include "services/notifications_setup.hpp"

#include <cmath>
#include <cstdio>

#include "economy/new_life.hpp"
#include "platform/core/registry.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

constexpr double kHour = 3600.0;
constexpr double kDay = 24 * kHour;
constexpr int kDefaultRepeatHour = 20;

constexpr const char* kGameTitle = "Wimbrel Friends";
constexpr const char* kGiftSubtitle = "Get the free gift now!";
constexpr const char* kGiftBody = "Daily Gift ready! Get the free gift now!";
constexpr const char* kGiftCategory = "notification.category.DailyGiftCall";

// A preference that was never stored reads as 0, so reminders stay off until something writes 1;
// another value counts as off too.
bool switchOn() { return platform::prefs().getInt("isNotifEnabled", 0) == 1; }

// The content every kind shares: the user info and the next badge number.
platform::Notification content(const std::string& id, std::string title, std::string subtitle, std::string body,
                               std::string category, bool icons) {
    platform::Notification n;
    n.id = id;
    n.title = std::move(title);
    n.subtitle = std::move(subtitle);
    n.body = std::move(body);
    n.userInfo = {{"string", "OK"}, {"number", 3}, {"bool", true}};
    n.category = std::move(category);
    // The number is fixed when the content is built, not when the phone delivers it, so it
    // reflects the badge at scheduling time.
    n.badge = platform::notifications().badge() + 1;
    if (icons) {
        n.smallIcon = "ic_stat_em_default";
        n.largeIcon = "ic_large_em_default";
    }
    return n;
}

platform::Notification giftContent(const std::string& id) {
    return content(id, kGameTitle, kGiftSubtitle, kGiftBody, kGiftCategory, false);
}

std::string describe(const platform::Notification& n) {
    return "\"" + n.id + "\" \"" + n.title + "\" / \"" + n.subtitle + "\" / \"" + n.body + "\" (" + n.category + ")";
}

// Schedules `n` after `seconds` (whole seconds); nothing for a delay that is
// not above zero. True when scheduled.
bool scheduleAfter(platform::Notification n, double seconds, platform::RepeatKind repeat) {
    // Rounding down comes before the test, so 0.9 s becomes 0 and is refused while 1.9 s is
    // scheduled as 1. Infinity and NaN are turned into 0 and refused the same way.
    const double whole = std::isfinite(seconds) ? std::floor(seconds) : 0.0;
    if (whole <= 0.0) {
        platform::logInfo("Notifications: \"" + n.id + "\" is due now or never; not scheduled");
        return false;
    }
    n.delaySeconds = whole;
    n.repeat = repeat;
    platform::notifications().schedule(n);
    return true;
}

void retention(int day, const std::string& id) {
    platform::Notifications& service = platform::notifications();
    // Cancelling ahead of the gates matters: with the switch off, the call still removes a
    // reminder left from an earlier visit.
    service.cancel(id);
    const Manager* m = Manager::instance;
    if (m == nullptr || !m->DailyGiftCall || !switchOn()) return;
    const platform::Notification n = giftContent(id);
    // Day 3 gives 259200 seconds, which the log shows as 3.00:00:00.
    const double delay = double(day) * kDay;
    if (scheduleAfter(n, delay, platform::RepeatKind::None)) {
        platform::logInfo(describe(n) + ": " + std::to_string(day) + ": " + NotificationsSetup::DelayText(delay));
    }
}

}  // namespace

// ---- delays

double NotificationsSetup::RepeatDelaySeconds(int h, int m, int s, int repeatHour) {
    // The hours, minutes and seconds left to repeatHour:00:00 today, or
    // tomorrow once that hour has begun.
    const int hours = h < repeatHour ? repeatHour - h - 1 : 23 - h + repeatHour;
    // The current minute and second are counted as still to run, hence 59 and 60. At 18:30:15 with
    // repeatHour 20 this is 1 h + 29 min + 45 s = 5385 s; at 21:00:00 it is 22 h + 59 min + 60 s =
    // 23 hours. For a second up to 59 the result is at least 1, so scheduleAfter() accepts it.
    return hours * kHour + (59 - m) * 60.0 + (60 - s);
}

double NotificationsSetup::LifeFullDelaySeconds(double period, double timer, int missing) {
    // Writing the test as !(period > 0.0) also catches NaN, for which period <= 0.0 would be
    // false.
    if (missing <= 0 || !(period > 0.0) || !std::isfinite(period) || !std::isfinite(timer)) return 0.0;
    // With a period of 1800, a timer at 600 and 3 missing, the current life needs 1200 s and the
    // other two 3600 s, 4800 s in all. A timer past the period can make the sum negative, which
    // the next line turns into 0.
    const double x = (period - timer) + period * double(missing - 1);
    return x > 0.0 ? x : 0.0;
}

std::string NotificationsSetup::DelayText(double seconds) {
    // Negative and non-finite delays print as 00:00:00, which also keeps the cast to an integer
    // defined for them. A delay of 93784 s prints as 1.02:03:04.
    const long long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long days = total / 86400;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60, total % 60);
    return days > 0 ? std::to_string(days) + "." + buffer : std::string(buffer);
}

// ---- scheduling

void NotificationsSetup::start() {
    const Manager* m = Manager::instance;
    // RepeatCalled holds back the retention reminders as well as the daily one. While
    // Manager::RepeatCall is off the flag is not set here, so each start() schedules the retention
    // reminders anew.
    if (m == nullptr || m->RepeatCalled || !switchOn() || !platform::notifications().isInitialised()) return;
    if (m->RepeatCall) RepeatCall();
    // Each call replaces the reminder of its id, so a new visit restarts the count and pushes the
    // three dates further off.
    NotificationRetention1Call(3, "call1");
    NotificationRetention2Call(7, "call2");
    NotificationRetention3Call(14, "call3");
}

void NotificationsSetup::RepeatCall() {
    platform::Notifications& service = platform::notifications();
    // Tested again although start() has done so, because the registry also exposes this method by
    // name and it can be called without start().
    if (!service.isInitialised()) return;
    service.cancel("RepeatCall");
    Manager* m = Manager::instance;
    if (m == nullptr || !m->RepeatCall || !switchOn()) return;
    const platform::Notification n =
        content("RepeatCall", m->repeatTitle, "", m->repeatMessage, "notification.category.RepeatCall", true);
    const platform::LocalDateTime now = platform::clock().localNow();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    platform::logInfo(std::string("currentTime:") + time);
    int hour = m->RepeatHour;
    // RepeatDelaySeconds() counts on an hour from 0 to 23, so a bad setting is replaced before it
    // gets there.
    if (hour < 0 || hour > 23) {
        platform::logInfo("RepeatCall: " + std::to_string(hour) + " is no hour of the day; " +
                          std::to_string(kDefaultRepeatHour) + " is used");
        hour = kDefaultRepeatHour;
    }
    const double delay = RepeatDelaySeconds(now.hour, now.minute, now.second, hour);
    platform::logInfo("Repeat Call: " + DelayText(delay));
    // The flag is set only once something was really scheduled, so a refused attempt leaves a
    // later start() free to try again.
    if (scheduleAfter(n, delay, repeatType)) m->RepeatCalled = true;
}

// The three calls share one path; only the day and id passed by the caller tell the reminders
// apart.
void NotificationsSetup::NotificationRetention1Call(int day, const std::string& id) { retention(day, id); }
void NotificationsSetup::NotificationRetention2Call(int day, const std::string& id) { retention(day, id); }
void NotificationsSetup::NotificationRetention3Call(int day, const std::string& id) { retention(day, id); }

void NotificationsSetup::NotificationLifeCall() {
    platform::notifications().cancel("LifeCall");
    const Manager* m = Manager::instance;
    if (m == nullptr || !m->LifeCall || !switchOn()) return;
    const NewLife* lives = NewLife::instance;
    if (lives == nullptr) {
        platform::logInfo("NotificationLifeCall: no lives to count; not scheduled");
        return;
    }
    // With 2 lives of 5 the count passed is 3. With full lives it is 0, the delay is 0 and nothing
    // is scheduled, so the cancel above is all that happens.
    const double delay =
        LifeFullDelaySeconds(m->lifeReplenishTime, lives->timerForLife, lives->maxLives - lives->lives());
    const platform::Notification n =
        content("LifeCall", "Life is Full", "", "Come and Continue Play.", "notification.category.LifeCall", true);
    if (scheduleAfter(n, delay, platform::RepeatKind::None)) {
        platform::logInfo("NotificationLifeCall: " + DelayText(delay));
    }
}

// The caller's id keeps the reminders of different events apart, while a second call for the same
// event replaces the first.
void NotificationsSetup::NotificationCall(float time, const std::string& id) {
    platform::notifications().cancel(id);
    if (!switchOn()) return;
    const platform::Notification n = content(id, kGameTitle, "Free Gift Box Ready!",
                                             "Free Gift Box Ready! Get the free gift now!", kGiftCategory, false);
    if (scheduleAfter(n, time, platform::RepeatKind::None)) {
        platform::logInfo(describe(n) + ": " + DelayText(time));
    }
}

void NotificationsSetup::NotificationStarChallengeCall() {
    platform::notifications().cancel("StarCall");
    const Manager* m = Manager::instance;
    if (m == nullptr || !m->StarChallengeCall || !switchOn()) return;
    const platform::Notification n =
        content("StarCall", kGameTitle, "", "The Star Challenge is about to expire. Keep collecting the stars.",
                "notification.category.StarCall", true);
    // 29 hours from the call, logged as 1.05:00:00.
    const double delay = kDay + 5 * kHour;
    if (scheduleAfter(n, delay, platform::RepeatKind::None)) {
        platform::logInfo("NotificationStarChallengeCall: " + DelayText(delay));
    }
}

void NotificationsSetup::NotificationDailyGiftCall() {
    platform::notifications().cancel("DailyGiftCall");
    const Manager* m = Manager::instance;
    if (m == nullptr || !m->DailyGiftCall || !switchOn()) return;
    // The delay counts from the call, not from a clock hour: a call at 08:00 puts the first
    // delivery at 21:00.
    const double delay = 13 * kHour;
    if (scheduleAfter(giftContent("DailyGiftCall"), delay, platform::RepeatKind::Daily)) {
        platform::logInfo("RepeatLocalNotificationDailyGiftCall: " + DelayText(delay));
    }
}

// ---- the service

bool NotificationsSetup::InitCheck() const { return platform::notifications().isInitialised(); }

void NotificationsSetup::CancelAllPendingLocalNotifications() {
    platform::Notifications& service = platform::notifications();
    if (!service.isInitialised()) return;
    service.cancelAll();
    platform::logInfo("Canceled all pending local notifications of this app.");
}

void NotificationsSetup::RemoveAllDeliveredNotifications() {
    platform::notifications().clearDelivered();
    platform::logInfo("Cleared all shown notifications of this app.");
}

void NotificationsSetup::UpdatePendingNotificationList() {
    std::string text;
    for (const platform::PendingNotification& p : platform::notifications().pending()) {
        const platform::Notification& n = p.notification;
        text += "ID: " + n.id + "\n";
        text += "Title: " + n.title + "\n";
        text += "Subtitle: " + n.subtitle + "\n";
        text += "Body: " + n.body + "\n";
        text += "Badge: " + std::to_string(n.badge) + "\n";
        // An indent of -1 keeps the JSON on one line. The replace handler swaps invalid UTF-8 for
        // a substitute character, where the library's default would throw.
        text += "UserInfo: " + n.userInfo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        text += "CategoryID: " + n.category + "\n";
        text += "NextTriggerDate: " + platform::formatUtc(p.fireTime).substr(0, 10) + "\n";
        text += std::string("Repeat: ") + platform::repeatKindName(n.repeat) + "\n";
        text += "-------------------------\n";
    }
    platform::Label* label = pendingNotificationList.get();
    if (label == nullptr) return;
    // With nothing pending, a label that still shows its laid-out text is left alone, while one
    // showing an earlier list is emptied.
    if (label->text != orgNotificationListText || !text.empty()) label->setText(text);
}

void registerNotificationsSetup() {
    using N = NotificationsSetup;
    platform::registry()
        .add<N>("NotificationsSetup")
        .field("repeatType", &N::repeatType)
        .field("pendingNotificationList", &N::pendingNotificationList)
        .field("orgNotificationListText", &N::orgNotificationListText)
        .method("RepeatCall", &N::RepeatCall)
        .method("CancelAllPendingLocalNotifications", &N::CancelAllPendingLocalNotifications)
        .method("RemoveAllDeliveredNotifications", &N::RemoveAllDeliveredNotifications)
        .method("UpdatePendingNotificationList", &N::UpdatePendingNotificationList);
}

}  // namespace tussle
