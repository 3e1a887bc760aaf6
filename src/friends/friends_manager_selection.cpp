// The friend selections restored at start-up.
#include <string>

#include "friends/friends_manager.hpp"
#include "platform/services/log.hpp"

namespace tussle {

int FriendsManager::ClampFriendIndex(int index) const {
    if (index >= 0 && index < int(FriendsSectors.size())) return index;
    if (index != 0) platform::logInfo("LastSelectedFriend " + std::to_string(index) + " is no friend of the roster; 0");
    return 0;
}

}  // namespace tussle
