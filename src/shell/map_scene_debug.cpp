// The map's development handlers: rewards, currencies and progress reset at
// a tap. They exist only in builds without NDEBUG.
#ifndef NDEBUG

#include <cmath>
#include <string>

#include <cstdlib>
#include "friends/ai.hpp"
#include "platform/ui/input_field.hpp"
#include "services/audio_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"

namespace tussle {

namespace {

// The last step of the handlers that add to a balance. It runs after the GameData setters, because
// the labels and the reward check have to see the new numbers.
void afterReward(MapScene& map) {
    AudioManager::Play(&AudioManager::giftbuton);
    map.UpdateAllLabels();
    map.CheckRewards();
}

}  // namespace

void MapScene::GetReward() {
    GameData* data = GameData::instance;
    if (Idle() || data == nullptr) return;
    data->openedLevel(data->openedLevel() + 3);
    data->PlayerGold(data->PlayerGold() + 30);
    data->PlayerTotalTrophy(data->PlayerTotalTrophy() + 70);
    // This reads back the total raised on the line above, so the two writes keep this order. The
    // trophy count takes the total's value instead of gaining 70 itself, which closes any gap
    // between the two.
    data->PlayerTrophy(data->PlayerTotalTrophy());
    data->PlayerStars(data->PlayerStars() + 9);
    afterReward(*this);
}

void MapScene::Getgold() {
    GameData* data = GameData::instance;
    if (Idle() || data == nullptr) return;
    data->PlayerGold(data->PlayerGold() + 10000);
    afterReward(*this);
}

void MapScene::GetGems() {
    GameData* data = GameData::instance;
    if (Idle() || data == nullptr) return;
    data->PlayerGems(data->PlayerGems() + 200);
    afterReward(*this);
}

void MapScene::GetStarPass() {
    GameData* data = GameData::instance;
    if (Idle() || data == nullptr) return;
    // A toggle: 0 becomes 1 and any other value becomes 0, so a second tap takes the pass away
    // again.
    data->StarPassPurchased(data->StarPassPurchased() == 0 ? 1 : 0);
}

void MapScene::deleteallkey() {
    if (Idle()) return;
    if (Manager* m = Manager::instance) m->deleteallkey();
}

void MapScene::ChangeSimplity() {
    if (Idle() || AI::instance == nullptr || InputText.get() == nullptr) return;
    const std::string& text = InputText->text();
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole field has to be one finite number: "1.5" passes, "1.5x" stops at the x, and "1e99"
    // overflows to infinity. Refused text leaves the old value in place, while negative numbers
    // are accepted.
    if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(value)) return;
    AI::instance->curruentsimplicity = value;
}

}  // namespace tussle

#endif
