// Scene changes through the transition canvas: the loading image's two
// frames, one change at a time, the trigger components and their redirect.
#include <gtest/gtest.h>

#include "platform/services/files.hpp"
#include "platform/services/prefs.hpp"
#include "shell/game.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/transition.hpp"
#include "support/engine_fixture.hpp"

namespace {

using tussle::Transition;

// Drives scene changes in a world of three tiny scenes and follows each one frame by frame. The
// first scene holds the managers, the game data and the transition canvas as persistent objects,
// so they are still there after a change, while its trigger goes with the scene. A change is
// accepted or refused by the return value of LoadLevel, then takes two frames to complete, during
// which the loading image and InFlight report it. The tests also cover refused requests and the
// trigger's choice of destination.
class TransitionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tussle::registerGameComponents();
        data = testsupport::freshDir("transition-data");
        platform::setDataFolder(data);
        platform::prefs().load();
        resource("Loading", R"({"name": "Loading Image"})");
        // FirstGoMap is set to 5 here, and the redirect test's opened levels of 4, 5 and 6 are
        // chosen around it.
        const std::string start = R"({"objects": [
            {"name": "PopupManager", "persistent": true,
             "components": [{"type": "PopupManager", "LoadingImagePopup": "Loading"}]},
            {"name": "Manager", "persistent": true, "components": [{"type": "Manager", "FirstGoMap": 5}]},
            {"name": "GameData", "persistent": true, "components": [{"type": "GameData"}]},
            {"name": "TransitionCanvas", "persistent": true,
             "components": [{"type": "Canvas"}, {"type": "Transition"}]},
            {"name": "Trigger", "components": [{"type": "SceneTransition", "scene": "Other"}]}
        ]})";
        scene("First", start);
        scene("Map", R"({"objects": [{"name": "MapThing"}]})");
        scene("Other", R"({"objects": [{"name": "OtherThing"}]})");
        w().loadScene("First");
        frames(1);
    }
    void TearDown() override {
        engine.reset();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }
    // Looks the image up by its clone name, so a null result means no loading image is in the
    // world.
    platform::GameObject* image() { return w().find("Loading Image(Clone)"); }
    std::filesystem::path data;
};

TEST_F(TransitionTest, TheLoadingImageCoversTwoFrames) {
    ASSERT_TRUE(Transition::LoadLevel("Other", 0, platform::Color::white()));
    EXPECT_NE(image(), nullptr) << "shown in the frame of the call";
    EXPECT_TRUE(Transition::InFlight());
    // The first frame ends with the old scene still current; the second builds the new one and
    // removes the image, so the swap is covered throughout.
    frames(1);
    EXPECT_EQ(w().sceneName(), "First") << "the load is asked for at the end of the frame";
    EXPECT_NE(image(), nullptr);
    frames(1);
    EXPECT_EQ(w().sceneName(), "Other");
    EXPECT_NE(w().find("OtherThing"), nullptr);
    EXPECT_EQ(image(), nullptr) << "gone at the end of the frame that built the scene";
    EXPECT_FALSE(Transition::InFlight());
}

TEST_F(TransitionTest, ASecondRequestDuringAChangeIsIgnored) {
    platform::LogCapture log;
    ASSERT_TRUE(Transition::LoadLevel("Other"));
    // The second request is dropped, not queued: after three frames, one more than a change needs,
    // the scene is still "Other".
    EXPECT_FALSE(Transition::LoadLevel("Map"));
    EXPECT_TRUE(log.contains("Transition: a scene change is under way; \"Map\" is ignored"));
    frames(3);
    EXPECT_EQ(w().sceneName(), "Other");
    EXPECT_TRUE(Transition::LoadLevel("Map")) << "free again once the change is done";
}

TEST_F(TransitionTest, ASceneThatDoesNotExistIsRefused) {
    EXPECT_FALSE(Transition::LoadLevel("<Insert scene name>"));
    // This path leads to a scene that does exist, yet it is refused too, so names are not treated
    // as relative paths.
    EXPECT_FALSE(Transition::LoadLevel("../scenes/First"));
    frames(2);
    EXPECT_EQ(w().sceneName(), "First");
}

// Both conditions must hold: in PRE_WIN_AUTO_PLAYING an opened level of 5 equals FirstGoMap and
// goes to the map, while 4 and 6 keep the trigger's own scene. The match is therefore equality,
// not a threshold, and level 5 in another state is not redirected.
TEST_F(TransitionTest, TheTriggerRedirectsToTheMapOnlyAtTheFirstGoMapLevel) {
    struct Case {
        tussle::GAME_STATE state;
        int opened;
        const char* want;
    } cases[] = {
        {tussle::GAME_STATE::PRE_WIN_AUTO_PLAYING, 5, "Map"},
        {tussle::GAME_STATE::PRE_WIN_AUTO_PLAYING, 4, "Other"},
        {tussle::GAME_STATE::PRE_WIN_AUTO_PLAYING, 6, "Other"},
        {tussle::GAME_STATE::WAITING_USER_SWAP, 5, "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        // Each case has left "First" and lost the trigger with it, so the scene is loaded again
        // and the trigger is looked up afresh.
        w().loadScene("First");
        frames(1);
        tussle::GameData::instance->openedLevel(c.opened);
        auto* trigger = w().find("Trigger")->getComponent<tussle::SceneTransition>();
        trigger->state = c.state;
        trigger->PerformTransition();
        frames(3);
        EXPECT_EQ(w().sceneName(), c.want);
    }
}

}  // namespace
