// The road a player takes, end to end through the real start-up, map and
// play scenes with the shipped assets: `tussle --headless --script F` from a
// fresh data folder reaches the map, its play button opens the level popup,
// and the popup's play arrives on the board of level 1 with a life spent.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/engine/item_grid.hpp"
#include "board/engine/play_harness.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/event_time_days.hpp"
#include "economy/event_timer.hpp"
#include "economy/new_life.hpp"
#include "platform/core/world.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/ui_helpers.hpp"

namespace {

class RoadE2E : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "road-e2e"; }

    // The preferences as the run left them on disk.
    nlohmann::json savedPrefs() const {
        std::ifstream in(dir / "data" / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    static platform::GameObject* find(const char* name) { return platform::world().find(name); }
    // Whether the map's daily chest offers itself.
    static bool dailyOpen() {
        const platform::GameObject* daily = find("DailyGift");
        const auto* offer = daily != nullptr ? daily->getComponent<tussle::EventTimeDays>() : nullptr;
        return offer != nullptr && offer->EventObje.get() != nullptr && offer->EventObje->activeSelf();
    }
};

// A fresh install meets the friend first: three bubbles closed by a tap, the
// name typed into the name popup, and the closing bubble.
constexpr const char* kMeeting =
    "wait-for MapScene 10\n"
    "wait-seconds 2\n"
    "tap 270 200\n"
    "wait-seconds 0.5\n"
    "tap 270 200\n"
    "wait-for PlayerNameInputPopup(Clone) 5\n"
    "wait-seconds 0.5\n"
    "type Robin\n"
    "wait-seconds 0.3\n"
    "click OkButton\n"
    "wait-seconds 1.5\n"
    "expect-pref FirstOpenTalk 1\n"
    "tap 270 200\n"
    "wait-seconds 0.5\n";

const std::string kRoad = std::string(kMeeting) +
                          "click PlayButton\n"
                          "wait-for LevelPopup(Clone) 5\n"
                          "wait-for Sticker_Bramble(Clone) 5\n"
                          "wait-seconds 0.5\n"
                          "click Sticker_Bramble(Clone)\n"
                          "wait-frames 2\n"
                          "click LevelPlayButton\n"
                          "wait-for Board 5\n"
                          "expect-pref Lives 4\n"
                          "wait-seconds 1\n";

TEST_F(RoadE2E, FreshInstallReachesTheBoardOfLevel1WithOneLifeSpent) {
    platform::LogCapture log;
    start(0, kRoad);
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(platform::world().sceneName(), "Play");
    ASSERT_NE(tussle::StageLoader::Get(), nullptr);
    EXPECT_EQ(tussle::StageLoader::Get()->Stage, 1);
    EXPECT_EQ(tussle::NewLife::instance->lives(), 4);
    EXPECT_EQ(tussle::Manager::instance->CurrentScene, tussle::CURRENT_SCENE::PLAY);
    // The fresh install wrote its friends file on the way.
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "friendsdata.dat"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("scene not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Transition:"), std::string::npos) << line;
    }
    app.reset();
    const nlohmann::json prefs = savedPrefs();
    ASSERT_TRUE(prefs.is_object());
    ASSERT_TRUE(prefs.contains("int") && prefs["int"].contains("Lives")) << prefs.dump();
    EXPECT_EQ(prefs["int"]["Lives"], 4) << prefs.dump();
    // The timer runs from the spent life: its stamp and value are saved together.
    EXPECT_TRUE(prefs["string"].contains("LifeUpdateTime")) << prefs.dump();
    EXPECT_TRUE(prefs["float"].contains("timerForLife")) << prefs.dump();
}

