// The reminders and the language on the road a player takes: a fresh start
// books the daily and the retention reminders, a level started with a life
// spent books the lives reminder, and --lang shows the map and the level
// popup in the chosen language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/engine/play_harness.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager.hpp"

namespace {

// Runs the whole application headless from a script, then checks what it leaves behind: the
// pending notifications and the label texts in the live world. The first test goes through the
// harness's start and plays on to the board. The second builds the application itself, because it
// has to set the language option, and stops at the level popup. Both let the script finish before
// they look, since the popup and the lives reminder come from its clicks. The notification service
// is shared by the process, so it is reset around each test.
class RemindersE2E : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "reminders-e2e"; }
    // Each run gets the desktop stand-in of its own data folder.
    void SetUp() override {
        PlayHarness::SetUp();
        platform::setNotifications(nullptr);
    }
    void TearDown() override {
        PlayHarness::TearDown();
        // Reset again so that a later test in the same process does not meet this test's bookings.
        platform::setNotifications(nullptr);
    }

    static std::vector<std::string> pendingIds() {
        std::vector<std::string> ids;
        for (const auto& p : platform::notifications().pending()) ids.push_back(p.notification.id);
        return ids;
    }
    // Finds the object by name, then its child by path, then the Label there. A miss at any step
    // gives "(none)", so a renamed object fails the comparison with a readable text instead of
    // dereferencing null.
    static std::string labelText(const char* object, const char* path) {
        platform::GameObject* root = platform::world().find(object);
        platform::GameObject* o = root != nullptr ? root->transform().find(path) : nullptr;
        const platform::Label* label = o != nullptr ? o->getComponent<platform::Label>() : nullptr;
        return label != nullptr ? label->text : std::string("(none)");
    }
};

// Each click waits for its screen first and then pauses a little longer. The second test repeats
// these steps up to the open popup, so a change to the road belongs in both.
constexpr const char* kToTheBoard =
    "pref-int FirstOpenTalk 1\n"
    "wait-for MapScene 10\n"
    "wait-seconds 1.5\n"
    "click PlayButton\n"
    "wait-for LevelPopup(Clone) 5\n"
    "wait-seconds 0.5\n"
    "click LevelPlayButton\n"
    "wait-for Board 5\n"
    "wait-seconds 1\n";

TEST_F(RemindersE2E, AFreshStartBooksTheRemindersAndALevelStartTheLivesOne) {
    start(0, kToTheBoard);
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    const std::vector<std::string> ids = pendingIds();
    // Asks for presence alone: the order of the bookings and further ids do not matter.
    for (const char* id : {"RepeatCall", "call1", "call2", "call3", "LifeCall"}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
    // This loop checks nothing when LifeCall is absent; the id check above covers that case.
    for (const auto& p : platform::notifications().pending()) {
        if (p.notification.id != "LifeCall") continue;
        // One life missing, its refill just begun.
        EXPECT_NEAR(p.notification.delaySeconds, tussle::Manager::instance->lifeReplenishTime, 2.0);
        EXPECT_EQ(p.notification.title, "Life is Full");
    }
    EXPECT_TRUE(tussle::Manager::instance->RepeatCalled);
}

TEST_F(RemindersE2E, TheChosenLanguageShowsOnTheMapAndTheLevelPopup) {
    testsupport::writeFile(dir / "lang.script",
                           "pref-int FirstOpenTalk 1\n"
                           "wait-for MapScene 10\n"
                           "wait-seconds 1.5\n"
                           "click PlayButton\n"
                           "wait-for LevelPopup(Clone) 5\n"
                           "wait-seconds 0.5\n");
    platform::AppOptions o;
    o.headless = true;
    o.lang = "ES";
    // A fixed seed keeps the run repeatable.
    o.seed = 4242;
    o.dataDir = (dir / "data").string();
    o.script = (dir / "lang.script").string();
    platform::AppHooks hooks;
    hooks.registerComponents = tussle::registerGameComponents;
    hooks.beforeFirstScene = tussle::beforeFirstScene;
    app = std::make_unique<platform::Application>(o, hooks);
    std::string error;
    ASSERT_TRUE(app->init(error)) << error;
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    EXPECT_EQ(tussle::Manager::instance->Lang, "ES");
    // Two spaces are expected: the Spanish word for "Level " ends in a space itself, and another
    // stands before the number.
    EXPECT_EQ(labelText("LevelPopup(Clone)", "Window/Ribbon/Title"), "nivel  1");
    EXPECT_EQ(labelText("LevelPopup(Clone)", "Window/LevelPlayButton/Label"), "jugar");
    EXPECT_EQ(labelText("LevelPopup(Clone)", "Window/Goals/Heading"), "Completa los objetivos.");
    EXPECT_EQ(labelText("Canvas", "Safe/ShopButton/Caption"), "Tienda");
    EXPECT_EQ(labelText("Canvas", "Safe/AchievementButton/Caption"), "Logros");
}

}  // namespace
