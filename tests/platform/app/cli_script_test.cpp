// Command-line flags and play scripts.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <utility>

#include "platform/app/app.hpp"
#include "platform/app/cli.hpp"
#include "platform/app/script.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

// Expected exit codes: -1 means the flags were taken and the game goes on to start, 0 means the
// run is over after --help or --version, 2 means the flags were refused. Some rows differ only in
// what goes with a flag: --screenshot passes together with --frames and is refused alone.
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
        // A refusal must also tell the player why, so its message has to carry the program's name
        // as prefix.
        if (c.exit == 2) {
            EXPECT_NE(r.message.find("tussle:"), std::string::npos);
        }
    }
    // The language code is stored in capitals whatever was typed: "tr" comes out as "TR".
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
        {"# comment\n\npress a b\n", "line 3: press X and Y must be numbers of at most a million in size"},
        {"wait-seconds -1\n", "line 1: wait-seconds expects seconds, from 0 to a million"},
        {"wait-frames 1.5\n", "line 1: wait-frames expects a whole number of frames from 0 to 2147483647"},
        // Numbers past what they are stored in, or not plain decimals.
        {"wait-frames 3000000000\n", "line 1: wait-frames expects a whole number of frames from 0 to 2147483647"},
        {"wait-frames 2147483648\n", "line 1: wait-frames expects a whole number of frames from 0 to 2147483647"},
        {"wait-frames 1e3\n", "line 1: wait-frames expects a whole number of frames from 0 to 2147483647"},
        {"wait-frames -1\n", "line 1: wait-frames expects a whole number of frames from 0 to 2147483647"},
        {"tap 1e7 5\n", "line 1: tap X and Y must be numbers of at most a million in size"},
        {"tap-world 0x10 5\n", "line 1: tap-world X and Y must be numbers of at most a million in size"},
        {"press nan 5\n", "line 1: press X and Y must be numbers of at most a million in size"},
        {"wait-seconds inf\n", "line 1: wait-seconds expects seconds, from 0 to a million"},
        {"wait-seconds 1e300\n", "line 1: wait-seconds expects seconds, from 0 to a million"},
        {"wait-for Ghost -5\n", "line 1: wait-for expects a timeout from 0 to a million seconds"},
    };
    for (const auto& c : cases) {
        // A new runner for each row, so that no command or error of an earlier text can affect the
        // next.
        ScriptRunner s;
        std::string err;
        EXPECT_FALSE(s.load(c.text, err)) << c.text;
        EXPECT_EQ(err, c.error);
    }
}

// Both ends of a range belong to it, and the first value past either end is refused. Whole numbers
// take a single sign and digits only, while parseScriptNumber also takes fractions and exponents,
// up to a million either way.
TEST(Script, NumbersAtTheirBoundsAreTaken) {
    EXPECT_EQ(parseScriptInt("2147483647", 0, INT_MAX), INT_MAX);
    EXPECT_EQ(parseScriptInt("+7", 0, 9), 7);
    EXPECT_EQ(parseScriptInt("-2147483648", INT_MIN, 0), INT_MIN);
    // Covers no digits at all, stray characters before or after them, one past each end of int,
    // and a number too long even for 64 bits.
    for (const char* bad : {"", "+", "-", "++1", "1 ", "07x", "2147483648", "-2147483649", "99999999999999999999"})
        EXPECT_FALSE(parseScriptInt(bad, INT_MIN, INT_MAX)) << bad;
    EXPECT_EQ(parseScriptNumber("-1000000"), -1.0e6f);
    EXPECT_EQ(parseScriptNumber("2.5e2"), 250.0f);
    // A float can hold 1000000.5 exactly, so it is the limit that refuses this value and not
    // rounding.
    EXPECT_FALSE(parseScriptNumber("1000000.5"));
    ScriptRunner s;
    std::string err;
    // Zero is a valid timeout, and so is a frame count of INT_MAX; loading only parses them,
    // nothing is waited for here.
    EXPECT_TRUE(s.load("wait-frames 2147483647\nwait-seconds 1e6\ntap -1e6 1e6\nwait-for Late 0\n", err)) << err;
}

