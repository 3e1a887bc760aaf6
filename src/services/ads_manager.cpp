#include "services/ads_manager.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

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

bool AdsManager::InterstitialDue() {
    const Manager* m = Manager::instance;
    if (m == nullptr || !m->InterAds) return false;
    const int opened = GameData::instance != nullptr ? GameData::instance->openedLevel() : 1;
    if (opened < m->FirstShowAds) return false;
    const int every = m->ShowAdsEvery == 0 ? 1 : m->ShowAdsEvery;
    return every > 0 && m->PlayedLevel % every == 0;
}

void AdsManager::ShowInter() {
    if (!InterstitialDue()) return;
    platform::Ads& ads = platform::ads();
    if (ads.isInterstitialReady()) ads.showInterstitial();
    else ads.loadInterstitial();
}

void AdsManager::ShowInterIfAny() {
    if (instance != nullptr) instance->ShowInter();
}

void registerAdsManager() { platform::registry().add<AdsManager>("AdsManager"); }

}  // namespace tussle
