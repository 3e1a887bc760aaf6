// The friends file at start-up: what the start-up scene needs of the roster's
// progress file. The roster's records and their fields come with the
// friends' own work; until then the file holds the selections only.
#include <nlohmann/json.hpp>

#include "friends/friends_manager.hpp"
#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"
#include "platform/services/nrbf.hpp"

namespace tussle {

int FriendsManager::ClampFriendIndex(int index) const {
    if (index >= 0 && index < int(FriendsSectors.size())) return index;
    if (index != 0) platform::logInfo("LastSelectedFriend " + std::to_string(index) + " is no friend of the roster; 0");
    return 0;
}

std::optional<std::string> FriendsManager::LoadGameData() {
    const platform::DataFolder& folder = platform::dataFolder();
    const std::optional<std::string> bytes = folder.readAll(friend_data);
    if (!bytes) {
        platform::logInfo("LoadGameData");
        return std::nullopt;
    }
    const std::optional<std::string> text = platform::nrbfReadString(*bytes);
    const auto root = text ? platform::parseJsonBounded(*text) : std::nullopt;
    if (!root || !root->is_object()) {
        platform::logError(std::string(friend_data) + " cannot be read; the friends start from the defaults");
        folder.keepAside(friend_data);
        return std::nullopt;
    }
    return text;
}

std::string FriendsManager::PrepareGameData() const {
    nlohmann::json root = nlohmann::json::object();
    root["SelectedFriendNum"] = SelectedFriendNum;
    root["SelectedBadFriendNum"] = SelectedBadFriendNum;
    return root.dump();
}

void FriendsManager::SaveGameData(const std::string& text) {
    const std::string bytes = platform::nrbfWriteString(text);
    if (bytes.empty() || !platform::dataFolder().replace(friend_data, bytes)) {
        platform::logError(std::string(friend_data) + " could not be written");
        return;
    }
    platform::logInfo("SaveGameData");
}

}  // namespace tussle