// Until the first meeting's closing bubble is gone the play button stays
// idle: a tap on it only closes the bubble on show.
TEST_F(RoadE2E, DuringTheFirstMeetingThePlayButtonIsIdle) {
    start(0,
          "wait-for MapScene 10\n"
          "wait-seconds 1.5\n"
          "click PlayButton\n"
          "wait-seconds 0.5\n"
          "tap 270 200\n"
          "wait-for PlayerNameInputPopup(Clone) 5\n"
          "click OkButton\n"
          "wait-seconds 1.5\n"
          "click PlayButton\n"
          "wait-seconds 1\n");
    std::vector<std::string> bubbles;
    bool levelPopup = false;
    ASSERT_TRUE(runUntil([&] { return app->script()->finished(); }, 60 * 30,
                         [&] {
        const std::string t = tussle::labelText(find("Message"));
        if (!t.empty() && (bubbles.empty() || bubbles.back() != t)) bubbles.push_back(t);
        levelPopup = levelPopup || find("LevelPopup(Clone)") != nullptr;
    }));
    ASSERT_FALSE(app->script()->failed()) << app->script()->failure();
    EXPECT_FALSE(levelPopup);
    EXPECT_EQ(tussle::NewLife::instance->lives(), 5);
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_EQ(bubbles[0], "Hello there.Where have you been? \nWe were waiting for you.");
    EXPECT_EQ(bubbles[1].rfind("My name is Bramble. I will help you on this journey.", 0), 0u) << bubbles[1];
    // An empty name is stored, and the short closing bubble said.
    EXPECT_EQ(bubbles[2], "OK! Let's hurry! Tap The Play Button!");
    ASSERT_TRUE(tussle::GameData::instance->PlayerName().has_value());
    EXPECT_EQ(*tussle::GameData::instance->PlayerName(), "");
    // Once the closing bubble is gone, the button plays.
    EXPECT_FALSE(tussle::Manager::instance->OnlySpeechBubble);
    EXPECT_EQ(find("Diffuse(Clone)"), nullptr);
}

// The whole road: the first meeting, level 1 won, and back on the map every
// reward flies into its counter and the play button moves on to level 2.
TEST_F(RoadE2E, AFreshInstallMeetsTheFriendWinsLevel1AndSeesTheRewardsFlyIn) {
    start(0, std::string(kMeeting) +
                 "click PlayButton\n"
                 "wait-for LevelPopup(Clone) 5\n"
                 "wait-for Sticker_Bramble(Clone) 5\n"
                 "wait-seconds 0.5\n"
                 "click Sticker_Bramble(Clone)\n"
                 "wait-frames 2\n"
                 "click LevelPlayButton\n"
                 "wait-for Board 5\n"
                 "wait-seconds 6\n"
                 "wait-quiet 90\n"
                 "expect-result won\n"
                 "wait-for Win(Clone) 20\n"
                 "wait-seconds 1\n"
                 "click ButtonPlay\n"
                 "wait-for MapScene 10\n"
                 "wait-seconds 12\n");
    // The friend's own attack belongs to another screen: once the figures
    // stand, the bad friend falls and the goals close.
    bool struck = false;
    int iconFrames = 0;
    std::string bubbleSeen;
    const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 240,
                               [&] {
        if (platform::world().sceneName() == "Map") {
            if (find("FlyingIcon") != nullptr) ++iconFrames;
            if (const std::string t = tussle::labelText(find("Message")); !t.empty()) bubbleSeen = t;
            return;
        }
        tussle::itemGrid* g = board();
        // The first wins go straight on to the next level; this road goes back to the map.
        if (tussle::Manager::instance != nullptr) tussle::Manager::instance->FirstGoMap = 0;
        if (struck || g == nullptr || !g->ReadyBadFriend || platform::world().time() < 5) return;
        struck = true;
        g->target1Left = 0;
        g->target2Left = 0;
        g->BadFriendDamage(1000);
    });
    ASSERT_TRUE(done);
    ASSERT_FALSE(app->script()->failed()) << app->script()->failure();
    EXPECT_EQ(platform::world().sceneName(), "Map");
    const tussle::GameData& data = *tussle::GameData::instance;
    EXPECT_EQ(data.PlayerName().value_or(""), "Robin");
    EXPECT_EQ(data.openedLevel(), 2);
    // Every pending amount was shown and cleared.
    EXPECT_EQ(data.WinStarAmount, 0);
    EXPECT_EQ(data.WinTrophyAmount, 0);
    EXPECT_EQ(data.WinGoldAmount, 0);
    EXPECT_EQ(data.WinXpAmount, 0);
    EXPECT_GT(iconFrames, 10);
    EXPECT_EQ(find("FlyingIcon"), nullptr);
    EXPECT_EQ(bubbleSeen.rfind("Hey good job Robin", 0), 0u) << bubbleSeen;
    tussle::MapScene* map = tussle::MapScene::instance.get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(tussle::labelText(map->PlayButtonText.get()), "Play 2");
    EXPECT_EQ(tussle::labelText(map->PlayerGold.get()), std::to_string(data.PlayerGold()));
    EXPECT_FALSE(map->RequestUpdateLabels);
}

