// Command-line flags and play scripts.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/cli.hpp"
#include "platform/app/script.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

TEST(Cli, FlagsTable) {
    struct Case {
        std::vector<std::string> args;
        int exit;
    };
    const Case cases[] = {
        {{}, -1},
        {{"--headless", "--frames", "120"}, -1},
        {{"--frames", "60", "--screenshot", "out.png"}, -1},
        {{"--seed", "42", "--lang", "tr", "--data-dir", "/tmp/x"}, -1},
        {{"--help"}, 0},
        {{"--version"}, 0},
        {{"--bogus"}, 2},
        {{"--frames"}, 2},
        {{"--frames", "0"}, 2},
        {{"--frames", "12x"}, 2},
        {{"--seed", "-1"}, 2},
        {{"--lang", "english"}, 2},
        {{"--screenshot", "out.png"}, 2},
        {{"--level", "3"}, -1},
        {{"--level", "0"}, 2},
        {{"--level", "x"}, 2},
    };
    for (const auto& c : cases) {
        ParseResult r = parseArgs(c.args);
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_EQ(r.exitCode, c.exit) << joined;
        if (c.exit == 2) {
            EXPECT_NE(r.message.find("tussle:"), std::string::npos);
        }
    }
    ParseResult ok = parseArgs({"--seed", "42", "--lang", "tr"});
    EXPECT_EQ(*ok.options.seed, 42u);
    EXPECT_EQ(ok.options.lang, "TR");
}

TEST(Script, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait-frames 2\nfly 1 2\n", "line 2: unknown command 'fly'"},
        {"tap 1\n", "line 1: tap expects X Y"},
        {"# comment\n\npress a b\n", "line 3: press X and Y must be numbers"},
        {"wait-seconds -1\n", "line 1: wait-seconds expects seconds"},
        {"wait-frames 1.5\n", "line 1: wait-frames expects a whole number of frames"},
    };
    for (const auto& c : cases) {
        ScriptRunner s;
        std::string err;
        EXPECT_FALSE(s.load(c.text, err)) << c.text;
        EXPECT_EQ(err, c.error);
    }
}

class ScriptRun : public testsupport::EngineTest {};

TEST_F(ScriptRun, TapsWaitsAndWaitForDriveTheEngine) {
    auto* cam = w().createObject("Main Camera")->addComponent<Camera>();
    cam->orthographicSize = 5;
    ScriptRunner s;
    std::string err;
    ASSERT_TRUE(s.load("wait-frames 2\ntap 10 20\nwait-for Late 1\nback\n", err)) << err;
    engine->beforeInput = [&] { s.step(*engine); };
    int downs = 0, ups = 0, backs = 0;
    Vec2 where;
    engine->afterFrame = [&] {
        if (engine->input().pointerDown()) {
            ++downs;
            where = engine->input().pointerPosition();
        }
        if (engine->input().pointerUp()) ++ups;
        if (engine->input().backPressed()) ++backs;
    };
    frames(5);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(where, (Vec2{10, 20}));
    EXPECT_FALSE(s.finished());
    w().createObject("Late");
    frames(3);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(s.finished());
    EXPECT_FALSE(s.failed());
}

TEST_F(ScriptRun, WaitForFailsAfterItsTimeout) {
    ScriptRunner s;
    std::string err;
    ASSERT_TRUE(s.load("wait-for Ghost 0.5\n", err));
    engine->beforeInput = [&] { s.step(*engine); };
    frames(40);
    EXPECT_TRUE(s.failed());
    EXPECT_NE(s.failure().find("Ghost"), std::string::npos);
}

// A headless run has no renderer of its own; its pictures are still drawn.
TEST_F(ScriptRun, ScreenshotWritesAPictureInAHeadlessRun) {
    ASSERT_TRUE(engine->backend().isHeadless());
    auto* cam = w().createObject("Main Camera")->addComponent<Camera>();
    cam->backgroundColor = Color(1, 0, 0);
    const auto first = assets / "shots" / "one.png", second = assets / "shots" / "two.png";
    ScriptRunner s;
    std::string err;
    ASSERT_TRUE(s.load("wait-frames 1\nscreenshot " + first.string() + "\nscreenshot " + second.string() + "\n", err))
        << err;
    engine->beforeInput = [&] { s.step(*engine); };
    LogCapture log;
    frames(8);
    EXPECT_TRUE(s.finished());
    EXPECT_FALSE(log.contains("could not be written"));
    for (const auto& file : {first, second}) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        ASSERT_NE(loaded, nullptr) << file;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* px = static_cast<const uint8_t*>(rgba->pixels);
        EXPECT_EQ(rgba->w, engine->screenWidth());
        EXPECT_GT(px[0], 200);  // the camera's red background
        EXPECT_LT(px[1], 50);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
    }
}

}  // namespace
