/*
 * Takes ads through loading, showing and ending, and checks which event the game hears. A load
 * becomes ready as update() passes time, a show hands the ad to the presenter, and the presenter's
 * answer becomes an AdEvent that listeners get from MainThread::drain(). The fixture's presenter
 * holds each answer back, so a test decides when and how an ad ends, and must drain before it
 * looks at events. The last test puts FakeAds through the same rules, with readiness set by hand
 * instead of by time.
 */
#include "platform/outside/ads.hpp"

#include <functional>
#include <string>
#include <vector>

#include "outside_fixture.hpp"

namespace {

using namespace platform;

// Keeps every ad put on screen until the test ends it.
class HeldPresenter final : public AdPresenter {
public:
    // done is the way back into the service: calling it ends the ad, with true for one watched to
    // the end and false for one left early.
    struct Shown {
        AdKind kind;
        std::string network;
        std::string placement;
        std::function<void(bool)> done;
    };
    // Returns without calling done, so as far as the service knows the ad stays on screen after
    // the show call.
    void present(AdKind kind, std::string network, std::string placement, std::function<void(bool)> done) override {
        shown.push_back({kind, std::move(network), std::move(placement), std::move(done)});
    }
    // In the order shown. Answering an ad does not remove it, so a test that shows several must
    // clear the list or take back().
    std::vector<Shown> shown;
};

class AdsTest : public outside_test::OutsideTest {
protected:
    // The base fixture is set up before DesktopAds is made, because the service works with saved
    // data, as the remove-ads setting shows. The listener added here is the first one, so it hears
    // every event of the test.
    void SetUp() override {
        OutsideTest::SetUp();
        ads = std::make_unique<DesktopAds>();
        presenter = std::make_shared<HeldPresenter>();
        ads->setPresenter(presenter);
        ads->subscribe([this](const AdEvent& e) { events.push_back(e); });
    }
    // Starts a load and passes the whole loading time in one update, so the ad is ready on return.
    void loadReady(AdKind kind, std::string_view network, std::string_view placement = kDefaultPlacement) {
        if (kind == AdKind::Interstitial) {
            ads->loadInterstitial(network, placement);
        } else {
            ads->loadRewarded(network, placement);
        }
        ads->update(DesktopAds::kLoadSeconds);
    }

    std::unique_ptr<DesktopAds> ads;
    std::shared_ptr<HeldPresenter> presenter;
    std::vector<AdEvent> events;
};

TEST_F(AdsTest, LoadIsReadyAfterItsFrameTime) {
    ads->loadRewarded(kVantorAds, "RewardFloorA");
    ads->update(0.3f);
    EXPECT_FALSE(ads->isRewardedReady(kVantorAds, "RewardFloorA"));
    ads->loadRewarded(kVantorAds, "RewardFloorA");  // a second load does not start over
    // 0.3 + 0.25 = 0.55 seconds have now passed since the first load. Had the second load started
    // over, only 0.25 would count, less than the 0.3 that was not enough above.
    ads->update(0.25f);
    EXPECT_TRUE(ads->isRewardedReady(kVantorAds, "RewardFloorA"));
    EXPECT_FALSE(ads->isInterstitialReady(kVantorAds, "RewardFloorA")) << "kinds are separate";
    EXPECT_FALSE(ads->isRewardedReady(kAdMob, "RewardFloorA")) << "networks are separate";
}

TEST_F(AdsTest, OutcomeBecomesItsEvent) {
    struct Row {
        AdKind kind;
        bool completed;
        AdEventKind event;
    };
    // Only rewarded ads tell the two outcomes apart, since a reward depends on them; an
    // interstitial reports that it closed either way.
    const std::vector<Row> table = {
        {AdKind::Rewarded, true, AdEventKind::RewardedCompleted},
        {AdKind::Rewarded, false, AdEventKind::RewardedSkipped},
        {AdKind::Interstitial, true, AdEventKind::InterstitialClosed},
        {AdKind::Interstitial, false, AdEventKind::InterstitialClosed},
    };
    for (const Row& row : table) {
        // The rows share one service and one presenter, so both lists are emptied for the counts
        // of 1 below to hold in each row.
        events.clear();
        presenter->shown.clear();
        loadReady(row.kind, kChartboost, "Lobby");
        if (row.kind == AdKind::Interstitial) {
            ads->showInterstitial(kChartboost, "Lobby");
        } else {
            ads->showRewarded(kChartboost, "Lobby");
        }
        ASSERT_EQ(presenter->shown.size(), 1u);
        EXPECT_FALSE(ads->isRewardedReady(kChartboost, "Lobby") || ads->isInterstitialReady(kChartboost, "Lobby"))
            << "a shown ad is used up";
        presenter->shown[0].done(row.completed);
        // The second answer is the opposite of the first, so if it counted, a rewarded row would
        // get both the completed and the skipped event.
        presenter->shown[0].done(!row.completed);  // a second answer is ignored
        MainThread::drain();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, row.event);
        EXPECT_EQ(events[0].network, kChartboost);
        EXPECT_EQ(events[0].placement, "Lobby");
    }
}

