// The one speech bubble: one at a time, placed at its target and shifted by
// side and signed distance, the back of its side, and gone at a release.
#include <gtest/gtest.h>

#include "platform/app/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/services/files.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/game.hpp"
#include "shell/manager.hpp"
#include "shell/speech_bubble.hpp"
#include "support/engine_fixture.hpp"

namespace {

using tussle::SWAP_DIRECTION;

// Builds a one-screen world out of JSON, asks the manager for bubbles over a known target and
// checks where they land, what they show and when they go. SetUp registers the components and
// points the preferences at a scratch folder before it loads a scene with a popup manager, a
// manager and a canvas. The bubble prefab is a stub with one child per side, so a test can see
// which back is switched on. The manager and target pointers are borrowed from that scene and hold
// only until TearDown drops the engine.
class SpeechBubbleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tussle::registerGameComponents();
        data = testsupport::freshDir("bubble-data");
        platform::setDataFolder(data);
        platform::prefs().load();
        // Makes one background child; its id is what the "#top", "#right", "#bottom" and "#left"
        // references in the bubble component below resolve to, so the two sets of names must stay
        // in step.
        auto back = [](const char* name, const char* id) {
            return std::string(R"({"name": ")") + name + R"(", "id": ")" + id +
                   R"(", "components": [{"type": "UIRect", "sizeDelta": [600, 260]}]})";
        };
        resource("Bubble", std::string(R"({"name": "SpeechBubblePopup", "components": [
            {"type": "UIRect", "sizeDelta": [600, 260]},
            {"type": "SpeechBubble", "MessageText": "#msg", "ContinueButton": "#ok", "TopBack": "#top",
             "RightBack": "#right", "BottomBack": "#bottom", "LeftBack": "#left"}],
            "children": [)") + back("Top", "top") +
                               "," + back("Right", "right") + "," + back("Bottom", "bottom") + "," +
                               back("Left", "left") + R"(,
                {"name": "Message", "id": "msg", "components": [{"type": "UIRect"}, {"type": "Text"}]},
                {"name": "Ok", "id": "ok", "components": [{"type": "UIRect"}]}]})");
        scene("S", R"({"objects": [
            {"name": "PopupManager", "components": [{"type": "PopupManager", "SpeechBubble": "Bubble"}]},
            {"name": "Manager", "components": [{"type": "Manager"}]},
            {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}],
             "children": [{"name": "Target", "position": [100, 50, 0], "components": [{"type": "UIRect"}]}]}
        ]})");
        w().loadScene("S");
        frames(1);
        m = tussle::Manager::instance;
        target = w().find("Target");
    }
    void TearDown() override {
        // The engine goes first, while the preferences and data folder it ran with still exist.
        // The folder is deleted only after the platform points back at its default root.
        engine.reset();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }
    // Reads the position straight after the call with no frame in between, so placement has to be
    // finished when SpeechBubble returns. Repeated calls rely on a new bubble replacing the last
    // one.
    platform::Vec3 at(platform::GameObject* target_, SWAP_DIRECTION side, float distance) {
        return m->SpeechBubble(target_, "Hi", side, distance, false)->transform().localPosition();
    }
    std::filesystem::path data;
    tussle::Manager* m = nullptr;
    platform::GameObject* target = nullptr;
};

// The target stands at (100, 50) and the distance is added with its own sign: TOP 500 gives y 50 +
// 500 = 550, and LEFT 400 gives x 100 + 400 = 500, so LEFT does not negate. BOTTOM with a distance
// also drops the target's x to 0, and NONE with a distance lands on (0, 0). A distance of 0 leaves
// the bubble on the target.
TEST_F(SpeechBubbleTest, PlacesBySideAndSignedDistance) {
    struct Case {
        SWAP_DIRECTION side;
        float distance;
        float x, y;
    } cases[] = {
        {SWAP_DIRECTION::TOP, 500, 100, 550},    {SWAP_DIRECTION::RIGHT, 420, 520, 50},
        {SWAP_DIRECTION::LEFT, 400, 500, 50},    {SWAP_DIRECTION::LEFT, -400, -300, 50},
        {SWAP_DIRECTION::BOTTOM, -300, 0, -250}, {SWAP_DIRECTION::BOTTOM, 0, 100, 50},
        {SWAP_DIRECTION::NONE, 200, 0, 0},       {SWAP_DIRECTION::NONE, 0, 100, 50},
    };
    for (const Case& c : cases) {
        const platform::Vec3 p = at(target, c.side, c.distance);
        EXPECT_NEAR(p.x, c.x, 0.01f) << int(c.side) << " " << c.distance;
        EXPECT_NEAR(p.y, c.y, 0.01f) << int(c.side) << " " << c.distance;
    }
    EXPECT_NEAR(at(nullptr, SWAP_DIRECTION::TOP, 0).y, 0, 0.01f) << "no target: the canvas centre";
}

TEST_F(SpeechBubbleTest, OneBubbleShowsItsSideAndGoesAtARelease) {
    m->SpeechBubble(target, "First", SWAP_DIRECTION::LEFT, 0, false);
    m->SpeechBubble(target, "Second", SWAP_DIRECTION::RIGHT, 0, true);
    frames(1);
    int bubbles = 0;
    // The checks run on whatever bubbles are found, and the count afterwards proves there was
    // exactly one and that the loop was not empty.
    for (auto* b : w().findObjectsOfType<tussle::SpeechBubble>()) {
        ++bubbles;
        EXPECT_TRUE(b->RightBack->activeSelf());
        EXPECT_FALSE(b->LeftBack->activeSelf());
        EXPECT_TRUE(b->ContinueButton->activeSelf());
        EXPECT_EQ(b->MessageText->getComponent<platform::Label>()->text, "Second");
    }
    EXPECT_EQ(bubbles, 1);
    engine->injectedInput().pointer.push_back({platform::PointerPhase::Down, 0, 10, 10});
    frames(1);
    EXPECT_NE(w().find("SpeechBubblePopup(Clone)"), nullptr) << "a held press keeps it";
    engine->injectedInput().pointer.push_back({platform::PointerPhase::Up, 0, 10, 10});
    frames(1);
    EXPECT_EQ(w().find("SpeechBubblePopup(Clone)"), nullptr);
}

}  // namespace
