/*
 * Rebuilds a timed window from its saved length, spent seconds and time stamp, then counts it
 * down. awake() adds the time since the stamp, update() adds frame time and the resume callback
 * adds the time away; whichever finds the length used up closes the window through end().
 * running() looks only at the length, and setRunning() mirrors the state into NewLife when that
 * object exists.
 */
#include "economy/new_life_reward_time.hpp"

#include <climits>
#include <cmath>
#include <cstdio>

#include "economy/background_timer.hpp"
#include "economy/device_timer.hpp"
#include "economy/new_life.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/manager.hpp"

namespace tussle {

NewLifeRewardTime* NewLifeRewardTime::instance = nullptr;

namespace {

constexpr const char* kLength = "rewardLifeTime";
constexpr const char* kSpent = "rewardlifetimerForLife";
constexpr const char* kStamp = "RewardLifeTimeUpdateTime";

std::string secondsText(const char* head, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%g", head, value);
    return text;
}

}  // namespace

bool NewLifeRewardTime::Running() { return NewLife::instance != nullptr && NewLife::instance->rewardLifeLive; }

void NewLifeRewardTime::setRunning(bool running) {
    if (NewLife::instance != nullptr) NewLife::instance->rewardLifeLive = running;
}

void NewLifeRewardTime::rewardLifeTime(float seconds) {
    rewardLifeTime_ = seconds;
    platform::prefs().setFloat(kLength, seconds);
    platform::prefs().flush();
}

void NewLifeRewardTime::stamp() {
    platform::Prefs& p = platform::prefs();
    p.setString(kStamp, platform::formatUtc(platform::clock().now()));
    p.setFloat(kSpent, float(timerForLife));
    p.flush();
}

void NewLifeRewardTime::awake() {
    if (instance != nullptr) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;

    platform::Prefs& p = platform::prefs();
    // Without a saved length, a spent time of 0 is stamped first, so the sum below starts from a
    // pair written just now.
    if (!p.hasKey(kLength)) {
        timerForLife = 0;
        stamp();
    }
    const float stored = p.getFloat(kLength, 0);
    // A stored NaN, infinity or negative length becomes 0, and the setter writes the corrected
    // value back.
    rewardLifeTime(std::isfinite(stored) && stored > 0 ? stored : 0);
    const double t = StoredSeconds(kSpent) + SecondsSince(StoredTime(kStamp));
    platform::logInfo(secondsText("timerToAdd =", t));
    // With a length of 1800, 600 s spent and 500 s since the stamp, t is 1100 and the window goes
    // on with 700 s left. After 1300 s, t is 1900 and the window ends.
    if (rewardLifeTime_ > 0 && t < rewardLifeTime_) {
        setRunning(true);
        UpdateLives(t);
    } else {
        end();
    }
}

void NewLifeRewardTime::end() {
    setRunning(false);
    timerForLife = 0;
    rewardLifeTime(0);
    // The spent time goes back to 0 with the window, so a later window
    // never starts from this one's.
    stamp();
}

void NewLifeRewardTime::UpdateLives(double t) {
    if (!std::isfinite(t) || t < 0) t = 0;
    if (running()) {
        const double length = rewardLifeTime_;
        if (!(length > 0)) {
            end();
            return;
        }
        timerForLife = std::fmod(t, length);
        // Reaching the length exactly also counts as a whole period, so t = 1800 of 1800 ends the
        // window. end() stamps by itself, hence the return before the stamp below.
        if (std::floor(t / length) > 0) {
            end();
            return;
        }
    }
    stamp();
}

void NewLifeRewardTime::StartRewardLife(float seconds) {
    const NewLife* life = NewLife::instance;
    if (life != nullptr && life->unlimitedLifePurchased) return;
    if (!std::isfinite(seconds) || seconds <= 0) {
        platform::logInfo(secondsText("StartRewardLife: no window of ", seconds));
        return;
    }
    if (running()) {
        // Only the length grows: 600 s spent of 1800, lengthened by 900, gives 2700 with 2100
        // left.
        rewardLifeTime(rewardLifeTime_ + seconds);
    } else {
        timerForLife = 0;
        rewardLifeTime(seconds);
    }
    setRunning(true);
    stamp();
}

void NewLifeRewardTime::update() {
    if (instance != this || !running()) return;
    // Nothing is written per frame; the spent time reaches the preferences at a pause, quit,
    // destroy or other stamp.
    timerForLife += platform::world().deltaTime();
    if (timerForLife > rewardLifeTime_) end();
}

void NewLifeRewardTime::onApplicationPause(bool paused) {
    PauseBackgroundTimer(
        paused, instance == this && running(), timeOfPause, paused_, [this] { SaveLifeTimer(); },
        [this](std::chrono::system_clock::time_point from) {
        timerForLife += SecondsSince(from);
        UpdateLives(timerForLife);
        });
}

void NewLifeRewardTime::SaveLifeTimer() {
    // In the background the save made at the pause holds: the spent time has
    // not been counted on since, and a later save would drop the time away.
    if (!running() || paused_) return;
    stamp();
    platform::logInfo(secondsText("rewardlifetimerForLife =", timerForLife));
}

void NewLifeRewardTime::onApplicationQuit() {
    if (instance == this) SaveLifeTimer();
}

void NewLifeRewardTime::onDestroy() {
    // A later copy stops here, otherwise its destruction would clear the pointer to the live
    // object.
    if (instance != this) return;
    SaveLifeTimer();
    instance = nullptr;
}

std::string NewLifeRewardTime::ShowLifeTimeInMinutes() const {
    const double left = double(rewardLifeTime_) - timerForLife;
    const double whole = std::floor(left);
    // The negated test also turns NaN into 0. The upper bound is needed because converting a
    // double beyond the int range is undefined.
    const int seconds = !(whole > 0) ? 0 : whole >= double(INT_MAX) ? INT_MAX : int(whole);
    return Manager::ShowLifeTimeInMinutes(seconds);
}

void NewLifeRewardTime::ResetToDefaults() {
    rewardLifeTime_ = 0;
    timerForLife = 0;
    timeOfPause.reset();
    paused_ = false;
}

void registerNewLifeRewardTime() {
    platform::registry()
        .add<NewLifeRewardTime>("NewLifeRewardTime")
        .method("StartRewardLife", &NewLifeRewardTime::StartRewardLife)
        .method("SaveLifeTimer", &NewLifeRewardTime::SaveLifeTimer);
}

}  // namespace tussle
