#include "board/engine/item_grid_bot.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"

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

BotTap ChooseBotTap(const itemGrid& g) {
    const StageLoader* level = StageLoader::Get();
    const int friendColour = level != nullptr ? level->FriendBlockColorNumber : 0;
    BotTap best;
    for (const auto& group : g.GetMatches(FIND_DIRECTION::NONE, 2)) {
        if (group.empty() || !usable(group.front())) continue;
        const double s = groupScore(g, group, friendColour);
        if (best.piece == nullptr || s > best.score)
            best = {group.front(), s, "a group of " + std::to_string(group.size())};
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
            if (best.piece == nullptr || s > best.score) best = {p, s, pair ? "two specials" : "a special piece"};
        }
    return best;
}

}  // namespace tussle
