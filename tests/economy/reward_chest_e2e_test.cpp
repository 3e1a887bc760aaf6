// Chests through the real start-up and map with the shipped assets: the
// daily chest opens with its reveal; a run that ends between the claim and
// the reveal finds the chest again at the next start, and one that ends in
// the middle of the reveal has its reward once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/engine/play_harness.hpp"
#include "economy/reward_manager.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/ui_helpers.hpp"

namespace {

// Each test plays a script in the real app, copies the data folder while the app runs, drops the
// app and starts a second one from the copy.
class ChestE2E : public playtest::PlayHarness {
protected:
    // Names the folder the harness works in; the snapshots are put beside its data folder.
    std::string dirName() const override { return "chest-e2e"; }
    // What a kill would leave: the data folder as it is on disk between two frames.
    void snapshot(const std::string& name) {
        // The copy has no overwrite option, so a name already holding these files makes it throw:
        // use a name once per folder. The same name is later handed to start() as the folder to
        // begin from.
        std::filesystem::copy(dir / "data", dir / name, std::filesystem::copy_options::recursive);
    }
    // Gives nullptr when no such object is in the world, which the tests use to show that a popup
    // is gone. Instances carry the "(Clone)" suffix in their name.
    static platform::GameObject* find(const char* name) { return platform::world().find(name); }
    // Where screenshots go: $TUSSLE_CHEST_SHOTS when set, else the test's folder.
    std::string shot(const std::string& name) const {
        const char* d = std::getenv("TUSSLE_CHEST_SHOTS");
        return ((d != nullptr ? std::filesystem::path(d) : dir) / (name + ".png")).string();
    }
};

// Stops with the daily chest claimed and its popup on screen but not opened. That is the gap
// between the claim and the draw, and both tests of an ended run continue from it.
constexpr const char* kToTheDailyChest =
    "pref-int FirstOpenTalk 1\n"
    "wait-for MapScene 10\n"
    "wait-seconds 1.5\n"
    "click DailyGift\n"
    "wait-for RewardPopup(Clone) 5\n"
    "wait-seconds 1\n";

TEST_F(ChestE2E, ARunEndedBeforeTheRevealFindsItsChestAtTheNextStart) {
    start(0, kToTheDailyChest);
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    // One pending chest and no gold: the claim has been recorded while the draw has not happened.
    ASSERT_EQ(tussle::RewardManager::instance->PendingChests().size(), 1u);
    EXPECT_EQ(tussle::GameData::instance->PlayerGold(), 0);
    // Copied before the app is dropped, so anything an orderly shutdown might still write is not
    // in the copy, just as after a kill.
    snapshot("killed");
    app.reset();

    // This script never clicks DailyGift, so the popup it waits for can only come from the pending
    // record in the copied folder.
    start(0,
          "wait-for MapScene 10\n"
          "wait-for RewardPopup(Clone) 10\n"
          "wait-seconds 1\n"
          "click OpenButton\n"
          "wait-seconds 6\n"
          "tap 270 900\n"
          "wait-seconds 1\n",
          "killed");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    // Fetched after the second start: the manager of the first run went with its app.
    const tussle::RewardManager* rm = tussle::RewardManager::instance;
    EXPECT_TRUE(rm->PendingChests().empty());
    EXPECT_EQ(rm->ChestType, tussle::CHEST_TYPE::WoodChest);
    EXPECT_GT(rm->RewardGoldValue, 0);
    // The gold was 0 before the kill, so equality with this one draw shows a single credit; the XP
    // of exactly one chest says the same.
    EXPECT_EQ(tussle::GameData::instance->PlayerGold(), rm->RewardGoldValue);
    EXPECT_EQ(tussle::GameData::instance->PlayerXp(), tussle::RewardManager::kChestXp);
    // After the last card and a tap: the extra-chest offer, or the claim
    // (or, without rewarded ads, the popup is gone).
    const tussle::Manager* m = tussle::Manager::instance;
    if (!m->RewardAds) EXPECT_EQ(find("RewardPopup(Clone)"), nullptr);
    else if (m->ExtraRewardAds) EXPECT_NE(find("AdsRewardPopup(Clone)"), nullptr);
    else EXPECT_NE(find("ClaimButton"), nullptr);
}

TEST_F(ChestE2E, ARunEndedInTheMiddleOfTheRevealHasItsRewardOnce) {
    // Goes one step further than the first test: OpenButton is clicked and the run is cut 0.3
    // seconds later, while the chest still shakes and no card is out.
    start(0, std::string(kToTheDailyChest) +
                 "click OpenButton\n"
                 "wait-seconds 0.3\n"
                 "screenshot " +
                 shot("chest_shake") + "\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    const int gold = tussle::GameData::instance->PlayerGold();
    EXPECT_GT(gold, 0) << "credited at the draw, before any card shows it";
    // Credit and record change together: once the gold is there the record is gone. If the record
    // outlived the credit, the next start would pay the chest a second time.
    EXPECT_TRUE(tussle::RewardManager::instance->PendingChests().empty());
    snapshot("killed");
    app.reset();

    // Only waits: three seconds on the map give a leftover chest time to show its popup before its
    // absence is checked.
    start(0, "wait-for MapScene 10\nwait-seconds 3\n", "killed");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    EXPECT_EQ(find("RewardPopup(Clone)"), nullptr) << "a drawn chest does not open again";
    // Equal to the amount before the kill, so the reward was neither lost with the run nor given
    // twice.
    EXPECT_EQ(tussle::GameData::instance->PlayerGold(), gold);
}

// A chest with every kind of card, looked at on the way.
TEST_F(ChestE2E, AMegaChestRevealsEveryKindOfCard) {
    // Only brings the app to the map; the chest is prepared in code below and a second script is
    // then loaded into the same running app.
    start(0,
          "pref-int FirstOpenTalk 1\n"
          "wait-for MapScene 10\n"
          "wait-seconds 1.5\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    tussle::RewardManager* rm = tussle::RewardManager::instance;
    tussle::FriendsManager* roster = tussle::FriendsManager::instance;
    // The level comes first because FriendUpdate() builds the discovered list from it; with an
    // empty list the chest would have no friend cards to show.
    tussle::GameData::instance->openedLevel(30);  // friends to be found
    roster->FriendUpdate();
    ASSERT_FALSE(roster->DiscoredFriensList.empty());
    tussle::ChestManagerSector& mega = rm->ChestManager[static_cast<size_t>(tussle::CHEST_TYPE::MegaChest)];
    // Equal ends fix the number of draws, here two for friends and three for boosters. They do not
    // fix the number of cards, since a draw can come to nothing or repeat a kind.
    mega.RewardFriendsMinNumber = mega.RewardFriendsMaxNumber = 2;
    mega.RewardBoostersMinNumber = mega.RewardBoostersMaxNumber = 3;
    rm->StartRewardChest(tussle::CHEST_TYPE::MegaChest, 0, 0, 0, 0);
    std::string error;
    ASSERT_TRUE(
        app->script()->load("wait-for RewardPopup(Clone) 5\n"
                            "wait-seconds 0.2\n"
                            "screenshot " +
                                shot("chest_drop") +
                                "\n"
                                "wait-seconds 1\n"
                                "screenshot " +
                                shot("chest_closed") +
                                "\n"
                                "click OpenButton\n"
                                "wait-seconds 0.8\n"
                                "screenshot " +
                                shot("chest_open") +
                                "\n"
                                "wait-seconds 1.5\n"
                                "screenshot " +
                                shot("chest_cards1") +
                                "\n"
                                "wait-seconds 8\n"
                                "screenshot " +
                                shot("chest_cards_all") + "\n",
                            error))
        << error;
    ASSERT_TRUE(scriptDone(60 * 60)) << app->script()->failure();
    platform::GameObject* list = find("GiftList");
    ASSERT_NE(list, nullptr);
    // The comparisons count as 0 or 1, because gold, gems and life have at most one card each. Two
    // friends, two booster kinds and gold and gems without life make 6 cards.
    const size_t cards = rm->FriendCards.size() + rm->BoosterCards.size() + (rm->RewardGoldValue > 0) +
                         (rm->LifeCard ? 1 : 0) + (rm->RewardGemValue > 0);
    EXPECT_EQ(static_cast<size_t>(list->transform().childCount()), cards);
    EXPECT_GE(rm->FriendCards.size(), 1u) << "a walk can pass every friend by";
    EXPECT_LE(rm->FriendCards.size(), 2u);
    // Three draws give one to three cards, as a kind drawn again gets no second card.
    EXPECT_GE(rm->BoosterCards.size(), 1u);
    EXPECT_TRUE(rm->NextReward) << "the last card handed back";
}

}  // namespace
