#include "friends/ai.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/prefs.hpp"

namespace tussle {

AI* AI::instance = nullptr;

namespace {
constexpr const char* kWinLevel = "WinLevel";
constexpr const char* kLoseLevel = "LoseLevel";
}  // namespace

void AI::awake() {
    if (instance == nullptr) {
        instance = this;
    } else {
        platform::world().destroy(&gameObject());
    }
    platform::world().dontDestroyOnLoad(&gameObject());
}

void AI::onDestroy() {
    if (instance == this) instance = nullptr;
}

int AI::WinLevel() const { return platform::prefs().getInt(kWinLevel, 0); }

void AI::WinLevel(int value) {
    platform::prefs().setInt(kWinLevel, value);
    platform::prefs().flush();
}

int AI::LoseLevel() const { return platform::prefs().getInt(kLoseLevel, 0); }

void AI::LoseLevel(int value) {
    platform::prefs().setInt(kLoseLevel, value);
    platform::prefs().flush();
}

void AI::SaveAIStatistics(int level, int health, int winLevel, int loseLevel, float simplicity) {
    statistics_.push_back({level, health, winLevel, loseLevel, simplicity});
}

void AI::ResetToDefaults() {
    curruentsimplicity = Simplicity;
    PlayerTotalWin = 0;
    PlayerTotalLose = 0;
    TotalPlayedLevel = 0;
    statistics_.clear();
}

void registerAI() {
    platform::registry()
        .add<AI>("AI")
        .field("Simplicity", &AI::Simplicity)
        .field("curruentsimplicity", &AI::curruentsimplicity);
}

}  // namespace tussle
