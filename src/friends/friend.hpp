#pragma once
// Friend: the component on every friend figure. The roster places the figure
// and copies the friend's index, id and power rank onto it; UpdateState then
// prepares it for the screen it stands on: on the board its charge bar and
// charge text, and on every screen its friend colour and its power icons.
// Destroyed coloured pieces of the friend colour charge it; a full charge on
// a board at rest fires its powers: pieces turn into special pieces through
// power flights, then a bullet flies at the bad friend.
//
// PowerObje: one power icon (a friend's power or a bad friend's power).
// BadFriend: the component on every bad friend figure, with its bad powers:
// it counts the balancer's shot requests and every fourth one attacks, turning
// pieces into obstacles (or having cages and waffles laid on cells) and
// shooting at the friend. A cage drops over it when it dies.
#include <string>
#include <string_view>
#include <vector>

#include "board/pieces/item_types.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class Item;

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
    // The friend holds a full charge: a dead friend with one attacks before
    // the level is lost.
    bool Charged() const;

    // Recomputes the charge bar and its text: the fill is the charge over the
    // required charge (at most full), the text the real charge. Only the
    // attack takes charge off.
    void FriendBar(float unused = 0);
    // Fires the powers when charged: at once on a ready board, else the turn
    // runs again and asks once more at its end.
    void ShootFriend();
    // The attack: every power of the rank changes its pieces through power
    // flights, then the bullet flies at the bad friend (when alive).
    platform::Routine AddBooster();
    // The piece for one power, chosen by `intelligence` against a draw of
    // 1..199; none after kSelectAttempts attempts without a free piece.
    Item* SelectCookies(int intelligence);
    static constexpr int kSelectAttempts = 64;
    // Destroys the friend's own object (animation events may bind it).
    void DeadFriend();

    void awake() override;
    void onDestroy() override;
};

// The change a friend power makes to a piece on landing (none for NONE).
void applyPower(Item& piece, POWER_TYPE power);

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

    // One shot request of the balancer (extra count `e` per power): refused
    // while the bad friend is dead, the board holds fewer than five groups,
    // the friend's charge is full, a rotor flies or a bad attack runs;
    // otherwise counted, and the request after `frekans` counted ones attacks.
    void ShootBoard(int e);
    // Whether a request would be refused now, and why (empty: accepted).
    std::string RefusalReason() const;
    // The attack routine, started only by ShootBoard.
    platform::Routine AddBadItem(int e);
    // The piece for one bad power count; none when no coloured piece is free
    // of an earlier bad choice.
    Item* SelectCookies(int intelligence);
    // The icons, one per power whose icon template exists.
    void CreatePowerList();
    void addPowerBadObje(std::string_view iconTemplate, BADPOWER_TYPE type);
    // The cage drops over the dead bad friend.
    void DeadBadFriend();
    // The one-time obstacle tip after the first ice attack: a bubble beside
    // the bad friend while breakables stand on the board.
    platform::Routine ShowIceTip();
    // The icon template of a bad power (empty for NONE).
    static std::string BadPowerIcon(BADPOWER_TYPE type);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
};

// The obstacle change a bad power makes to a piece (false for the layer
// powers and NONE, which change no piece).
bool applyBadPower(Item& piece, BADPOWER_TYPE power);

// Stand components of the friend screens, each acting once when created.
class CallFriend : public platform::Component {
public:
    void awake() override;
};
class CallFriendHere : public platform::Component {
public:
    void start() override;
};
class ShowFriend : public platform::Component {
public:
    bool DestroyOldFriend = true;
    void start() override;
};
class BadCallFriend : public platform::Component {
public:
    void awake() override;
};
class ShowBadFriend : public platform::Component {
public:
    void start() override;
};
// A marker on figures; no behaviour.
class FriendAnimation : public platform::Component {};
// Holds the sprites a scene picks power images from; no behaviour.
class PowerImageSelect : public platform::Component {
public:
    std::vector<std::string> PowerImage;
};
// Plays "ProgressBarAlertOn" on its animator when its image's fill rises
// above AlertThreshold percent, "ProgressBarAlert" when it falls back.
class AlertProgressBar : public platform::Component {
public:
    float AlertThreshold = 50;
    bool AlertOn = false;
    void update() override;
};
// Plays "AlertFriendHealtOn" when its slider's value falls to AlertThreshold
// or below, "AlertFriendHealt" when it rises above again.
class AlertSliderValue : public platform::Component {
public:
    float AlertThreshold = 5;
    bool AlertOn = false;
    void update() override;
};

void registerFriend();
void registerBadFriend();

}  // namespace tussle
