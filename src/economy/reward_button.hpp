#pragma once
// RewardButton: one node of a reward track (the star pass's free and paid
// rows, the trophy road, and each track's end node). From the player's tier,
// the pass purchase and the saved claims it is locked, claimable or claimed.
// A short press on a claimable node saves the claim and opens its chest; a
// press on any other node shows what the chest holds. A press still held
// 0.5 s later (a scroll of the track) does neither, and the node takes no
// further press until the track is built again.
//
// Claims: the paid, free and trophy rows in GameData's claim arrays (tier =
// the node's position among its siblings); the end nodes in the preferences
// (season + "EndOfTier_" + tier, "EndOfTrophyRoad_" + tier), so they can be
// claimed again at every tier past the last. A tier past the claim array
// counts as locked.
#include <string>

#include "economy/reward_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/pointer.hpp"

namespace tussle {

class RewardButton : public platform::Component, public platform::PointerHandler {
public:
    enum class State : int { None = 0, Dragging = 1 };

    CHEST_TYPE ChestType = CHEST_TYPE::SilverChest;
    int GoldValue = 0;
    int GemValue = 0;
    int RewardLifeTimeValue = 0;  // seconds, for a Life chest
    int FrndIndex = 0;
    bool interactable = false;
    platform::ObjectRef IconLock;
    platform::ObjectRef IconCheck;
    int index = 0;
    bool StarPass = false;
    bool Freepass = false;
    bool TrophyRoad = false;
    bool EndOfPass = false;
    bool EndOfTrophyRoad = false;
    bool Pressed = false;
    platform::ObjectRef ClaimButton;
    platform::ObjectRef infoPopupObje;
    State _State = State::None;

    void CheckRewardClaim();
    void Press();
    void InvokeOnClickAction();
    void ShowInfoChest();

    // The preference keys of the end nodes.
    static std::string EndOfPassKey(int seasonId, int tier);
    static std::string EndOfTrophyRoadKey(int tier);

    void onPointerDown(const platform::PointerEventData& e) override;
    void start() override;
    void update() override;

private:
    void ApplyClaim(int value);
    void Lock();
    void Grey();
};

void registerRewardButton();

}  // namespace tussle
