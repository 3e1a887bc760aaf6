// The local reminders: their delays, texts and gates over the notification stand-in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/new_life.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/ui/graphics.hpp"
#include "services/notifications_setup.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using platform::PendingNotification;
using tussle::NotificationsSetup;

class NotificationsSetupTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        tussle::registerNotificationsSetup();
        auto fake = std::make_unique<platform::FakeNotifications>();
        service = fake.get();
        platform::setNotifications(std::move(fake));
        service->initialise();
        platform::prefs().setInt("isNotifEnabled", 1);
        manager = make<tussle::Manager>("Manager");
        lives = make<tussle::NewLife>("NewLife");
    }
    void TearDown() override {
        platform::setNotifications(nullptr);
        ManagerFixture::TearDown();
    }

    // The local time of day of the stopped clock (its UTC date stays).
    void localTime(int h, int m, int s) {
        // With UTC held at midnight, the offset itself becomes the local time of day. For 19:30:15
        // the offset is 70215 seconds, and the UTC date is still 1 March.
        clock->set(*platform::parseUtc("2026-03-01T00:00:00Z"));
        clock->setUtcOffset(std::chrono::seconds(h * 3600 + m * 60 + s));
    }
    // Keeps the order of the pending list, and the tests compare that order. A replaced reminder
    // moves to the end.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const PendingNotification& p : service->pending()) out.push_back(p.notification.id);
        return out;
    }
    std::optional<platform::Notification> pending(const std::string& id) const {
        for (const PendingNotification& p : service->pending()) {
            if (p.notification.id == id) return p.notification;
        }
        return std::nullopt;
    }
    NotificationsSetup* setup() { return make<NotificationsSetup>("NotificationsSetup"); }

    platform::FakeNotifications* service = nullptr;
    tussle::Manager* manager = nullptr;
    tussle::NewLife* lives = nullptr;
};

TEST_F(NotificationsSetupTest, TheDailyReminderWaitsForTheNextRepeatHour) {
    struct Case {
        int h, m, s, hour;
        double delay;
    };
    // The delay runs from the local time to the next RepeatHour, strictly later than now. From
    // 19:30:15 to 20:00 is 1785 seconds, while at exactly 20:00:00 it is a full day and not zero.
    const std::vector<Case> cases = {
        {19, 30, 15, 20, 29 * 60 + 45},  {20, 0, 0, 20, 24 * 3600},  // the hour itself: tomorrow
        {23, 59, 59, 20, 20 * 3600 + 1},                             // past it: tomorrow
        {0, 0, 0, 0, 24 * 3600},         {7, 0, 0, 8, 3600},
        {19, 30, 15, 25, 29 * 60 + 45},  // no hour of the day: 20
        {19, 30, 15, -1, 29 * 60 + 45},
    };
    for (const Case& c : cases) {
        localTime(c.h, c.m, c.s);
        manager->RepeatHour = c.hour;
        // Cleared for every row so that the check at the end of the loop shows this very call set
        // it.
        manager->RepeatCalled = false;
        setup()->RepeatCall();
        const std::optional<platform::Notification> n = pending("RepeatCall");
        ASSERT_TRUE(n.has_value()) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(n->delaySeconds, c.delay) << c.h << ":" << c.m << ":" << c.s << " hour " << c.hour;
        EXPECT_EQ(n->repeat, platform::RepeatKind::Daily);
        EXPECT_TRUE(manager->RepeatCalled);
    }
    EXPECT_EQ(ids(), (std::vector<std::string>{"RepeatCall"}));  // each one replaced the one before
    const platform::Notification n = pending("RepeatCall").value();
    EXPECT_EQ(n.title, "Started Party");
    EXPECT_EQ(n.subtitle, "");
    EXPECT_EQ(n.body, "Starting Blast Party! Come and open gift boxes");
    EXPECT_EQ(n.category, "notification.category.RepeatCall");
    EXPECT_EQ(n.smallIcon, "ic_stat_em_default");
    EXPECT_EQ(n.largeIcon, "ic_large_em_default");
    EXPECT_EQ(n.userInfo, (nlohmann::json{{"string", "OK"}, {"number", 3}, {"bool", true}}));
}

