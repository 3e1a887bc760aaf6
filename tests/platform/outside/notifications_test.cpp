/*
 * Exercises scheduled reminders through the desktop service, which saves them to
 * notifications.json, and through the in-memory fake. A reminder goes from schedule to the pending
 * list, then to delivered once the clock reaches its fire time, at update or at initialise. Time
 * moves only when a test advances the fixture's fake clock, so fire times can be compared exactly.
 * A restart is played by destroying one service and building another over the same data folder.
 */
#include "platform/outside/notifications.hpp"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outside_fixture.hpp"
#include "platform/services/json.hpp"

namespace {

using namespace platform;
using std::chrono::hours;
using std::chrono::seconds;
using Ids = std::vector<std::string>;

// Fills in only the fields these tests vary; the rest keep the defaults of Notification, and a
// test that needs them sets them on the returned object.
Notification reminder(std::string id, double delay, std::string title, RepeatKind repeat = RepeatKind::None) {
    Notification n;
    n.id = std::move(id);
    n.delaySeconds = delay;
    n.repeat = repeat;
    n.title = std::move(title);
    return n;
}

// Reduces pending() to its ids in the order given, so one comparison checks both which reminders
// exist and their order.
Ids pendingIds(const Notifications& service) {
    Ids ids;
    for (const auto& p : service.pending()) ids.push_back(p.notification.id);
    return ids;
}

class NotificationsTest : public outside_test::OutsideTest {};

TEST_F(NotificationsTest, PendingOnesAndTheBadgeSurviveARestart) {
    // Every field a test compares after the restart gets a value that would show its loss. The
    // half second in the delay is there to test rounding.
    Notification full = reminder("RepeatCall", 3600.5, "Started Party", RepeatKind::Daily);
    full.subtitle = "Free Gift Box Ready!";
    full.body = "Come and Continue Play.";
    full.userInfo = {{"string", "OK"}, {"number", 3}, {"bool", true}};
    full.category = "notification.category.RepeatCall";
    full.badge = 2;
    full.smallIcon = "ic_stat_em_default";
    full.largeIcon = "ic_large_em_default";
    std::vector<PendingNotification> before;
    {
        DesktopNotifications service;
        service.initialise();
        service.schedule(full);
        // A gift event's name is free text: quotes, spaces, UTF-8.
        service.schedule(reminder("Spring \"Gift\" \xF0\x9F\x8E\x81", 0.25, "Tussle \xF0\x9F\x8E\x81"));
        // Differs from the reminder's own badge of 2, which must not take effect while that
        // reminder is still pending.
        service.setBadge(3);
        before = service.pending();
    }
    ASSERT_EQ(before.size(), 2u);
    // 3600.5 seconds is rounded up to 3601; rounding down would fire half a second before the
    // requested time.
    EXPECT_EQ(before[0].fireTime, clock->now() + seconds(3601)) << "whole seconds, never early";

    DesktopNotifications restarted;
    // Read before initialise on purpose: the saved badge is already available from a newly built
    // service.
    EXPECT_EQ(restarted.badge(), 3);
    restarted.initialise();
    // The clock has not moved, so even the 0.25-second reminder is still pending here and not
    // delivered by the restart.
    std::vector<PendingNotification> after = restarted.pending();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].notification, before[i].notification);
        EXPECT_EQ(after[i].fireTime, before[i].fireTime);
    }
    EXPECT_EQ(after[0].notification.repeat, RepeatKind::Daily);
}

// Scheduling order on purpose not alphabetical, so a sorted container shows.
TEST_F(NotificationsTest, PendingKeepsTheSchedulingOrderAndSameIdReplaces) {
    // Both implementations must agree on the order, so the same steps run through the base
    // interface. Factories are stored because each round builds its own service inside the loop.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<Notifications>()>>> services = {
        {"desktop", [] { return std::make_unique<DesktopNotifications>(); }},
        {"fake", [] { return std::make_unique<FakeNotifications>(); }},
    };
    for (const auto& [name, make] : services) {
        SCOPED_TRACE(name);
        auto start = clock->now();
        {
            auto service = make();
            service->initialise();
            for (const char* id : {"call3", "RepeatCall", "call1", "LifeCall"})
                service->schedule(reminder(id, 60, "first"));
            clock->advance(10);
            // Reusing an id moves it from second place to the end and replaces its contents. The
            // new delay counts from the moment of this call: 10 seconds already passed plus 120
            // gives start + 130.
            service->schedule(reminder("RepeatCall", 120, "second"));
            ASSERT_EQ(pendingIds(*service), (Ids{"call3", "call1", "LifeCall", "RepeatCall"}));
            EXPECT_EQ(service->pending()[3].notification.title, "second");
            EXPECT_EQ(service->pending()[3].fireTime, start + seconds(130));
        }
        // Puts the clock back so the next implementation starts from the same moment.
        clock->set(start);
    }
    DesktopNotifications restarted;  // the desktop run's file; the fake writes none
    restarted.initialise();
    EXPECT_EQ(pendingIds(restarted), (Ids{"call3", "call1", "LifeCall", "RepeatCall"}));
}

