// The later screens in the player's language, through the real scenes as a
// run with --lang plays them: the lose popup's give-up button, the map's
// settings menu and play button, the play screen's pause popup and the
// friend's first words on a first start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/play_harness.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/graphics.hpp"

namespace {

// Plays one scripted run per language through the real scenes, then reads the texts left on screen
// and compares them with the expected wording. Each case names a language, a level and a script,
// and the script brings up the popup or panel in question. Once the script has ended, labels are
// looked up by root object and child path in the live world, so the scene must still be open at
// that point. The harness is rebuilt between cases, so no language inherits the screens of the one
// before.
class CaptionsE2E : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "captions-e2e"; }
};

// A missing root, child or label gives "(none)" instead of a null access, so a renamed object
// shows up as a readable mismatch on its own row and the other rows are still compared.
std::string labelText(const std::string& object, const std::string& path) {
    platform::GameObject* root = platform::world().find(object);
    platform::GameObject* o = root != nullptr ? root->transform().find(path) : nullptr;
    const platform::Label* label = o != nullptr ? o->getComponent<platform::Label>() : nullptr;
    return label != nullptr ? label->text : std::string("(none)");
}

struct Shown {
    const char* object;
    const char* path;
    const char* text;
};

struct Case {
    const char* lang;
    int level;  // 0: the map
    const char* script;
    std::vector<Shown> shown;
};

TEST_F(CaptionsE2E, TheLaterScreensShowTheChosenLanguage) {
    const std::vector<Case> cases = {
        {"DE",
         1,
         "wait-quiet 30\nautoplay 200\nwait-quiet 40\nexpect-result lost\nwait-for LosePopup(Clone)\n"
         "wait-seconds 0.6\nclick GiveUpButton\nwait-frames 2\n",  // the first tap shows what the loss costs
         {{"LosePopup(Clone)", "Window/GiveUpButton/Label", "Aufgeben"},
          {"LosePopup(Clone)", "Window/Info", "Dein Freund hat kein Leben mehr!"},
          {"LosePopup(Clone)", "Window/LoseBox/Caption", "Du verlierst:"},
          {"SpeechBubblePopup(Clone)", "Message", "Du verlierst deine Trophäen!"},
          {"Canvas", "Header/Level", "Niveau 1"}}},
        {"RU",
         0,
         "pref-int FirstOpenTalk 1\nwait-for MapScene 10\nwait-seconds 1.5\nclick SettingsButton\nwait-seconds 1\n",
         {{"Canvas", "Safe/SettingsPanel/Title", "Настройки"},
          {"Canvas", "Safe/SettingsPanel/NotificationsRow/Caption", "Уведомления"},
          {"Canvas", "Safe/SettingsPanel/QuitButton/Label", "Выход"},
          {"Canvas", "Safe/QuestButton/Caption", "Задания"},
          {"Canvas", "Safe/StarPass/Title", "Звёздный пасс"},
          {"Canvas", "Safe/PlayButton/Caption", "Играть 1"}}},
        {"JA",
         1,
         "wait-for Board 10\nwait-seconds 2\nclick SettingsButton\nwait-for SettingsPopup(Clone) 5\n"
         "wait-seconds 0.6\n",
         {{"SettingsPopup(Clone)", "Window/ContinueButton/Label", "続ける"},
          {"SettingsPopup(Clone)", "Window/SoundRow/Caption", "サウンド"},
          {"SettingsPopup(Clone)", "Window/VibrationRow/Caption", "バイブ"}}},
        {"ES",
         0,
         "wait-for MapScene 10\nwait-for SpeechBubblePopup(Clone) 10\nwait-seconds 0.5\n",  // a first start
         {{"SpeechBubblePopup(Clone)", "Message", "¡Hola! ¿Dónde estabas? Te estábamos esperando."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The test framework has already run SetUp once for the whole test. Tearing down first
        // balances that call, and each later round closes the run of the previous language.
        TearDown();
        SetUp();
        // The language has to be set after the fresh SetUp and before start, which launches the
        // run.
        lang = c.lang;
        start(c.level, c.script);
        // A script that fails or doesn't finish ends the whole test here, since its labels would
        // mean nothing. A wrong label only marks a failure and the loop goes on.
        ASSERT_TRUE(scriptDone(60 * 600)) << app->script()->failure();
        for (const Shown& s : c.shown) EXPECT_EQ(labelText(s.object, s.path), s.text) << s.object << "/" << s.path;
    }
}

}  // namespace
