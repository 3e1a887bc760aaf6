#pragma once
// Ad mediation: interstitial and rewarded ads over the networks "AdMob",
// "Vantor Ads" and "Chartboost" by named placement, a bottom banner, the
// remove-ads switch, and the ad events.
//
// Rules every implementation shares (they live in this base class):
// - A network name outside the three is logged and ignored (never ready).
// - Showing an ad that is not ready only asks for it to be loaded: no event,
//   no reward, a log line.
// - With ads removed, interstitials and the banner are refused; rewarded ads
//   still show, since the player asks for them.
// - One ad at a time: a show while another is on screen is refused.
// - Events go to every subscriber registered when the event is delivered, on
//   the main thread from MainThread::drain(), never inside the show call.
//   Unsubscribing (oneself or another) inside a callback is safe: a listener
//   removed during a delivery is not called afterwards, one added during it
//   waits for the next event.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/outside/alive_token.hpp"

namespace platform {

inline constexpr std::string_view kAdMob = "AdMob";
inline constexpr std::string_view kVantorAds = "Vantor Ads";
inline constexpr std::string_view kChartboost = "Chartboost";
// The forms without a network use this network and placement.
inline constexpr std::string_view kDefaultAdNetwork = kAdMob;
inline constexpr std::string_view kDefaultPlacement = "Default";

enum class AdKind { Interstitial, Rewarded };

enum class AdEventKind { RewardedCompleted, RewardedSkipped, InterstitialClosed };

struct AdEvent {
    AdEventKind kind;
    std::string network;
    std::string placement;
};

// Puts a shown ad on screen. The engine supplies one (a full-screen card with
// a countdown and a close button); `done(true)` when the ad ran to its end,
// `done(false)` when it was closed early. Called on the main thread.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void present(AdKind kind, std::string network, std::string placement,
                         std::function<void(bool completed)> done) = 0;
};

class Ads {
public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~Ads() = default;

    // Start-up. Loading and showing do not wait for these; they are recorded
    // and logged (a network's app id is not logged).
    void initialise();
    bool isInitialised() const { return initialised_; }
    void initialise(std::string_view network, std::string_view appId = {}, bool testMode = false);
    bool isInitialised(std::string_view network) const;

    void loadInterstitial(std::string_view network, std::string_view placement = kDefaultPlacement);
    bool isInterstitialReady(std::string_view network, std::string_view placement = kDefaultPlacement) const;
    void showInterstitial(std::string_view network, std::string_view placement = kDefaultPlacement);
    void loadRewarded(std::string_view network, std::string_view placement = kDefaultPlacement);
    bool isRewardedReady(std::string_view network, std::string_view placement = kDefaultPlacement) const;
    void showRewarded(std::string_view network, std::string_view placement = kDefaultPlacement);

    // Default network, default placement.
    void loadInterstitial() { loadInterstitial(kDefaultAdNetwork); }
    bool isInterstitialReady() const { return isInterstitialReady(kDefaultAdNetwork); }
    void showInterstitial() { showInterstitial(kDefaultAdNetwork); }
    void loadRewarded() { loadRewarded(kDefaultAdNetwork); }
    bool isRewardedReady() const { return isRewardedReady(kDefaultAdNetwork); }
    void showRewarded() { showRewarded(kDefaultAdNetwork); }

    bool isShowing() const { return showing_; }

    // The bottom banner; the engine draws it while isBannerShown().
    void showBanner();
    void hideBanner();
    bool isBannerShown() const { return bannerShown_; }

    // Switching ads off also takes the banner down.
    void setAdsRemoved(bool removed);
    bool adsRemoved() const { return removed_; }

    int subscribe(Listener listener);
    void unsubscribe(int token);

    // Called by the frame loop once per frame with the frame time.
    virtual void update(float dt) { (void)dt; }

protected:
    // Called with a known network and a non-empty placement.
    virtual void doLoad(AdKind kind, const std::string& network, const std::string& placement) = 0;
    virtual bool doIsReady(AdKind kind, const std::string& network, const std::string& placement) const = 0;
    // Called only for a ready ad that may be shown; the implementation calls
    // finishShow once the ad has left the screen.
    virtual void doShow(AdKind kind, const std::string& network, const std::string& placement) = 0;
    virtual void onAdsRemovedChanged(bool removed) { (void)removed; }

    // Hands the outcome to the subscribers on the next drain.
    void finishShow(AdKind kind, std::string network, std::string placement, bool completed);
    // For restoring a saved switch without writing it back.
    void restoreAdsRemoved(bool removed) { removed_ = removed; }

    AliveToken alive_;

private:
    void load(AdKind kind, std::string_view network, std::string_view placement);
    bool isReady(AdKind kind, std::string_view network, std::string_view placement) const;
    void show(AdKind kind, std::string_view network, std::string_view placement);
    void dispatch(const AdEvent& event);

    bool initialised_ = false;
    std::set<std::string, std::less<>> initialisedNetworks_;
    bool showing_ = false;
    bool bannerShown_ = false;
    bool removed_ = false;
    std::map<int, std::shared_ptr<Listener>> listeners_;
    int nextToken_ = 1;
};

// The desktop layer: a load becomes ready after kLoadSeconds of frame time,
// a shown ad goes through the presenter. With no presenter set the ad counts
// as watched to the end at once (headless runs).
class DesktopAds final : public Ads {
public:
    static constexpr float kLoadSeconds = 0.5f;

    // Reads the saved remove-ads switch ("ads.json" in the data folder): a
    // bought remove-ads stays bought across runs.
    DesktopAds();

    void setPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
    void update(float dt) override;

protected:
    void doLoad(AdKind kind, const std::string& network, const std::string& placement) override;
    bool doIsReady(AdKind kind, const std::string& network, const std::string& placement) const override;
    void doShow(AdKind kind, const std::string& network, const std::string& placement) override;
    void onAdsRemovedChanged(bool removed) override;

private:
    using Key = std::tuple<AdKind, std::string, std::string>;
    struct Slot {
        bool ready = false;
        float remaining = kLoadSeconds;
    };
    std::map<Key, Slot> slots_;  // loading or ready; a shown ad leaves the map
    std::shared_ptr<AdPresenter> presenter_;
};

class FakeAds final : public Ads {
public:
    struct Request {
        AdKind kind;
        std::string network;
        std::string placement;
        bool operator==(const Request&) const = default;
    };

    // Test controls.
    void setReady(AdKind kind, std::string network, std::string placement = std::string(kDefaultPlacement),
                  bool ready = true);
    // Ends the ad on screen; its event arrives on the next drain.
    void completeShow(bool completed);

    const std::vector<Request>& loads() const { return loads_; }
    const std::vector<Request>& shows() const { return shows_; }

protected:
    void doLoad(AdKind kind, const std::string& network, const std::string& placement) override;
    bool doIsReady(AdKind kind, const std::string& network, const std::string& placement) const override;
    void doShow(AdKind kind, const std::string& network, const std::string& placement) override;

private:
    std::set<std::tuple<AdKind, std::string, std::string>> ready_;
    std::vector<Request> loads_;
    std::vector<Request> shows_;
    bool onScreen_ = false;
};

Ads& ads();
void setAds(std::unique_ptr<Ads> service);

}  // namespace platform
