// A window whose picture stands still: the engine hands the backend no frame
// to draw and waits for input until the next routine, delayed call, tween or
// animation frame is due; whatever moves is drawn every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/anim/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

// A window that shows nothing and notes what the engine asks of it.
class NotingWindow final : public Backend {
public:
    struct Notes {
        int presents = 0;
        std::vector<double> waits;  // waitForInput's seconds, frame by frame
        bool redraw = false;        // what wantsRedraw answers
        // What secondsUntilVisible answers after a present.
        std::optional<double> quiet;
    };
    explicit NotingWindow(Notes& notes) : notes_(notes) {}
    bool open(const BackendOptions&) override { return true; }
    void close() override {}
    void pollInput(RawInput&) override {}
    double frameDelta() override { return 1.0 / 60.0; }
    void present(const DrawList&) override { ++notes_.presents; }
    bool wantsRedraw() const override { return notes_.redraw; }
    std::optional<double> secondsUntilVisible() const override { return notes_.quiet; }
    void waitForInput(double seconds) override { notes_.waits.push_back(seconds); }
    bool savePng(const DrawList&, const std::filesystem::path&) override { return false; }
    int screenWidth() const override { return 540; }
    int screenHeight() const override { return 960; }
    void attachMixer(Mixer*) override {}
    bool isHeadless() const override { return false; }
    std::string systemLanguage() const override { return "EN"; }

private:
    Notes& notes_;
};

class Host : public Component {};

Routine waitFor(float seconds) { co_await waitSeconds(seconds); }
Routine frameByFrame(int n) {
    for (int i = 0; i < n; ++i) co_await nextFrame();
}

class EngineIdle : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        registerEngineComponents();
        assets = testsupport::freshDir("engine-idle");
        EngineOptions o;
        o.assetsDir = assets;
        engine = std::make_unique<Engine>(o, std::make_unique<NotingWindow>(notes));
        // A canvas with one plain box: something to see.
        GameObject* root = engine->world().createObject("Canvas");
        root->addComponent<Canvas>();
        box = engine->world().createObject("Box", root);
        auto* r = box->addComponent<UIRect>();
        r->sizeDelta = {100, 100};
        box->addComponent<Image>();
        host = engine->world().createObject("Host")->addComponent<Host>();
        frames(2);
        notes.presents = 0;
        notes.waits.clear();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(assets);
        setLogToStderr(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }

    NotingWindow::Notes notes;
    std::filesystem::path assets;
    std::unique_ptr<Engine> engine;
    GameObject* box = nullptr;
    Host* host = nullptr;
};

TEST_F(EngineIdle, AStillPictureIsNotDrawnAgainAndTheLoopSleeps) {
    frames(5);
    EXPECT_EQ(notes.presents, 0);
    ASSERT_EQ(notes.waits.size(), 5u);
    for (double s : notes.waits) EXPECT_DOUBLE_EQ(s, 0.1) << "nothing is due: the longest sleep";

    // The window lost its picture: drawn again though nothing changed.
    notes.redraw = true;
    frames(1);
    notes.redraw = false;
    EXPECT_EQ(notes.presents, 1);
}

TEST_F(EngineIdle, TheSleepEndsWhenSomethingIsDue) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        double wait;  // the first sleep's length
    };
    const Case cases[] =
        {
            {"a routine waiting 0.05 s", [&] { host->startRoutine(waitFor(0.05f)); }, 0.05},
            {"a routine going from frame to frame", [&] { host->startRoutine(frameByFrame(5)); }, 0},
            {"a delayed destruction", [&] { engine->world().destroy(engine->world().createObject("Gone"), 0.04f); },
             0.04},
            {"a tween still waiting out its delay",
             [&] { tweens().valueTo(&host->gameObject(), 0, 1, 0.5f).delay(0.07f); }, 0.07},
            {"input waiting for the next frame",
             [&] {
        engine->injectedInput().pointer = {{PointerPhase::Down, 0, 5, 5}, {PointerPhase::Up, 0, 5, 5}};
             },
             0},
    };
    for (const Case& c : cases) {
        frames(2);
        notes.waits.clear();
        c.arrange();
        frames(1);
        ASSERT_FALSE(notes.waits.empty()) << c.what;
        EXPECT_NEAR(notes.waits.front(), c.wait, 1.0 / 60.0 + 1e-9) << c.what;
        frames(30);  // whatever it was is over
    }
}

