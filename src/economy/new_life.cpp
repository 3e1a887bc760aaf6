#include "economy/new_life.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/prefs.hpp"

namespace tussle {

NewLife* NewLife::instance = nullptr;

namespace {
constexpr const char* kLives = "Lives";
}  // namespace

void NewLife::awake() {
    if (instance != nullptr) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
    lives(platform::prefs().getInt(kLives, maxLives));
}

void NewLife::onDestroy() {
    if (instance == this) instance = nullptr;
}

void NewLife::lives(int value) {
    if (unlimitedLifePurchased || rewardLifeLive) return;
    lives_ = value;
    platform::prefs().setInt(kLives, value);
    platform::prefs().flush();
}

void NewLife::ResetToDefaults() {
    lives_ = maxLives;
    timerForLife = 0;
    unlimitedLifePurchased = false;
    rewardLifeLive = false;
}

void registerNewLife() { platform::registry().add<NewLife>("NewLife").field("maxLives", &NewLife::maxLives); }

}  // namespace tussle
