/*
 * Decides which ad network is asked to load or show an interstitial, a rewarded ad or a banner,
 * going by the switches in Manager. start() sets the slot orders from the two keys and requests
 * the first ads. ShowInter and ShowReward then try the floors when mediation is on, next the three
 * slots in order, and request new loads when nothing is ready. Slot calls pass through slotReady,
 * slotShow and slotLoad, the last two ending in the per-network methods, which check their
 * network's switch themselves.
 */
#include "services/ads_manager.hpp"

#include <array>
#include <string>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/services/log.hpp"
#include "services/audio_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace tussle {

// Set by the first awake and cleared when that same component is destroyed.
AdsManager* AdsManager::instance = nullptr;

namespace {

using platform::kChartboost;
using platform::kVantorAds;
using Floors = std::array<bool Manager::*, 8>;

// Index 0 to 7 stands for floors A to H and must keep step with floorName, which turns 2 into C. A
// swapped entry would gate one floor with another floor's switch.
constexpr Floors kAdmobInterFloors = {&Manager::AdmobInterFloorA, &Manager::AdmobInterFloorB,
                                      &Manager::AdmobInterFloorC, &Manager::AdmobInterFloorD,
                                      &Manager::AdmobInterFloorE, &Manager::AdmobInterFloorF,
                                      &Manager::AdmobInterFloorG, &Manager::AdmobInterFloorH};
constexpr Floors kAdmobRewardFloors = {&Manager::AdmobRewardFloorA, &Manager::AdmobRewardFloorB,
                                       &Manager::AdmobRewardFloorC, &Manager::AdmobRewardFloorD,
                                       &Manager::AdmobRewardFloorE, &Manager::AdmobRewardFloorF,
                                       &Manager::AdmobRewardFloorG, &Manager::AdmobRewardFloorH};
constexpr Floors kVantorInterFloors = {&Manager::VantorInterFloorA, &Manager::VantorInterFloorB,
                                       &Manager::VantorInterFloorC, &Manager::VantorInterFloorD,
                                       &Manager::VantorInterFloorE, &Manager::VantorInterFloorF,
                                       &Manager::VantorInterFloorG, &Manager::VantorInterFloorH};
constexpr Floors kVantorRewardFloors = {&Manager::VantorRewardFloorA, &Manager::VantorRewardFloorB,
                                        &Manager::VantorRewardFloorC, &Manager::VantorRewardFloorD,
                                        &Manager::VantorRewardFloorE, &Manager::VantorRewardFloorF,
                                        &Manager::VantorRewardFloorG, &Manager::VantorRewardFloorH};

// Prefix "interFloor" with floor 2 gives "interFloorC". AdMob prefixes start in lower case and
// Vantor prefixes in upper case; loading and showing must spell a unit the same way, or the ready
// check asks for one that was not requested.
std::string floorName(const char* prefix, int floor) { return prefix + std::string(1, char('A' + floor)); }

// The configuration; a run without a Manager has every ad switched off.
const Manager& config() {
    // Built once on first use and kept, so the returned reference stays valid between calls.
    static const Manager off = [] {
        Manager m;
        m.InterAds = m.RewardAds = m.BannerAds = false;
        return m;
    }();
    return Manager::instance != nullptr ? *Manager::instance : off;
}

// Without GameData the level counts as 0, which blocks loading while FirstShowAds is above 1 and
// showing while it is above 0.
int unlockedLevel() { return GameData::instance != nullptr ? GameData::instance->openedLevel() : 0; }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void AdsManager::awake() {
    // A later copy destroys its own object and leaves instance pointing at the first one.
    if (instance != nullptr) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
}

void AdsManager::start() {
    // A duplicate turned away in awake must not initialise networks or load ads, should its start
    // still run.
    if (instance != this) return;
    // Guards the network set-up against a second start on the same object; the keys and loads
    // below are done again each time.
    if (!initialised_) {
        initialised_ = true;
        platform::ads().initialise(platform::kAdMob);
        platform::ads().initialise(kChartboost);
    }
    StartInit();
}

void AdsManager::onDestroy() {
    // Duplicates are destroyed too; without this test one of them would clear the pointer to the
    // manager that stays.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- keys

bool AdsManager::SlotsOfKey(int key, AD_SLOT& a, AD_SLOT& b, AD_SLOT& c) {
    // The digits from left to right are the first, second and third choice, with 1 for ADMOB, 2
    // for VANTOR and 3 for CHR. So 231 means VANTOR, then CHR, then ADMOB. A key that is not an
    // ordering of 1, 2 and 3 writes nothing, and the caller's slots keep their earlier values.
    switch (key) {
    case 123: a = AD_SLOT::ADMOB, b = AD_SLOT::VANTOR, c = AD_SLOT::CHR; return true;
    case 132: a = AD_SLOT::ADMOB, b = AD_SLOT::CHR, c = AD_SLOT::VANTOR; return true;
    case 213: a = AD_SLOT::VANTOR, b = AD_SLOT::ADMOB, c = AD_SLOT::CHR; return true;
    case 231: a = AD_SLOT::VANTOR, b = AD_SLOT::CHR, c = AD_SLOT::ADMOB; return true;
    case 312: a = AD_SLOT::CHR, b = AD_SLOT::ADMOB, c = AD_SLOT::VANTOR; return true;
    case 321: a = AD_SLOT::CHR, b = AD_SLOT::VANTOR, c = AD_SLOT::ADMOB; return true;
    default: return false;
    }
}

void AdsManager::InterAdsKeySet() {
    InterAdsKey = config().InterAdsKey;
    if (!SlotsOfKey(InterAdsKey, intera, interb, interc))
        platform::logInfo("InterAdsKey " + std::to_string(InterAdsKey) + " is no order of the networks; slots kept");
}

void AdsManager::RewardAdsKeySet() {
    RewardAdsKey = config().RewardAdsKey;
    if (!SlotsOfKey(RewardAdsKey, rewarda, rewardb, rewardc))
        platform::logInfo("RewardAdsKey " + std::to_string(RewardAdsKey) + " is no order of the networks; slots kept");
}

void AdsManager::StartInit() {
    // Besides running at start, this is registered by name and can be called again; it rereads
    // both keys, so changed Manager values take effect then.
    InterAdsKeySet();
    RewardAdsKeySet();
    LoadReward();
    LoadInter();
}

// ---------------------------------------------------------------- loading

void AdsManager::LoadReward() {
    const Manager& m = config();
    if (!m.RewardAds) return;
    platform::Ads& ads = platform::ads();
    // Enabled floors are requested in addition to the default units below, because ShowReward
    // falls back to those when no floor can be shown.
    if (m.MediationReward) {
        if (m.AdmobAdsReward) {
            for (int f = 0; f < 8; ++f) {
                if (!(m.*kAdmobRewardFloors[std::size_t(f)])) continue;
                ads.loadRewarded(platform::kAdMob, floorName("rewardFloor", f));
                platform::logInfo("AdMob " + floorName("rewardFloor", f) + " Loading");
            }
        }
        if (m.VantorAdsReward) {
            for (int f = 0; f < 8; ++f) {
                if (!(m.*kVantorRewardFloors[std::size_t(f)])) continue;
                ads.loadRewarded(kVantorAds, floorName("RewardFloor", f));
                platform::logInfo("VantorAds " + floorName("rewardFloor", f) + " Loading");
            }
        }
    }
    if (m.AdmobAdsReward) ads.loadRewarded();
    if (m.VantorAdsReward) ads.loadRewarded(kVantorAds);
    if (m.ChrAdsReward) ads.loadRewarded(kChartboost);
}

void AdsManager::LoadInter() {
    const Manager& m = config();
    // Loading opens one level before ShowInter allows showing, which gives an ad time to arrive:
    // with FirstShowAds 3, loads begin at unlocked level 2 and shows at 3. The wider type keeps
    // the + 1 from overflowing at the largest int.
    if (!m.InterAds || (long long)unlockedLevel() + 1 < m.FirstShowAds) return;
    platform::Ads& ads = platform::ads();
    if (m.MediationInter) {
        if (m.AdmobAdsInter)
            for (int f = 0; f < 8; ++f)
                if (m.*kAdmobInterFloors[std::size_t(f)])
                    ads.loadInterstitial(platform::kAdMob, floorName("interFloor", f));
        if (m.VantorAdsInter)
            for (int f = 0; f < 8; ++f)
                if (m.*kVantorInterFloors[std::size_t(f)]) ads.loadInterstitial(kVantorAds, floorName("InterFloor", f));
    }
    if (m.AdmobAdsInter) ads.loadInterstitial();
    if (m.VantorAdsInter) ads.loadInterstitial(kVantorAds);
    if (m.ChrAdsInter) ads.loadInterstitial(kChartboost);
}

// ---------------------------------------------------------------- showing

void AdsManager::ShowInter() {
    // Works on the real Manager and not on config(), which is const, because the frequency may be
    // written back below.
    if (Manager::instance == nullptr) return;
    Manager& m = *Manager::instance;
    if (!m.InterAds) return;
    // A frequency of 0 would make the remainder below divide by zero. It becomes 1, which lets
    // every PlayedLevel pass, and the change stays in the Manager.
    if (m.ShowAdsEvery == 0) m.ShowAdsEvery = 1;
    if (unlockedLevel() < m.FirstShowAds) return;
    // A negative frequency counts like its size.
    if (m.PlayedLevel % m.ShowAdsEvery != 0) return;
    platform::logInfo("SHOW INTER ADS");
    if (!m.MediationInter) {
        ShowDefaultInter();
        return;
    }
    platform::Ads& ads = platform::ads();
    // Floors are tried from A to H, with AdMob before Vantor on the same floor, so a ready Vantor
    // floor A wins over a ready AdMob floor B. Each show returns at once to keep it to one ad per
    // call.
    for (int f = 0; f < 8; ++f) {
        const std::string admob = floorName("interFloor", f);
        // Being ready is not enough: a unit loaded earlier is passed over if its network or floor
        // switch is off by now.
        if (ads.isInterstitialReady(platform::kAdMob, admob) && m.AdmobAdsInter &&
            m.*kAdmobInterFloors[std::size_t(f)]) {
            ads.showInterstitial(platform::kAdMob, admob);
            if (f == 0) platform::logInfo("Admob interFloorA Gösterildi");
            if (f == 1 || f >= 4) platform::logInfo("AdMob " + admob + " Gösterildi");
            return;
        }
        const std::string vantor = floorName("InterFloor", f);
        if (ads.isInterstitialReady(kVantorAds, vantor) && m.VantorAdsInter && m.*kVantorInterFloors[std::size_t(f)]) {
            ads.showInterstitial(kVantorAds, vantor);
            return;
        }
    }
    ShowDefaultInter();
}

void AdsManager::ShowReward() {
    const Manager& m = config();
    if (!m.RewardAds) return;
    // Played before any ready check, so the button answers even when there is no ad to show.
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (!m.MediationReward) {
        ShowDefaultReward();
        return;
    }
    platform::Ads& ads = platform::ads();
    for (int f = 0; f < 8; ++f) {
        const std::string admob = floorName("rewardFloor", f);
        if (ads.isRewardedReady(platform::kAdMob, admob) && m.AdmobAdsReward && m.*kAdmobRewardFloors[std::size_t(f)]) {
            ads.showRewarded(platform::kAdMob, admob);
            platform::logInfo((f == 0 ? "Admob " : "AdMob ") + admob + " Gösterildi");
            return;
        }
        const std::string vantor = floorName("RewardFloor", f);
        if (ads.isRewardedReady(kVantorAds, vantor) && m.VantorAdsReward && m.*kVantorRewardFloors[std::size_t(f)]) {
            ads.showRewarded(kVantorAds, vantor);
            return;
        }
    }
    ShowDefaultReward();
}

void AdsManager::ShowDefaultInter() {
    platform::Ads& ads = platform::ads();
    // Slots are tried in key order, and those passed over are asked to load again after the show.
    // With key 213 and only AdMob ready, AdMob shows and Vantor gets a new load request, provided
    // its switch is on.
    if (isReadyInterA()) {
        ShowInterA();
    } else if (isReadyInterB()) {
        ShowInterB();
        LoadInterA();
    } else if (isReadyInterC()) {
        ShowInterC();
        LoadInterA();
        LoadInterB();
    } else if (ads.isInterstitialReady()) {
        ads.showInterstitial();
        LoadInterA();
        LoadInterB();
        LoadInterC();
    } else {
        // Nothing could be shown, so this call only requests loads and an ad can appear on a later
        // one. LoadInter applies its own level gate and includes the floors when mediation is on.
        LoadInter();
    }
}

void AdsManager::ShowDefaultReward() {
    platform::Ads& ads = platform::ads();
    if (isReadyRewardA()) {
        ShowRewardA();
    } else if (isReadyRewardB()) {
        ShowRewardB();
        LoadRewardA();
    } else if (isReadyRewardC()) {
        ShowRewardC();
        LoadRewardA();
        LoadRewardB();
    } else if (ads.isRewardedReady()) {
        ads.showRewarded();
        LoadVantorReward();
        LoadChrReward();
    } else {
        LoadReward();
    }
}

// ---------------------------------------------------------------- slots

bool AdsManager::slotReady(AD_SLOT slot, bool rewarded) const {
    const Manager& m = config();
    const platform::Ads& ads = platform::ads();
    // Asks about the network's default unit, not its floors, and joins the answer with the
    // network's switch for this kind of ad. Any other slot value counts as not ready.
    switch (slot) {
    case AD_SLOT::ADMOB:
        return rewarded ? ads.isRewardedReady() && m.AdmobAdsReward : ads.isInterstitialReady() && m.AdmobAdsInter;
    case AD_SLOT::VANTOR:
        return rewarded ? ads.isRewardedReady(kVantorAds) && m.VantorAdsReward
                        : ads.isInterstitialReady(kVantorAds) && m.VantorAdsInter;
    case AD_SLOT::CHR:
        return rewarded ? ads.isRewardedReady(kChartboost) && m.ChrAdsReward
                        : ads.isInterstitialReady(kChartboost) && m.ChrAdsInter;
    default: return false;
    }
}

void AdsManager::slotShow(AD_SLOT slot, bool rewarded) {
    switch (slot) {
    case AD_SLOT::ADMOB: rewarded ? ShowAdmobReward() : ShowAdmobInter(); break;
    case AD_SLOT::VANTOR: rewarded ? ShowVantorReward() : ShowVantorInter(); break;
    case AD_SLOT::CHR: rewarded ? ShowChrReward() : ShowChrInter(); break;
    default: break;
    }
}

void AdsManager::slotLoad(AD_SLOT slot, bool rewarded) {
    switch (slot) {
    case AD_SLOT::ADMOB: rewarded ? LoadAdmobReward() : LoadAdmobInter(); break;
    case AD_SLOT::VANTOR: rewarded ? LoadVantorReward() : LoadVantorInter(); break;
    case AD_SLOT::CHR: rewarded ? LoadChrReward() : LoadChrInter(); break;
    default: break;
    }
}

// The letter is a place in the order, not a network: after key 312, A asks about Chartboost, B
// about AdMob and C about Vantor.
bool AdsManager::isReadyInterA() const { return slotReady(intera, false); }
bool AdsManager::isReadyInterB() const { return slotReady(interb, false); }
bool AdsManager::isReadyInterC() const { return slotReady(interc, false); }
bool AdsManager::isReadyRewardA() const { return slotReady(rewarda, true); }
bool AdsManager::isReadyRewardB() const { return slotReady(rewardb, true); }
bool AdsManager::isReadyRewardC() const { return slotReady(rewardc, true); }
void AdsManager::ShowInterA() { slotShow(intera, false); }
void AdsManager::ShowInterB() { slotShow(interb, false); }
void AdsManager::ShowInterC() { slotShow(interc, false); }
void AdsManager::ShowRewardA() { slotShow(rewarda, true); }
void AdsManager::ShowRewardB() { slotShow(rewardb, true); }
void AdsManager::ShowRewardC() { slotShow(rewardc, true); }
void AdsManager::LoadInterA() { slotLoad(intera, false); }
void AdsManager::LoadInterB() { slotLoad(interb, false); }
void AdsManager::LoadInterC() { slotLoad(interc, false); }
void AdsManager::LoadRewardA() { slotLoad(rewarda, true); }
void AdsManager::LoadRewardB() { slotLoad(rewardb, true); }
void AdsManager::LoadRewardC() { slotLoad(rewardc, true); }

// ---------------------------------------------------------------- networks

void AdsManager::ShowAdmobInter() {
    if (!config().AdmobAdsInter) return;
    platform::Ads& ads = platform::ads();
    // The slot path has already tested this, but a direct call may come without an ad; it then
    // requests a load and shows nothing. The other per-network show methods follow the same
    // pattern.
    if (ads.isInterstitialReady()) {
        ads.showInterstitial();
    } else {
        platform::logInfo("<AdMob> Load InterVideo");
        ads.loadInterstitial();
    }
}

void AdsManager::ShowVantorInter() {
    if (!config().VantorAdsInter) return;
    platform::Ads& ads = platform::ads();
    if (ads.isInterstitialReady(kVantorAds)) {
        platform::logInfo("<VantorAds> Show InterVideo");
        ads.showInterstitial(kVantorAds);
    } else {
        platform::logInfo("<VantorAds> Load InterVideo");
        ads.loadInterstitial(kVantorAds);
    }
}

void AdsManager::ShowChrInter() {
    if (!config().ChrAdsInter) return;
    platform::Ads& ads = platform::ads();
    if (ads.isInterstitialReady(kChartboost)) {
        platform::logInfo("<Chartboost> Show InterVideo");
        ads.showInterstitial(kChartboost);
    } else {
        platform::logInfo("<Chartboost> Load InterVideo");
        ads.loadInterstitial(kChartboost);
    }
}

void AdsManager::ShowAdmobReward() {
    if (!config().AdmobAdsReward) return;
    platform::Ads& ads = platform::ads();
    if (ads.isRewardedReady()) {
        ads.showRewarded();
    } else {
        ads.loadRewarded();
    }
}

void AdsManager::ShowVantorReward() {
    if (!config().VantorAdsReward) return;
    platform::Ads& ads = platform::ads();
    if (ads.isRewardedReady(kVantorAds)) {
        ads.showRewarded(kVantorAds);
    } else {
        ads.loadRewarded(kVantorAds);
    }
}

void AdsManager::ShowChrReward() {
    if (!config().ChrAdsReward) return;
    platform::Ads& ads = platform::ads();
    if (ads.isRewardedReady(kChartboost)) {
        ads.showRewarded(kChartboost);
    } else {
        ads.loadRewarded(kChartboost);
    }
}

void AdsManager::LoadAdmobInter() {
    // A load for a switched-off network does nothing, so the reloads in ShowDefaultInter need no
    // switch test of their own.
    if (config().AdmobAdsInter) platform::ads().loadInterstitial();
}
void AdsManager::LoadVantorInter() {
    if (config().VantorAdsInter) platform::ads().loadInterstitial(kVantorAds);
}
void AdsManager::LoadChrInter() {
    if (config().ChrAdsInter) platform::ads().loadInterstitial(kChartboost);
}
void AdsManager::LoadAdmobReward() {
    if (config().AdmobAdsReward) platform::ads().loadRewarded();
}
void AdsManager::LoadVantorReward() {
    if (config().VantorAdsReward) platform::ads().loadRewarded(kVantorAds);
}
void AdsManager::LoadChrReward() {
    if (!config().ChrAdsReward) return;
    platform::logInfo(" ChrRewardShowed = false;");
    platform::ads().loadRewarded(kChartboost);
}

// ---------------------------------------------------------------- banner

void AdsManager::ShowBanner() {
    const Manager& m = config();
    if (!m.BannerAds) return;
    if (platform::ads().adsRemoved()) {
        platform::logInfo("ShowBanner: ads are removed; no banner");
        return;
    }
    if (m.AdmobAdsBanner) platform::ads().showBanner();
}

// Needs no switch test: a banner already on screen must be able to go away even if the banner
// switches have been turned off since.
void AdsManager::HideBanner() { platform::ads().hideBanner(); }

void AdsManager::ShowBannerMediumRec() {
    if (config().AdmobAdsBanner) platform::ads().showBanner();
}

void AdsManager::ShowBannerSmart() {
    if (config().AdmobAdsBanner) platform::ads().showBanner();
}

void registerAdsManager() {
    // The strings are the names under which the registry knows these methods. When a C++ method is
    // renamed its string has to stay, or whatever refers to it by name no longer finds it. The
    // slot and per-network methods are not registered and are reached from C++ only.
    platform::registry()
        .add<AdsManager>("AdsManager")
        .method("StartInit", &AdsManager::StartInit)
        .method("LoadReward", &AdsManager::LoadReward)
        .method("LoadInter", &AdsManager::LoadInter)
        .method("ShowInter", &AdsManager::ShowInter)
        .method("ShowReward", &AdsManager::ShowReward)
        .method("ShowBanner", &AdsManager::ShowBanner)
        .method("HideBanner", &AdsManager::HideBanner)
        .method("ShowBannerMediumRec", &AdsManager::ShowBannerMediumRec)
        .method("ShowBannerSmart", &AdsManager::ShowBannerSmart);
}

}  // namespace tussle
