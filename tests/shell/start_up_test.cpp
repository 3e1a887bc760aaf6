// The start-up scene with the shipped assets: every persistent object is
// there before the first frame, the preference defaults and the language,
// and the start action's fresh-install and returning-player paths.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/engine/play_harness.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/iap_shop.hpp"
#include "economy/new_life.hpp"
#include "economy/reward_manager.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/services/nrbf.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/background_music.hpp"
#include "shell/first_scene.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/transition.hpp"

namespace {

using tussle::FirstScene;

// Covers start-up from the language lookup, tested as a plain table without an engine, to full
// runs of the start-up scene through the play harness. The runs begin at level 0 with a script,
// and their outcome depends on what the data folder holds at that moment: nothing for a fresh
// install, or files a test wrote beforehand. They then read the singletons, the preferences, the
// log or the quit request to see which path was taken.
TEST(StartUpLanguage, SystemLanguagesToDisplayCodes) {
    struct Case {
        const char* system;
        const char* code;
    } cases[] = {
        {"pt", "BR"},
        {"Portuguese", "BR"},
        {"pt-BR", "BR"},
        {"zh_TW", "ZH"},
        {"ChineseTraditional", "ZH"},
        {"ChineseSimplified", "ZH"},
        {"Chinese", "ZH"},
        {"de", "DE"},
        {"French", "FR"},
        {"it", "IT"},
        {"ja", "JA"},
        {"ko", "KO"},
        {"pl", "PL"},
        {"ru", "RU"},
        {"es", "ES"},
        {"tr", "TR"},
        {"EN", "EN"},
        {"BR", "BR"},
        {"nl", "EN"},
        {"Dutch", "EN"},
        {"", "EN"},
        {"x", "EN"},
    };
    // The table mixes two-letter codes, full names and tags with either "-" or "_", and display
    // codes such as "BR" map to themselves. Unknown, empty and one-character input falls back to
    // "EN", so short strings must not break the lookup.
    for (const Case& c : cases) EXPECT_EQ(FirstScene::LanguageCodeFor(c.system), c.code) << c.system;
}

class StartUpTest : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "start-up"; }
    // Call this before start(), so that the run finds the files when it loads. A level of 0 writes
    // no game data at all, which leaves the player without a saved level; 12 stores
    // {"opened_level":12} as a string record made by nrbfWriteString, not as bare JSON.
    void writeData(const std::string& prefsJson, int openedLevel) {
        testsupport::writeFile(dir / "data" / "prefs.json", prefsJson);
        if (openedLevel > 0) {
            const std::string text = nlohmann::json{{"opened_level", openedLevel}}.dump();
            testsupport::writeFile(dir / "data" / "gamedata.dat", platform::nrbfWriteString(text));
        }
    }
    static bool onMap() { return platform::world().sceneName() == "Map"; }
};

TEST_F(StartUpTest, EveryPersistentObjectIsThereBeforeTheFirstFrame) {
    start(0, "wait-frames 1\n");
    // Stepped once by hand instead of running the script to its end, so the checks below see the
    // state after exactly one frame.
    app->frame();
    EXPECT_NE(tussle::Manager::instance, nullptr);
    EXPECT_NE(tussle::GameData::instance, nullptr);
    EXPECT_NE(tussle::PopupManager::instance, nullptr);
    EXPECT_NE(tussle::StageLoader::Get(), nullptr);
    EXPECT_NE(tussle::FriendsManager::instance, nullptr);
    EXPECT_NE(tussle::AI::instance, nullptr);
    EXPECT_NE(tussle::RewardManager::instance, nullptr);
    EXPECT_NE(tussle::IAPShop::instance, nullptr);
    EXPECT_NE(tussle::NewLife::instance, nullptr);
    EXPECT_NE(tussle::AdsManager::instance, nullptr);
    EXPECT_NE(tussle::AudioManager::instance(), nullptr);
    EXPECT_NE(tussle::BackgroundMusic::instance, nullptr);
    EXPECT_NE(tussle::Transition::m_canvas.get(), nullptr);
    // The first frame of the start-up controller has run.
    EXPECT_EQ(tussle::Manager::instance->CurrentScene, tussle::CURRENT_SCENE::MENU);
    EXPECT_TRUE(tussle::Manager::instance->MenuToMap);
    EXPECT_EQ(tussle::Manager::instance->Lang, "EN");
    // The start-up scene has the canvas popups go under (the update prompt).
    EXPECT_NE(platform::world().find("Canvas"), nullptr);
    // The fallback is 0, so reading 1 proves that start-up stored the default and did not merely
    // leave the key missing.
    for (const char* key : {"Bildirim", "NoSleep", "isNotifEnabled"}) EXPECT_EQ(platform::prefs().getInt(key, 0), 1);
}

TEST_F(StartUpTest, FreshInstallTakesTheFirstRunPathToTheMap) {
    start(0, "wait-for MapScene 10\n");
    ASSERT_TRUE(scriptDone(60 * 10)) << app->script()->failure();
    EXPECT_TRUE(onMap());
    EXPECT_EQ(tussle::Manager::instance->CurrentEpisode, 1);
    // The episode is checked in memory and in the preferences, since a value kept only in the
    // manager would be lost at the next start.
    EXPECT_EQ(platform::prefs().getInt("CurrentEpisode", 0), 1);
    EXPECT_EQ(tussle::StageLoader::Get()->Stage, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "friendsdata.dat"));
}

TEST_F(StartUpTest, ReturningPlayerKeepsTheEpisodeAndAClampedFriend) {
    // Episode 3 must survive and not be reset to the fresh-install value of 1, while friend 42
    // falls back to 0. FirstOpenTalk is already 1, so the first meeting does not hold the map in
    // its bubble-only mode.
    writeData(R"({"int": {"CurrentEpisode": 3, "LastSelectedFriend": 42, "FirstOpenTalk": 1}})", 12);
    start(0, "wait-for MapScene 10\n");
    ASSERT_TRUE(scriptDone(60 * 10)) << app->script()->failure();
    EXPECT_TRUE(onMap());
    EXPECT_EQ(tussle::GameData::instance->openedLevel(), 12);
    EXPECT_EQ(tussle::Manager::instance->CurrentEpisode, 3);
    EXPECT_EQ(tussle::FriendsManager::instance->SelectedFriendNum, 0) << "no friend 42 in the roster";
    EXPECT_FALSE(tussle::Manager::instance->OnlySpeechBubble);
}

TEST_F(StartUpTest, NotificationsSwitchedOffCancelEverythingAtStart) {
    writeData(R"({"int": {"isNotifEnabled": 0}})", 0);
    // The capture must exist before start(), because the cancel call is recognised only by the
    // line it logs during start-up.
    platform::LogCapture log;
    start(0, "wait-frames 2\n");
    ASSERT_TRUE(scriptDone(10)) << app->script()->failure();
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(platform::prefs().getInt("Bildirim", -1), 0);
    EXPECT_TRUE(log.contains("CancelAllPendingLocalNotifications"));
}

TEST_F(StartUpTest, TheBackKeyQuitsTheStartUpScreen) {
    start(0, "back\nwait-frames 5\n");
    // Frames are stepped by hand and the loop stops at the quit request, so the test does not need
    // the script to finish its remaining waits.
    for (int i = 0; i < 5 && !app->engine().quitRequested(); ++i) app->frame();
    EXPECT_TRUE(app->engine().quitRequested());
}

}  // namespace
