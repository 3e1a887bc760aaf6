#include "economy/iap_shop.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/services/prefs.hpp"

namespace tussle {

IAPShop* IAPShop::instance = nullptr;

void IAPShop::awake() {
    if (instance != nullptr) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
}

void IAPShop::onDestroy() {
    if (instance == this) instance = nullptr;
}

void IAPShop::BuyRemoveAds() {
    platform::prefs().setInt("removeads", 1);
    platform::prefs().flush();
    platform::ads().setAdsRemoved(true);
}

void registerIAPShop() { platform::registry().add<IAPShop>("IAPShop"); }

}  // namespace tussle
