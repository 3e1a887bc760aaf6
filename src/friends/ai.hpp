#pragma once
// AI: the difficulty balancer singleton. For now it holds what the shell
// reads and writes: the base simplicity the remote configuration sets, the
// simplicity in force, the win and loss streaks (kept in the preferences)
// and the lifetime totals. The re-weighing of the board and the statistics
// file come with the balancer's own work.
//
// Singleton: the first object becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own
// object. The object survives scene loads.
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"

namespace tussle {

class AI : public platform::Component {
public:
    static AI* instance;

    // The balancer's statistics file in the persistent data folder.
    static constexpr std::string_view game_data = "ai.dat";

    // Base difficulty (larger is easier): set in the start-up scene, then
    // overwritten by the remote configuration.
    float Simplicity = 3000;
    // The difficulty in force.
    float curruentsimplicity = 0;

    int PlayerTotalWin = 0;
    int PlayerTotalLose = 0;
    int TotalPlayedLevel = 0;

    // Consecutive won and lost levels: read from and written to the
    // preferences "WinLevel" and "LoseLevel" (0 when absent); a write flushes.
    int WinLevel() const;
    void WinLevel(int value);
    int LoseLevel() const;
    void LoseLevel(int value);

    // Records a finished level's outcome for the balancer: the level, the
    // friend health left, the streaks and the simplicity in force. Kept in
    // memory for now (the statistics file comes with the balancer).
    struct LevelStatistic {
        int level = 0;
        int health = 0;
        int winLevel = 0;
        int loseLevel = 0;
        float simplicity = 0;
    };
    void SaveAIStatistics(int level, int health, int winLevel, int loseLevel, float simplicity);
    const std::vector<LevelStatistic>& savedStatistics() const { return statistics_; }

    // Puts the progress held in memory back to a fresh install's, writing
    // nothing (used when all progress is deleted): totals 0, the simplicity
    // in force back to the base. The streaks live in the preferences only.
    void ResetToDefaults();

    void awake() override;
    void onDestroy() override;

private:
    std::vector<LevelStatistic> statistics_;
};

void registerAI();

}  // namespace tussle
