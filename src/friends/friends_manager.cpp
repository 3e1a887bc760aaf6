#include "friends/friends_manager.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace tussle {

FriendsManager* FriendsManager::instance = nullptr;

void FriendsManager::awake() {
    if (instance == nullptr) {
        instance = this;
    } else {
        platform::world().destroy(&gameObject());
    }
    platform::world().dontDestroyOnLoad(&gameObject());
}

void FriendsManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void FriendsManager::ResetToDefaults() {
    SelectedFriendNum = 0;
    SelectedLobbyFriendNum = 0;
    SelectedBadFriendNum = 0;
}

void registerFriendsManager() {
    platform::registry()
        .add<FriendsManager>("FriendsManager")
        .field("SelectedFriendNum", &FriendsManager::SelectedFriendNum)
        .field("SelectedLobbyFriendNum", &FriendsManager::SelectedLobbyFriendNum)
        .field("SelectedBadFriendNum", &FriendsManager::SelectedBadFriendNum);
}

}  // namespace tussle
