#pragma once
// RewardPopup: the popup in which a chest is opened. The box drops in and
// waits; the open button draws the chest (RewardManager::DrawChest, which
// credits everything at once) and reveals it as reward cards, one after the
// other: the friends, the booster kinds, gold, the unlimited-life window,
// gems. After the last card and one more tap it offers an extra chest for a
// rewarded ad (AdsRewardPopup) or shows its claim button.
//
// RewardGiftBox sits on the box picture; its animation events play the box
// sounds and switch the box's states ("GiftBox" drop, "GiftBoxWait" shake,
// "GiftBoxOpen").
#include <string>
#include <vector>

#include "friends/friends_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class RewardPopup : public platform::Component {
public:
    platform::ObjectRef ClaimButon;
    platform::ObjectRef OpenButton;
    platform::ObjectRef TitleText;                     // label: RewardManager::TitleText
    platform::ObjectRef ChestName;                     // label: the chest row's title
    platform::ObjectRef GiftBox;                       // the box, with an animator
    platform::ObjectRef GiftList;                      // the cards go under it
    std::vector<platform::ObjectRef> RewardChessObje;  // one box picture per chest row
    FriendsManager::STAGE_FRIEND OldStage = FriendsManager::STAGE_FRIEND::LOBBY;

    // Registers the popup with the manager and drops a box: also how an
    // extra chest arrives in the open popup.
    void DropGiftBox();
    // The open button.
    void CallRewardCards();
    platform::Routine StartCallRewardCards();
    // The extra-chest offer, without marking it as made (a template binding).
    void QuestionAds();

    // The pending chest this popup opens.
    int pendingId() const { return pendingId_; }

    void start() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    // Cards in a row, rows one under the other, centred on the card list.
    static constexpr int kCardsPerRow = 4;
    static constexpr float kCardStepX = 236, kCardStepY = 296;

private:
    int laidOut_ = -1;
    bool started_ = false;
    void showPictures();
    // Adds a card by `create`; when no card came of it the turn is handed
    // back at once, so a missing template cannot hold the reveal.
    template <class F>
    void addCard(F create);
    int pendingId_ = 0;
    bool drawing_ = false;
};

class RewardGiftBox : public platform::Component {
public:
    void start() override;
    void DropBox();
    void WaitBox();
    void RewardBoxDrop();
    void RewardBoxOpen();
    void RewardBoxWait();
    // Plays `state` on the animators under the box (its lids and glow), so
    // they follow the box's own state.
    void LidState(std::string state);
};

void registerRewardPopup();
void registerRewardGiftBox();

}  // namespace tussle
