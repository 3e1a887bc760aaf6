#pragma once
// AdsRewardPopup: the offer of one more chest for a rewarded ad, made once
// per chest popup after its last card. A completed ad drops an extra chest
// into the chest popup that is still open; a skipped one leaves the offer
// open; declining (Popup::CloseAdsRewardPopup) closes both popups.
#include "platform/core/object.hpp"
#include "platform/outside/ads.hpp"

namespace tussle {

class AdsRewardPopup : public platform::Component {
public:
    // The watch button.
    void ShowRewardAds();
    // The extra chest, and the offer goes.
    void GetReward();
    void Close();

    void onEnable() override;
    void onDisable() override;

private:
    void completed(const platform::AdEvent& e);
    void skipped(const platform::AdEvent& e);
    int adToken_ = 0;
    bool granted_ = false;
};

void registerAdsRewardPopup();

}  // namespace tussle
