// The unlimited-life window on a stopped clock: start and extension, the
// per-frame countdown and the catch-up of the time spent closed, pause and
// resume, a clock set back, and the stamp that keeps a cold start from
// counting time twice.
#include <gtest/gtest.h>

#include "economy/new_life.hpp"
#include "economy/new_life_reward_time.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::NewLife;
using tussle::NewLifeRewardTime;

class RewardTimeTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        tussle::registerNewLifeRewardTime();
    }
    // A run starting with the preferences as they are: the lives, then the
    // window on the same object.
    NewLifeRewardTime* wake() {
        platform::GameObject* o = world->createObject("NewLife");
        life = o->addComponent<NewLife>();
        return o->addComponent<NewLifeRewardTime>();
    }
    // The run ends (the object goes, as at quit).
    void end(NewLifeRewardTime* window) {
        world->destroy(&window->gameObject());
        endFrame();
    }
    // The game is killed: nothing is saved on the way out.
    void kill(NewLifeRewardTime* window) {
        window->timeOfPause.reset();
        NewLifeRewardTime::instance = nullptr;
        NewLife::instance = nullptr;
        world->destroy(&window->gameObject());
        endFrame();
    }
    void frame(NewLifeRewardTime* window, float dt) {
        world->beginFrame(dt);
        window->update();
    }
    double left(const NewLifeRewardTime* window) const { return window->rewardLifeTime() - window->timerForLife; }
    platform::Prefs& prefs() { return platform::prefs(); }
    NewLife* life = nullptr;
};

TEST_F(RewardTimeTest, AFreshInstallHasNoWindow) {
    NewLifeRewardTime* window = wake();
    EXPECT_FALSE(life->rewardLifeLive);
    EXPECT_FLOAT_EQ(window->rewardLifeTime(), 0);
    EXPECT_TRUE(prefs().hasKey("rewardLifeTime"));
    EXPECT_EQ(prefs().getString("RewardLifeTimeUpdateTime"), platform::formatUtc(clock->now()));
}

TEST_F(RewardTimeTest, AWindowFreezesTheLivesAndExtendsWithTheTimeSpentKept) {
    prefs().setInt("Lives", 2);
    NewLifeRewardTime* window = wake();
    window->StartRewardLife(3600);
    EXPECT_TRUE(life->rewardLifeLive);
    life->lives(1);  // a level start spends nothing
    EXPECT_EQ(life->lives(), 2);

    for (int i = 0; i < 3000; ++i) frame(window, 1.0f);
    ASSERT_NEAR(left(window), 600, 1e-3);
    window->StartRewardLife(3600);
    EXPECT_FLOAT_EQ(window->rewardLifeTime(), 7200);
    EXPECT_NEAR(window->timerForLife, 3000, 1e-3);
    EXPECT_NEAR(left(window), 4200, 1e-3);
    EXPECT_FLOAT_EQ(prefs().getFloat("rewardLifeTime", 0), 7200);
}

TEST_F(RewardTimeTest, AFrameAtExactlyTheLengthKeepsTheWindowACatchUpEndsIt) {
    NewLifeRewardTime* window = wake();
    window->StartRewardLife(100);
    window->timerForLife = 99.5;
    frame(window, 0.5f);  // spent == length: still on
    EXPECT_TRUE(life->rewardLifeLive);
    frame(window, 0.25f);
    EXPECT_FALSE(life->rewardLifeLive);
    EXPECT_FLOAT_EQ(window->rewardLifeTime(), 0);
    EXPECT_DOUBLE_EQ(window->timerForLife, 0);

    window->StartRewardLife(100);
    window->UpdateLives(100);  // a catch-up reaching the length ends it
    EXPECT_FALSE(life->rewardLifeLive);
    EXPECT_FLOAT_EQ(prefs().getFloat("rewardLifeTime", -1), 0);
}

TEST_F(RewardTimeTest, BoughtUnlimitedLivesIgnoreAStart) {
    prefs().setInt("unlimitedlife", 1);
    NewLifeRewardTime* window = wake();
    window->StartRewardLife(3600);
    EXPECT_FALSE(life->rewardLifeLive);
    EXPECT_FLOAT_EQ(window->rewardLifeTime(), 0);
}

