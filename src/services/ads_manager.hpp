#pragma once
// AdsManager: when an ad is loaded and which ad is shown, over the networks
// AdMob, Vantor Ads and Chartboost of the ad-mediation layer.
//
// Everything is steered by switches of the Manager that the remote values
// overwrite: a master switch per ad kind, a switch per network and ad kind,
// a mediation switch per ad kind, eight price-floor switches per network and
// ad kind, and a three-digit priority key per ad kind that orders the
// networks into the slots A, B and C (1 AdMob, 2 Vantor Ads, 3 Chartboost;
// only the six orders of the three digits are keys: any other value is kept
// as the key but leaves the slots as they were).
//
// With mediation on, a show walks the floors A to H, AdMob before Vantor Ads
// at each floor, and falls back to the slots; with it off only the slots are
// tried. A show that finds nothing ready ends in a load request instead.
// Interstitials are gated by the unlocked level (FirstShowAds) and shown only
// every ShowAdsEvery levels started in the run. AdsManager does not listen for
// the outcome of a rewarded ad: each screen that asked for one does.
//
// Singleton: the first object becomes `instance` (cleared in onDestroy() when
// it points to this object); a later copy destroys its own object. The
// object survives scene loads. It starts itself when its object first runs,
// and the shell starts it again once the remote values have been applied.
#include <string_view>

#include "platform/core/object.hpp"

namespace tussle {

// The network of one slot; the six slot types share the members.
enum class AD_SLOT : int { NONE = 0, ADMOB = 1, VANTOR = 2, CHR = 3 };
using INTER_A = AD_SLOT;
using INTER_B = AD_SLOT;
using INTER_C = AD_SLOT;
using REWARD_A = AD_SLOT;
using REWARD_B = AD_SLOT;
using REWARD_C = AD_SLOT;

class AdsManager : public platform::Component {
public:
    static AdsManager* instance;

    int InterAdsKey = 0;   // the interstitial key last applied
    int RewardAdsKey = 0;  // the rewarded key last applied
    INTER_A intera = AD_SLOT::NONE;
    INTER_B interb = AD_SLOT::NONE;
    INTER_C interc = AD_SLOT::NONE;
    REWARD_A rewarda = AD_SLOT::NONE;
    REWARD_B rewardb = AD_SLOT::NONE;
    REWARD_C rewardc = AD_SLOT::NONE;

    // The slots of a key, or false for a value that is not one of the six orders.
    static bool SlotsOfKey(int key, AD_SLOT& a, AD_SLOT& b, AD_SLOT& c);

    // Applies both keys, then loads rewarded ads and interstitials.
    void StartInit();
    void InterAdsKeySet();
    void RewardAdsKeySet();
    void LoadReward();
    void LoadInter();
    // Shows one interstitial when the gates allow (level end, leaving a level).
    void ShowInter();
    // Click sound, then one rewarded ad; the asking screen grants the reward.
    void ShowReward();
    void ShowDefaultInter();
    void ShowDefaultReward();

    bool isReadyInterA() const;
    bool isReadyInterB() const;
    bool isReadyInterC() const;
    bool isReadyRewardA() const;
    bool isReadyRewardB() const;
    bool isReadyRewardC() const;
    void ShowInterA();
    void ShowInterB();
    void ShowInterC();
    void ShowRewardA();
    void ShowRewardB();
    void ShowRewardC();
    void LoadInterA();
    void LoadInterB();
    void LoadInterC();
    void LoadRewardA();
    void LoadRewardB();
    void LoadRewardC();

    void ShowAdmobInter();
    void ShowVantorInter();
    void ShowChrInter();
    void ShowAdmobReward();
    void ShowVantorReward();
    void ShowChrReward();
    void LoadAdmobInter();
    void LoadVantorInter();
    void LoadChrInter();
    void LoadAdmobReward();
    void LoadVantorReward();
    void LoadChrReward();

    void ShowBanner();
    void HideBanner();
    void ShowBannerMediumRec();
    void ShowBannerSmart();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool slotReady(AD_SLOT slot, bool rewarded) const;
    void slotShow(AD_SLOT slot, bool rewarded);
    void slotLoad(AD_SLOT slot, bool rewarded);
    bool initialised_ = false;
};

void registerAdsManager();

}  // namespace tussle
