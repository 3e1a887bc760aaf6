#pragma once
// IAPShop: the store's singleton. For now it holds the remove-ads grant; the
// shop screens and the purchase flow come with the shop's own work.
//
// Singleton: the first object becomes `instance` (cleared in onDestroy() when
// it points to this object); a later copy destroys its own object. The
// object survives scene loads.
#include "platform/core/object.hpp"

namespace tussle {

class IAPShop : public platform::Component {
public:
    static IAPShop* instance;

    // What the remove-ads purchase grants: the preference "removeads" = 1 and
    // the ad layer's remove-ads switch (no more interstitials or banner).
    void BuyRemoveAds();

    void awake() override;
    void onDestroy() override;
};

void registerIAPShop();

}  // namespace tussle
