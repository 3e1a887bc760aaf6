#pragma once
// AI: the difficulty balancer singleton.
//
// Once per run it picks the starting simplicity (larger is easier) from its
// statistics; at every level start it compounds the streak, episode and
// hard-level factors on the simplicity in force and writes the spawn weights
// of the six colours on StageLoader; and once per tap, when the first piece
// lands, it measures the player's progress against a running balance line:
// ahead, the spare colours (those no goal and not the friend needs) spawn
// more often and the bad friend is asked to shoot; behind, less often.
//
// Its memory: the win and loss streaks in the preferences, and "ai.dat" with
// the lifetime totals and one record per won level (the newest kAIStatisticsKept).
//
// Singleton: the first object becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own
// object. The object survives scene loads; its routines end quietly once the
// play scene is gone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "friends/ai_statistics_file.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class Item;
class itemGrid;

class AI : public platform::Component {
public:
    static AI* instance;

    // The balancer's statistics file in the persistent data folder.
    static constexpr std::string_view game_data = "ai.dat";
    // Record keys.
    static constexpr std::string_view level_number = "level_number";
    static constexpr std::string_view left_healt = "left_healt";
    static constexpr std::string_view ai_win_level = "ai_win_level";
    static constexpr std::string_view ai_lose_level = "ai_lose_level";
    static constexpr std::string_view ai_simp = "ai_simp_level";

    // The balancer is switched on (scene data).
    bool AILive = true;
    // Spawn-weight indices (colour - 1) of the first three spare colours; 100: none.
    int _StateWeight1 = 100, _StateWeight2 = 100, _StateWeight3 = 100;
    bool balanceReady = false;
    // Base difficulty (larger is easier): set in the start-up scene, then
    // overwritten by the remote configuration.
    float Simplicity = 3000;
    // The difficulty in force.
    float curruentsimplicity = 0;
    float lastsimplicity = 0;  // the previous run's (preference "Lastcurruentsimplicity")
    float before_hard_level_simplicity = 0;
    int hard_level_num = 0;
    int itemWeighCorrrectNum = 0;
    float balanceline = 0;
    int TargetSumValue = 0;
    float TargetCompleteStatus = 0;
    std::vector<int> UsedTargetColor, NonUsedTargetColor;
    std::vector<platform::ComponentRef<Item>> UsedBoardItemBreakable;
    std::vector<float> StatusList;

    // A lifetime total: reads as an int; every write rewrites "ai.dat".
    class Total {
    public:
        explicit Total(AI* owner) : owner_(owner) {}
        Total(const Total&) = delete;
        operator int() const { return value_; }
        Total& operator=(int v) {
            value_ = v;
            owner_->save();
            return *this;
        }
        Total& operator++() { return *this = value_ + 1; }
        int operator++(int) {
            const int old = value_;
            *this = value_ + 1;
            return old;
        }
        Total& operator+=(int d) { return *this = value_ + d; }
        // Sets the value without a write (loading).
        void load(int v) { value_ = v; }

    private:
        AI* owner_;
        int value_ = 0;
    };
    Total PlayerTotalWin{this};
    Total PlayerTotalLose{this};
    Total TotalPlayedLevel{this};

    // Consecutive won and lost levels: read from and written to the
    // preferences "WinLevel" and "LoseLevel" (0 when absent); a write flushes.
    int WinLevel() const;
    void WinLevel(int value);
    int LoseLevel() const;
    void LoseLevel(int value);

    // ---- the balancer
    void StartBalance();
    void StartWeightSet();
    platform::Routine FirstStartBalance();
    void Balance();
    platform::Routine StartBoardBalance();
    // The run's starting simplicity (the balancer's first frame).
    void StartSimplicity();
    // Goal sum steps: the counters, 20 per open collectible, the bad friend's
    // health while its slot is open.
    static int GoalSumCounters(const itemGrid& board);
    // 2 per obstacle on the board (each once), collected into UsedBoardItemBreakable.
    int GoalSumObstacles(const itemGrid& board);
    int GoalSum(const itemGrid& board) { return GoalSumCounters(board) + GoalSumObstacles(board); }
    // One pass of the weight rule for a progress `status` (after the balance
    // line was updated): true when the player was ahead (the bad friend is
    // asked to shoot).
    bool ApplyBalance(float status);

    // ---- the statistics
    std::vector<AIStatisticRecord> AIStatisticsList;
    std::string PrepareGameData() const;
    void SaveGameData(const std::string& jsonString);
    // The file's text, or none when there is no usable file (a damaged one is
    // kept aside first). Never writes.
    std::optional<std::string> LoadGameData();
    void SaveAIStatistics(int level, int LeftHealt, int Winlevel, int LoseLevel, float CurruentSimp);
    int GetSimplicity(int level) const;
    int GetCustomHealtLeftSimplicity(int HealtLeft) const;
    int GetMinHealtLeftSimplicity() const;
    int GetAvarageSimplicity() const;
    int GetWinlevelSimplicity(int WinLevel) const;
    // File writes in this object's life (tests).
    int fileWrites() const { return fileWrites_; }

    // Puts the progress held in memory back to a fresh install's, writing
    // nothing (used when all progress is deleted): totals 0, no records,
    // the simplicity in force back to the base. The streaks live in the
    // preferences only.
    void ResetToDefaults();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    int fileWrites_ = 0;
    void save() { SaveGameData(PrepareGameData()); }
};

void registerAI();

}  // namespace tussle
