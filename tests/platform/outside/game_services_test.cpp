/*
 * Checks that desktop game services record scores and achievements only after sign-in, keep the
 * highest score per leaderboard, and load both back in a later run.
 */
#include "platform/outside/game_services.hpp"

#include <cstdint>

#include "outside_fixture.hpp"

namespace {

using namespace platform;

using GameServicesTest = outside_test::OutsideTest;

TEST_F(GameServicesTest, BestScoreAndAchievementsAreKeptOnceSignedIn) {
    {
        DesktopGameServices services;
        services.reportScore("level leaderboard", 99);  // not signed in yet: dropped
        services.initialise();
        MainThread::drain();
        for (std::int64_t score : {10, 30, 20}) services.reportScore("level leaderboard", score);
        services.unlockAchievement("collect star 75");
    }
    DesktopGameServices nextRun;
    nextRun.initialise();
    MainThread::drain();
    // 30 comes back although 20 was reported last, and 99 came too early to count.
    EXPECT_EQ(nextRun.bestScores().at("level leaderboard"), 30);
    EXPECT_EQ(nextRun.achievements().count("collect star 75"), 1u);
}

}  // namespace
