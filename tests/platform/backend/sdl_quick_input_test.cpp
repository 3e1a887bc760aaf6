// Presses and releases that reach the window between two frames, sent
// through the SDL backend's event path to buttons and a scroll view.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "support/engine_fixture.hpp"
#include "support/sdl_events_backend.hpp"

namespace {

using namespace platform;
using namespace testsupport;

// A canvas in screen pixels (540 x 960): the button "Play" centred at
// (270, 680); a scroll view over y 180..380 whose content holds the button
// "Row" centred at (270, 280).
const char* kScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "referenceWidth": 540, "referenceHeight": 960,
                                        "matchWidthOrHeight": 0.5 } ], "children": [
    { "name": "Play", "position": [0, -200, 0], "components": [
        { "type": "UIRect", "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" } ] },
    { "name": "List", "position": [0, 200, 0], "components": [
        { "type": "UIRect", "sizeDelta": [400, 200] }, { "type": "Image" },
        { "type": "ScrollView", "content": "#content", "inertia": false } ], "children": [
      { "name": "Content", "id": "content", "components": [
          { "type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [400, 600] } ],
        "children": [
          { "name": "Row", "position": [0, 200, 0], "components": [
              { "type": "UIRect", "sizeDelta": [300, 80] }, { "type": "Image" }, { "type": "Button" } ] } ] } ] } ] } ] })";

class SdlQuickInput : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        registerEngineComponents();
        assets = freshDir("quick-input");
        writeFile(assets / "scenes" / "Ui.json", kScene);
        EngineOptions o;
        o.assetsDir = assets;
        engine = std::make_unique<Engine>(o, std::make_unique<SdlEventsBackend>());
        engine->world().loadScene("Ui");
        frames(1);
        for (const char* name : {"Play", "Row"}) {
            GameObject* o = engine->world().find(name);
            ASSERT_NE(o, nullptr) << name;
            o->getComponent<Button>()->addListener([this, name] { clicks.push_back(name); });
        }
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(assets);
        setLogToStderr(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
    float contentY() { return engine->world().find("Content")->transform().localPosition().y; }

    std::filesystem::path assets;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> clicks;
};

TEST_F(SdlQuickInput, AQuickClickOrATouchTapClicksTheButtonOnce) {
    pushQuickClick(270, 680);
    frames(1);
    EXPECT_TRUE(engine->input().pointerDown());  // the press has a frame of its own
    EXPECT_TRUE(clicks.empty());
    frames(1);
    EXPECT_TRUE(engine->input().pointerUp());
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    pushTouchTap(270, 680, 540, 960);
    frames(3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));

    // Two quick clicks between two frames are two clicks.
    pushQuickClick(270, 680);
    pushQuickClick(270, 680);
    frames(5);
    EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(SdlQuickInput, AQuickDragScrollsAndClicksNothing) {
    const float before = contentY();
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 300);
    pushMouseMotion(270, 260);
    pushMouseButton(SDL_MOUSEBUTTONUP, 270, 260);
    frames(3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(contentY() - before, 40, 1e-3f);

    // A quick click on the row, without a drag, still clicks it.
    pushQuickClick(270, 240);
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"Row"});
}

TEST_F(SdlQuickInput, AFingerIsThePointerOnlyWhileTheMouseIsUp) {
    // A touch's press while the mouse is held is dropped, and so is a mouse
    // press during a touch: one device points at a time.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 680);
    pushFinger(SDL_FINGERDOWN, 7, 270, 280, 540, 960);
    pushFinger(SDL_FINGERUP, 7, 270, 280, 540, 960);
    pushMouseButton(SDL_MOUSEBUTTONUP, 270, 680);
    pushFinger(SDL_FINGERDOWN, 8, 270, 280, 540, 960);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 680);
    pushMouseButton(SDL_MOUSEBUTTONUP, 270, 680);
    pushFinger(SDL_FINGERUP, 8, 270, 280, 540, 960);
    frames(4);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Row"}));
}

}  // namespace
