/*
 * Adjusts the weights of the coloured items to the player's streaks, progress and current board.
 * StartSimplicity picks the base value curruentsimplicity, StartWeightSet finds the colours that
 * no goal uses, and FirstStartBalance writes the starting weights into StageLoader and scales the
 * base value. It then calls Balance, whose coroutine turns the goals left and the friend's health
 * into a status, and ApplyBalance shifts one of the weights by comparing it with balanceline.
 * Streaks and one-time markers live in the preferences, so they outlast a run.
 */
#include "friends/ai.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friend.hpp"
#include "platform/core/math.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace tussle {

AI* AI::instance = nullptr;

namespace {
// These keys name stored player data; changing a string would make the streak start again from 0.
constexpr const char* kWinLevel = "WinLevel";
constexpr const char* kLoseLevel = "LoseLevel";

std::string number(float v) { return std::to_string(v); }

// The board of the play scene while it stands; none once the scene is gone.
itemGrid* liveBoard() {
    itemGrid* board = itemGrid::instance;
    if (board == nullptr || Manager::instance == nullptr || Manager::instance->CurrentScene != CURRENT_SCENE::PLAY)
        return nullptr;
    return board;
}

// Any one of the four is enough to count as busy. StartBoardBalance waits until none of them
// holds, so that it measures a board at rest.
bool busy(const itemGrid& b) { return b.droppingItems > 0 || b.destroyingItems > 0 || b.flyingItems > 0 || b.lockSwap; }

// Without GameData the answer is 1, which StartSimplicity handles as a first level.
int openedLevel() { return GameData::instance != nullptr ? GameData::instance->openedLevel() : 1; }

}  // namespace

// ---- life ----------------------------------------------------------------------------------------------

void AI::awake() {
    // The first AI stays and survives scene changes. A later one destroys its own object and
    // returns before it can load or save anything.
    if (instance == nullptr) {
        instance = this;
    } else {
        platform::world().destroy(&gameObject());
        return;
    }
    platform::world().dontDestroyOnLoad(&gameObject());
    // A failed load writes a save and sets lastsimplicity to 0, which StartSimplicity reads as
    // having no earlier value.
    if (!LoadGameData()) {
        save();
        lastsimplicity = 0;
    } else {
        lastsimplicity = static_cast<float>(platform::prefs().getInt("Lastcurruentsimplicity", 0));
    }
}

void AI::start() {
    // A duplicate rejected in awake may still reach this call; the test keeps it from touching the
    // streaks.
    if (instance == this) StartSimplicity();
}

void AI::onDestroy() {
    // Only the holder clears the pointer, so the end of a duplicate leaves the real instance in
    // place.
    if (instance == this) instance = nullptr;
}

int AI::WinLevel() const { return platform::prefs().getInt(kWinLevel, 0); }

void AI::WinLevel(int value) {
    platform::prefs().setInt(kWinLevel, value);
    // Flushed at once, so the streak does not depend on a later save.
    platform::prefs().flush();
}

int AI::LoseLevel() const { return platform::prefs().getInt(kLoseLevel, 0); }

void AI::LoseLevel(int value) {
    platform::prefs().setInt(kLoseLevel, value);
    platform::prefs().flush();
}

void AI::ResetToDefaults() {
    // Restores the values held in memory. The streaks in the preferences and lastsimplicity are
    // not changed here.
    curruentsimplicity = Simplicity;
    AIStatisticsList.clear();
    PlayerTotalWin.load(0);
    PlayerTotalLose.load(0);
    TotalPlayedLevel.load(0);
}

// ---- the run's start -------------------------------------------------------------------------------------