TEST_F(NotificationsTest, DueOnesAreDeliveredAndDailyOnesBookedAgain) {
    DesktopNotifications service;
    service.initialise();
    Notification once = reminder("LifeCall", 60, "once");
    once.badge = 4;
    service.schedule(once);
    // Shares its fire time with the one-off above, so a single update has to deliver both.
    service.schedule(reminder("RepeatCall", 60, "daily", RepeatKind::Daily));
    service.schedule(reminder("call3", 3 * 24 * 3600, "later"));
    // Index 1 relies on scheduling order: LifeCall is 0, RepeatCall 1 and call3 2.
    auto dailyFire = service.pending()[1].fireTime;

    // One second before the fire time nothing may be delivered; one second later, at exactly 60,
    // both are due.
    clock->advance(59);
    service.update();
    EXPECT_TRUE(service.delivered().empty());

    clock->advance(1);
    service.update();
    ASSERT_EQ(service.delivered().size(), 2u);
    EXPECT_EQ(service.delivered()[0].id, "LifeCall");
    EXPECT_EQ(service.badge(), 4) << "a delivered notification sets its badge";
    ASSERT_EQ(pendingIds(service), (Ids{"RepeatCall", "call3"})) << "a daily one keeps its place";
    EXPECT_EQ(service.pending()[0].fireTime, dailyFire + hours(24));

    service.clearDelivered();
    EXPECT_TRUE(service.delivered().empty());
}

TEST_F(NotificationsTest, TimeThatPassedWhileClosedIsCaughtUpAtStart) {
    {
        DesktopNotifications service;
        service.initialise();
        service.schedule(reminder("RepeatCall", 3600, "daily", RepeatKind::Daily));
    }
    // Taken before the clock moves, so it holds the first fire time the closed service had booked.
    auto firstFire = clock->now() + hours(1);
    clock->advance(3 * 24 * 3600);  // three days away
    DesktopNotifications restarted;
    restarted.initialise();
    ASSERT_EQ(restarted.delivered().size(), 1u) << "one reminder, not one per missed day";
    ASSERT_EQ(restarted.pending().size(), 1u);
    // The fires at 1, 25 and 49 hours were all missed by hour 72. The next one on the same daily
    // grid is at hour 73, which is the first fire plus 72 hours.
    EXPECT_EQ(restarted.pending()[0].fireTime, firstFire + hours(72));
}

TEST_F(NotificationsTest, BadRequestsAreRefused) {
    DesktopNotifications service;
    // The only request here with a valid delay; it is dropped because the service has not been
    // initialised.
    service.schedule(reminder("LifeCall", 60, "before initialise"));
    service.initialise();
    // NaN compares false with every number, so a plain range check written as "reject if below or
    // above" would let it through.
    for (double delay : {-1.0, std::nan(""), kMaxNotificationDelaySeconds * 2}) {
        service.schedule(reminder("LifeCall", delay, "bad delay"));
    }
    service.setBadge(-5);
    EXPECT_TRUE(service.pending().empty());
    EXPECT_EQ(service.badge(), 0);
}

TEST_F(NotificationsTest, CancellingBeforeInitialiseReachesTheSavedList) {
    {
        DesktopNotifications service;
        service.initialise();
        for (const char* id : {"call1", "call2", "call3"}) service.schedule(reminder(id, 60, id));
    }
    {
        DesktopNotifications service;  // reminders switched off: the game cancels without initialising
        // The first three ids differ from call2 by a missing digit, by case and by a trailing
        // space, so a prefix, case-blind or trimmed match would remove a wrong entry or too many.
        for (const char* id : {"call", "Call2", "call2 ", "call2"}) service.cancel(id);
        EXPECT_EQ(pendingIds(service), (Ids{"call1", "call3"})) << "only the exact id is cancelled";
    }
    {
        DesktopNotifications service;
        // Has to write the emptied list back even though this service never initialises, or the
        // next start would load call1 and call3 again.
        service.cancelAll();
    }
    DesktopNotifications restarted;
    restarted.initialise();
    EXPECT_TRUE(restarted.pending().empty());
}

