#include "board/engine/item_grid_bot.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friend.hpp"

namespace tussle {

namespace {

// What one piece of a blasted group is worth. The weights rank taps, they
// are not points: a goal piece counts most, a piece of the friend's colour
// charges the friend's attack on the bad friend.
constexpr double kPiece = 1.0;
constexpr double kGoalPiece = 3.0;
constexpr double kFriendColour = 1.5;
constexpr double kLayerOwed = 3.0;        // a waffle layer or a cage a goal wants
constexpr double kObstacleBeside = 1.5;   // an obstacle the blast hits
constexpr double kObstacleOwed = 3.5;     // ... that a goal wants
constexpr double kSpecialPerPiece = 2.0;  // each piece past four leaves a stronger special
constexpr double kLoneSpecial = 9.0;
constexpr double kSpecialPair = 22.0;
constexpr double kLowerRow = 0.05;  // lower groups first: what falls in may group again

bool usable(const Item* p) { return p != nullptr && !p->destroying && !p->dropping && p->node; }

std::vector<const Node*> sides(const Node* cell) {
    std::vector<const Node*> out;
    for (const Node* n : {cell->LeftNeighbor(), cell->RightNeighbor(), cell->TopNeighbor(), cell->BottomNeighbor()})
        if (n != nullptr) out.push_back(n);
    return out;
}

double groupScore(const itemGrid& g, const std::vector<Item*>& group, int friendColour) {
    double score = 0;
    std::set<const Item*> members(group.begin(), group.end());
    std::set<const Item*> hit;
    int lowest = 0;
    for (const Item* p : group) {
        score += kPiece;
        if (g.openSlot(itemGrid::GoalTypeOf(*p), p->color) != 0) score += kGoalPiece;
        if (friendColour > 0 && p->color == friendColour) score += kFriendColour;
        const Node* cell = p->node.get();
        if (cell == nullptr) continue;
        lowest = std::max(lowest, cell->i);
        if (cell->waffle && g.openSlot(TARGET_TYPE::WAFFLE, 0) != 0) score += kLayerOwed;
        if (cell->cage && g.openSlot(TARGET_TYPE::LOCK, 0) != 0) score += kLayerOwed;
        for (const Node* side : sides(cell)) {
            const Item* o = side->item.get();
            if (o == nullptr || members.count(o) != 0 || !o->Obstacle() || !hit.insert(o).second) continue;
            score += kObstacleBeside;
            if (g.openSlot(itemGrid::GoalTypeOf(*o), o->color) != 0) score += kObstacleOwed;
        }
    }
    score += std::max(0, static_cast<int>(group.size()) - 4) * kSpecialPerPiece;
    return score + lowest * kLowerRow;
}

}  // namespace

std::vector<BotTap> RankBotTaps(const itemGrid& g, size_t limit) {
    const StageLoader* level = StageLoader::Get();
    const int friendColour = level != nullptr ? level->FriendBlockColorNumber : 0;
    std::vector<BotTap> taps;
    // The board lists a group once for each of its pieces: each group counts once.
    std::set<const Item*> listed;
    for (const auto& group : g.GetMatches(FIND_DIRECTION::NONE, 2)) {
        if (group.empty() || !usable(group.front()) || listed.count(group.front()) != 0) continue;
        listed.insert(group.begin(), group.end());
        taps.push_back(
            {group.front(), groupScore(g, group, friendColour), "a group of " + std::to_string(group.size())});
    }
    // Specials fire on a tap of their own; beside another special they combine.
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const Node* cell = g.GetNode(r, c);
            const Item* p = cell != nullptr ? cell->item.get() : nullptr;
            if (!usable(p) || !p->IsBooster() || !p->Movable()) continue;
            bool pair = false;
            for (const Node* side : sides(cell)) {
                const Item* o = side->item.get();
                pair = pair || (usable(o) && o->IsBooster() && o->Movable());
            }
            const double s = (pair ? kSpecialPair : kLoneSpecial) + r * kLowerRow;
            taps.push_back({p, s, pair ? "two specials" : "a special piece"});
        }
    std::stable_sort(taps.begin(), taps.end(), [](const BotTap& a, const BotTap& b) { return a.score > b.score; });
    if (taps.size() > limit) taps.resize(limit);
    return taps;
}

BotTap ChooseBotTap(const itemGrid& g) {
    std::vector<BotTap> taps = RankBotTaps(g, 1);
    return taps.empty() ? BotTap{} : std::move(taps.front());
}

namespace {

// The weights of a rated outcome, in shares of the level: 1 is the whole of
// the goals. A won level outranks any unfinished one, a lost one falls
// below; past that, the goals done count most, the health left half as much
// (all candidates pay the same tap, so health only tells apart the turns in
// which the bad friend hit harder), and a special waiting on the board is
// worth a few pieces of progress.
constexpr double kWon = 10.0;
constexpr double kLost = -10.0;
constexpr double kHealthLeft = 0.5;
constexpr double kSpecialOnBoard = 0.015;
constexpr double kSpecialsCounted = 4;  // more specials than this add nothing
constexpr double kNextTap = 0.0002;     // per point of the best next tap's rating

int goalLeft(const itemGrid& g, int slot) {
    const int left[4] = {g.target1Left, g.target2Left, g.target3Left, g.target4Left};
    return left[slot];
}

}  // namespace

BotStart BotStartOf(const itemGrid& g) {
    BotStart s;
    for (int k = 0; k < 4; ++k) s.goals[k] = g.GoalCounts(k + 1) ? goalLeft(g, k) : 0;
    s.badHealth = g.BadHealthValue();
    s.health = g.HealthValue();
    return s;
}

double RateBotOutcome(const itemGrid& g, const BotStart& start) {
    // The share of each goal done since the bot began; the bad friend's
    // health is a goal like the others.
    double done = 0;
    int goals = 0;
    for (int k = 0; k < 4; ++k) {
        if (start.goals[k] <= 0) continue;
        ++goals;
        done += 1.0 - std::clamp(goalLeft(g, k), 0, start.goals[k]) / static_cast<double>(start.goals[k]);
    }
    const float bad = g.BadFriendDead ? 0.0f : std::max(0.0f, g.BadHealthValue());
    if (start.badHealth > 0) {
        ++goals;
        done += 1.0 - std::min(bad, start.badHealth) / start.badHealth;
        // A charge is an attack on its way: its share of the bad friend's health.
        if (const Friend* f = g.Friend.get(); f != nullptr && f->AttackRequiedItemNumber > 0 && bad > 0)
            done += std::min(1.0, f->CurruentItemNumber / static_cast<double>(f->AttackRequiedItemNumber)) *
                    std::min(1.0, g.FriendAttackAmount() / static_cast<double>(start.badHealth)) * 0.5;
    }
    const double progress = goals > 0 ? done / goals : 0.0;
    const double health = start.health > 0 ? std::max(0.0f, g.HealthValue()) / start.health : 0.0;
    if (g.LevelDecided()) return g.LevelLost() ? kLost + progress : kWon + health;
    int specials = 0;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const Node* cell = g.GetNode(r, c);
            const Item* p = cell != nullptr ? cell->item.get() : nullptr;
            if (usable(p) && p->IsBooster() && p->Movable()) ++specials;
        }
    return progress + kHealthLeft * health + kSpecialOnBoard * std::min<double>(specials, kSpecialsCounted) +
           kNextTap * ChooseBotTap(g).score;
}

}  // namespace tussle
