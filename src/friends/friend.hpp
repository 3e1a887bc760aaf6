#pragma once
// Friend: the player's friend standing beside the board. Destroyed coloured
// pieces of the friend colour charge it; what a full charge does belongs to
// the battle.
#include "platform/core/object.hpp"

namespace tussle {

class Friend : public platform::Component {
public:
    int FrndIndex = 0;           // index in FriendsManager's roster of the friend shown
    int CurruentItemNumber = 0;  // the charge
};

void registerFriend();

}  // namespace tussle