TEST_F(AdsTest, DefaultFormsUseTheDefaultNetworkAndPlacement) {
    loadReady(AdKind::Rewarded, kAdMob);
    EXPECT_TRUE(ads->isRewardedReady());
    ads->showRewarded();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].network, kDefaultAdNetwork);
    EXPECT_EQ(presenter->shown[0].placement, kDefaultPlacement);
}

TEST_F(AdsTest, EveryoneSubscribedAtTheEventGetsItAndUnsubscribingInsideIsSafe) {
    std::vector<std::string> calls;
    // The listeners capture these by reference and read them when an event arrives, by which time
    // the ids are assigned. A d of 0 means that the late listener has not been added yet.
    int a = 0, c = 0, d = 0;
    a = ads->subscribe([&](const AdEvent&) {
        calls.push_back("a");
        ads->unsubscribe(a);  // itself
        ads->unsubscribe(c);  // one still waiting for this event
    });
    ads->subscribe([&](const AdEvent&) {
        calls.push_back("b");
        if (d == 0) d = ads->subscribe([&](const AdEvent&) { calls.push_back("d"); });
    });
    c = ads->subscribe([&](const AdEvent&) { calls.push_back("c"); });

    for (int round = 0; round < 2; ++round) {
        loadReady(AdKind::Rewarded, kAdMob);
        ads->showRewarded();
        // The first round's ad is still in shown, so the ad of this round is the last one.
        presenter->shown.back().done(true);
        MainThread::drain();
    }
    // In round one, a removes itself and c, so c is skipped although it was subscribed when the
    // event came; b adds d, which is too late for that event. In round two only b and d are left,
    // which gives a, b, b, d.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b", "d"}));
    EXPECT_EQ(events.size(), 2u) << "the fixture's own listener hears both";
}

TEST_F(AdsTest, RemovedAdsBlockInterstitialsAndBannerButNotRewarded) {
    ads->showBanner();
    ASSERT_TRUE(ads->isBannerShown());
    // Both ads are loaded before the removal, so the refusals below come from the setting and not
    // from a missing ad.
    loadReady(AdKind::Interstitial, kAdMob);
    loadReady(AdKind::Rewarded, kAdMob);
    ads->setAdsRemoved(true);
    EXPECT_FALSE(ads->isBannerShown()) << "removing ads takes the banner down";

    ads->showBanner();
    ads->showInterstitial();
    EXPECT_FALSE(ads->isBannerShown());
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_TRUE(ads->isInterstitialReady()) << "a refused interstitial is not used up";

    ads->showRewarded();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].kind, AdKind::Rewarded);
    presenter->shown[0].done(true);
    MainThread::drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEventKind::RewardedCompleted);

    // A second service object knows about the setting only through what the first one saved.
    DesktopAds nextRun;
    EXPECT_TRUE(nextRun.adsRemoved()) << "a bought remove-ads lasts";
}