void AI::StartSimplicity() {
    const int opened = openedLevel();
    if (opened <= 1) {
        WinLevel(0);
        LoseLevel(0);
    } else {
        // Writing back the value just read creates the key with 0 when it was absent and otherwise
        // changes nothing.
        WinLevel(WinLevel());
        LoseLevel(LoseLevel());
    }
    const int tier = GameData::instance != nullptr ? GameData::instance->TrophyRoadEpisodeTier() : 0;
    const float s = static_cast<float>(GetCustomHealtLeftSimplicity(20 - tier));
    // From level 31 on, the computed value s applies unless the player has lost at least twice and
    // the earlier value is no lower. With s 900 and lastsimplicity 1000, two losses keep 1000,
    // while one loss gives 900. Below level 31 an earlier value is simply kept.
    if (opened >= 31) {
        curruentsimplicity = (LoseLevel() >= 2 && lastsimplicity >= s && lastsimplicity != 0) ? lastsimplicity : s;
    } else if (lastsimplicity != 0) {
        curruentsimplicity = lastsimplicity;
    }
    // Zero stands for no value at all. The level's own figure is tried first, then the Simplicity
    // field.
    if (curruentsimplicity == 0) {
        const int g = GetSimplicity(opened - 1);
        curruentsimplicity = g != 0 ? static_cast<float>(g) : Simplicity;
    }
}

// ---- the level's start --------------------------------------------------------------------------------------

void AI::StartBalance() {
    if (AILive) StartWeightSet();
}

void AI::StartWeightSet() {
    // 100 marks an unused slot. Real slots are indexes 0 to 5 into itemWeight, so the marker
    // cannot collide with one.
    _StateWeight1 = _StateWeight2 = _StateWeight3 = 100;
    UsedTargetColor.clear();
    NonUsedTargetColor.clear();
    UsedBoardItemBreakable.clear();
    StatusList.clear();
    const StageLoader* level = StageLoader::Get();
    // Skips a colour already listed, so goals that share a colour count it once.
    const auto add = [this](int colour) {
        if (std::find(UsedTargetColor.begin(), UsedTargetColor.end(), colour) != UsedTargetColor.end()) return;
        UsedTargetColor.push_back(colour);
        platform::logInfo("UsedTargetColor eklendi= " + std::to_string(colour));
    };
    if (level != nullptr) {
        // The friend's colour counts as used even if no goal asks for it, which keeps it out of
        // the lowered slots. Goal colours are added only for ITEM goals.
        add(level->FriendBlockColorNumber);
        const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
        const int colours[4] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
        for (int s = 0; s < 4; ++s)
            if (types[s] == TARGET_TYPE::ITEM) add(colours[s]);
    }
    for (int c = 1; c <= 6; ++c)
        if (std::find(UsedTargetColor.begin(), UsedTargetColor.end(), c) == UsedTargetColor.end())
            NonUsedTargetColor.push_back(c);
    int* slots[3] = {&_StateWeight1, &_StateWeight2, &_StateWeight3};
    // Colours count from 1 and weights from 0, hence the minus one. If colours 1, 3 and 5 are
    // used, the unused ones are 2, 4 and 6 and the slots become 1, 3 and 5. With only two unused
    // colours the third slot keeps 100.
    for (size_t i = 0; i < 3 && i < NonUsedTargetColor.size(); ++i) *slots[i] = NonUsedTargetColor[i] - 1;
    // Must be set before the routine runs: it ends in Balance, and StartBoardBalance calls
    // StartBalance again for as long as this is false.
    balanceReady = true;
    startRoutine(FirstStartBalance(), "FirstStartBalance");
}