TEST_F(NotificationsSetupTest, TheLivesReminderWaitsForTheLastMissingLife) {
    struct Case {
        float period;
        double timer;
        int left;      // of 5
        double delay;  // 0: nothing scheduled
    };
    // The timer counts the seconds already spent on the current life, so the delay is the rest of
    // that life plus one period for each further missing one. With 3 of 5 lives and 300 of 1200
    // seconds gone, that is 900 + 1200 = 2100. A rest of half a second is cut to zero, and nothing
    // is booked.
    const std::vector<Case> cases = {
        {1200, 300, 3, 900 + 1200},  // the current life, then one more
        {1200, 0, 0, 6000},
        {1200, 0, 4, 1200},
        {1200, 1199.5, 4, 0},  // due within the second
        {1200, 1500, 4, 0},    // overdue: clamped, nothing
        {1200, 0, 5, 0},       // full
        {1200, 0, 7, 0},       // more than full
        {0, 0, 2, 0},          // no refill period
        {-60, 0, 2, 0},
    };
    for (const Case& c : cases) {
        // Removes the previous row's reminder, which would otherwise still be found in the rows
        // that expect none.
        service->cancelAll();
        manager->lifeReplenishTime = c.period;
        lives->timerForLife = c.timer;
        lives->lives(c.left);
        NotificationsSetup::NotificationLifeCall();
        const std::optional<platform::Notification> n = pending("LifeCall");
        if (c.delay == 0) {
            EXPECT_FALSE(n.has_value()) << c.period << " " << c.timer << " " << c.left;
            continue;
        }
        ASSERT_TRUE(n.has_value()) << c.period << " " << c.timer << " " << c.left;
        EXPECT_EQ(n->delaySeconds, c.delay) << c.period << " " << c.timer << " " << c.left;
        EXPECT_EQ(n->title, "Life is Full");
        EXPECT_EQ(n->body, "Come and Continue Play.");
        EXPECT_EQ(n->category, "notification.category.LifeCall");
        EXPECT_EQ(n->smallIcon, "ic_stat_em_default");
        EXPECT_EQ(n->repeat, platform::RepeatKind::None);
    }
}

TEST_F(NotificationsSetupTest, AGiftBoxReminderIsCutToWholeSecondsAndReplacedByTheNextOfItsEvent) {
    platform::LogCapture log;
    // The half second is dropped, not rounded: 86400 + 3600 + 60 + 1 = 90061.
    NotificationsSetup::NotificationCall(90061.5f, "FreeBoxEvent");
    const std::optional<platform::Notification> n = pending("FreeBoxEvent");
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->delaySeconds, 90061.0);  // 1 day 1 hour 1 minute 1 second
    EXPECT_TRUE(
        log.contains("\"FreeBoxEvent\" \"Wimbrel Friends\" / \"Free Gift Box Ready!\" / \"Free Gift Box "
                     "Ready! Get the free gift now!\" (notification.category.DailyGiftCall): 1.01:01:01"));
    EXPECT_EQ(n->category, "notification.category.DailyGiftCall");
    EXPECT_EQ(n->smallIcon, "");

    NotificationsSetup::NotificationCall(600.0f, "OtherEvent");
    NotificationsSetup::NotificationCall(30.0f, "FreeBoxEvent");
    EXPECT_EQ(ids(), (std::vector<std::string>{"OtherEvent", "FreeBoxEvent"}));
    EXPECT_EQ(pending("FreeBoxEvent")->delaySeconds, 30.0);

    // 0.4 is cut to 0, so there is nothing to wait for. The 30 second reminder already pending
    // under this id must go as well, or it would announce a box that is already open to the
    // player.
    NotificationsSetup::NotificationCall(0.4f, "FreeBoxEvent");  // ready already: cancelled, not booked
    EXPECT_EQ(ids(), (std::vector<std::string>{"OtherEvent"}));
}

