// Lives and their refill timer on a stopped clock: the catch-up of the time
// spent closed, the per-frame refill, pause and resume, and the stamp that
// keeps a cold start from counting time twice.
#include <gtest/gtest.h>

#include "economy/new_life.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::NewLife;

class NewLifeTest : public manager_test::ManagerFixture {
protected:
    // A run starting with the preferences as they are.
    NewLife* wake() { return make<NewLife>("NewLife"); }
    // The run ends (the object goes, as at quit).
    void end(NewLife* life) {
        world->destroy(&life->gameObject());
        endFrame();
    }
    // One frame of `dt` seconds of play.
    void frame(NewLife* life, float dt) {
        world->beginFrame(dt);
        life->update();
    }
    platform::Prefs& prefs() { return platform::prefs(); }
};

TEST_F(NewLifeTest, FreshInstallStartsFullAndStamped) {
    NewLife* life = wake();
    EXPECT_EQ(life->lives(), 5);
    EXPECT_EQ(prefs().getInt("Lives", -1), 5);
    EXPECT_EQ(prefs().getString("LifeUpdateTime"), platform::formatUtc(clock->now()));
}

// The catch-up at start-up: whole periods become lives, the rest is kept;
// a clock set back counts as no time, so the count never falls.
TEST_F(NewLifeTest, CatchUpTable) {
    struct Case {
        int lives;
        double savedTimer;
        double closedSeconds;  // negative: the clock was set back
        int wantLives;
        double wantTimer;
    } cases[] = {
        {2, 0, 2000, 4, 200},  // 2 periods, 200 s left over
        {2, 0, 5000, 5, 0},    // past full: full, no timer
        {2, 150, 750, 3, 0},   // the saved 150 s complete the period
        {4, 0, 899, 4, 899},   // not yet
        {0, 0, 900, 1, 0},     // exactly one period
        {3, 0, -5000, 3, 0},   // clock set back: nothing gained, nothing lost
        {1, 50, -10, 1, 50},   // a little back: the saved time stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.closedSeconds << " s");
        prefs().deleteAll();
        prefs().setInt("Lives", c.lives);
        prefs().setFloat("timerForLife", float(c.savedTimer));
        prefs().setString("LifeUpdateTime", platform::formatUtc(clock->now()));
        clock->advance(c.closedSeconds);
        NewLife* life = wake();
        EXPECT_EQ(life->lives(), c.wantLives);
        EXPECT_NEAR(life->timerForLife, c.wantTimer, 1e-3);
        EXPECT_EQ(prefs().getString("LifeUpdateTime"), platform::formatUtc(clock->now()));
        EXPECT_NEAR(prefs().getFloat("timerForLife", -1), c.wantTimer, 1e-2);
        end(life);
    }
}

// A life spent in one run, the game closed 300 s after it and opened again
// 100 s later: 400 s have been gathered, not more.
TEST_F(NewLifeTest, ColdStartAfterASpentLifeCountsTheTimeOnce) {
    NewLife* life = wake();
    clock->advance(1000);  // the full count waits; nothing is gathered
    life->lives(life->lives() - 1);
    for (int i = 0; i < 300; ++i) frame(life, 1.0f);
    clock->advance(300);
    end(life);
    clock->advance(100);

    life = wake();
    EXPECT_EQ(life->lives(), 4);
    EXPECT_NEAR(life->timerForLife, 400, 0.5);
}

// Quit while in the background: the time there still counts.
TEST_F(NewLifeTest, AQuitInTheBackgroundKeepsTheBackgroundTime) {
    prefs().setInt("Lives", 2);
    NewLife* life = wake();
    life->timerForLife = 100;
    life->onApplicationPause(true);
    clock->advance(500);
    life->onApplicationQuit();
    end(life);
    life = wake();
    EXPECT_EQ(life->lives(), 2);
    EXPECT_NEAR(life->timerForLife, 600, 0.5);
}

TEST_F(NewLifeTest, FrameRefillWaitsForMoreThanAWholePeriod) {
    prefs().setInt("Lives", 3);
    NewLife* life = wake();
    life->timerForLife = 899.5;
    frame(life, 0.5f);  // exactly the period: nothing yet
    EXPECT_EQ(life->lives(), 3);
    EXPECT_DOUBLE_EQ(life->timerForLife, 900);
    frame(life, 0.25f);  // past it: one life, the excess dropped
    EXPECT_EQ(life->lives(), 4);
    EXPECT_DOUBLE_EQ(life->timerForLife, 0);
}

TEST_F(NewLifeTest, PauseAndResumeCatchUpTheBackground) {
    prefs().setInt("Lives", 1);
    NewLife* life = wake();
    life->timerForLife = 100;
    life->onApplicationPause(true);
    EXPECT_NEAR(prefs().getFloat("timerForLife", -1), 100, 1e-3);
    clock->advance(1800);
    life->onApplicationPause(false);
    EXPECT_EQ(life->lives(), 3);
    EXPECT_NEAR(life->timerForLife, 100, 1e-3);
}

TEST_F(NewLifeTest, UnlimitedLivesFreezeTheCount) {
    prefs().setInt("Lives", 2);
    prefs().setInt("unlimitedlife", 1);
    NewLife* life = wake();
    EXPECT_TRUE(life->unlimitedLifePurchased);
    EXPECT_EQ(life->lives(), 5);
    life->lives(0);
    EXPECT_EQ(life->lives(), 5);
}

TEST_F(NewLifeTest, TimeLeftTextAndABadPeriod) {
    tussle::Manager* m = make<tussle::Manager>("Manager");
    m->lifeReplenishTime = 0;  // falls back to 900 s
    EXPECT_DOUBLE_EQ(NewLife::RefillPeriod(), 900);
    prefs().setInt("Lives", 4);
    NewLife* life = wake();
    life->timerForLife = 55;
    EXPECT_EQ(life->showLifeTimeInMinutes(), "14:05");
    life->timerForLife = 841;
    EXPECT_EQ(life->showLifeTimeInMinutes(), "0:59");
}

}  // namespace
