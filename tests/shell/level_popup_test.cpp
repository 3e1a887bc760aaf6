// The level popup on the real map: the life check, the double press, and
// play after a rewarded ad that only the popup's own ad starts.
#include <gtest/gtest.h>

#include "board/engine/play_harness.hpp"
#include "economy/new_life.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "services/ads_manager.hpp"
#include "shell/manager.hpp"
#include "shell/ui_level.hpp"

namespace {

using tussle::NewLife;
using tussle::UI_Level;

// Runs the real map through a short input script until the level popup is open, then calls the
// popup's button handlers directly and lets a few frames pass before reading the scene name and
// the life count. Each test goes through openPopup first and stops when it returns null, printing
// the script's failure text.
class LevelPopupTest : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "level-popup"; }
    // The map with its level popup open.
    UI_Level* openPopup() {
        start(0,
              "pref-int FirstOpenTalk 1\n"
              "wait-for MapScene 10\n"
              "wait-seconds 1.5\n"
              "click PlayButton\n"
              "wait-for LevelPopup(Clone) 5\n");
        // The budget is 60 * 15 frames, about 15 s at 60 frames a second. A script that does not
        // get through in that time gives null, as does a missing popup.
        if (!scriptDone(60 * 15)) return nullptr;
        platform::GameObject* popup = platform::world().find("LevelPopup(Clone)");
        return popup != nullptr ? popup->getComponent<UI_Level>() : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame();
    }
    static std::string scene() { return platform::world().sceneName(); }
};

TEST_F(LevelPopupTest, LifeCheck) {
    struct Case {
        int lives;
        bool window;  // a timed unlimited-life window runs
        const char* scene;
        int livesAfter;
        bool lifePopup;
    } cases[] = {
        {1, false, "Play", 0, false},
        {0, false, "Map", 0, true},
        {0, true, "Play", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, window " << c.window);
        // Each row restarts the game by hand, so a life spent or a scene entered in one row cannot
        // reach the next. Lives and window are set only once the popup is open, right before the
        // press.
        TearDown();
        SetUp();
        UI_Level* popup = openPopup();
        ASSERT_NE(popup, nullptr) << app->script()->failure();
        NewLife* life = NewLife::instance;
        life->lives(c.lives);
        life->rewardLifeLive = c.window;
        popup->PlayButtonClick();
        frames(4);
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(life->lives(), c.livesAfter);
        EXPECT_EQ(platform::world().find("LifePopup(Clone)") != nullptr, c.lifePopup);
    }
}

// Two presses fall in one frame and a third follows a frame later if the popup still exists.
// Together they may cost one life: 4 left means 5 at the start, where three separate charges would
// leave 2.
TEST_F(LevelPopupTest, ADoublePressSpendsOneLife) {
    UI_Level* popup = openPopup();
    ASSERT_NE(popup, nullptr) << app->script()->failure();
    popup->PlayButtonClick();
    popup->PlayButtonClick();
    frames(1);
    if (platform::GameObject* still = platform::world().find("LevelPopup(Clone)"))
        still->getComponent<UI_Level>()->PlayButtonClick();
    frames(4);
    EXPECT_EQ(scene(), "Play");
    EXPECT_EQ(NewLife::instance->lives(), 4);
}

TEST_F(LevelPopupTest, OnlyItsOwnRewardedAdStartsTheLevel) {
    UI_Level* popup = openPopup();
    ASSERT_NE(popup, nullptr) << app->script()->failure();
    tussle::Manager::instance->RewardAds = true;
    tussle::Manager::instance->AdmobAdsReward = true;
    tussle::Manager::instance->MediationReward = false;
    platform::ads().loadRewarded();
    frames(60);  // the stand-in's ad is ready after half a second
    ASSERT_TRUE(platform::ads().isRewardedReady());

    // Another screen's ad: the popup stays.
    platform::ads().showRewarded();
    // This ad went straight through the ads service, not the popup's button, so its reward must
    // not be taken as a request to play.
    frames(3);
    EXPECT_EQ(scene(), "Map");
    EXPECT_FALSE(tussle::Manager::instance->RewardPlay);

    platform::ads().loadRewarded();
    frames(60);
    popup = platform::world().find("LevelPopup(Clone)")->getComponent<UI_Level>();
    popup->PlayRewardButtonClick();
    EXPECT_TRUE(popup->RewardPlay);
    frames(4);
    EXPECT_EQ(scene(), "Play");
    // A start by ad still costs a life, ending at the same 4 as a plain press.
    EXPECT_EQ(NewLife::instance->lives(), 4);
}

}  // namespace
