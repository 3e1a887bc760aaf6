#pragma once
// FriendState: the component on every friend card (sticker), on the
// collection screen, the selection screen and the chest popup's reveal.
//
// StateStart fills the card for the screen it is on (FriendsManager::Stage):
// an unlocked friend shows its trophy rank, power rank, trophy progress and
// stats panel, and first catches its trophy rank up with the trophies won
// (never past its last rank, never with a step of 0 or less); a card in the
// chest popup shows the cards won and counts them up (the chest credited the
// cards and any unlock when it was drawn); a friend still to be collected shows its
// card count against the requirement. The card's taps open the stats panel,
// put the friend on the selection screen's stand, or open the friend's
// detail popup.
//
// MiniStats: the card's stats panel (labels and sliders only).
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class Slider;
}

namespace tussle {

class MiniStats : public platform::Component {
public:
    platform::ObjectRef WinTrophieText, DefenseText, AttackText, HealthText, RequiedItemText, IntelligenceText;
    platform::ObjectRef DefenseSlider, AttackSlider, HealthSlider, RequiedItemSlider;
};

class FriendState : public platform::Component {
public:
    int FrndIndex = 0;
    std::string Id;
    int RewardCardValue = 0;         // cards won, on a chest-popup card
    bool Locked = false;             // a locked slot (template data)
    bool Collected = false;          // the card shows an unlocked friend
    platform::ObjectRef FriendName;  // the name label
    platform::ObjectRef LockedArt;   // the card's art while the friend is not unlocked (collection screen)
    platform::ObjectRef MiniStatsPopup;
    platform::ObjectRef FriendTrophyRank, FriendPowerRank, FriendCard, TrophyIcon;  // badges
    platform::ObjectRef FriendTrophySlider;                                         // carries a Slider
    platform::ObjectRef FriendTrophySliderText, FriendTrophyRankText, FriendPowerRankText;
    int Friend_Curruent_Card_Number = 0;
    int Friend_Required_Card_Number = 0;
    int TrophyRankUpAmount = 0;
    float updateFrekans = 1;
    float timeToGo = 0;
    bool ministatpopupopened = false;

    // Sets the card up for friend `Frnd` (999: the card's own FrndIndex).
    void StateStart(int Frnd);
    // Card taps (bound in the card template).
    void ShowMiniStats();
    void ShowFriendInfoPopup();
    // Fills the stats panel's four sliders from the friend's current rank.
    void UpdateSlider(int Frnd);
    // The chest popup's card (friend_state_reward.cpp): the friend's cards
    // count up to what the chest brought; a friend it unlocked turns "RARE"
    // and its information popup holds the reveal until it is closed; then the
    // badge "x<cards won>" and the turn goes back to the popup.
    platform::Routine CountUpToTarget(platform::ObjectRef Label, platform::ObjectRef ProgressBar, int CurrentValue,
                                      int TargetValue, int RequestValue);
    platform::Routine RareScale();
    // Opens the friend's information popup (also a card tap); whether one opened.
    bool InfoPopup();

    // The slider value of a trophy progress TC toward a (the bar starts at
    // nine tenths of TC); 0 when the range is empty.
    static float TrophyFill(int TC, int a);

    // Times StateStart ran (tests).
    int starts() const { return starts_; }

    void start() override;
    void fixedUpdate() override;

private:
    void StartReward(int Frnd);
    int starts_ = 0;
    bool rareHandsBack_ = true;  // the rare moment ends the card's turn (no count-up before it)
};

void registerFriendState();  // FriendState and MiniStats

}  // namespace tussle
