#pragma once
// AdsManager: the ad layer's singleton. For now its start only initialises
// the ad networks; the choice of networks, price floors and when an ad shows
// come with the ad scheduling work.
//
// It starts itself when its object first runs, and the shell starts it a
// second time once the remote values have been applied.
//
// Singleton: the first object becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own
// object. The object survives scene loads.
#include "platform/core/object.hpp"

namespace tussle {

class AdsManager : public platform::Component {
public:
    static AdsManager* instance;

    // Initialises the mediation layer and each of its networks.
    void StartInit();
    // An interstitial, when they are switched on (Manager::InterAds), the
    // unlocked level has reached Manager::FirstShowAds and the levels started
    // in this run are a multiple of Manager::ShowAdsEvery (0 counts as 1):
    // the default placement when one is ready, else it asks for one to load.
    // Returns at once. (The choice of networks by price floor comes with the
    // ad scheduling.)
    void ShowInter();
    // Whether the gates above let an interstitial show now.
    static bool InterstitialDue();
    // ShowInter on the ad singleton when there is one.
    static void ShowInterIfAny();

    void awake() override;
    void start() override;
    void onDestroy() override;
};

void registerAdsManager();

}  // namespace tussle
