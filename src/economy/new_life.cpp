/*
 * Keeps the player's lives and refills them with time, both while the game runs and for the time
 * it was away. The preferences hold the count, a UTC stamp and the seconds already counted at that
 * stamp. awake adds the time since the stamp and gives the sum to UpdateLives, which splits it
 * into whole lives and a remainder. After that update counts frame by frame, and a pause saves the
 * timer so that the time in the background can be added on return.
 */
#include "economy/new_life.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "economy/background_timer.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/manager.hpp"

namespace tussle {

NewLife* NewLife::instance = nullptr;

namespace {

constexpr const char* kLives = "Lives";
constexpr const char* kRewardLives = "RewardLives";
constexpr const char* kUpdateTime = "LifeUpdateTime";
constexpr const char* kTimer = "timerForLife";
constexpr const char* kUnlimited = "unlimitedlife";
// In seconds, so 15 minutes for a life.
constexpr double kDefaultPeriod = 900;

// Seconds from `from` to now; a clock set back before `from` counts as no time.
double secondsSince(std::chrono::system_clock::time_point from) {
    const double s = std::chrono::duration<double>(platform::clock().now() - from).count();
    return s > 0 ? s : 0;
}

// The stored stamp, or now when it is missing or unreadable.
std::chrono::system_clock::time_point storedStamp() {
    const std::string text = platform::prefs().getString(kUpdateTime);
    if (auto t = platform::parseUtc(text)) return *t;
    if (!text.empty()) platform::logInfo("LifeUpdateTime \"" + text + "\" is not a time; counting from now");
    return platform::clock().now();
}

}  // namespace

double NewLife::RefillPeriod() {
    const Manager* m = Manager::instance;
    const double p = m != nullptr ? double(m->lifeReplenishTime) : kDefaultPeriod;
    // The period is a divisor in UpdateLives, so zero, negative and non-finite values are replaced
    // here.
    return std::isfinite(p) && p > 0 ? p : kDefaultPeriod;
}

void NewLife::awake() {
    if (instance != nullptr) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());

    platform::Prefs& p = platform::prefs();
    // Without a saved count there is no absence to credit, so the timer starts at zero from now.
    if (!p.hasKey(kLives)) {
        timerForLife = 0;
        stamp();
    }
    if (!unlimitedLifePurchased && !rewardLifeLive) {
        // prefs.json can be edited: more lives than the maximum are not taken.
        int stored = p.getInt(kLives, maxLives);
        if (stored > maxLives) {
            platform::logError("preference \"Lives\" is " + std::to_string(stored) + ", above the maximum " +
                               std::to_string(maxLives) + "; lives are full");
            stored = maxLives;
        }
        // Uses store and not the lives setter, which could start the timer and overwrite the saved
        // stamp before it is read below.
        store(stored);
    }
    Rewardlives(p.getInt(kRewardLives, 0));
    if (lives_ < maxLives) {
        double saved = p.getFloat(kTimer, 0);
        if (!std::isfinite(saved) || saved < 0) saved = 0;
        // With 200 seconds saved and 1900 gone by since, 2100 seconds at a period of 900 make 2
        // lives and leave 300 on the timer.
        UpdateLives(saved + secondsSince(storedStamp()));
    }
    // Comes last because the flag it sets makes both setters ignore further values.
    if (p.getInt(kUnlimited, 0) == 1) UnlimitedLife();
}

void NewLife::onDestroy() {
    // A duplicate must not save its own timer over that of the live object.
    if (instance != this) return;
    SaveLifeTimer();
    instance = nullptr;
}

void NewLife::onApplicationQuit() {
    if (instance == this) SaveLifeTimer();
}

void NewLife::store(int value) {
    lives_ = value;
    platform::prefs().setInt(kLives, value);
    platform::prefs().flush();
}

// The stamp and the timer only mean something together, as the time counted so far is the timer
// plus the seconds since the stamp. Both are therefore written in one go.
void NewLife::stamp() {
    platform::Prefs& p = platform::prefs();
    p.setString(kUpdateTime, platform::formatUtc(platform::clock().now()));
    p.setFloat(kTimer, float(timerForLife));
    p.flush();
}

