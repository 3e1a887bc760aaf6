#pragma once
// The chest information popup: what a chest may give (card ranges, gold and
// gems, the unlimited-life window and its chance), opened over a chest
// picture and closed by the next press anywhere.
//   - ShowChestInfo sits on a chest picture; its ShowInfoChest opens the
//     popup for its kind.
//   - ChestInfoPopup fills the popup from RewardManager::SelectedChestSector.
//   - ShowCounterRewardPopup shows how many chests have been drawn.
#include "economy/reward_manager.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class ChestInfoPopup : public platform::Component {
public:
    enum class State : int { None = 0, Dragging = 1 };

    platform::ObjectRef Friend, FriendText, Booster, BoosterText;  // stay hidden
    platform::ObjectRef FriendCard, FriendCardText;
    platform::ObjectRef BoosterCard, BoosterCardText;
    platform::ObjectRef Gem, GemText;
    platform::ObjectRef Gold, GoldText;
    platform::ObjectRef UnlimitedLife, UnlimitedLifeText;
    platform::ObjectRef Panel;  // the background, sized to the lines shown
    platform::ObjectRef Title;  // the chest's name
    State _State = State::None;

    // Shows the lines of the selected row.
    void Fill();

    void onEnable() override;
    void update() override;

    static constexpr float kLineHeight = 92;
};

class ShowChestInfo : public platform::Component {
public:
    CHEST_TYPE ChestType = CHEST_TYPE::WoodChest;
    platform::ObjectRef infoPopupObje;

    void ShowInfoChest();
};

// Opens the information popup for `kind` at `at`'s position; the popup, or
// none for the amount rows (they have no information popup).
platform::GameObject* OpenChestInfo(CHEST_TYPE kind, platform::GameObject* at);

class ShowCounterRewardPopup : public platform::Component {
public:
    void start() override { Refresh(); }
    // Shows the number of chests drawn.
    void Refresh();
};

void registerChestInfoPopup();

}  // namespace tussle
