// The free gift box on a stopped clock: a fresh install, a run to ready and
// the opening, the catch-up of the time spent closed, the reminder, the
// countdown texts, and a box that opens only when it is ready.
#include <gtest/gtest.h>

#include "economy/event_timer.hpp"
#include "economy/reward_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::EventTimer;
using State = EventTimer::EVENT_STATE;

class EventTimerTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        platform::registerEngineComponents();
        tussle::registerEventTimer();
        tussle::registerRewardManager();
        auto a = std::make_unique<platform::FakeAnalytics>();
        analytics = a.get();
        platform::setAnalytics(std::move(a));
        auto n = std::make_unique<platform::FakeNotifications>();
        notes = n.get();
        notes->initialise();
        platform::setNotifications(std::move(n));
        platform::prefs().setInt("isNotifEnabled", 1);
        make<tussle::RewardManager>("RewardManager");
    }
    void TearDown() override {
        ManagerFixture::TearDown();
        platform::setAnalytics(nullptr);
        platform::setNotifications(nullptr);
    }

    // A box as the map lays it out, woken with the preferences as they are.
    EventTimer* box(float unlock = 3600) {
        platform::GameObject* root = world->createObject("FreeBox1");
        root->setActive(false);
        widget = world->createObject("Box", root);
        gift = world->createObject("Gift", root);
        ready = world->createObject("Ready", root);
        text = world->createObject("Time", widget);
        text->addComponent<platform::LegacyText>();
        EventTimer* t = root->addComponent<EventTimer>();
        t->EventID = 1;
        t->EventName = "FreeBox1";
        t->EventTime = unlock;
        t->EventObject = widget;
        t->GiftObject = gift;
        t->ReadyObject = ready;
        t->EventTimerText = text;
        t->RewardChest = tussle::CHEST_TYPE::SilverChest;
        root->setActive(true);  // wakes
        return t;
    }
    void end(EventTimer* t) {
        world->destroy(&t->gameObject());
        endFrame();
    }
    void frame(EventTimer* t, float dt) {
        world->beginFrame(dt);
        t->update();
    }
    // `seconds` of play, a second a frame, with the clock going along.
    void play(EventTimer* t, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->advance(1);
            frame(t, 1);
        }
    }
    // The game is killed: what is stored stays as it was, nothing is saved
    // on the way out.
    void kill(EventTimer* t) {
        const std::string n = t->EventName;
        const std::string stamp = prefs().getString("event_UpdateTime" + n);
        const float run = prefs().getFloat("timer_" + n, 0), span = prefs().getFloat("EventTimeSpan_" + n, 0);
        end(t);
        prefs().setString("event_UpdateTime" + n, stamp);
        prefs().setFloat("timer_" + n, run);
        prefs().setFloat("EventTimeSpan_" + n, span);
    }
    // Chests of the box's kind handed out, as the reward flow logs them.
    static int chestsOpened(const platform::LogCapture& log) {
        int n = 0;
        for (const std::string& line : log.lines())
            n += line.rfind("StartRewardChest", 0) == 0 && line.find("kind 1,") != std::string::npos;
        return n;
    }
    std::string shown() const { return text->getComponent<platform::Label>()->text; }
    bool sent(const std::string& name) const {
        for (const auto& e : analytics->events())
            if (e.name == name) return true;
        return false;
    }
    platform::Prefs& prefs() { return platform::prefs(); }

    platform::FakeAnalytics* analytics = nullptr;
    platform::FakeNotifications* notes = nullptr;
    platform::GameObject *widget = nullptr, *gift = nullptr, *ready = nullptr, *text = nullptr;
};

TEST_F(EventTimerTest, AFreshInstallWaitsIdleWithItsGiftShowing) {
    EventTimer* t = box();
    EXPECT_EQ(t->eventState, State::IDLE);
    EXPECT_FALSE(t->RunTimer);
    EXPECT_EQ(prefs().getInt("EvenName_FreeBox1giftclaimed", -1), 1);
    EXPECT_EQ(prefs().getInt("CounterAdded_FreeBox1", -1), 0);
    frame(t, 0.1f);
    EXPECT_TRUE(gift->activeSelf()) << "a box with no run shows its gift: tap to unlock";
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_EQ(shown(), "");
    for (int i = 0; i < 100; ++i) frame(t, 60);
    EXPECT_EQ(t->eventState, State::IDLE) << "nothing unlocks until a run starts";
}

