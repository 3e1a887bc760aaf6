#pragma once
// FriendState: the component on every friend card (sticker). The roster's
// card lists and the chest popup create cards and call StateStart; the
// card's count-up, its stats panel and its taps belong to the collection
// screens.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class FriendState : public platform::Component {
public:
    int FrndIndex = 0;
    std::string Id;
    int RewardCardValue = 0;                 // cards won, on a chest-popup card
    bool Locked = false;                     // a locked slot (template data)
    platform::ObjectRef FriendName;          // the name label
    platform::ObjectRef LockedArt;           // the locked card's art, shown over the card while the friend is locked
    platform::ObjectRef FriendTrophySlider;  // card progress on the chest popup
    platform::ObjectRef FriendTrophySliderText;  // its text
    platform::ObjectRef FriendCard;              // the card-count badge

    // Sets the card up for friend `Frnd` (999: the card's own FrndIndex):
    // its opening clip (not on the selection screen), its name, and on the
    // collection screen its locked art while the friend is not unlocked.
    void StateStart(int Frnd);
    // The chest popup's card (friend_state_reward.cpp): the friend's cards
    // count up to what the chest brought; a friend it unlocked turns "RARE"
    // and its information popup holds the reveal until it is closed; then the
    // badge "x<cards won>" and the turn goes back to the popup. The chest
    // credited the cards and the unlock when it was drawn.
    platform::Routine CountUpToTarget(platform::ObjectRef Label, platform::ObjectRef ProgressBar, int CurrentValue,
                                      int TargetValue, int RequestValue);
    platform::Routine RareScale();
    // Opens the friend's information popup; whether one opened.
    bool InfoPopup();
    // Times StateStart ran (tests).
    int starts() const { return starts_; }

private:
    void StartReward(int Frnd);
    int starts_ = 0;
    bool rareHandsBack_ = true;  // the rare moment ends the card's turn (no count-up before it)
};

void registerFriendState();

}  // namespace tussle
