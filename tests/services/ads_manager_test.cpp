// Ad scheduling over the ad stand-in: the priority keys, the level and
// frequency gates of interstitials, the floor walk and the slot cascade.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/ads_manager.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using platform::AdKind;
using platform::FakeAds;
using tussle::AD_SLOT;
using tussle::AdsManager;

class AdsManagerTest : public manager_test::ManagerFixture {
protected:
    // The base set-up has to run first, because the objects are made through it. Every network is
    // then switched on, and FirstShowAds 0 with ShowAdsEvery 1 opens the level and frequency
    // gates, so a test only has to close the gate it is about.
    void SetUp() override {
        ManagerFixture::SetUp();
        m = make<tussle::Manager>("Manager");
        data = make<tussle::GameData>("GameData");
        adsManager = make<AdsManager>("AdsManager");
        m->InterAds = m->RewardAds = true;
        m->AdmobAdsInter = m->VantorAdsInter = m->ChrAdsInter = true;
        m->AdmobAdsReward = m->VantorAdsReward = m->ChrAdsReward = true;
        m->FirstShowAds = 0;
        m->ShowAdsEvery = 1;
    }
    // Kind, network and placement must all match one recorded request. A test that names no floor
    // asks about the placement "Default", so an ad shown on a floor does not count as the
    // network's default ad.
    bool shown(AdKind kind, std::string network, std::string placement = "Default") const {
        const auto& s = ads->shows();
        return std::find(s.begin(), s.end(), FakeAds::Request{kind, network, placement}) != s.end();
    }
    bool loaded(AdKind kind, std::string network, std::string placement = "Default") const {
        const auto& l = ads->loads();
        return std::find(l.begin(), l.end(), FakeAds::Request{kind, network, placement}) != l.end();
    }
    tussle::Manager* m = nullptr;
    tussle::GameData* data = nullptr;
    AdsManager* adsManager = nullptr;
};

TEST_F(AdsManagerTest, KeysOrderTheSlotsAndAnyOtherValueLeavesThem) {
    struct Case {
        int key;
        AD_SLOT a, b, c;
    } cases[] = {
        {123, AD_SLOT::ADMOB, AD_SLOT::VANTOR, AD_SLOT::CHR}, {132, AD_SLOT::ADMOB, AD_SLOT::CHR, AD_SLOT::VANTOR},
        {213, AD_SLOT::VANTOR, AD_SLOT::ADMOB, AD_SLOT::CHR}, {231, AD_SLOT::VANTOR, AD_SLOT::CHR, AD_SLOT::ADMOB},
        {312, AD_SLOT::CHR, AD_SLOT::ADMOB, AD_SLOT::VANTOR}, {321, AD_SLOT::CHR, AD_SLOT::VANTOR, AD_SLOT::ADMOB},
    };
    for (const Case& c : cases) {
        m->InterAdsKey = c.key;
        adsManager->InterAdsKeySet();
        EXPECT_EQ(adsManager->intera, c.a) << c.key;
        EXPECT_EQ(adsManager->interb, c.b) << c.key;
        EXPECT_EQ(adsManager->interc, c.c) << c.key;
    }
    // Not an order of the three: kept as the key, the slots stay as they were.
    for (int bad : {124, 0, 111, 3210, -123}) {
        m->InterAdsKey = bad;
        adsManager->InterAdsKeySet();
        EXPECT_EQ(adsManager->InterAdsKey, bad);
        // The last valid key applied above was 321, so slot A stays CHR and slot C stays ADMOB
        // through all the bad keys.
        EXPECT_EQ(adsManager->intera, AD_SLOT::CHR) << bad;
        EXPECT_EQ(adsManager->interc, AD_SLOT::ADMOB) << bad;
    }
    // With no valid key ever applied the slots stay empty.
    m->RewardAdsKey = 124;
    adsManager->RewardAdsKeySet();
    EXPECT_EQ(adsManager->RewardAdsKey, 124);
    EXPECT_EQ(adsManager->rewarda, AD_SLOT::NONE);
}

// FirstShowAds 5: level 3 neither loads nor shows, level 4 loads, level 5 shows.
TEST_F(AdsManagerTest, InterstitialsLoadOneLevelBeforeTheyShow) {
    m->FirstShowAds = 5;
    m->MediationInter = false;
    ads->setReady(AdKind::Interstitial, "AdMob");
    for (int level : {3, 4, 5}) {
        SCOPED_TRACE(level);
        data->openedLevel(level);
        // The load list grows over the whole test, so each level is compared with the count taken
        // just before its own call.
        const size_t loadsBefore = ads->loads().size();
        adsManager->LoadInter();
        EXPECT_EQ(ads->loads().size() > loadsBefore, level >= 4);
        adsManager->ShowInter();
        // The show list is never emptied either: one entry at level 5 means that levels 3 and 4
        // added none.
        EXPECT_EQ(ads->shows().size(), level >= 5 ? 1u : 0u);
    }
}

TEST_F(AdsManagerTest, InterstitialsEveryFewLevelsAndAZeroFrequencyIsOne) {
    m->MediationInter = false;
    m->ShowAdsEvery = 3;
    int shows = 0;
    for (int played = 1; played <= 7; ++played) {
        // Readied again in each round, so that a round without a show comes from the frequency
        // gate and not from a lack of ads. With ShowAdsEvery 3, the shows fall on levels 3 and 6
        // out of 1 to 7.
        ads->setReady(AdKind::Interstitial, "AdMob");
        m->PlayedLevel = played;
        adsManager->ShowInter();
        // The show is finished and the queued main-thread work is run before the next round, so no
        // ad is still open when ShowInter is called again.
        ads->completeShow(true);
        platform::MainThread::drain();
        const int now = int(ads->shows().size());
        EXPECT_EQ(now > shows, played % 3 == 0) << played;
        shows = now;
    }
    m->ShowAdsEvery = 0;
    adsManager->ShowInter();
    // Read back from the Manager, so the corrected value is stored there and not just used for the
    // one call.
    EXPECT_EQ(m->ShowAdsEvery, 1);
}

