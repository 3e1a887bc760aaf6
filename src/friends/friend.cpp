#include "friends/friend.hpp"

#include "platform/core/registry.hpp"

namespace tussle {

void registerFriend() {
    platform::registry()
        .add<Friend>("Friend")
        .field("FrndIndex", &Friend::FrndIndex)
        .field("CurruentItemNumber", &Friend::CurruentItemNumber);
}

}  // namespace tussle