platform::Routine AI::FirstStartBalance() {
    co_await platform::fixedStep();
    StageLoader* level = StageLoader::Get();
    if (level != nullptr) {
        level->usingColors.clear();
        level->itemWeight.clear();
        level->usingItems.clear();
        // The three lists run in parallel, with index c - 1 holding colour c, its weight and its
        // box type. ApplyBalance relies on this order when it uses a slot as an index.
        for (int c = 1; c <= 6; ++c) {
            level->usingColors.push_back(c);
            level->itemWeight.push_back(100);
            level->usingItems.push_back(static_cast<ITEM_TYPE>(static_cast<int>(ITEM_TYPE::BlueBox) + c - 1));
        }
        // Ignores indexes outside the list, so a friend colour of 0, which gives index -1, changes
        // nothing.
        const auto set = [level](int index, int weight) {
            if (index >= 0 && index < static_cast<int>(level->itemWeight.size()))
                level->itemWeight[static_cast<size_t>(index)] = weight;
        };
        // Up to three unused colours start low. Slots 1, 3 and 5 give the weights 100, 15, 100,
        // 15, 100, 30.
        if (_StateWeight1 != 100) set(_StateWeight1, 15);
        if (_StateWeight2 != 100) set(_StateWeight2, 15);
        if (_StateWeight3 != 100) set(_StateWeight3, 30);
        set(level->FriendBlockColorNumber - 1, 100);
    }

    platform::Prefs& prefs = platform::prefs();
    const int opened = openedLevel();
    // After a hard level the simplicity before it comes back, once.
    hard_level_num = prefs.getInt("hard_level_num", 0);
    before_hard_level_simplicity = static_cast<float>(prefs.getInt("before_hard_level_simplicity", 0));
    // The hard level's number is part of the key, so each hard level has its own marker and the
    // value is restored once for each.
    const std::string restored = "before_hard_level_simplicity" + std::to_string(hard_level_num);
    if (opened == hard_level_num + 1 && prefs.getInt(restored, 0) == 0) {
        curruentsimplicity = before_hard_level_simplicity;
        prefs.setInt(restored, 1);
        prefs.flush();
    }

    // The episode factor: 0.008 off for every trophy-road tier reached.
    float k = prefs.hasKey("k") ? prefs.getFloat("k", 1) : 1.0f;
    const int tier = GameData::instance != nullptr ? GameData::instance->TrophyRoadEpisodeTier() : 0;
    // Counts from tier 0 inclusive. A first run at tier 2 takes off three steps, so k goes from 1
    // to 0.976. The key stored per tier keeps a later level start from taking the same step again.
    for (int t = 0; t <= tier; ++t) {
        const std::string key = "EpisodeSimplicityApply" + std::to_string(t);
        if (prefs.hasKey(key)) continue;
        k -= 0.008f;
        prefs.setFloat("k", k);
        prefs.setInt(key, 1);
        prefs.flush();
    }

    const int hard = Manager::instance != nullptr ? Manager::instance->HardLevelNumber : 0;
    const std::string hardKey = "HardLevelSimApplyed" + std::to_string(hard);
    if (opened == hard && prefs.getInt(hardKey, 0) == 0) {
        // The old value is saved before it is scaled, for the restore at the next level. With 1000
        // and k 0.976 the hard level is played at about 878. The marker makes this happen once;
        // further tries take the streak branch below.
        before_hard_level_simplicity = curruentsimplicity;
        curruentsimplicity = curruentsimplicity * (k * 0.9f);
        prefs.setInt(hardKey, 1);
        prefs.setInt("before_hard_level_simplicity", platform::truncateToInt(before_hard_level_simplicity));
        prefs.flush();
    } else {
        const int wins = WinLevel();
        if (wins > 0) {
            // Seven is tested before three, so a streak of 21, divisible by both, gets only the
            // stronger cut.
            if (wins % 7 == 0) curruentsimplicity *= k * 0.95f;
            else if (wins % 3 == 0) curruentsimplicity *= k;
        }
        const int losses = LoseLevel();
        // The largest threshold comes first, so only one step applies: 2% for 3 to 5 losses, 3%
        // for 6 or 7, and 5% from 8 on. The product stays in curruentsimplicity, so repeated level
        // starts compound it.
        if (losses >= 8) curruentsimplicity *= 1.05f;
        else if (losses >= 6) curruentsimplicity *= 1.03f;
        else if (losses >= 3) curruentsimplicity *= 1.02f;
    }
    if (curruentsimplicity == 0) curruentsimplicity = Simplicity;

    if (platform::GameObject* label = platform::world().find("SimText"))
        if (auto* text = label->getComponentInChildren<platform::Label>(true))
            text->setText("W:" + std::to_string(WinLevel()) + " / L:" + std::to_string(LoseLevel()) +
                          " / S:" + std::to_string(platform::truncateToInt(curruentsimplicity)) +
                          " / minS:" + std::to_string(GetMinHealtLeftSimplicity()) +
                          " / avrgS:" + std::to_string(GetCustomHealtLeftSimplicity(20)));
    platform::logInfo("Simplicity k: " + number(k) + " curruentsimplicity : " + number(curruentsimplicity));

    // Stores the goal sum at the start, against which StartBoardBalance measures progress, so it
    // must precede Balance.
    if (itemGrid* board = liveBoard()) TargetSumValue = GoalSum(*board);
    Balance();
}