TEST_F(NotificationsSetupTest, TheFirstFrameSchedulesTheDailyReminderOncePerRun) {
    localTime(10, 0, 0);
    setup()->start();
    EXPECT_EQ(ids(), (std::vector<std::string>{"RepeatCall", "call1", "call2", "call3"}));
    EXPECT_EQ(pending("call1")->delaySeconds, 3 * 86400.0);
    EXPECT_EQ(pending("call2")->delaySeconds, 7 * 86400.0);
    EXPECT_EQ(pending("call3")->delaySeconds, 14 * 86400.0);
    EXPECT_EQ(pending("call3")->title, "Wimbrel Friends");
    EXPECT_EQ(pending("call3")->subtitle, "Get the free gift now!");
    EXPECT_EQ(pending("call3")->body, "Daily Gift ready! Get the free gift now!");

    // Compares absolute fire times, because delaySeconds is the same 3 days whether a reminder was
    // left alone or booked again. An id that isn't pending gives the clock's epoch.
    const auto fireOf = [&](const std::string& id) {
        for (const auto& p : service->pending()) {
            if (p.notification.id == id) return p.fireTime;
        }
        return std::chrono::system_clock::time_point{};
    };
    const auto firstCall1 = fireOf("call1");
    // Had the second start booked call1 again, its fire time would have moved on by this hour.
    clock->advance(3600);
    setup()->start();  // the map shown again in the same run
    EXPECT_EQ(fireOf("call1"), firstCall1);

    // RepeatCalled is set only when the daily reminder is booked. With that one switched off the
    // flag stays false, so each start books the retention reminders anew and their fire times move
    // with the clock.
    manager->RepeatCall = false;  // with no daily reminder the retention ones restart each time
    manager->RepeatCalled = false;
    service->cancelAll();
    setup()->start();
    EXPECT_EQ(ids(), (std::vector<std::string>{"call1", "call2", "call3"}));
    EXPECT_FALSE(manager->RepeatCalled);
    const auto rearmed = fireOf("call1");
    clock->advance(3600);
    setup()->start();
    EXPECT_EQ(fireOf("call1") - rearmed, std::chrono::hours(1));
}

TEST_F(NotificationsSetupTest, WithTheSwitchOffEveryOperationOnlyCancels) {
    localTime(10, 0, 0);
    // Some lives must be missing, otherwise no life reminder would be booked and the count below
    // would fall short.
    lives->lives(2);
    setup()->start();
    NotificationsSetup::NotificationLifeCall();
    NotificationsSetup::NotificationCall(100, "FreeBoxEvent");
    NotificationsSetup::NotificationStarChallengeCall();
    NotificationsSetup::NotificationDailyGiftCall();
    // Four come from start (RepeatCall and call1 to call3), and one each from the life, gift box,
    // star and daily gift calls.
    ASSERT_EQ(ids().size(), 8u);

    platform::prefs().setInt("isNotifEnabled", 0);
    // Without this, start could stay idle merely because the daily reminder was already booked,
    // and the preference would not be tested.
    manager->RepeatCalled = false;
    setup()->start();  // does nothing at all
    EXPECT_EQ(ids().size(), 8u);

    NotificationsSetup* s = setup();
    // Unlike start, these operations do act with the preference off: each cancels the reminder
    // under its own id, and together they empty the list of eight.
    s->RepeatCall();
    NotificationsSetup::NotificationRetention1Call(3, "call1");
    NotificationsSetup::NotificationRetention2Call(7, "call2");
    NotificationsSetup::NotificationRetention3Call(14, "call3");
    NotificationsSetup::NotificationLifeCall();
    NotificationsSetup::NotificationCall(100, "FreeBoxEvent");
    NotificationsSetup::NotificationStarChallengeCall();
    NotificationsSetup::NotificationDailyGiftCall();
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(manager->RepeatCalled);
}

