#include "friends/friend_state.hpp"

#include <algorithm>

#include "friends/friends_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"

namespace tussle {

void FriendState::StateStart(int Frnd) {
    ++starts_;
    if (Frnd == 999) Frnd = FrndIndex;
    const FriendsManager* roster = FriendsManager::instance;
    if (roster != nullptr && roster->Stage != FriendsManager::STAGE_FRIEND::LEVEL_PLAY_LIST)
        if (auto* animator = getComponent<platform::Animator>()) animator->play("sticker_open_reward_list");
    if (Locked || roster == nullptr) return;
    const bool unlocked = std::find(roster->openedFriendsList.begin(), roster->openedFriendsList.end(), Frnd) !=
                          roster->openedFriendsList.end();
    if (platform::GameObject* art = LockedArt.get())
        art->setActive(!unlocked && roster->Stage == FriendsManager::STAGE_FRIEND::MAP_LIST);
    if (const FriendsSector* record = roster->FriendRecord(Frnd))
        if (platform::GameObject* label = FriendName.get())
            if (auto* text = label->getComponent<platform::Label>()) text->setText(record->FriendTagSectors.Name);
}

void registerFriendState() {
    platform::registry()
        .add<FriendState>("FriendState")
        .field("FrndIndex", &FriendState::FrndIndex)
        .field("Id", &FriendState::Id)
        .field("RewardCardValue", &FriendState::RewardCardValue)
        .field("Locked", &FriendState::Locked)
        .field("FriendName", &FriendState::FriendName)
        .field("LockedArt", &FriendState::LockedArt)
        .method("StateStart", &FriendState::StateStart);
}

}  // namespace tussle
