// The road a player takes, end to end through the real start-up, map and
// play scenes with the shipped assets: `tussle --headless --script F` from a
// fresh data folder reaches the map, its play button opens the level popup,
// and the popup's play arrives on the board of level 1 with a life spent.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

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

// The first-meeting dialogue is not built yet: the script sets what it sets.
constexpr const char* kRoad =
    "pref-int FirstOpenTalk 1\n"
    "wait-for MapScene 10\n"
    "wait-seconds 1.5\n"
    "click PlayButton\n"
    "wait-for LevelPopup(Clone) 5\n"
    "wait-seconds 0.5\n"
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

// Before the first-meeting dialogue the play button stays idle.
TEST_F(RoadE2E, BeforeTheFirstMeetingThePlayButtonIsIdle) {
    start(0,
          "wait-for MapScene 10\n"
          "wait-seconds 1.5\n"
          "click PlayButton\n"
          "wait-seconds 1\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    EXPECT_EQ(platform::world().sceneName(), "Map");
    EXPECT_EQ(find("LevelPopup(Clone)"), nullptr);
    EXPECT_TRUE(tussle::Manager::instance->OnlySpeechBubble);
    EXPECT_EQ(tussle::NewLife::instance->lives(), 5);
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
          "press 270 560\n"
          "release 270 560\n"
          "press 270 560\n"
          "release 270 560\n"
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
          "wait-seconds 1\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    tussle::EventTimer* box = find("FreeBox1")->getComponent<tussle::EventTimer>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->eventState, tussle::EventTimer::EVENT_STATE::RUNING);
    EXPECT_EQ(tussle::labelText(box->EventTimerText.get()), "2h 59m") << "the countdown under the box";
    EXPECT_FALSE(dailyOpen()) << "today's chest is taken";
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
