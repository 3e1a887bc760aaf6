#include "services/ads_manager.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"

namespace tussle {

AdsManager* AdsManager::instance = nullptr;

void AdsManager::awake() {
    if (instance == nullptr) {
        instance = this;
    } else {
        platform::world().destroy(&gameObject());
    }
    platform::world().dontDestroyOnLoad(&gameObject());
}

void AdsManager::start() { StartInit(); }

void AdsManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsManager::StartInit() {
    platform::Ads& ads = platform::ads();
    ads.initialise();
    ads.initialise(platform::kAdMob);
    ads.initialise(platform::kVantorAds);
    ads.initialise(platform::kChartboost);
}

void registerAdsManager() { platform::registry().add<AdsManager>("AdsManager"); }

}  // namespace tussle
