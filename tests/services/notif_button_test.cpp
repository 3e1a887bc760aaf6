// The reminders switch of the settings: a tap flips it, a drag snaps it to
// the nearer end, and either way the switch is stored, flushed and, when off,
// every pending reminder is cancelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/outside/notifications.hpp"
#include "platform/services/files.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "services/notif_button.hpp"
#include "shell/manager.hpp"
#include "support/engine_fixture.hpp"

namespace {

using tussle::AudioManager;

class NotifButtonTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = testsupport::freshDir("notif-button-data");
        // The folder must be chosen before the preferences are loaded, or the test would start
        // from settings stored elsewhere.
        platform::setDataFolder(data);
        platform::prefs().load();
        auto fake = std::make_unique<platform::FakeNotifications>();
        // Ownership moves to the platform on the next line. This plain pointer is for the tests to
        // look through and must not be used once TearDown has removed the service.
        notes = fake.get();
        platform::setNotifications(std::move(fake));
        notes->initialise();
        tussle::registerAudioManager();
        tussle::registerToggleButton();
        tussle::registerNotifButton();
        AudioManager::_instance = {};
        std::filesystem::create_directories(assets / "resources" / "Prefabs");
        // Links only the settings prefabs into the temporary assets folder, so the test uses the
        // shipped switch while its scene stays its own.
        std::filesystem::create_directory_symlink(std::filesystem::path(TUSSLE_ASSETS_DIR) /
                                                      "resources/Prefabs/Settings",
                                                  assets / "resources/Prefabs/Settings");
        scene("Test", R"({ "objects": [
          { "name": "AudioManager", "components": [ { "type": "AudioSource" }, { "type": "AudioManager" } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas", "referenceWidth": 1080, "referenceHeight": 1920,
                                                "matchWidthOrHeight": 1 } ] } ] })");
        w().loadScene("Test");
        frames(1);
        // The prefab comes after the scene's first frame, when the AudioManager whose flag it
        // shows is already there.
        switchObject = w().instantiate("Prefabs/Settings/NotifButton", w().find("Canvas"));
        ASSERT_NE(switchObject, nullptr);
        knob = switchObject->transform().find("Knob");
        ASSERT_NE(knob, nullptr);
        frames(2);
    }
    void TearDown() override {
        // The engine goes first, while the services and preferences its components may use are
        // still in place.
        engine.reset();
        AudioManager::_instance = {};
        platform::setNotifications(nullptr);
        platform::prefs().deleteAll();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }

    // Press, move and release each get a frame of their own, so the switch meets them as separate
    // steps of one gesture with pointer 0.
    void press(platform::Vec2 at) {
        engine->injectedInput().pointer.push_back({platform::PointerPhase::Down, 0, at.x, at.y});
        frames(1);
    }
    void moveTo(platform::Vec2 at) {
        engine->injectedInput().pointer.push_back({platform::PointerPhase::Move, 0, at.x, at.y});
        frames(1);
    }
    void release(platform::Vec2 at) {
        engine->injectedInput().pointer.push_back({platform::PointerPhase::Up, 0, at.x, at.y});
        frames(1);
    }
    void tap() {
        // The centre is looked up for each tap because the knob changes ends. A position kept from
        // an earlier tap would miss it.
        const platform::Vec2 at = *platform::uiScreenCenter(knob);
        press(at);
        release(at);
        frames(40);  // the knob slides home in 0.5 s
    }
    float knobX() const { return knob->transform().localPosition().x; }
    std::string knobSprite() const { return knob->getComponent<platform::Image>()->sprite; }
    std::string trackSprite() const { return switchObject->getComponent<platform::Image>()->sprite; }
    // Reads through a second Prefs object on the same folder, so a value held only in the memory
    // of platform::prefs() can't pass. The default of -1 tells a key that was never written from a
    // stored 0.
    int stored() const {
        platform::DataFolder folder(data);
        return platform::Prefs(folder).getInt("isNotifEnabled", -1);  // what is on disk
    }
    platform::Notification reminder(const std::string& id) const {
        platform::Notification n;
        n.id = id;
        n.delaySeconds = 3600;
        return n;
    }

    std::filesystem::path data;
    platform::FakeNotifications* notes = nullptr;
    platform::GameObject* switchObject = nullptr;
    platform::GameObject* knob = nullptr;
};

TEST_F(NotifButtonTest, ATapFlipsTheSwitchStoresItAndOffCancelsEveryReminder) {
    // The two ends lie symmetrically about zero, so this one value gives both: rest when on, -rest
    // when off.
    const float rest = knobX();
    ASSERT_GT(rest, 0.0f);  // on: the knob at the right end
    EXPECT_EQ(knobSprite(), "Stuff/switch_on");
    notes->schedule(reminder("LifeCall"));
    notes->schedule(reminder("call1"));

    tap();
    EXPECT_FALSE(AudioManager::instance()->isNotifEnabled);
    EXPECT_EQ(stored(), 0);  // flushed at once
    EXPECT_TRUE(notes->pending().empty());
    EXPECT_FLOAT_EQ(knobX(), -rest);
    EXPECT_EQ(knobSprite(), "Stuff/switch_off");
    EXPECT_EQ(trackSprite(), "Stuff/switch_off_bg");

    tap();
    EXPECT_TRUE(AudioManager::instance()->isNotifEnabled);
    EXPECT_EQ(stored(), 1);
    EXPECT_FLOAT_EQ(knobX(), rest);
    EXPECT_EQ(trackSprite(), "Stuff/switch_on_bg");
}

TEST_F(NotifButtonTest, ADragFollowsTheTrackAndSnapsToTheNearerEnd) {
    const float rest = knobX();
    const platform::Vec2 start = *platform::uiScreenCenter(knob);
    press(start);
    moveTo({start.x - 400, start.y});  // far past the left end
    EXPECT_FLOAT_EQ(knobX(), -rest);   // held on the track
    release({start.x - 400, start.y});
    frames(40);
    EXPECT_FALSE(AudioManager::instance()->isNotifEnabled);
    EXPECT_FLOAT_EQ(knobX(), -rest);

    // Both points are taken after the knob has settled on the left. The exact middle is equally
    // far from either end, and this case fixes that such a tie turns the switch on.
    const platform::Vec2 left = *platform::uiScreenCenter(knob);
    const platform::Vec2 middle = *platform::uiScreenCenter(switchObject);
    press(left);
    moveTo({middle.x, middle.y});  // released in the middle: on
    release({middle.x, middle.y});
    frames(40);
    EXPECT_TRUE(AudioManager::instance()->isNotifEnabled);
    EXPECT_FLOAT_EQ(knobX(), rest);
}

TEST_F(NotifButtonTest, ShowsTheStoredSwitchEachTimeItIsShown) {
    // Changes the flag without touching the button, so only the hide and show that follow can
    // bring the knob and sprite up to date.
    AudioManager::instance()->ToggleNotifStatus(false);
    switchObject->setActive(false);
    frames(1);
    switchObject->setActive(true);
    frames(1);
    EXPECT_LT(knobX(), 0.0f);
    EXPECT_EQ(knobSprite(), "Stuff/switch_off");
}

}  // namespace
