// The battle and the level end through the real scenes, as a run of the
// game plays them: the figures enter, taps cost health, the level ends and
// its result is saved in both files.
#include <gtest/gtest.h>

#include <string>

#include "board/engine/play_harness.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/slider.hpp"

namespace {

using playtest::PlayHarness;

// Each test hands start() a script of commands, lets it run within a limit, then checks the board
// the script left behind.
class BattleE2E : public PlayHarness {
protected:
    std::string dirName() const override { return "battle-e2e"; }
};

TEST_F(BattleE2E, TheFiguresStandBesideTheBoardWithTheirHealth) {
    // wait-quiet takes a longest wait in seconds, not a fixed pause. The two wait-for lines make
    // sure both figures exist before the checks below look them up.
    start(1, "wait-quiet 30\nwait-for Friend_Bramble(Clone)\nwait-for Bad_Friend_Base_0(Clone)\n");
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    const tussle::itemGrid& g = *board();
    EXPECT_TRUE(g.ReadyFriend);
    EXPECT_TRUE(g.ReadyBadFriend);
    EXPECT_FLOAT_EQ(g.HealthValue(), 26) << "Bramble's first rank";
    EXPECT_GT(g.BadHealthValue(), 0);
    platform::GameObject* figure = platform::world().find("Friend_Bramble(Clone)");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->parent(), nullptr);
    EXPECT_EQ(figure->parent()->name(), "FriendStage");
    EXPECT_EQ(platform::world().find("Bad_Friend_Base_0(Clone)")->parent()->name(), "BadFriendStage");
}

// No health is set by hand: the 200 taps are an upper bound, and their cost has to bring the
// friend down before they run out. The saved opened_level stays 1, where the won level below moves
// it to 2.
TEST_F(BattleE2E, AnAutoplayedLevelEndsLostWhenTheHealthRunsOut) {
    start(1,
          "wait-quiet 30\nautoplay 200\nwait-quiet 40\nexpect-result lost\nwait-for LosePopup(Clone)\n"
          "expect-saved gamedata.dat opened_level 1\n");
    ASSERT_TRUE(scriptDone(60 * 600)) << app->script()->failure();
    const tussle::itemGrid& g = *board();
    EXPECT_TRUE(g.FriendDead);
    EXPECT_FLOAT_EQ(g.HealthValue(), 0);
    // GameOver stays false on a loss; the won level below expects it true.
    EXPECT_FALSE(g.GameOver);
}

TEST_F(BattleE2E, AWonLevelPaysItsBonusAndSavesItsResultInBothFiles) {
    // The friend's own attack is not there yet: the test lets the bad friend
    // fall and the goals close once the figures stand.
    start(1,
          "wait-seconds 6\nwait-quiet 90\nexpect-result won\nwait-for Win(Clone)\n"
          "expect-saved gamedata.dat opened_level 2\nexpect-saved gamedata.dat Player_Trophy 8\n"
          "expect-saved friendsdata.dat TrophyCountBramble 8\n");
    // The hook runs repeatedly, so this flag limits the strike to one.
    bool struck = false;
    const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 200,
                               [&] {
        // The board is fetched on each call because it can still be null while the level loads.
        tussle::itemGrid* g = board();
        if (struck || g == nullptr || !g->ReadyBadFriend || platform::world().time() < 5) return;
        struck = true;
        // Only goals 1 and 2 are closed by hand. Goal 5 closes through the damage: a hit that
        // kills the bad friend sets target5Left to 0, and a hit larger than the remaining health
        // stops at 0.
        g->target1Left = 0;
        g->target2Left = 0;
        g->BadFriendDamage(1000);
    });
    // finished() ends the wait, and failed() is asked separately so that a refused expectation
    // reports its own message.
    ASSERT_TRUE(done);
    ASSERT_FALSE(app->script()->failed()) << app->script()->failure();
    const tussle::itemGrid& g = *board();
    EXPECT_TRUE(g.GameOver);
    EXPECT_TRUE(g.Next);
    EXPECT_GT(g.score, 0);
}

TEST_F(BattleE2E, TheRoadFromAFreshInstallThroughALostLevelBackToTheMap) {
    // The FirstOpenTalk preference is set before the map is awaited. The saved friend is checked
    // before autoplay starts, so that entry must come from entering the level, not from its
    // result.
    start(0,
          "pref-int FirstOpenTalk 1\n"
          "wait-for MapScene 10\n"
          "wait-seconds 1.5\n"
          "click PlayButton\n"
          "wait-for LevelPopup(Clone) 5\n"
          "wait-seconds 0.5\n"
          "click LevelPlayButton\n"
          "wait-for Friend_Bramble(Clone) 10\n"
          "expect-saved friendsdata.dat OpenedFriendBramble 1\n"
          "autoplay 200\n"
          "wait-quiet 40\n"
          "expect-result lost\n"
          "wait-seconds 0.6\n"
          "click OkButton\n"
          "wait-for MapScene 5\n");
    ASSERT_TRUE(scriptDone(60 * 600)) << app->script()->failure();
    // The last wait-for names an object; this checks that the scene itself changed.
    EXPECT_EQ(platform::world().sceneName(), "Map");
}

}  // namespace
