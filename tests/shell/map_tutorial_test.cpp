// The upgrade tutorial on the real map: it leads through the friend screens
// by their object names, is cleared when the map goes, and runs again on the
// next visit until the upgrade is done.
#include <gtest/gtest.h>

#include "board/engine/play_harness.hpp"
#include "platform/core/world.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup.hpp"
#include "shell/transition.hpp"

namespace {

class MapTutorial : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "map-tutorial"; }

    static platform::GameObject* find(const char* name) { return platform::world().find(name); }
    static std::string parentName(const char* name) {
        const platform::GameObject* obj = find(name);
        const platform::GameObject* parent = obj != nullptr ? obj->transform().parent() : nullptr;
        return parent != nullptr ? parent->name() : "";
    }
    // A stand-in object of a friend screen under `parent` (the canvas when none).
    static platform::GameObject* screenObject(const char* name, platform::GameObject* parent = nullptr) {
        if (parent == nullptr) parent = find("Canvas");
        platform::GameObject* obj = platform::world().createObject(name, parent);
        obj->addComponent<platform::UIRect>();
        return obj;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame();
    }
};

// Before level 3 is open there is no upgrade to teach: no tutorial, and
// popups stay closable.
TEST_F(MapTutorial, BeforeLevel3ItDoesNotStart) {
    start(0, "pref-int FirstOpenTalk 1\nwait-for MapScene 10\nwait-seconds 4\n");
    bool set = false;
    ASSERT_TRUE(runUntil([&] { return app->script()->finished(); }, 60 * 20,
                         [&] {
        if (!set && tussle::MapScene::instance.get() != nullptr) {
            set = true;
            tussle::GameData::instance->openedLevel(2);
        }
        EXPECT_FALSE(tussle::Manager::instance->UpgradeTutorial);
    }));
    EXPECT_EQ(find("Hand(Clone)"), nullptr);
}

TEST_F(MapTutorial, CutOffByLeavingTheMapThenWalkedToTheEnd) {
    start(0, "pref-int FirstOpenTalk 1\nwait-for MapScene 10\nwait-seconds 60\n");
    bool set = false;
    ASSERT_TRUE(
        runUntil([] { return tussle::Manager::instance != nullptr && tussle::Manager::instance->UpgradeTutorial; },
                 60 * 20,
                 [&] {
        if (!set && tussle::MapScene::instance.get() != nullptr) {
            set = true;
            tussle::GameData::instance->openedLevel(3);
            // the friend list the tutorial leads to
            platform::world().createTemplate("Prefabs/FRIENDS/MAP/HeroesList", "HeroesList");
        }
        }));
    frames(2);
    EXPECT_EQ(parentName("Hand(Clone)"), "HeroesButton");
    EXPECT_EQ(parentName("Diffuse(Clone)"), "Button_Friends_Diffuse");
    // The tutorial holds every popup open.
    EXPECT_TRUE(tussle::Manager::instance->UpgradeTutorial);

    // Leaving the map cuts it off: nothing is left holding the popups.
    const platform::ComponentRef<tussle::MapScene> first = tussle::MapScene::instance;
    ASSERT_TRUE(tussle::Transition::LoadLevel("Map"));
    ASSERT_TRUE(
        runUntil([&first] { return first.get() == nullptr && tussle::MapScene::instance.get() != nullptr; }, 60 * 5));
    EXPECT_FALSE(tussle::Manager::instance->UpgradeTutorial);
    EXPECT_EQ(find("Hand(Clone)"), nullptr);

    // The next visit runs it again, and it follows the friend screens.
    ASSERT_TRUE(
        runUntil([] { return tussle::Manager::instance->UpgradeTutorial && find("Hand(Clone)") != nullptr; }, 60 * 5));
    frames(2);
    platform::GameObject* list = screenObject("HeroesList(Clone)");
    screenObject("TitleCollected", list);
    screenObject("Sticker_1(Clone)", list);
    frames(20);
    EXPECT_EQ(parentName("Hand(Clone)"), "Sticker_1(Clone)");
    EXPECT_EQ(parentName("Diffuse(Clone)"), "TitleCollected");
    platform::GameObject* detail = screenObject("HeroesDetail(Clone)");
    screenObject("Button_Upgrade_Diffuse", detail);
    screenObject("Button_Upgrade", detail);
    frames(20);
    EXPECT_EQ(parentName("Hand(Clone)"), "Button_Upgrade");
    EXPECT_EQ(parentName("Diffuse(Clone)"), "Button_Upgrade_Diffuse");
    platform::GameObject* buy = screenObject("PowerRankBuyPopup(Clone)");
    screenObject("Buy_Upgrade_Diffuse", buy);
    screenObject("Buy_Upgrade", buy);
    frames(20);
    EXPECT_EQ(parentName("Hand(Clone)"), "Buy_Upgrade");
    EXPECT_FALSE(platform::prefs().hasKey("ShowHelpUpgrade"));
    screenObject("PowerUpedPopup(Clone)");
    frames(20);
    EXPECT_FALSE(tussle::Manager::instance->UpgradeTutorial);
    EXPECT_EQ(find("Hand(Clone)"), nullptr);
    EXPECT_EQ(find("Diffuse(Clone)"), nullptr);
    EXPECT_EQ(platform::prefs().getInt("ShowHelpUpgrade", 0), 1);
}

}  // namespace
