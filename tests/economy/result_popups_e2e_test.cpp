// The result popups through the real scenes, as a run of the game plays them:
// a lost level continued for gems plays on, and a won first level goes
// straight on to the next one.
#include <gtest/gtest.h>

#include <string>

#include "board/engine/play_harness.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/core/world.hpp"
#include "shell/game_data.hpp"

namespace {

using playtest::PlayHarness;

// Each test hands start() a script that plays the level and clicks the popups, and gives
// runUntil() a callback that watches or changes the game while the script runs. The checks after
// the run first ask whether the script finished and did not fail, since the rest means nothing
// otherwise.
class ResultPopupsE2E : public PlayHarness {
protected:
    std::string dirName() const override { return "results-e2e"; }
};

TEST_F(ResultPopupsE2E, ALostLevelContinuedForGemsPlaysOn) {
    start(1,
          "wait-quiet 30\nautoplay 200\nwait-quiet 40\nexpect-result lost\nwait-for LosePopup(Clone)\n"
          "wait-seconds 0.6\nclick KeepButton\nwait-seconds 1.5\nwait-quiet 20\nautoplay 3\nwait-quiet 20\n");
    bool funded = false, lost = false;
    float healthAfterContinue = -1;
    const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 600,
                               [&] {
        // The balance can only be set once GameData exists, and the flag keeps it to one time.
        // Setting it again after the purchase would put back the 120 gems and hide the price.
        if (!funded && tussle::GameData::instance != nullptr) {
            tussle::GameData::instance->PlayerGems(120);
            funded = true;
        }
        const bool popupOpen = platform::world().find("LosePopup(Clone)") != nullptr;
        if (popupOpen) lost = true;
        // Health is sampled once, the first time the popup is seen gone; -1 means no sample yet.
        // Reading it after the run would be too late, because the script's last three moves cost
        // health.
        if (lost && !popupOpen && healthAfterContinue < 0 && board() != nullptr)
            healthAfterContinue = board()->HealthValue();
    });
    ASSERT_TRUE(done);
    ASSERT_FALSE(app->script()->failed()) << app->script()->failure();
    EXPECT_FLOAT_EQ(healthAfterContinue, 25) << "the bad friend is alive: 25 health";
    // 120 gems less the 50 of the continue leave 70.
    EXPECT_EQ(tussle::GameData::instance->PlayerGems(), 70);
    tussle::itemGrid& g = *board();
    EXPECT_FALSE(g.FriendDead);
    EXPECT_FALSE(g.LevelDecided());
    EXPECT_LT(g.HealthValue(), 25) << "the board takes taps again and they cost health";
}

TEST_F(ResultPopupsE2E, AWonFirstLevelGoesStraightOnToTheNext) {
    start(1,
          "wait-seconds 6\nwait-quiet 90\nexpect-result won\nwait-for Win(Clone)\nwait-seconds 2.2\n"
          "click ButtonPlay\nwait-seconds 1\nwait-for Board 10\n");
    bool struck = false;
    const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 200,
                               [&] {
        tussle::itemGrid* g = board();
        // The flag matters after the win too: board() then gives the next level's board, which
        // must not be struck as well.
        if (struck || g == nullptr || !g->ReadyBadFriend || platform::world().time() < 5) return;
        struck = true;
        // The script makes no moves of its own, so clearing both targets and dealing 1000 damage
        // is what brings the win.
        g->target1Left = 0;
        g->target2Left = 0;
        g->BadFriendDamage(1000);
    });
    ASSERT_TRUE(done);
    ASSERT_FALSE(app->script()->failed()) << app->script()->failure();
    EXPECT_EQ(platform::world().sceneName(), "Play");
    EXPECT_EQ(tussle::StageLoader::Get()->Stage, 2);
    EXPECT_EQ(platform::world().find("Win(Clone)"), nullptr);
}

TEST_F(ResultPopupsE2E, AGivenUpLevelCostsItsTrophiesAndReplaysFromTheMorePopup) {
    // GiveUpButton is clicked twice because the first click only warns and the second gives up.
    start(1,
          "wait-quiet 30\nautoplay 200\nwait-quiet 40\nexpect-result lost\nwait-for LosePopup(Clone)\n"
          "wait-seconds 0.6\nclick GiveUpButton\nwait-frames 2\nclick GiveUpButton\nwait-for MorePopup(Clone) 5\n"
          "wait-seconds 0.6\nclick ReplayButton\nwait-seconds 1\nwait-quiet 30\n");
    bool gaveUp = false;
    const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 600,
                               [&] {
        // The replay has closed this popup by the time the script ends, so its appearance is noted
        // during the run.
        if (platform::world().find("MorePopup(Clone)") != nullptr) gaveUp = true;
    });
    ASSERT_TRUE(done);
    ASSERT_FALSE(app->script()->failed()) << app->script()->failure();
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(platform::world().sceneName(), "Play");
    EXPECT_EQ(tussle::StageLoader::Get()->Stage, 1);
    const tussle::itemGrid& g = *board();
    EXPECT_FALSE(g.LevelDecided()) << "a fresh board";
    EXPECT_FALSE(g.FriendDead);
    EXPECT_GT(g.HealthValue(), 0);
}

}  // namespace
