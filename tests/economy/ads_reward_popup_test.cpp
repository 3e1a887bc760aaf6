// The extra-chest offer: a completed rewarded ad gives exactly one extra
// chest, a skipped one gives none and leaves the offer open.
#include <gtest/gtest.h>

#include "economy/ads_reward_popup.hpp"
#include "economy/reward_manager.hpp"
#include "platform/services/log.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::CHEST_TYPE;

class ExtraChestOffer : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        tussle::registerRewardManager();
        tussle::registerAdsRewardPopup();
        rm = make<tussle::RewardManager>("RewardManager");
        ads->initialise();
        ads->setReady(platform::AdKind::Rewarded, std::string(platform::kDefaultAdNetwork));
        offer = make<tussle::AdsRewardPopup>("AdsRewardPopup(Clone)");
    }
    // An ad shown and ended; its event delivered.
    void watch(bool toTheEnd) {
        ads->setReady(platform::AdKind::Rewarded, std::string(platform::kDefaultAdNetwork));
        platform::ads().showRewarded();
        ads->completeShow(toTheEnd);
        platform::MainThread::drain();
    }
    int extraChests() const {
        int n = 0;
        for (const tussle::PendingChest& c : rm->PendingChests()) n += c.kind == CHEST_TYPE::ExtraChest;
        return n;
    }
    tussle::RewardManager* rm = nullptr;
    tussle::AdsRewardPopup* offer = nullptr;
};

TEST_F(ExtraChestOffer, OneCompletedAdGivesOneExtraChest) {
    platform::ObjectRef offerObject = offer->gameObject().ref();
    platform::LogCapture log;
    watch(false);
    EXPECT_EQ(extraChests(), 0) << "a skipped ad grants nothing";
    EXPECT_TRUE(log.contains("Rewarded ad was skipped. The user should NOT be rewarded."));
    EXPECT_NE(offerObject.get(), nullptr) << "the offer stays open";

    watch(true);
    EXPECT_EQ(extraChests(), 1);
    EXPECT_EQ(offerObject.get(), nullptr) << "the offer goes with its chest";
    endFrame();
    watch(true);  // a later ad, with the offer gone, grants nothing more
    EXPECT_EQ(extraChests(), 1);
}

}  // namespace