TEST_F(EngineIdle, WhatMovesIsDrawnEveryFrame) {
    tweens().moveToLocal(box, {200, 0, 0}, 0.25f);
    frames(10);
    EXPECT_EQ(notes.presents, 10);
    EXPECT_TRUE(notes.waits.empty());
    frames(30);  // the tween is done: the picture stands still again
    notes.presents = 0;
    notes.waits.clear();
    frames(3);
    EXPECT_EQ(notes.presents, 0);
    EXPECT_EQ(notes.waits.size(), 3u);
}

TEST_F(EngineIdle, AnAnimationThatShowsNothingStillGetsEveryFrame) {
    // A looping clip on an object nobody sees: its events must keep their time.
    auto controller =
        AnimatorController::fromJson(nlohmann::json::parse(
                                         R"({ "default": "spin", "states": { "spin": { "length": 0.5, "loop": true,
            "tracks": { "rotation": { "z": [[0, 0], [0.5, 360]] } } } } })"),
                                     "test");
    ASSERT_TRUE(controller);
    GameObject* unseen = engine->world().createObject("Unseen");
    unseen->addComponent<Animator>()->setController(controller);
    frames(3);
    notes.waits.clear();
    frames(5);
    ASSERT_EQ(notes.waits.size(), 5u);
    for (double s : notes.waits) EXPECT_EQ(s, 0) << "paced, not asleep";
}

}  // namespace

namespace {

// Only a figure turning too slowly to show each frame (a breathing loop,
// which asks for every frame): the loop sleeps until it will have moved a
// step, unless something else is due sooner; a window that shows every
// change keeps its pace.
TEST_F(EngineIdle, WhileOnlyATurnTooSmallToSeeGoesOnTheLoopSleepsUntilItShows) {
    auto controller = AnimatorController::fromJson(
        nlohmann::json::parse(
            R"({ "default": "breathe", "states": { "breathe": { "length": 2.4, "loop": true,
            "tracks": { "rotation": { "z": [[0, 0], [1.2, 2], [2.4, 0]] } } } } })"),
        "test");
    ASSERT_TRUE(controller);
    box->addComponent<Animator>()->setController(controller);
    frames(3);
    struct Case {
        const char* what;
        std::optional<double> quiet;
        std::function<void()> arrange;
        double wait;
    };
    const Case cases[] = {
        {"every change shows", std::nullopt, [] {}, 0},
        {"the turn shows in 0.04 s", 0.04, [] {}, 0.04},
        {"the turn shows in 0.3 s", 0.3, [] {}, 0.1},
        // Started before the frame, whose 1/60 s it waits out too.
        {"a routine is due sooner", 0.08, [&] { host->startRoutine(waitFor(0.03f)); }, 0.03 - 1.0 / 60.0},
        {"a routine goes from frame to frame", 0.08, [&] { host->startRoutine(frameByFrame(5)); }, 0},
    };
    for (const Case& c : cases) {
        notes.quiet.reset();
        frames(30);
        notes.quiet = c.quiet;
        notes.waits.clear();
        notes.presents = 0;
        c.arrange();
        frames(1);
        EXPECT_EQ(notes.presents, 1) << c.what << ": the turned figure's frame goes to the window";
        ASSERT_EQ(notes.waits.size(), c.quiet ? 1u : 0u) << c.what;
        if (c.quiet) EXPECT_NEAR(notes.waits.front(), c.wait, 1e-6) << c.what;
    }
}

}  // namespace
