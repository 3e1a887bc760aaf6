// Every shipped level under the auto-player: 60 taps on the largest group
// (or until the board has no move left, or the level ends), each ending in a
// quiet board or the level's shown result, with no hang, no crash and, in the
// sanitizer build, no leak or undefined behaviour; and once more with the
// level bot, to the level's end. One test per level, so a failure names its
// level.
#include <gtest/gtest.h>

#include <string>

#include "board/engine/play_harness.hpp"

namespace {

using playtest::PlayHarness;
using tussle::itemGrid;

constexpr int kTaps = 60;
constexpr int kLevels = 200;

class EveryLevel : public PlayHarness, public ::testing::WithParamInterface<int> {
protected:
    std::string dirName() const override { return "every-level-" + std::to_string(GetParam()); }
};

TEST_P(EveryLevel, AutoplaySettlesAfterEveryTap) {
    const int level = GetParam();
    std::string script = "wait-quiet 30\n";
    for (int k = 0; k < kTaps; ++k) script += "autoplay 1\nwait-quiet 40\n";
    platform::LogCapture log;
    start(level, script);
    // Each tap has the script's own limits: the board ready within 30 s, and
    // quiet within 40 s, which leaves room for rotors without a target, who
    // wait in the air for up to five legs before they take any piece. The cap
    // only stops a script that never ends.
    const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 45 * (kTaps + 2));
    ASSERT_NE(board(), nullptr) << "level " << level << " never reached its board";
    ASSERT_FALSE(app->script()->failed()) << "level " << level << ": " << app->script()->failure();
    ASSERT_TRUE(done) << "level " << level << ": the script did not end";
    EXPECT_FALSE(log.contains("Can not load level data")) << "level " << level;
    itemGrid& g = *board();
    if (g.LevelDecided()) {
        // A level that ended shows its result, whichever it was.
        EXPECT_TRUE(tussle::levelEndSettled()) << "level " << level << ": " << tussle::boardBusyText();
    } else {
        expectSettled(g);
    }
    EXPECT_TRUE(g.FlyingRotorList.empty()) << "level " << level << ": a rotor flight never ended";
}

// The level bot plays the level to its end, won or lost, with no booster or
// continue: the same policy tools/level_bot.py measures the levels with.
TEST_P(EveryLevel, TheBotPlaysItToItsEnd) {
    const int level = GetParam();
    platform::LogCapture log;
    start(level, "wait-quiet 30\nbotplay 400\nwait-quiet 60\n");
    const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 60 * 60);
    ASSERT_NE(board(), nullptr) << "level " << level << " never reached its board";
    ASSERT_FALSE(app->script()->failed()) << "level " << level << ": " << app->script()->failure();
    ASSERT_TRUE(done) << "level " << level << ": the script did not end";
    ASSERT_TRUE(board()->LevelDecided()) << "level " << level << ": 400 taps and still undecided";
    EXPECT_TRUE(log.contains("bot: the level was")) << "level " << level;
    EXPECT_TRUE(tussle::levelEndSettled()) << "level " << level << ": " << tussle::boardBusyText();
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::Range(1, kLevels + 1));

}  // namespace
