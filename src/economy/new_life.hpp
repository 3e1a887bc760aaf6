#pragma once
// NewLife: the lives of the run and their refill timer.
//
// Starting a level costs a life; one comes back every refill period of the
// device clock (Manager::lifeReplenishTime, 900 s when it is not above 0) up
// to maxLives, also for the time the game spent closed or in the background.
// Everything lives in the preferences:
//   "Lives"          the count (written by every accepted change)
//   "RewardLives"    boxed gift lives waiting to be claimed
//   "timerForLife"   seconds gathered toward the next life, and
//   "LifeUpdateTime" the moment that value was true (UTC, platform::formatUtc).
// The last two are always written together, so a cold start adds exactly the
// time since the last save: nothing is counted twice, and a clock set back
// counts as no time at all (lives never fall through a negative elapsed time).
// The stamp is also written when the count first drops below the maximum,
// which is when the timer starts.
//
// While lives are unlimited (bought, or a timed window) the count is frozen:
// the setter ignores every write.
//
// Singleton: the first object becomes `instance` (cleared in onDestroy() when
// it points to this object); a later copy destroys its own object. The object
// survives scene loads.
#include <chrono>
#include <optional>
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class NewLife : public platform::Component {
public:
    static NewLife* instance;

    int maxLives = 5;
    double timerForLife = 0;              // seconds gathered toward the next life
    bool unlimitedLifePurchased = false;  // permanent unlimited lives
    bool rewardLifeLive = false;          // a timed unlimited-life window runs
    std::optional<std::chrono::system_clock::time_point> timeOfPause;

    // The lives count. The setter ignores every write while lives are
    // unlimited; otherwise it stores the value in "Lives" and flushes. It does
    // not clamp: callers keep the count within maxLives.
    int lives() const { return lives_; }
    void lives(int value);
    // Boxed gift lives; the setter ignores writes while lives are bought unlimited.
    int Rewardlives() const { return rewardLives_; }
    void Rewardlives(int value);

    // The refill period in seconds (the configured one, or 900 when that is
    // missing or not above 0).
    static double RefillPeriod();

    // The catch-up of `t` seconds: below the maximum, adds the whole periods
    // in t and keeps the rest as the timer; at the maximum the timer is 0.
    // Always stamps "LifeUpdateTime" (with "timerForLife").
    void UpdateLives(double t);
    // Permanent unlimited lives: full count, "unlimitedlife" = 1.
    void UnlimitedLife();
    // Time left to the next life: "14:05", "0:59".
    std::string showLifeTimeInMinutes() const;
    // Stores the timer with its stamp (pause, quit, destroy); nothing at full
    // lives or with bought unlimited lives, nor in the background, where the
    // save made at the pause stands.
    void SaveLifeTimer();

    // Puts the state held in memory back to a fresh install's, writing
    // nothing (used when all progress is deleted).
    void ResetToDefaults();

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    void store(int value);
    void stamp();

    int lives_ = 5;
    int rewardLives_ = 0;
    struct SavedTimer {
        std::string stamp;
        double timer;
        int lives;
    };
    std::optional<SavedTimer> lastSave_;
    bool paused_ = false;  // in the background since a save
};

void registerNewLife();

}  // namespace tussle
