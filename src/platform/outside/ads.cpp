/*
 * Runs ad requests through shared checks in the base class, then hands them to the hooks of the
 * desktop or fake service. A show sets showing_, the hook puts the ad up, and finishShow posts the
 * event; only when that posted work runs is showing_ cleared and the listeners called. The desktop
 * service turns loads ready through update() and saves the remove-ads switch, while the fake waits
 * for setReady and completeShow. ads() hands out the one current service and setAds replaces it.
 */
#include "platform/outside/ads.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

constexpr const char* kAdsFile = "ads.json";

bool knownNetwork(std::string_view network) {
    return network == kAdMob || network == kVantorAds || network == kChartboost;
}

const char* kindName(AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded"; }

std::string placementOrDefault(std::string_view placement) {
    return placement.empty() ? std::string(kDefaultPlacement) : std::string(placement);
}

std::string describe(AdKind kind, std::string_view network, std::string_view placement) {
    return std::string(network) + " " + kindName(kind) + " \"" + std::string(placement) + "\"";
}

void logUnknown(std::string_view network) { logInfo("Ads: unknown network \"" + std::string(network) + "\" ignored"); }

}  // namespace

// --- shared rules ---------------------------------------------------------------

void Ads::initialise() {
    if (!initialised_) logInfo("Ads: mediation layer initialised");
    initialised_ = true;
}

void Ads::initialise(std::string_view network, std::string_view appId, bool testMode) {
    (void)appId;
    if (!knownNetwork(network)) {
        logUnknown(network);
        return;
    }
    initialisedNetworks_.emplace(network);
    logInfo("Ads: " + std::string(network) + " initialised" + (testMode ? " in test mode" : ""));
}

bool Ads::isInitialised(std::string_view network) const {
    return initialisedNetworks_.find(network) != initialisedNetworks_.end();
}

void Ads::loadInterstitial(std::string_view network, std::string_view placement) {
    load(AdKind::Interstitial, network, placement);
}
bool Ads::isInterstitialReady(std::string_view network, std::string_view placement) const {
    return isReady(AdKind::Interstitial, network, placement);
}
void Ads::showInterstitial(std::string_view network, std::string_view placement) {
    show(AdKind::Interstitial, network, placement);
}
void Ads::loadRewarded(std::string_view network, std::string_view placement) {
    load(AdKind::Rewarded, network, placement);
}
bool Ads::isRewardedReady(std::string_view network, std::string_view placement) const {
    return isReady(AdKind::Rewarded, network, placement);
}
void Ads::showRewarded(std::string_view network, std::string_view placement) {
    show(AdKind::Rewarded, network, placement);
}

void Ads::load(AdKind kind, std::string_view network, std::string_view placement) {
    if (!knownNetwork(network)) {
        logUnknown(network);
        return;
    }
    doLoad(kind, std::string(network), placementOrDefault(placement));
}

bool Ads::isReady(AdKind kind, std::string_view network, std::string_view placement) const {
    if (!knownNetwork(network)) {
        logUnknown(network);
        return false;
    }
    return doIsReady(kind, std::string(network), placementOrDefault(placement));
}

void Ads::show(AdKind kind, std::string_view network, std::string_view placement) {
    if (!knownNetwork(network)) {
        logUnknown(network);
        return;
    }
    std::string net(network);
    std::string place = placementOrDefault(placement);
    // Both refusals come before the readiness check, so a removed or blocked ad does not start a
    // load as a side effect.
    if (kind == AdKind::Interstitial && removed_) {
        logInfo("Ads: ads are removed; " + describe(kind, net, place) + " not shown");
        return;
    }
    if (showing_) {
        logInfo("Ads: another ad is on screen; " + describe(kind, net, place) + " not shown");
        return;
    }
    if (!doIsReady(kind, net, place)) {
        logInfo("Ads: " + describe(kind, net, place) + " is not ready; loading it instead");
        doLoad(kind, net, place);
        return;
    }
    // Set before doShow, so a show requested from inside the presenter is already refused. It
    // stays set until the work posted by finishShow runs, even when doShow finishes at once.
    showing_ = true;
    doShow(kind, net, place);
}

void Ads::finishShow(AdKind kind, std::string network, std::string placement, bool completed) {
    // The completed flag matters only for rewarded ads: an interstitial reports InterstitialClosed
    // whether it ran to its end or was closed early.
    AdEvent event{AdEventKind::InterstitialClosed, std::move(network), std::move(placement)};
    if (kind == AdKind::Rewarded) {
        event.kind = completed ? AdEventKind::RewardedCompleted : AdEventKind::RewardedSkipped;
    }
    alive_.post([this, event = std::move(event)] {
        // Cleared before the listeners run, so a listener can show the next ad from its callback.
        showing_ = false;
        dispatch(event);
    });
}

void Ads::showBanner() {
    if (removed_) {
        logInfo("Ads: ads are removed; banner not shown");
        return;
    }
    bannerShown_ = true;
}

void Ads::hideBanner() { bannerShown_ = false; }

void Ads::setAdsRemoved(bool removed) {
    // Done ahead of the no-change return, so the banner goes down even when ads were already
    // removed. Restoring ads does not bring it back; that takes another showBanner().
    if (removed) bannerShown_ = false;
    if (removed == removed_) return;
    removed_ = removed;
    logInfo(removed ? "Ads: ads removed" : "Ads: ads restored");
    onAdsRemovedChanged(removed);
}

int Ads::subscribe(Listener listener) {
    // Tokens count up from 1 and are not reused, and the map is ordered by them, so listeners are
    // called in the order they subscribed.
    int token = nextToken_++;
    listeners_.emplace(token, std::make_shared<Listener>(std::move(listener)));
    return token;
}

