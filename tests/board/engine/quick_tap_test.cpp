// Taps whose press and release reach the window between two frames (a quick
// click, a touchpad's tap-to-click, a touch screen's tap), sent through the
// SDL backend's event path into the real play scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/node_matches.hpp"
#include "board/engine/play_harness.hpp"
#include "platform/render/camera.hpp"
#include "support/sdl_events_backend.hpp"

namespace {

using tussle::itemGrid;

class QuickTap : public playtest::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        makeBackend = [] { return std::make_unique<testsupport::SdlEventsBackend>(); };
    }
    platform::Vec2 screenOf(const tussle::Item& p) const {
        const platform::Vec3 s = platform::Camera::main()->worldToScreen(p.transform().position());
        return {s.x, s.y};
    }
};

// Level 1 opens with a group in its top right corner. Each way of tapping it
// quickly blasts it; with the tutorial on, only a tutorial piece takes the
// tap, as with a slow tap.
TEST_F(QuickTap, AQuickClickOrATouchTapBlastsTheGroup) {
    struct Case {
        const char* what;
        bool touch;
        bool tutorial;
        bool tutorialPiece;
        bool blasts;
    } cases[] = {
        {"a quick click", false, false, false, true},
        {"a touch tap", true, false, false, true},
        {"a quick click on the tutorial's piece", false, true, true, true},
        {"a touch tap on the tutorial's piece", true, true, true, true},
        {"a quick click beside the tutorial's pieces", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(1, "wait-quiet 30\n", "data" + std::to_string(&c - cases));
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
        itemGrid& g = *board();
        std::vector<tussle::Item*> group = tussle::FindMatches(g.GetNode(0, 8), tussle::FIND_DIRECTION::NONE, 2);
        ASSERT_GE(group.size(), 2u);
        std::vector<platform::ComponentRef<tussle::Item>> blasted(group.begin(), group.end());
        if (c.tutorial) {
            g.helpBoard = true;
            // The tutorial points at this group, or at a single piece elsewhere.
            if (c.tutorialPiece) g.TutorialCubesList = blasted;
            else g.TutorialCubesList = {g.GetNode(8, 0)->item};
        }
        const int turns = g.turnRequests();
        const platform::Vec2 at = screenOf(*group.front());
        const int w = app->engine().screenWidth(), h = app->engine().screenHeight();
        if (c.touch) testsupport::pushTouchTap(at.x, at.y, w, h);
        else testsupport::pushQuickClick(int(at.x), int(at.y));
        for (int f = 0; f < 120; ++f) app->frame();
        EXPECT_EQ(g.turnRequests(), turns + (c.blasts ? 1 : 0));
        for (auto& p : blasted) EXPECT_EQ(p.get() == nullptr, c.blasts);
        app.reset();
    }
}

}  // namespace
