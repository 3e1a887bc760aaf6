#pragma once
// UILosePopup: the lose popup (PopupManager::LosePopup, "LosePopup(Clone)")
// and the screens that share its buttons (the more popup after a give-up,
// "MorePopup(Clone)", and the two further lose popups "LoseFriendPopup" and
// "LosePopupAgain").
//
// Continue for gems: Manager::keepPlayingCost gems buy the friend its health
// back (Manager::BuyMoreMoveValueBadFriendDead / ...Live), a fresh count of
// the bad friend's shots and three special pieces; with too few gems the
// in-level shop opens. The board is found before anything is charged: with no
// board nothing is taken.
//
// Continue for a rewarded ad: the popup asks for an ad and marks the request
// on the board (itemGrid::MovesReward) and on itself. Only a completed ad it
// asked for grants the health (Manager::RewardAdsMoreMoveValue...), once; an
// ad another screen asked for grants nothing here, and a skipped ad grants
// nothing. Each kind of ad continue is offered once a level (MoreMovesReward).
//
// Give up: the first press warns of the trophies, the second of the quest
// items when there are some, the next books the loss (trophies taken, streaks
// reset, quest items dropped) and opens the more popup. TimeCounter presses
// it by itself when its time runs out.
#include "platform/core/object.hpp"

namespace platform {
struct AdEvent;
}

namespace tussle {

class SceneTransition;
class itemGrid;

class UILosePopup : public platform::Component {
public:
    platform::ComponentRef<SceneTransition> toMap;
    platform::ObjectRef coinText;
    platform::ObjectRef BuyMoveText;
    platform::ObjectRef RewardAdsMoveText;
    platform::ObjectRef CostText;
    platform::ObjectRef TrophyText;
    platform::ObjectRef FriendTargetNull;
    platform::ObjectRef LoseBox;
    platform::ObjectRef QuestLoseBox;
    platform::ObjectRef RewardQuestText;
    bool LoseAlert = false;
    bool QuestLoseAlert = false;

    void KeepButtonClick();
    void RewardKeepButtonClick();
    void MoreClick();
    void ExitButtonClick();
    void ReplayButtonClick();
    void LevelPlayClose();
    void RewardedAdCompletedHandler(const platform::AdEvent& event);
    void RewardedAdSkippedHandler(const platform::AdEvent& event);

    // This popup's continue ad is on its way (asked for, not yet answered).
    bool adPending() const { return adRequested_; }
    // The loss has been booked by the give-up.
    bool lossBooked() const { return booked_; }

    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void closeLosePopups();
    void bookLoss();
    bool adRequested_ = false;
    bool booked_ = false;
    int adToken_ = 0;
};

void registerUILosePopup();

}  // namespace tussle