// A double press on the popup's play spends one life and loads once; the
// back key on the board returns to the map.
TEST_F(RoadE2E, DoublePressSpendsOneLifeAndTheBackKeyReturnsToTheMap) {
    start(0,
          "pref-int FirstOpenTalk 1\n"
          "wait-for MapScene 10\n"
          "wait-seconds 1.5\n"
          "click PlayButton\n"
          "wait-for LevelPopup(Clone) 5\n"
          "wait-seconds 0.5\n"
          "click SelectFriendButton\n"
          "wait-frames 2\n"
          "press 205 735\n"
          "release 205 735\n"
          "press 205 735\n"
          "release 205 735\n"
          "wait-for Board 5\n"
          "expect-pref Lives 4\n"
          "wait-seconds 0.5\n"
          "back\n"
          "wait-for MapScene 5\n"
          "wait-seconds 0.5\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    EXPECT_EQ(platform::world().sceneName(), "Map");
    EXPECT_EQ(tussle::NewLife::instance->lives(), 4);
}

}  // namespace

namespace {

// The back key on the map closes an open popup before it leaves the game.
TEST_F(RoadE2E, TheBackKeyClosesThePopupBeforeItQuits) {
    start(0,
          "pref-int FirstOpenTalk 1\n"
          "wait-for MapScene 10\n"
          "wait-seconds 1.5\n"
          "click Life\n"
          "wait-for LifePopup(Clone) 5\n"
          "wait-seconds 0.5\n"
          "back\n"
          "wait-seconds 0.5\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    EXPECT_EQ(find("LifePopup(Clone)"), nullptr);
    EXPECT_FALSE(app->engine().quitRequested());
}

}  // namespace

namespace {

// The map's free gift box and daily chest across a restart on the device
// clock: the unlock started in one run is ready in the next, hours later,
// and opens there; the daily chest taken today stays taken.
TEST_F(RoadE2E, TheGiftBoxRunsAcrossARestart) {
    auto clock = std::make_shared<platform::FakeClock>(*platform::parseUtc("2026-05-04T09:00:00Z"));
    platform::setClock(clock);
    platform::LogCapture log;
    start(0,
          "pref-int FirstOpenTalk 1\n"
          "wait-for MapScene 10\n"
          "wait-seconds 1.5\n"
          "click FreeBox1\n"
          "click DailyGift\n"
          // the daily chest opens with its reveal; the extra-chest offer is declined
          "wait-for RewardPopup(Clone) 5\n"
          "wait-seconds 1\n"
          "click OpenButton\n"
          "wait-seconds 5\n"
          "tap 270 900\n"
          "wait-for AdsRewardPopup(Clone) 5\n"
          "click CloseButton\n"
          "wait-seconds 1\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    tussle::EventTimer* box = find("FreeBox1")->getComponent<tussle::EventTimer>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->eventState, tussle::EventTimer::EVENT_STATE::RUNING);
    EXPECT_EQ(tussle::labelText(box->EventTimerText.get()), "2h 59m") << "the countdown under the box";
    EXPECT_FALSE(dailyOpen()) << "today's chest is taken";
    EXPECT_GT(tussle::GameData::instance->PlayerGold(), 0) << "and what it gave is kept";
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("art: cannot load"), std::string::npos) << line;
    app.reset();

    clock->advance(3 * 3600);
    start(0,
          "wait-for MapScene 10\n"
          "wait-seconds 1.5\n"
          "click FreeBox1\n"
          "wait-seconds 0.5\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    box = find("FreeBox1")->getComponent<tussle::EventTimer>();
    EXPECT_EQ(box->eventState, tussle::EventTimer::EVENT_STATE::IDLE) << "ready after the restart, then opened";
    EXPECT_FALSE(dailyOpen()) << "still the same day";
    app.reset();
    platform::setClock(nullptr);
    const nlohmann::json prefs = savedPrefs();
    EXPECT_EQ(prefs["int"]["EvenName_FreeBox1giftclaimed"], 1) << prefs.dump();
    EXPECT_EQ(prefs["int"]["CounterAdded_FreeBox1"], 0) << prefs.dump();
    EXPECT_TRUE(prefs["string"].contains("RewardClaimed_DailyFreeChest20260504")) << prefs.dump();
}

}  // namespace
