#pragma once
// Friend: the component on every friend figure. The roster places the figure
// and copies the friend's index, id and power rank onto it; UpdateState then
// prepares it for the screen it stands on: on the board its charge bar and
// charge text, and on every screen its friend colour and its power icons.
// Destroyed coloured pieces of the friend colour charge it; what a full
// charge does belongs to the friend's attack.
//
// PowerObje: one power icon (a friend's power or a bad friend's power).
// BadFriend: the component on every bad friend figure, with its bad powers.
#include <string>
#include <vector>

#include "board/pieces/item_types.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class Friend : public platform::Component {
public:
    // The first friend created while no live one exists.
    static platform::ComponentRef<Friend> instance;

    int FrndIndex = 0;  // index in FriendsManager's roster of the friend shown
    std::string id;     // the friend's id
    int FriendPowerRank = 1;
    int Intelligence = 0;  // guides the choice of pieces of the friend's powers
    // The friend colour as a coloured piece (BlueBox .. YELLOWBOX); template data.
    ITEM_TYPE RequiredType = ITEM_TYPE::BlueBox;
    std::vector<platform::ObjectRef> FriendPowerObjeList;
    platform::ObjectRef CounterImage;       // the charge bar (an Image)
    platform::ObjectRef RequiredBoxNumber;  // the charge text (a label)
    int CurruentItemNumber = 0;             // the charge
    int AttackRequiedItemNumber = 18;       // the charge that fires the powers

    // Prepares the friend for the screen it stands on.
    void UpdateState();
    // Rebuilds the power icons and sets the friend colour.
    void UpdatePowerObjeList();
    platform::Routine StartUpdatePowerObjeList();
    // The friend colour 1..6 of RequiredType; 0 for any other type.
    int FriendColor() const;
    // The friend holds a full charge that it can still fire: a dead friend
    // with one attacks before the level is lost. (A friend that has no
    // attack to fire holds nothing that could save the level.)
    bool Charged() const;

    void awake() override;
    void onDestroy() override;
};

class PowerObje : public platform::Component {
public:
    int PowerValue = 0;
    platform::ObjectRef powerObjeCountObject;
    platform::ObjectRef powerObjeCountText;
    POWER_TYPE powerType = POWER_TYPE::NONE;
    BADPOWER_TYPE badpowerType = BADPOWER_TYPE::NONE;
    platform::ObjectRef PowerImage;
};

class BadFriend : public platform::Component {
public:
    static platform::ComponentRef<BadFriend> instance;

    int FrndIndex = -1;  // the number at the end of the figure's name
    int frekans = 2;     // counted shot requests before an attack
    std::vector<BadFriendForceSector> BadFriendForceSectors;
    std::vector<platform::ObjectRef> BadPowerObjeList;

    void awake() override;
    void onDestroy() override;
};

void registerFriend();

}  // namespace tussle
