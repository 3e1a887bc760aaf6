// The friend screens on the real map: choosing a friend in the level popup
// (it then fights beside the board), playing with and without lives, the
// level-start offers, and the collection with an upgrade bought for gold.
#include <gtest/gtest.h>

#include "board/engine/item_grid.hpp"
#include "board/engine/play_harness.hpp"
#include "economy/begin_rewards.hpp"
#include "economy/new_life.hpp"
#include "friends/friend_list_manager.hpp"
#include "friends/friend_state.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace {

using tussle::FriendsManager;
using tussle::NewLife;

// The tests share these steps: reach the map, let a script do the taps, then find objects by name
// and call their components directly.
class FriendScreensE2E : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "friend-screens"; }

    // The map; `prepare` runs once it stands, before the script goes on with `then`.
    void onMap(const std::string& then, const std::function<void()>& prepare = {}) {
        // The 1.5 seconds after MapScene leave room for `prepare`: the wait below ends as soon as
        // the scene object is found, so unlocks, switches and gold are in place before the first
        // click in `then`.
        start(0, "pref-int FirstOpenTalk 1\nwait-for MapScene 10\nwait-seconds 1.5\n" + then);
        // A failed assertion here returns from this helper alone: `prepare` is skipped, and the
        // calling test goes on to its own check of the script.
        ASSERT_TRUE(runUntil([] { return platform::world().find("MapScene") != nullptr; }, 60 * 15));
        if (prepare) prepare();
    }
    static void unlock(int index) {
        FriendsManager* roster = FriendsManager::instance;
        // The flag comes first, since FriendUpdate sorts the friends by what their records hold at
        // that moment.
        roster->FriendRecord(index)->Opened(1);
        roster->FriendUpdate();
    }
    static platform::GameObject* find(std::string_view name) { return platform::world().find(name); }
    static bool shown(std::string_view name) { return find(name) != nullptr; }
    static int childCount(std::string_view name) {
        platform::GameObject* o = find(name);
        // -1 keeps a missing object apart from one with no children, so an absent list can't pass
        // for an empty one.
        return o != nullptr ? o->transform().childCount() : -1;
    }
    // Gives the name of the first child. A missing stand and an empty one both give "", so a
    // comparison with a figure's name fails for either.
    static std::string under(std::string_view stand) {
        platform::GameObject* o = find(stand);
        if (o == nullptr || o->transform().childCount() == 0) return "";
        return o->transform().child(0)->name();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame();
    }
};

TEST_F(FriendScreensE2E, TheChosenFriendFightsBesideTheBoard) {
    onMap(
        "click PlayButton\n"
        "wait-for Sticker_Pip(Clone) 5\n"
        "wait-seconds 0.5\n",
        [] { unlock(1); });
    // The clicks run inside the app's frames, so the script has to finish before the popup can be
    // inspected.
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    // Both unlocked friends are cards; nothing is chosen yet.
    EXPECT_EQ(childCount("FriendsListBottom"), 2);
    EXPECT_FALSE(shown("LevelPlayButton"));
    EXPECT_TRUE(shown("SelectFriendButton"));
    // Spelled with one "t", this is a different object from the button above: two friends show it,
    // and the one-friend test below expects it gone.
    EXPECT_TRUE(shown("SelectFriendButon"));
    EXPECT_TRUE(shown("SelectCharacterText"));
    EXPECT_EQ(under("BadFriendsListTop"), "Bad_Friend_Base_0(Clone)");
    EXPECT_EQ(childCount("BadFriendPowers"), 1);  // its one power, with its count

    // Tapping Pip's card puts Pip on the stand and shows play.
    find("Sticker_Pip(Clone)")->getComponent<tussle::FriendState>()->ShowFriendInfoPopup();
    frames(2);
    EXPECT_EQ(under("FriendsListTop"), "Friend_Pip(Clone)");
    EXPECT_TRUE(shown("LevelPlayButton"));
    EXPECT_FALSE(shown("SelectFriendButton"));

    auto* list = find("LevelPopup(Clone)")->getComponent<tussle::CallFriendsList>();
    // Two presses with no frame between them. The 4 lives found below are what a single start
    // leaves in the ad test, so the second press must not take another life.
    list->OpenBeginBoostersPopup();
    list->OpenBeginBoostersPopup();
    // Pip's figure already stood in the popup, so its name alone proves nothing; the grid instance
    // shows that the board is there.
    ASSERT_TRUE(runUntil([] { return tussle::itemGrid::instance != nullptr && shown("Friend_Pip(Clone)"); }, 60 * 10));
    EXPECT_EQ(NewLife::instance->lives(), 4);
    EXPECT_EQ(FriendsManager::instance->SelectedLobbyFriendNum, 1);
}