TEST_F(NotificationsTest, SavedEntriesAreReadByIdAndUnreadableOnesDropped) {
    // A complete entry without an id. Its fire time is one day after the fixture's clock, so
    // initialise keeps it pending and does not deliver it.
    const nlohmann::json valid = {{"fireTime", "2026-03-02T12:00:00Z"},
                                  {"delaySeconds", 86400},
                                  {"repeatDaily", false},
                                  {"title", "t"},
                                  {"subtitle", ""},
                                  {"body", "b"},
                                  {"userInfo", {{"k", "v"}}},
                                  {"category", "c"},
                                  {"badge", 0},
                                  {"smallIcon", ""},
                                  {"largeIcon", ""}};
    struct Entry {
        nlohmann::json id;   // null: no id at all
        const char* readAs;  // nullptr: dropped
    };
    const std::vector<Entry> entries = {
        {"LifeCall", "LifeCall"},
        {5, "5"},  // an older file's whole-number id
        {-3, "-3"},
        {5.5, nullptr},
        {true, nullptr},
        {nlohmann::json::object({{"id", "x"}}), nullptr},
        {nullptr, nullptr},
    };
    nlohmann::json list = nlohmann::json::array();
    Ids expected;
    // The file and the expected ids are built in one pass, so surviving entries must also keep
    // their order in the file.
    for (const Entry& e : entries) {
        nlohmann::json item = valid;
        if (!e.id.is_null()) item["id"] = e.id;
        list.push_back(item);
        if (e.readAs) expected.push_back(e.readAs);
    }
    list.push_back({{"id", "call1"}});  // the rest missing
    // The file must be in place before the service below is built and initialised.
    writeData("notifications.json", nlohmann::json{{"version", 1}, {"badge", 1}, {"pending", list}}.dump());

    DesktopNotifications service;
    service.initialise();
    ASSERT_EQ(pendingIds(service), expected);
    EXPECT_EQ(service.pending()[0].notification.userInfo.at("k"), "v");
    // Unreadable entries are skipped one by one; they do not cause the whole file to be set aside
    // as corrupt.
    EXPECT_FALSE(std::filesystem::exists(dataPath() / "notifications.json.corrupt"));

    // Cancelling makes the service write the file again. With "5" gone from LifeCall, 5, -3, index
    // 1 of the saved list is the former number -3, now text.
    service.cancel("5");
    std::optional<nlohmann::json> saved = parseJsonBounded(services_test::readFile(dataPath() / "notifications.json"));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["pending"][1]["id"], "-3") << "ids are saved as text from now on";
    EXPECT_EQ(pendingIds(service), (Ids{"LifeCall", "-3"}));
}

TEST_F(NotificationsTest, RepeatKindNames) {
    // The value 7 matches no enumerator and checks the fallback name.
    const std::vector<std::pair<RepeatKind, std::string>> names = {{RepeatKind::None, "None"},
                                                                   {RepeatKind::Daily, "Daily"},
                                                                   {static_cast<RepeatKind>(7), "Unknown"}};
    for (const auto& [kind, name] : names) EXPECT_EQ(repeatKindName(kind), name);
}

TEST_F(NotificationsTest, FakeOpensOnTheNextDrain) {
    FakeNotifications fake;
    Ids opened;
    fake.setOnOpened([&opened](const Notification& n) { opened.push_back(n.id); });
    fake.initialise();
    fake.schedule(reminder("Winter Gift", 60, "x"));
    // Only a full id opens a reminder; a prefix returns false.
    EXPECT_FALSE(fake.open("Winter"));
    EXPECT_TRUE(fake.open("Winter Gift"));
    // open has already returned true, but the callback waits in the main-thread queue until the
    // drain.
    EXPECT_TRUE(opened.empty());
    MainThread::drain();
    EXPECT_EQ(opened, (Ids{"Winter Gift"}));
}

}  // namespace