void Ads::unsubscribe(int token) { listeners_.erase(token); }

void Ads::dispatch(const AdEvent& event) {
    // The tokens are copied first because a callback may change listeners_ and invalidate a
    // running iterator. With tokens 1, 2 and 3, if listener 1 unsubscribes 2 and adds 4, this
    // delivery reaches 1 and 3; 4 is not in the copy.
    std::vector<int> tokens;
    tokens.reserve(listeners_.size());
    for (const auto& entry : listeners_) tokens.push_back(entry.first);
    for (int token : tokens) {
        auto it = listeners_.find(token);
        if (it == listeners_.end()) continue;             // unsubscribed by an earlier listener
        std::shared_ptr<Listener> listener = it->second;  // survives its own unsubscribe
        if (*listener) (*listener)(event);
    }
}

// --- desktop -------------------------------------------------------------------

DesktopAds::DesktopAds() {
    auto&& folder = dataFolder();
    if (!folder.exists(kAdsFile)) return;
    std::optional<std::string> text = folder.readAll(kAdsFile);
    std::optional<nlohmann::json> doc;
    if (text) doc = parseJsonBounded(*text);
    // Each test guards the next, so a missing or non-object document is never indexed.
    // {"removeAds": 1} also counts as damaged, because a number is not a boolean.
    if (!doc || !doc->is_object() || !doc->contains("removeAds") || !(*doc)["removeAds"].is_boolean()) {
        logError("Ads: ads.json is damaged; kept aside, ads stay on");
        folder.keepAside(kAdsFile);
        return;
    }
    restoreAdsRemoved((*doc)["removeAds"].get<bool>());
}

void DesktopAds::onAdsRemovedChanged(bool removed) {
    nlohmann::json doc = {{"removeAds", removed}};
    if (!dataFolder().replace(kAdsFile, doc.dump())) logError("Ads: could not save ads.json");
}

void DesktopAds::update(float dt) {
    // Written as !(dt > 0) so that NaN is rejected too; an infinite step would otherwise make
    // every pending load ready at once.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    for (auto& [key, slot] : slots_) {
        if (slot.ready) continue;
        // With 0.5 s to go and steps of 0.2 s, the slot holds 0.3, 0.1, then about -0.1 and is
        // ready on the third update.
        slot.remaining -= dt;
        if (slot.remaining <= 0.0f) slot.ready = true;
    }
}

void DesktopAds::doLoad(AdKind kind, const std::string& network, const std::string& placement) {
    slots_.try_emplace(Key{kind, network, placement});  // a load under way or done stays as it is
}

bool DesktopAds::doIsReady(AdKind kind, const std::string& network, const std::string& placement) const {
    auto it = slots_.find(Key{kind, network, placement});
    return it != slots_.end() && it->second.ready;
}

void DesktopAds::doShow(AdKind kind, const std::string& network, const std::string& placement) {
    // The strings belong to show(), not to the erased key, so they stay valid below. With the slot
    // gone, the next show of this placement finds it not ready and starts a load.
    slots_.erase(Key{kind, network, placement});  // a shown ad is used up
    if (!presenter_) {
        finishShow(kind, network, placement, true);
        return;
    }
    // Copies of the callback share this flag, so the ad finishes once however often the presenter
    // calls back. The watch is tested first because the service may be gone by then.
    auto called = std::make_shared<bool>(false);
    presenter_->present(kind, network, placement,
                        [this, watch = alive_.watch(), called, kind, network, placement](bool completed) {
        if (watch.expired() || *called) return;
        *called = true;
        finishShow(kind, network, placement, completed);
    });
}

// --- fake ----------------------------------------------------------------------

void FakeAds::setReady(AdKind kind, std::string network, std::string placement, bool ready) {
    auto key = std::make_tuple(kind, std::move(network), std::move(placement));
    if (ready) {
        ready_.insert(std::move(key));
    } else {
        ready_.erase(key);
    }
}

void FakeAds::completeShow(bool completed) {
    if (!onScreen_) return;
    onScreen_ = false;
    // The last entry is the ad on screen, since show() refuses another until the work posted for
    // this one has run.
    const Request& last = shows_.back();
    finishShow(last.kind, last.network, last.placement, completed);
}

void FakeAds::doLoad(AdKind kind, const std::string& network, const std::string& placement) {
    loads_.push_back({kind, network, placement});
}

bool FakeAds::doIsReady(AdKind kind, const std::string& network, const std::string& placement) const {
    return ready_.count(std::make_tuple(kind, network, placement)) != 0;
}

void FakeAds::doShow(AdKind kind, const std::string& network, const std::string& placement) {
    ready_.erase(std::make_tuple(kind, network, placement));
    shows_.push_back({kind, network, placement});
    onScreen_ = true;
}

// --- accessor --------------------------------------------------------------------

namespace {
std::unique_ptr<Ads>& adsSlot() {
    static std::unique_ptr<Ads> slot;
    return slot;
}
}  // namespace

Ads& ads() {
    auto& slot = adsSlot();
    // Created on first use, and again after setAds(nullptr), in which case DesktopAds reads
    // ads.json anew.
    if (!slot) slot = std::make_unique<DesktopAds>();
    return *slot;
}

// The old service is destroyed here with its listeners, so references from ads() and subscription
// tokens must not be kept across this call; work it had posted is dropped.
void setAds(std::unique_ptr<Ads> service) { adsSlot() = std::move(service); }

}  // namespace platform
