#pragma once
// Game services: leaderboards and achievements. The desktop client keeps them
// locally in "game_services.json" in the data folder (the best score per
// leaderboard and the unlocked achievements) and logs a line where a phone
// would open its leaderboard or achievements screen.
//
// Signing in takes a moment on a phone, so initialise() completes on the next
// MainThread::drain(). Reports made before that are dropped with a log line,
// as a client that is not signed in drops them.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/outside/alive_token.hpp"

namespace platform {

class GameServices {
public:
    virtual ~GameServices() = default;

    virtual void initialise() = 0;
    virtual bool isInitialised() const = 0;
    virtual void reportScore(std::string_view leaderboard, std::int64_t score) = 0;
    virtual void unlockAchievement(std::string_view id) = 0;
    virtual void showLeaderboards() = 0;
    virtual void showAchievements() = 0;
};

class DesktopGameServices final : public GameServices {
public:
    void initialise() override;
    bool isInitialised() const override { return initialised_; }
    void reportScore(std::string_view leaderboard, std::int64_t score) override;
    void unlockAchievement(std::string_view id) override;
    void showLeaderboards() override;
    void showAchievements() override;

    // What is recorded (for the screens the engine may draw later).
    const std::map<std::string, std::int64_t, std::less<>>& bestScores() const { return best_; }
    const std::set<std::string, std::less<>>& achievements() const { return achievements_; }

private:
    void load();
    void save() const;

    bool initialised_ = false;
    bool starting_ = false;
    std::map<std::string, std::int64_t, std::less<>> best_;
    std::set<std::string, std::less<>> achievements_;
    AliveToken alive_;
};

class FakeGameServices final : public GameServices {
public:
    void initialise() override;
    bool isInitialised() const override { return initialised_; }
    void reportScore(std::string_view leaderboard, std::int64_t score) override;
    void unlockAchievement(std::string_view id) override;
    void showLeaderboards() override { ++leaderboardShows_; }
    void showAchievements() override { ++achievementShows_; }

    const std::vector<std::pair<std::string, std::int64_t>>& scores() const { return scores_; }
    const std::vector<std::string>& unlocked() const { return unlocked_; }
    int leaderboardShows() const { return leaderboardShows_; }
    int achievementShows() const { return achievementShows_; }

private:
    bool initialised_ = false;
    std::vector<std::pair<std::string, std::int64_t>> scores_;
    std::vector<std::string> unlocked_;
    int leaderboardShows_ = 0;
    int achievementShows_ = 0;
    AliveToken alive_;
};

GameServices& gameServices();
void setGameServices(std::unique_ptr<GameServices> service);

}  // namespace platform