TEST_F(RewardTimeTest, ALengthNotAboveZeroIsNoWindow) {
    NewLifeRewardTime* window = wake();
    for (float s : {0.0f, -60.0f}) {
        window->StartRewardLife(s);
        EXPECT_FALSE(life->rewardLifeLive) << s;
    }
    window->StartRewardLife(600);
    window->StartRewardLife(-500);  // no shortening either
    EXPECT_FLOAT_EQ(window->rewardLifeTime(), 600);
    end(window);

    prefs().setFloat("rewardLifeTime", -50);  // a damaged length
    window = wake();
    EXPECT_FALSE(life->rewardLifeLive);
    EXPECT_FLOAT_EQ(window->rewardLifeTime(), 0);
}

// Closed for a while, then started again: the window goes on with what is
// left, or is over.
TEST_F(RewardTimeTest, ACatchUpAtStartUp) {
    struct Case {
        double closed;  // negative: the clock was set back
        bool running;
        double spent;
    } cases[] = {
        {1000, true, 1100},  // 100 spent before the close
        {3500, false, 0},    // exactly the length: over
        {9000, false, 0},
        {-7200, true, 100},  // clock set back: no time gained or lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << " s closed");
        prefs().deleteAll();
        NewLifeRewardTime* window = wake();
        window->StartRewardLife(3600);
        for (int i = 0; i < 100; ++i) frame(window, 1.0f);
        end(window);  // the quit saves the 100 s spent
        clock->advance(c.closed);
        window = wake();
        EXPECT_EQ(life->rewardLifeLive, c.running);
        EXPECT_NEAR(window->timerForLife, c.spent, 1e-3);
        end(window);
    }
}

// A window started, the game killed without a save: the next start counts
// from the start of the window, not from a spent time a former window left.
TEST_F(RewardTimeTest, AColdStartCountsTheTimeOnce) {
    NewLifeRewardTime* window = wake();
    window->StartRewardLife(1000);
    for (int i = 0; i < 800; ++i) frame(window, 1.0f);
    clock->advance(800);
    window->onApplicationPause(true);  // saves 800 spent
    window->onApplicationPause(false);
    for (int i = 0; i < 201; ++i) frame(window, 1.0f);  // the first window ends
    clock->advance(201);
    ASSERT_FALSE(life->rewardLifeLive);

    window->StartRewardLife(1000);
    clock->advance(300);
    kill(window);
    window = wake();
    EXPECT_TRUE(life->rewardLifeLive);
    EXPECT_NEAR(window->timerForLife, 300, 0.5);
}

TEST_F(RewardTimeTest, AColdStartAfterAPause) {
    NewLifeRewardTime* window = wake();
    window->StartRewardLife(3600);
    for (int i = 0; i < 600; ++i) frame(window, 1.0f);
    clock->advance(600);
    window->onApplicationPause(true);
    clock->advance(1200);  // killed in the background
    kill(window);
    window = wake();
    EXPECT_TRUE(life->rewardLifeLive);
    EXPECT_NEAR(window->timerForLife, 1800, 0.5);

    // A pause and a resume in one run: the background counts.
    window->onApplicationPause(true);
    clock->advance(600);
    window->onApplicationPause(false);
    EXPECT_NEAR(window->timerForLife, 2400, 0.5);
    clock->advance(-5000);  // set back while paused: nothing more, nothing less
    window->onApplicationPause(true);
    window->onApplicationPause(false);
    EXPECT_NEAR(window->timerForLife, 2400, 0.5);
}

// Quit while in the background: the time there still counts.
TEST_F(RewardTimeTest, AQuitInTheBackgroundKeepsTheBackgroundTime) {
    NewLifeRewardTime* window = wake();
    window->StartRewardLife(3600);
    for (int i = 0; i < 100; ++i) frame(window, 1.0f);
    clock->advance(100);
    window->onApplicationPause(true);
    life->onApplicationPause(true);
    clock->advance(500);
    window->onApplicationQuit();
    end(window);
    window = wake();
    EXPECT_NEAR(window->timerForLife, 600, 0.5);
}

TEST_F(RewardTimeTest, TimeLeftText) {
    NewLifeRewardTime* window = wake();
    struct Case {
        float left;
        const char* text;
    } cases[] = {
        {45, "0m 45s"}, {0, "0m"}, {3600, "1h"}, {90061, "1d 01h"}, {86400, "1d"}, {3900, "1h 05m"}, {59.9f, "0m 59s"},
    };
    for (const Case& c : cases) {
        window->StartRewardLife(200000);
        window->timerForLife = 200000 - c.left;
        EXPECT_EQ(window->ShowLifeTimeInMinutes(), c.text) << c.left;
        window->UpdateLives(1e9);  // over
    }
}

}  // namespace