// The same flags the game's main() passes: a script that cannot be read
// stops the start (exit 2); one that reads but is malformed fails the run
// before any frame (exit 1).
class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        dir = testsupport::freshDir("script-files");
    }
    void TearDown() override {
        // Preferences and the data folder are shared by the whole process. They are let go and set
        // back before the folder is deleted, so that the next test does not inherit a path that is
        // gone.
        prefs().shutdown();
        setDataFolder(DataFolder::defaultRoot());
        std::filesystem::remove_all(dir);
        setLogToStderr(true);
    }
    // Options for a run without a window that keeps its data inside the test's own folder.
    AppOptions options(const std::filesystem::path& script) const {
        AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.script = script.string();
        return o;
    }
    std::filesystem::path dir;
};

TEST_F(ScriptFiles, AFolderOrAMissingFileStopsTheStart) {
    std::filesystem::create_directories(dir / "scripts.d");
    for (const auto& [path, reason] : {std::pair{dir / "scripts.d", std::string("it is a folder")},
                                       std::pair{dir / "missing.script", std::string("cannot read script")}}) {
        AppHooks hooks;
        // This scene does not exist, but that alone does not stop init: the malformed script below
        // starts with the same name. The check on the reason shows that the script was what
        // stopped it.
        hooks.startScene = "NoSuchScene";
        Application app(options(path), hooks);
        std::string error;
        EXPECT_FALSE(app.init(error)) << path;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST_F(ScriptFiles, AMalformedScriptFailsTheRunWithExitCode1) {
    testsupport::writeFile(dir / "bad.script", "wait-frames 1\nwait-frames 3000000000\n");
    AppHooks hooks;
    hooks.startScene = "NoSuchScene";
    Application app(options(dir / "bad.script"), hooks);
    std::string error;
    // The file can be read, so init succeeds; the bad line only comes out as the result of run().
    ASSERT_TRUE(app.init(error)) << error;
    LogCapture log;
    EXPECT_EQ(app.run(), 1);
    ASSERT_TRUE(app.script()->failed());
    EXPECT_NE(app.script()->failure().find("bad.script: line 2: wait-frames expects a whole number"), std::string::npos)
        << app.script()->failure();
    EXPECT_TRUE(log.contains("script failed: "));
}

class ScriptRun : public testsupport::EngineTest {};

TEST_F(ScriptRun, TapsWaitsAndWaitForDriveTheEngine) {
    auto* cam = w().createObject("Main Camera")->addComponent<Camera>();
    cam->orthographicSize = 5;
    ScriptRunner s;
    std::string err;
    ASSERT_TRUE(s.load("wait-frames 2\ntap 10 20\nwait-for Late 1\nback\n", err)) << err;
    // The script steps ahead of the input phase, so the taps and key presses it makes are there
    // when the engine reads its input.
    engine->beforeInput = [&] { s.step(*engine); };
    int downs = 0, ups = 0, backs = 0;
    Vec2 where;
    // Looks at the input once after every frame. A press or release that stayed on for a second
    // frame would be counted twice and fail the checks for 1.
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
    // The wait and the tap are done, but no object called Late exists yet, so the script is held
    // at wait-for and "back" has not been sent.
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
    // To get past the timeout of 0.5 s, these 40 frames must each move time on by more than 0.0125
    // s.
    frames(40);
    EXPECT_TRUE(s.failed());
    EXPECT_NE(s.failure().find("Ghost"), std::string::npos);
}

// A headless run has no renderer of its own; its pictures are still drawn.
TEST_F(ScriptRun, ScreenshotWritesAPictureInAHeadlessRun) {
    ASSERT_TRUE(engine->backend().isHeadless());
    auto* cam = w().createObject("Main Camera")->addComponent<Camera>();
    cam->backgroundColor = Color(1, 0, 0);
    // The test does not create the shots folder itself, yet both pictures must turn up in it. The
    // second shows that drawing one picture leaves the engine able to draw another.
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
        // Converted to RGBA32, whose bytes lie in the order red, green, blue, alpha on every
        // machine, so px[0] is red and px[1] green whatever format the file was loaded in.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* px = static_cast<const uint8_t*>(rgba->pixels);
        EXPECT_EQ(rgba->w, engine->screenWidth());
        EXPECT_GT(px[0], 200);  // the camera's red background
        EXPECT_LT(px[1], 50);
        // The conversion made a second surface, so both have to be freed.
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
    }
}

}  // namespace
