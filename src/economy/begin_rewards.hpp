#pragma once
// Small components around the start of a level:
//
// BeginRewards: the level-start offers panel ("BeginnerBoosterPopup"): play
// (spends a life, or opens the lives popup), and play after a rewarded ad,
// which starts the level with the rewarded-play gift. The panel acts only on
// an ad it asked for itself, and starts the level at most once.
//
// BoosterPartyBar: the booster-party streak bar with its three stands.
// BoosterParty: a marker with no behaviour.
//
// LevelBeginReward, GamePlayReward (and the lose popup's MoreMovesReward,
// economy/more_moves_reward.hpp): show their object only
// while the offer's remote switch is on (decided once, when created).
#include "platform/core/object.hpp"

namespace platform {
struct AdEvent;
}

namespace tussle {

class BeginRewards : public platform::Component {
public:
    bool RewardPlay = false;  // this panel's ad play was pressed

    void PlayButtonClick();
    void PlayRewardButtonClick();
    void SceneChange();
    void RewardedAdCompletedHandler(const platform::AdEvent& event);
    void RewardedAdSkippedHandler(const platform::AdEvent& event);

    bool sceneChangeStarted() const { return changed_; }

    void onEnable() override;
    void onDisable() override;

private:
    bool changed_ = false;
    int adToken_ = 0;
};

class BoosterPartyBar : public platform::Component {
public:
    platform::ObjectRef Bar;      // carries a Slider; its maximum is template data
    platform::ObjectRef BarText;  // value "/" maximum
    platform::ObjectRef Stand_1, Stand_2, Stand_3;

    void BarActive();
    void ShowInfo();
    void awake() override;
};

class BoosterParty : public platform::Component {};

class LevelBeginReward : public platform::Component {
public:
    void awake() override;
};

class GamePlayReward : public platform::Component {
public:
    void awake() override;
};

void registerBeginRewards();  // BeginRewards, BoosterPartyBar, BoosterParty and two visibility widgets

}  // namespace tussle