TEST_F(EventTimerTest, ARunToReadyAndTheOpening) {
    platform::LogCapture log;
    EventTimer* t = box(100);
    t->StartTimerButton();
    EXPECT_EQ(t->eventState, State::RUNING);
    EXPECT_TRUE(sent("FreeBox1 start_unlock"));
    EXPECT_EQ(prefs().getInt("EvenName_FreeBox1giftclaimed", -1), 0);
    ASSERT_EQ(notes->pending().size(), 1u);
    EXPECT_EQ(notes->pending()[0].notification.id, "FreeBox1");
    EXPECT_DOUBLE_EQ(notes->pending()[0].notification.delaySeconds, 100);
    EXPECT_EQ(notes->pending()[0].notification.subtitle, "Free Gift Box Ready!");

    frame(t, 40);
    EXPECT_EQ(shown(), "1m");
    EXPECT_FALSE(gift->activeSelf());
    t->StartTimerButton();  // ignored while the run goes
    EXPECT_FLOAT_EQ(t->EventTimeSpan(), 100);

    t->elapsedtime = 99;
    frame(t, 1);  // exactly the span: still running
    EXPECT_TRUE(t->RunTimer);
    frame(t, 0.5f);
    EXPECT_EQ(t->eventState, State::READY);
    EXPECT_FLOAT_EQ(t->EventTimeSpan(), 0);
    EXPECT_EQ(prefs().getInt("CounterAdded_FreeBox1", -1), 1);
    frame(t, 0.1f);
    EXPECT_TRUE(gift->activeSelf());
    EXPECT_TRUE(ready->activeSelf());

    t->GiftOpened();
    EXPECT_EQ(t->eventState, State::IDLE);
    EXPECT_EQ(prefs().getInt("EvenName_FreeBox1giftclaimed", -1), 1);
    EXPECT_EQ(prefs().getInt("CounterAdded_FreeBox1", -1), 0);
    EXPECT_TRUE(sent("FreeBox1 opened"));
    EXPECT_EQ(chestsOpened(log), 1) << "the box's silver chest";
}

TEST_F(EventTimerTest, ABoxOpensOnlyWhenReady) {
    platform::LogCapture log;
    EventTimer* t = box(100);
    t->GiftOpened();  // idle: nothing waits
    t->StartTimerButton();
    t->GiftOpened();  // running: not yet
    EXPECT_EQ(t->eventState, State::RUNING);
    EXPECT_EQ(prefs().getInt("EvenName_FreeBox1giftclaimed", -1), 0);
    EXPECT_FALSE(sent("FreeBox1 opened"));
    EXPECT_EQ(chestsOpened(log), 0);

    t->UpdateTimer(100);  // a catch-up reaching the span ends the run
    EXPECT_EQ(t->eventState, State::READY);
    t->GiftOpened();
    t->GiftOpened();  // a second tap opens nothing more
    EXPECT_EQ(chestsOpened(log), 1);
}

// Closed during a run and started again: the run goes on with what is left,
// or the box is ready.
TEST_F(EventTimerTest, ACatchUpAtStartUp) {
    struct Case {
        double closed;  // negative: the clock was set back
        State state;
        double elapsed;
    } cases[] = {
        {1000, State::RUNING, 1010},
        {3590, State::READY, 0},  // exactly the span
        {50000, State::READY, 0},
        {-86400, State::RUNING, 10},  // set back: no time gained or lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << " s closed");
        prefs().deleteAll();
        EventTimer* t = box(3600);
        t->StartTimerButton();
        for (int i = 0; i < 10; ++i) frame(t, 1);
        end(t);  // the map goes: the run is saved
        clock->advance(c.closed);
        t = box(3600);
        EXPECT_EQ(t->eventState, c.state);
        EXPECT_NEAR(t->elapsedtime, c.elapsed, 1e-3);
        end(t);
    }
}

// A run saved at a pause and the game killed in the background, then a
// second run killed before any save: each start counts its own time once.
TEST_F(EventTimerTest, ColdStartsCountTheTimeOnce) {
    EventTimer* t = box(1000);
    t->StartTimerButton();
    play(t, 300);
    t->onApplicationPause(true);
    clock->advance(200);
    kill(t);
    t = box(1000);
    EXPECT_EQ(t->eventState, State::RUNING);
    EXPECT_NEAR(t->elapsedtime, 500, 0.5);

    t->UpdateTimer(1000);
    t->GiftOpened();
    t->StartTimerButton();
    play(t, 100);
    kill(t);
    t = box(1000);
    EXPECT_EQ(t->eventState, State::RUNING);
    EXPECT_NEAR(t->elapsedtime, 100, 0.5) << "the first run's time is not added to the second's";
}

// Quit while in the background: the time there still counts.
TEST_F(EventTimerTest, AQuitInTheBackgroundKeepsTheBackgroundTime) {
    EventTimer* t = box(1000);
    t->StartTimerButton();
    play(t, 100);
    t->onApplicationPause(true);
    clock->advance(400);
    t->onApplicationQuit();
    end(t);
    t = box(1000);
    EXPECT_NEAR(t->elapsedtime, 500, 0.5);
}

TEST_F(EventTimerTest, NoUnlockTimeNoRunAndNoReminderWhenSwitchedOff) {
    EventTimer* t = box(0);
    t->StartTimerButton();
    EXPECT_EQ(t->eventState, State::IDLE);
    EXPECT_FALSE(t->RunTimer);
    t->StartTimer(-5);
    EXPECT_FALSE(t->RunTimer);
    end(t);

    prefs().setInt("isNotifEnabled", 0);
    t = box(600);
    t->StartTimer(600);
    EXPECT_TRUE(t->RunTimer) << "the box unlocks without the reminder";
    EXPECT_TRUE(notes->pending().empty());
}

TEST(EventTimerText, Countdown) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {5, "05 s"},      {0, "00 s"},   {59.9, "59 s"},    {60, "1m"},   {127, "2m 07s"},  {3600, "1h"},
        {3900, "1h 05m"}, {86400, "1d"}, {90061, "1d 01h"}, {-3, "00 s"}, {8 * 3600, "8h"},
    };
    for (const Case& c : cases) EXPECT_EQ(EventTimer::CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