TEST_F(AdsManagerTest, FloorsGoInOrderWithAdMobFirstWithinAFloor) {
    m->VantorInterFloorA = true;
    m->AdmobInterFloorB = true;
    // AdMob is ready one floor lower than Vantor Ads. The floor outranks the network, so Vantor's
    // floor A wins, and the single show proves that the walk stops at the first hit. Mind the
    // spelling: the AdMob placement starts with a small letter, the Vantor one with a capital.
    ads->setReady(AdKind::Interstitial, "AdMob", "interFloorB");
    ads->setReady(AdKind::Interstitial, "Vantor Ads", "InterFloorA");
    platform::LogCapture log;
    adsManager->ShowInter();
    ASSERT_EQ(ads->shows().size(), 1u);
    EXPECT_TRUE(shown(AdKind::Interstitial, "Vantor Ads", "InterFloorA"));
    EXPECT_TRUE(log.contains("SHOW INTER ADS"));
}

TEST_F(AdsManagerTest, AFloorWhoseSwitchIsOffIsSkipped) {
    m->AdmobInterFloorA = false;
    m->AdmobInterFloorC = true;
    // Both placements are ready, so only the switch of floor A can explain why floor C is the one
    // shown.
    ads->setReady(AdKind::Interstitial, "AdMob", "interFloorA");
    ads->setReady(AdKind::Interstitial, "AdMob", "interFloorC");
    adsManager->ShowInter();
    EXPECT_TRUE(shown(AdKind::Interstitial, "AdMob", "interFloorC"));
    EXPECT_FALSE(shown(AdKind::Interstitial, "AdMob", "interFloorA"));
}

TEST_F(AdsManagerTest, AdMobFloorALogsItsLine) {
    m->AdmobInterFloorA = true;
    ads->setReady(AdKind::Interstitial, "AdMob", "interFloorA");
    platform::LogCapture log;
    adsManager->ShowInter();
    // The text is matched as written, Turkish letters included, so a change to the wording or to
    // the file's encoding breaks this check.
    EXPECT_TRUE(log.contains("Admob interFloorA Gösterildi"));
}

// Nothing on the floors, slot C ready: it shows, then slots A and B load.
TEST_F(AdsManagerTest, TheSlotCascadeFallsToTheFirstReadySlot) {
    m->InterAdsKey = 213;  // A Vantor Ads, B AdMob, C Chartboost
    adsManager->InterAdsKeySet();
    ads->setReady(AdKind::Interstitial, "Chartboost");
    adsManager->ShowInter();
    EXPECT_TRUE(shown(AdKind::Interstitial, "Chartboost"));
    // These checks find a request anywhere in the list, so they prove that both slots were loaded
    // but not in which order.
    EXPECT_TRUE(loaded(AdKind::Interstitial, "Vantor Ads"));
    EXPECT_TRUE(loaded(AdKind::Interstitial, "AdMob"));
}

// A network switched off makes its slot not ready even when its ad is.
TEST_F(AdsManagerTest, ASwitchedOffNetworkIsNeverReady) {
    m->InterAdsKey = 312;  // A Chartboost
    adsManager->InterAdsKeySet();
    m->ChrAdsInter = false;
    ads->setReady(AdKind::Interstitial, "Chartboost");
    // The ad is readied once and only the switch changes between the two calls, so the switch must
    // be read anew each time readiness is asked.
    EXPECT_FALSE(adsManager->isReadyInterA());
    m->ChrAdsInter = true;
    EXPECT_TRUE(adsManager->isReadyInterA());
}

TEST_F(AdsManagerTest, NothingReadyEndsInALoad) {
    m->MediationReward = false;
    adsManager->ShowReward();
    EXPECT_TRUE(ads->shows().empty());
    EXPECT_TRUE(loaded(AdKind::Rewarded, "AdMob"));
    EXPECT_TRUE(loaded(AdKind::Rewarded, "Chartboost"));
}

TEST_F(AdsManagerTest, RewardedOffDoesNothingAtAll) {
    m->RewardAds = false;
    // An ad is ready and the network switches are still on from the set-up, which leaves RewardAds
    // as the one thing that stops both calls.
    ads->setReady(AdKind::Rewarded, "AdMob");
    adsManager->ShowReward();
    adsManager->LoadReward();
    EXPECT_TRUE(ads->shows().empty());
    EXPECT_TRUE(ads->loads().empty());
}

TEST_F(AdsManagerTest, RewardedFloorsThenTheDefaultAd) {
    m->AdmobRewardFloorD = true;
    ads->setReady(AdKind::Rewarded, "AdMob", "rewardFloorD");
    platform::LogCapture log;
    adsManager->ShowReward();
    EXPECT_TRUE(shown(AdKind::Rewarded, "AdMob", "rewardFloorD"));
    // The network is spelled AdMob in this line but Admob in the interstitial one, and each test
    // expects its own spelling.
    EXPECT_TRUE(log.contains("AdMob rewardFloorD Gösterildi"));
}

}  // namespace