TEST_F(FriendScreensE2E, OneFriendHidesTheChoiceAndNoLifeOpensTheLivesPopup) {
    onMap(
        "click PlayButton\n"
        "wait-for Sticker_Bramble(Clone) 5\n"
        "wait-seconds 0.5\n"
        "click SelectFriendButton\n"
        "wait-frames 2\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    EXPECT_EQ(childCount("FriendsListBottom"), 1);
    EXPECT_FALSE(shown("SelectFriendButon"));
    EXPECT_FALSE(shown("SelectCharacterText"));
    EXPECT_EQ(under("FriendsListTop"), "Friend_Bramble(Clone)");
    // The lives run out after the popup has opened, so the play press itself has to notice: the
    // level popup gives way to the lives popup, the scene stays, and the count doesn't drop below
    // 0.
    NewLife::instance->lives(0);
    find("LevelPopup(Clone)")->getComponent<tussle::CallFriendsList>()->PlayButtonClick();
    frames(3);
    EXPECT_EQ(platform::world().sceneName(), "Map");
    EXPECT_FALSE(shown("LevelPopup(Clone)"));
    EXPECT_TRUE(shown("LifePopup(Clone)"));
    EXPECT_EQ(NewLife::instance->lives(), 0);
}

TEST_F(FriendScreensE2E, TheLevelStartOffersPlayOnceAndAfterAnAd) {
    onMap(
        "click PlayButton\n"
        "wait-for Sticker_Bramble(Clone) 5\n"
        "wait-seconds 0.5\n"
        "click SelectFriendButton\n"
        "wait-frames 2\n"
        "click LevelPlayButton\n"
        "wait-for BeginnerBoosterPopup(Clone) 5\n"
        "wait-seconds 0.5\n",
        [] {
        // Set while the script still waits, so the switches are in place when the start popup and
        // its offers are created.
        tussle::Manager* m = tussle::Manager::instance;
        m->RewardAds = true;
        m->LevelBeginReward = true;
        m->AdmobAdsReward = true;
        m->MediationReward = false;
        m->beginBoosterFirstLevel = 1;
        });
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    EXPECT_TRUE(shown("RewardPlayButton"));  // the ad offer shows while its switch is on
    auto* panel = find("BeginnerBoosterPopup(Clone)")->getComponent<tussle::BeginRewards>();
    platform::ads().loadRewarded();
    // The ad is requested first and given 60 frames to arrive before the button that plays it is
    // pressed.
    frames(60);
    panel->PlayRewardButtonClick();
    // The flag is set during the press, while the scene change follows within the next 300 frames.
    // A start through the ad leaves 4 lives, just as a plain start does.
    EXPECT_TRUE(panel->RewardPlay);
    ASSERT_TRUE(runUntil([] { return platform::world().sceneName() == "Play"; }, 60 * 5));
    EXPECT_EQ(NewLife::instance->lives(), 4);
}

TEST_F(FriendScreensE2E, TheLevelStartOffersPlayOnceForTwoPresses) {
    onMap(
        "click PlayButton\n"
        "wait-for Sticker_Bramble(Clone) 5\n"
        "wait-seconds 0.5\n"
        "click SelectFriendButton\n"
        "wait-frames 2\n"
        "click LevelPlayButton\n"
        "wait-for BeginnerBoosterPopup(Clone) 5\n",
        [] {
        tussle::Manager* m = tussle::Manager::instance;
        m->RewardAds = true;
        m->LevelBeginReward = true;
        m->beginBoosterFirstLevel = 1;
        });
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    auto* panel = find("BeginnerBoosterPopup(Clone)")->getComponent<tussle::BeginRewards>();
    // Both presses come before another frame runs, so the panel itself must ignore the second. One
    // frame later the scene change is under way, and 4 lives show that one start was paid for.
    panel->PlayButtonClick();
    panel->PlayButtonClick();
    frames(1);
    EXPECT_TRUE(panel->sceneChangeStarted());
    ASSERT_TRUE(runUntil([] { return platform::world().sceneName() == "Play"; }, 60 * 5));
    EXPECT_EQ(NewLife::instance->lives(), 4);
}

TEST_F(FriendScreensE2E, TheCollectionUpgradesAFriendForGold) {
    // The last script step looks in friendsdata.dat, so the new rank 2 must have reached the file
    // and not just memory.
    onMap(
        "click HeroesButton\n"
        "wait-for HeroesList(Clone) 5\n"
        "wait-seconds 1\n"
        "click Sticker_Bramble(Clone)\n"
        "wait-for HeroesDetail(Clone) 5\n"
        "wait-seconds 0.5\n"
        "click Button_Upgrade\n"
        "wait-for PowerRankBuyPopup(Clone) 5\n"
        "wait-seconds 0.5\n"
        "click Buy_Upgrade\n"
        "wait-for PowerUpedPopup(Clone) 5\n"
        "expect-saved friendsdata.dat Friend_Power_RankBramble 2\n",
        [] { tussle::GameData::instance->PlayerGold(1000); });
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    // Bramble's step to rank 2 costs 400: 1000 - 400 = 600.
    EXPECT_EQ(tussle::GameData::instance->PlayerGold(), 600);
    // Every friend has a card: one collected, the others to be collected or locked.
    EXPECT_EQ(childCount("CollectedList"), 1);
    // childCount gives -1 for a list that isn't there, so a missing list upsets the total of 12
    // just as a missing card does.
    EXPECT_EQ(childCount("CollectedList") + childCount("ToBeCollectedList") + childCount("LockedHeroesList"), 12);
    EXPECT_EQ(under("FriendInfoStand"), "Friend_Bramble(Clone)");
}

}  // namespace
