// The in-level settings popup and its switches on the real play scene, and
// the settings menu's links.
#include <gtest/gtest.h>

#include "board/engine/item_grid.hpp"
#include "board/engine/play_harness.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/links.hpp"
#include "platform/services/prefs.hpp"
#include "services/audio_manager.hpp"
#include "services/store_links.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/settings.hpp"
#include "shell/transition.hpp"

namespace {

class SettingsPlay : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "settings-play"; }
    static platform::GameObject* find(const char* name) { return platform::world().find(name); }
};

// Each switch flips its own user switch (stored as its negation) and shows it.
TEST_F(SettingsPlay, TheSwitchesOfThePopupFlipTheirOwnSwitch) {
    start(1,
          "wait-quiet 30\n"
          "click SettingsButton\n"
          "wait-for SettingsPopup(Clone) 5\n"
          "wait-seconds 0.6\n"
          "click SoundButton\n"
          "wait-seconds 0.6\n"
          "expect-pref isSoundEnabled 1\n"
          "click MusicButton\n"
          "wait-seconds 0.6\n"
          "expect-pref isMusicEnabled 1\n"
          "click VibrationButon\n"
          "wait-seconds 0.6\n"
          "expect-pref isVibrationEnabled 1\n"
          "click SoundButton\n"
          "wait-seconds 0.6\n"
          "expect-pref isSoundEnabled 0\n");
    ASSERT_TRUE(scriptDone(60 * 60)) << app->script()->failure();
    const tussle::AudioManager& audio = *tussle::AudioManager::instance();
    EXPECT_TRUE(audio.isSoundEnabled);
    EXPECT_FALSE(audio.isMusicEnabled);
    EXPECT_FALSE(audio.isVibrationEnabled);
    // A board that waited when the popup opened, and was held meanwhile, waits again when it closes.
    board()->state = tussle::GAME_STATE::OPENING_POPUP;
    platform::world().find("SettingsPopup(Clone)")->getComponent<tussle::UISettingsPopup>()->CloseButtonClick();
    EXPECT_EQ(board()->state, tussle::GAME_STATE::WAITING_USER_SWAP);
}

// Going to the map acts once: the level's trophies are taken once and its
// quest progress dropped, even when the button is pressed twice.
TEST_F(SettingsPlay, GoingToTheMapActsOnceAndTakesTheTrophiesOnce) {
    start(1,
          "wait-quiet 30\n"
          "click SettingsButton\n"
          "wait-for SettingsPopup(Clone) 5\n"
          "wait-seconds 0.6\n");
    ASSERT_TRUE(scriptDone(60 * 60)) << app->script()->failure();
    tussle::GameData& data = *tussle::GameData::instance;
    data.PlayerTrophy(100);
    data.WinQuestAmount = 3;
    board()->TrophyDesreaseAmount = 7;
    auto* popup = platform::world().find("SettingsPopup(Clone)")->getComponent<tussle::UISettingsPopup>();
    popup->GoToMap();
    popup->Replay();
    EXPECT_EQ(data.PlayerTrophy(), 93);
    EXPECT_EQ(data.WinQuestAmount, 0);
    EXPECT_TRUE(tussle::Transition::InFlight());
    // A close after leaving does not wake the board.
    board()->state = tussle::GAME_STATE::OPENING_POPUP;
    popup->CloseButtonClick();
    EXPECT_EQ(board()->state, tussle::GAME_STATE::OPENING_POPUP);
    ASSERT_TRUE(runUntil([] { return platform::world().sceneName() == "Map"; }, 60 * 5));
}

// A close in the middle of a turn leaves the turn alone.
TEST_F(SettingsPlay, ClosingDuringATurnLeavesTheTurnAlone) {
    start(1, "wait-quiet 30\n");
    ASSERT_TRUE(scriptDone(60 * 60)) << app->script()->failure();
    board()->state = tussle::GAME_STATE::DESTROYING_ITEMS;
    platform::GameObject* popup = platform::world().instantiate("Prefabs/Play/Popup/SettingsPopup", find("Canvas"));
    ASSERT_NE(popup, nullptr);
    popup->getComponent<tussle::UISettingsPopup>()->CloseButtonClick();
    EXPECT_EQ(board()->state, tussle::GAME_STATE::DESTROYING_ITEMS);
}

}  // namespace
