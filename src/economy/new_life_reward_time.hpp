#pragma once
// NewLifeRewardTime: the timed unlimited-life window a reward chest can give.
//
// For the length of the window every level starts without spending a life:
// while it runs NewLife::rewardLifeLive is true (only this class writes it),
// which freezes the lives count. The window counts down on the device clock,
// also while the game is closed or in the background. The preferences:
//   "rewardLifeTime"            the window's length in seconds (0: none)
//   "rewardlifetimerForLife"    seconds of it already spent, and
//   "RewardLifeTimeUpdateTime"  the moment that value was true (UTC).
// The last two are always written together (start, extension, catch-up and
// every save), so a cold start adds exactly the time since the last save and
// nothing is counted twice; a clock set back counts as no time. A length that
// is not above 0 is no window.
//
// It lives on the NewLife object, after NewLife, so it wakes after the lives
// are restored and lasts the whole run. Singleton: the first one becomes
// `instance`; a later copy destroys its own object.
#include <chrono>
#include <optional>
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class NewLifeRewardTime : public platform::Component {
public:
    static NewLifeRewardTime* instance;

    std::optional<std::chrono::system_clock::time_point> timeOfPause;
    double timerForLife = 0;  // seconds already spent in the window

    // The window's length in seconds; 0 when none runs. The setter writes
    // "rewardLifeTime" and flushes.
    float rewardLifeTime() const { return rewardLifeTime_; }
    void rewardLifeTime(float seconds);
    // Whether a window runs (NewLife's flag; false without NewLife).
    static bool Running();

    // Starts a window of `seconds`, or lengthens the running one by them (the
    // time spent stays). Nothing with bought unlimited lives, or for a length
    // that is not above 0.
    void StartRewardLife(float seconds);
    // Time left: the two largest units, "1d 05h", "2h", "0m 45s", "0m".
    std::string ShowLifeTimeInMinutes() const;
    // The catch-up of `t` seconds spent: the window ends once t reaches its
    // length. Always stamps the spent time.
    void UpdateLives(double t);
    // Stores the spent time with its stamp while a window runs (in the
    // background the save made at the pause stands).
    void SaveLifeTimer();
    // A fresh install's state, writing nothing (all progress deleted).
    void ResetToDefaults();

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    // Whether this window runs: it has a length (NewLife's flag follows it;
    // the flag may be gone first when the run ends).
    bool running() const { return rewardLifeTime_ > 0; }
    void setRunning(bool running);
    void end();
    void stamp();

    float rewardLifeTime_ = 0;
    bool paused_ = false;  // in the background since a save
};

void registerNewLifeRewardTime();

}  // namespace tussle