TEST_F(NotificationsSetupTest, EachKindHasItsOwnSwitchAndTheReadyOnesTheirTexts) {
    manager->LifeCall = false;
    manager->DailyGiftCall = false;
    manager->StarChallengeCall = false;
    // Four lives are missing, so only the LifeCall flag can hold the life reminder back. The call1
    // reminder stays out as well while these three flags are off, although none of them carries
    // its name.
    lives->lives(1);
    NotificationsSetup::NotificationLifeCall();
    NotificationsSetup::NotificationRetention1Call(3, "call1");
    NotificationsSetup::NotificationStarChallengeCall();
    NotificationsSetup::NotificationDailyGiftCall();
    NotificationsSetup::NotificationCall(100, "FreeBoxEvent");  // no switch of its own
    EXPECT_EQ(ids(), (std::vector<std::string>{"FreeBoxEvent"}));

    manager->DailyGiftCall = true;
    manager->StarChallengeCall = true;
    NotificationsSetup::NotificationStarChallengeCall();
    NotificationsSetup::NotificationDailyGiftCall();
    EXPECT_EQ(pending("StarCall")->delaySeconds, 29 * 3600.0);
    EXPECT_EQ(pending("StarCall")->body, "The Star Challenge is about to expire. Keep collecting the stars.");
    EXPECT_EQ(pending("DailyGiftCall")->delaySeconds, 13 * 3600.0);
    EXPECT_EQ(pending("DailyGiftCall")->repeat, platform::RepeatKind::Daily);
}

TEST_F(NotificationsSetupTest, TheBadgeCountsOnAndNothingIsScheduledBeforeTheServiceIsReady) {
    // A reminder carries the badge count it should show when it fires, one more than the present
    // count: 4 becomes 5.
    service->setBadge(4);
    NotificationsSetup::NotificationCall(100, "FreeBoxEvent");
    EXPECT_EQ(pending("FreeBoxEvent")->badge, 5);

    platform::setNotifications(std::make_unique<platform::FakeNotifications>());  // not initialised
    manager->RepeatCalled = false;
    NotificationsSetup* s = setup();
    EXPECT_FALSE(s->InitCheck());
    s->start();
    s->RepeatCall();
    // A start that could book nothing must leave the flag false, so that a later one, with the
    // service ready, still books the daily reminder.
    EXPECT_FALSE(manager->RepeatCalled);
    service = nullptr;
}

TEST_F(NotificationsSetupTest, ThePendingListShowsEveryPendingNotification) {
    auto* label = world->createObject("List")->addComponent<platform::LegacyText>();
    label->text = "no notifications";
    NotificationsSetup* s = setup();
    s->pendingNotificationList = platform::ComponentRef<platform::Label>(label);
    // The same text as the label's own, standing for the list's empty state. It is gone once there
    // is something to list.
    s->orgNotificationListText = "no notifications";
    s->UpdatePendingNotificationList();
    EXPECT_EQ(label->text, "no notifications");  // nothing pending, nothing changed

    NotificationsSetup::NotificationCall(86400, "FreeBoxEvent");
    s->UpdatePendingNotificationList();
    // The user info keys come out in alphabetical order because nlohmann::json sorts them,
    // whatever order they were written in. The trigger date is one day after the stopped clock's 1
    // March.
    EXPECT_EQ(label->text,
              "ID: FreeBoxEvent\nTitle: Wimbrel Friends\nSubtitle: Free Gift Box Ready!\nBody: Free Gift Box Ready! "
              "Get the free gift now!\nBadge: 1\nUserInfo: {\"bool\":true,\"number\":3,\"string\":\"OK\"}\n"
              "CategoryID: notification.category.DailyGiftCall\nNextTriggerDate: 2026-03-02\nRepeat: None\n"
              "-------------------------\n");
}

// The day part appears only from one full day on, and hours, minutes and seconds always take two
// digits. Fractions are dropped and a negative delay reads as zero.
TEST(NotificationDelays, AreShownAsDaysHoursMinutesAndSeconds) {
    EXPECT_EQ(NotificationsSetup::DelayText(90061.5), "1.01:01:01");
    EXPECT_EQ(NotificationsSetup::DelayText(1800), "00:30:00");
    EXPECT_EQ(NotificationsSetup::DelayText(6000), "01:40:00");
    EXPECT_EQ(NotificationsSetup::DelayText(-3), "00:00:00");
}

}  // namespace