void NewLife::lives(int value) {
    if (unlimitedLifePurchased || rewardLifeLive) return;
    // Has to be worked out before store changes the count. Only the step down from full starts the
    // timer: 5 to 4 of 5 does, while 4 to 3 keeps the one already running.
    const bool startsTimer = lives_ >= maxLives && value < maxLives;
    store(value);
    // The timer runs from here: a cold start counts from this moment.
    if (startsTimer) stamp();
}

void NewLife::Rewardlives(int value) {
    if (unlimitedLifePurchased) return;
    rewardLives_ = value;
    platform::prefs().setInt(kRewardLives, value);
    platform::prefs().flush();
}

// Takes the whole time counted towards lives, not an addition to the timer. At a period of 900
// with 3 of 5 lives, 1000 seconds give 1 life and leave 100, while 2000 give 2, which fills the
// lives and clears the timer.
void NewLife::UpdateLives(double t) {
    if (!std::isfinite(t) || t < 0) t = 0;
    if (lives_ < maxLives) {
        const double period = RefillPeriod();
        const double whole = std::floor(t / period);
        timerForLife = std::fmod(t, period);
        const double room = double(maxLives) - double(lives_);
        // Compared as doubles, so a very long absence never reaches the conversion to int below.
        if (whole >= room) {
            lives(maxLives);
        } else {
            lives(lives_ + int(whole));
        }
        if (lives_ >= maxLives) {
            if (lives_ > maxLives) lives(maxLives);
            timerForLife = 0;
        }
    }
    // The time passed in has been used up, so the stamp moves to now even when no life was added;
    // otherwise the next start would count it again.
    stamp();
}

void NewLife::update() {
    if (unlimitedLifePurchased || lives_ >= maxLives) return;
    timerForLife += platform::world().deltaTime();
    // Gives one life at a time; long gaps go through UpdateLives instead.
    if (timerForLife > RefillPeriod()) {
        timerForLife = 0;
        lives(lives_ + 1);
    }
}

void NewLife::onApplicationPause(bool paused) {
    PauseBackgroundTimer(
        paused, instance == this && lives_ < maxLives && !unlimitedLifePurchased, timeOfPause, paused_,
        [this] { SaveLifeTimer(); },
        [this](std::chrono::system_clock::time_point from) {
        // The timer still holds its value from the pause, so adding the time since gives the total
        // that UpdateLives expects.
        timerForLife += secondsSince(from);
        UpdateLives(timerForLife);
        });
}

void NewLife::SaveLifeTimer() {
    // In the background the save made at the pause holds: the timer has not
    // been counted on since, and a later save would drop the time away.
    if (lives_ >= maxLives || unlimitedLifePurchased || paused_) return;
    // Pause, quit and the end of the object come one after another at exit:
    // what was just saved needs no second write.
    const std::string now = platform::formatUtc(platform::clock().now());
    if (lastSave_ && lastSave_->stamp == now && lastSave_->timer == timerForLife && lastSave_->lives == lives_) return;
    stamp();
    lastSave_ = SavedTimer{now, timerForLife, lives_};
    char text[48];
    std::snprintf(text, sizeof text, "timerForLife =%g", timerForLife);
    platform::logInfo(text);
}

void NewLife::UnlimitedLife() {
    // The lives are filled before the flag is set, because the setter ignores every value
    // afterwards.
    lives(maxLives);
    unlimitedLifePurchased = true;
    platform::prefs().setInt(kUnlimited, 1);
    platform::prefs().flush();
}

std::string NewLife::showLifeTimeInMinutes() const {
    double d = RefillPeriod() - timerForLife;
    if (d < 0) d = 0;
    const long long minutes = (long long)std::floor(d / 60);
    // Rounded down: with a period of 900 and 125.5 seconds counted, 774.5 remain and show as
    // 12:54.
    const long long seconds = (long long)std::floor(std::fmod(d, 60));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, seconds);
    return text;
}

// Resets only the values in memory; the preferences are not written.
void NewLife::ResetToDefaults() {
    lives_ = maxLives;
    rewardLives_ = 0;
    timerForLife = 0;
    timeOfPause.reset();
    paused_ = false;
    unlimitedLifePurchased = false;
    rewardLifeLive = false;
}

void registerNewLife() {
    platform::registry()
        .add<NewLife>("NewLife")
        .field("maxLives", &NewLife::maxLives)
        .method("UnlimitedLife", &NewLife::UnlimitedLife)
        .method("SaveLifeTimer", &NewLife::SaveLifeTimer);
}

}  // namespace tussle