TEST_F(AdsTest, ShowingWhatIsNotReadyOnlyLoadsIt) {
    LogCapture log;
    // The caller gets no event for such a show, neither skipped nor closed. The request turns into
    // a load, so a later show can succeed once the loading time has passed.
    ads->showRewarded(kVantorAds, "RewardFloorB");
    ads->showInterstitial(kVantorAds);
    MainThread::drain();
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.contains("Ads: Vantor Ads rewarded \"RewardFloorB\" is not ready; loading it instead"));
    ads->update(DesktopAds::kLoadSeconds);
    EXPECT_TRUE(ads->isRewardedReady(kVantorAds, "RewardFloorB"));
    EXPECT_TRUE(ads->isInterstitialReady(kVantorAds));
}

TEST_F(AdsTest, OneAdOnScreenAtATime) {
    loadReady(AdKind::Interstitial, kAdMob);
    loadReady(AdKind::Rewarded, kAdMob);
    ads->showInterstitial();
    // Refused because the interstitial has not been answered yet. The rewarded ad is not used up
    // by this and can be shown after the answer and the drain.
    ads->showRewarded();
    EXPECT_EQ(presenter->shown.size(), 1u);
    EXPECT_TRUE(ads->isRewardedReady());
    presenter->shown[0].done(true);
    MainThread::drain();
    ads->showRewarded();
    EXPECT_EQ(presenter->shown.size(), 2u);
}

TEST_F(AdsTest, UnknownNetworkIsIgnored) {
    LogCapture log;
    // An unknown name makes each call do nothing but log; no state is made for it, so it never
    // becomes ready or initialised.
    ads->initialise("Unity Ads");
    ads->loadRewarded("Unity Ads");
    ads->update(DesktopAds::kLoadSeconds);
    EXPECT_FALSE(ads->isRewardedReady("Unity Ads"));
    ads->showRewarded("Unity Ads");
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_FALSE(ads->isInitialised("Unity Ads"));
    EXPECT_TRUE(log.contains("Ads: unknown network \"Unity Ads\" ignored"));
}

TEST_F(AdsTest, WithoutPresenterAnAdCountsAsWatched) {
    ads->setPresenter(nullptr);
    loadReady(AdKind::Rewarded, kAdMob);
    // With nobody to show the ad, the service answers for itself as if it was completed, and the
    // event still comes through the drain.
    ads->showRewarded();
    MainThread::drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AdEventKind::RewardedCompleted);
}

TEST_F(AdsTest, FakeFollowsTheSameRules) {
    FakeAds fake;
    std::vector<AdEvent> heard;
    fake.subscribe([&heard](const AdEvent& e) { heard.push_back(e); });
    fake.showRewarded(kAdMob, "rewardFloorA");  // not ready: a load
    fake.setAdsRemoved(true);
    fake.setReady(AdKind::Interstitial, std::string(kAdMob));
    fake.showInterstitial();  // removed: nothing
    fake.setReady(AdKind::Rewarded, std::string(kAdMob), "rewardFloorA");
    fake.showRewarded(kAdMob, "rewardFloorA");
    fake.completeShow(false);
    MainThread::drain();
    // The first show was not ready, so it is recorded as a load and not as a show. The
    // interstitial was ready but blocked, so it is in neither list.
    EXPECT_EQ(fake.loads(), (std::vector<FakeAds::Request>{{AdKind::Rewarded, "AdMob", "rewardFloorA"}}));
    EXPECT_EQ(fake.shows(), (std::vector<FakeAds::Request>{{AdKind::Rewarded, "AdMob", "rewardFloorA"}}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, AdEventKind::RewardedSkipped);
}

}  // namespace
