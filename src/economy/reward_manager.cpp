/*
 * Keeps one manager object alive across scenes and offers a chest entry that logs its request,
 * plus a routine that pops an object's scale.
 */
#include "economy/reward_manager.hpp"

#include <string>

#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"

namespace tussle {

RewardManager* RewardManager::instance = nullptr;

void RewardManager::awake() {
    // A duplicate leaves before it touches `instance`, so the first object stays in charge.
    if (instance != nullptr) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
}

void RewardManager::onDestroy() {
    // A destroyed duplicate comes through here too; the test keeps it from clearing the pointer to
    // the live manager.
    if (instance == this) instance = nullptr;
}

void RewardManager::StartRewardChest(CHEST_TYPE Chest, int Gold, int Gem, float RewardLifeTime, int FrndIndex) {
    platform::logInfo("StartRewardChest: the reward chests are not built yet (kind " + std::to_string(int(Chest)) +
                      ", gold " + std::to_string(Gold) + ", gems " + std::to_string(Gem) + ", life window " +
                      std::to_string(RewardLifeTime) + " s, friend " + std::to_string(FrndIndex) + ")");
}

// The reference is resolved again after the wait, because the object may be gone by then. The
// routine ends 0.1 s after the shrink starts: with `time` at 0.3 it finishes at about 0.4 s, the
// shrink at about 0.6 s.
platform::Routine RewardManager::MiniScale(platform::ObjectRef MainObje, float time) {
    platform::TweenSystem* ts = platform::TweenSystem::current();
    if (platform::GameObject* o = MainObje.get(); o != nullptr && ts != nullptr)
        ts->scaleTo(o, {1.05f, 1.05f, 1}, time);
    co_await platform::waitSeconds(time);
    co_await platform::endOfFrame();
    if (platform::GameObject* o = MainObje.get(); o != nullptr && ts != nullptr) ts->scaleTo(o, {1, 1, 1}, time);
    co_await platform::waitSeconds(0.1f);
}

void registerRewardManager() { platform::registry().add<RewardManager>("RewardManager"); }

}  // namespace tussle