// ---- the goal sum ------------------------------------------------------------------------------------------

int AI::GoalSumCounters(const itemGrid& board) {
    int t = board.target1Left + board.target2Left + board.target3Left + board.target4Left + board.target5Left;
    if (const StageLoader* level = StageLoader::Get()) {
        const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
        const int left[4] = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
        // A collectible counts 20 on top of the 1 already in the sum: two left add 2 + 40 = 42.
        for (int s = 0; s < 4; ++s)
            if (left[s] > 0 && types[s] == TARGET_TYPE::COLLECTIBLE) t += 20 * left[s];
    }
    if (board.target5Left > 0) t += platform::truncateToInt(board.BadHealthValue());
    return t;
}

int AI::GoalSumObstacles(const itemGrid& board) {
    // Each obstacle is listed once, even if the item list returns it several times, and adds 2 to
    // the sum, so four give 8. The list is not emptied here; StartBoardBalance clears it before
    // each pass.
    for (Item* p : board.GetListItems()) {
        if (p == nullptr || !p->Obstacle()) continue;
        const bool seen = std::any_of(UsedBoardItemBreakable.begin(), UsedBoardItemBreakable.end(),
                                      [p](const platform::ComponentRef<Item>& r) { return r.get() == p; });
        if (!seen) UsedBoardItemBreakable.emplace_back(p);
    }
    return 2 * static_cast<int>(UsedBoardItemBreakable.size());
}

// ---- the board balance ---------------------------------------------------------------------------------------

void AI::Balance() { startRoutine(StartBoardBalance(), "StartBoardBalance"); }

platform::Routine AI::StartBoardBalance() {
    if (!AILive) co_return;
    if (!balanceReady) StartBalance();
    // Every wait is followed by a fresh look at the board: the play scene may
    // have ended meanwhile, and then the pass ends without a change.
    const auto settle = [] {
        // A missing board also ends the wait, so the routine cannot hang on a scene that has
        // closed. The caller then has to test liveBoard itself.
        return platform::waitUntil([] {
            const itemGrid* b = liveBoard();
            return b == nullptr || !busy(*b);
        });
    };
    co_await settle();
    itemGrid* board = liveBoard();
    if (board == nullptr) co_return;
    UsedBoardItemBreakable.clear();
    float T = static_cast<float>(GoalSumCounters(*board));
    const float M = static_cast<float>(platform::truncateToInt(board->HealthValue()));
    if (board->target5Left > 0)
        platform::logInfo("BadHealth = " + number(board->BadHealthValue()) + " TargetSum = " + number(T));

    co_await settle();
    if ((board = liveBoard()) == nullptr) co_return;
    const int obstacles = GoalSumObstacles(*board);
    if (obstacles > 0) {
        T += static_cast<float>(obstacles);
        platform::logInfo("TargetSum =" + number(T));
    }

    co_await settle();
    if ((board = liveBoard()) == nullptr) co_return;
    // Single precision throughout: a friend health or a goal sum of 0 gives a
    // status that is not finite; the comparisons follow IEEE rules and every
    // truncation of such a value gives 0.
    TargetCompleteStatus = (1.0f - T / static_cast<float>(TargetSumValue)) * 100.0f;
    // T / M is the goal sum per unit of friend health. With TargetSumValue 50, T 30 and M 10, the
    // completion is 40, moveunit is 3 and status is 43 * 100 / 3, about 1433.
    const float moveunit = T / M;
    const float status = (TargetCompleteStatus + moveunit) * 100.0f / moveunit;
    platform::logInfo("TargetSum =" + number(T) + " TargetSumValue =" + std::to_string(TargetSumValue) +
                      " TargetCompleteStatus =" + number(TargetCompleteStatus) + " moveunit =" + number(moveunit) +
                      " status =" + number(status));

    co_await settle();
    if ((board = liveBoard()) == nullptr) co_return;
    if (board->HealthValue() > 1) {
        // The line follows the average of all statuses since StartWeightSet cleared the list. At
        // health 1 or less nothing is added and the earlier line stays. A single status of 1433
        // with a simplicity of 1100 gives a line of about 1577.
        StatusList.push_back(status);
        float sum = 0;
        for (float v : StatusList) sum += v;
        balanceline = curruentsimplicity / 1000.0f * (sum / static_cast<float>(StatusList.size()));
        platform::logInfo("balanceline =" + number(balanceline));
    }

    co_await settle();
    if (liveBoard() == nullptr) co_return;
    // The shot follows only when the status was above the line.
    if (ApplyBalance(status))
        if (BadFriend* bad = BadFriend::instance.get()) bad->ShootBoard(0);
    platform::logInfo("BALANCED");
}

bool AI::ApplyBalance(float status) {
    StageLoader* level = StageLoader::Get();
    // Stands in when there is no loader. Every slot then fails has, so no weight is touched, but
    // the comparison is still answered.
    std::vector<int> none;
    std::vector<int>& weights = level != nullptr ? level->itemWeight : none;
    const auto has = [&weights](int slot) {
        return slot != 100 && slot >= 0 && slot < static_cast<int>(weights.size());
    };
    const auto weight = [&weights](int slot) -> int& { return weights[static_cast<size_t>(slot)]; };
    // Integer division: a simplicity below 1000 gives 0 and so a correction of 0, 1000 to 1999
    // gives 1, and 2000 gives 2.
    const int unit = platform::truncateToInt(curruentsimplicity) / 1000;
    if (status > balanceline) {
        const float d = (status - balanceline) / status * 100.0f;
        itemWeighCorrrectNum = unit * platform::truncateToInt(d);
        const int c = std::max(0, itemWeighCorrrectNum);
        if (has(_StateWeight1) && weight(_StateWeight1) + c < 50) weight(_StateWeight1) += c;
        else if (has(_StateWeight2) && weight(_StateWeight2) + c < 50) weight(_StateWeight2) += c;
        else if (has(_StateWeight3) && weight(_StateWeight3) + c < 100) weight(_StateWeight3) += c;
        else {
            if (has(_StateWeight1)) weight(_StateWeight1) = 50;
            if (has(_StateWeight2)) weight(_StateWeight2) = 50;
            if (has(_StateWeight3)) weight(_StateWeight3) = 100;
        }
        return true;
    }
    // Also reached when status is not a number, because the comparison above is then false; the
    // correction is 0 and the weights stay put.
    const float d = (balanceline - status) / balanceline * 100.0f;
    itemWeighCorrrectNum = unit * platform::truncateToInt(d);
    const int c = std::max(0, itemWeighCorrrectNum);
    if (has(_StateWeight1) && c < weight(_StateWeight1)) weight(_StateWeight1) -= c;
    else if (has(_StateWeight2) && c < weight(_StateWeight2)) weight(_StateWeight2) -= c;
    else if (has(_StateWeight3) && c / 10 < weight(_StateWeight3)) weight(_StateWeight3) -= c / 10;
    return false;
}

void registerAI() {
    platform::registry()
        .add<AI>("AI")
        .field("AILive", &AI::AILive)
        .field("Simplicity", &AI::Simplicity)
        .field("curruentsimplicity", &AI::curruentsimplicity)
        .method("StartBalance", &AI::StartBalance)
        .method("StartWeightSet", &AI::StartWeightSet)
        .method("Balance", &AI::Balance)
        .routine("FirstStartBalance", &AI::FirstStartBalance)
        .routine("StartBoardBalance", &AI::StartBoardBalance);
}

}  // namespace tussle
