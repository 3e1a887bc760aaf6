// Rocket toys and collectibles: the pieces the board brings and takes away
// by itself.
//
// While a ROCKET goal is open the end of a turn may turn the coloured piece
// in the bottom cell of a marker column into a new rocket toy; the toys then
// count when they blast like any piece. Collectibles cannot be blasted: they
// fall with the board and leave when they rest on a collect cell, one per
// turn, each sending its ghost to its goal slot.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/tile.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

constexpr const char* kCollectibleGhost = "Flying Collectible";

bool listed(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Goal slots 1..4 of the loaded level.
struct Slots {
    std::array<TARGET_TYPE, 4> type{};
    std::array<int, 4> color{};
};

Slots levelSlots() {
    Slots s;
    if (const StageLoader* level = StageLoader::Get()) {
        s.type = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
        s.color = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
    }
    return s;
}

}  // namespace

// ---- rocket toys --------------------------------------------------------------------------------

bool itemGrid::IsGingerbreadTarget() const { return HasGoal(TARGET_TYPE::ROCKET); }

std::vector<Item*> itemGrid::GingerbreadOnBoard() const {
    std::vector<Item*> out;
    for (Item* p : GetListItems())
        if (p != nullptr && p->IsGingerbread()) out.push_back(p);
    return out;
}

Item* itemGrid::GetUpperItem(const Node* node) const {
    if (node == nullptr) return nullptr;
    const Node* below = node;
    for (const Node* cell = node->TopNeighbor(); cell != nullptr; cell = cell->TopNeighbor()) {
        const Tile* floor = cell->tile.get();
        if (floor == nullptr || floor->NoTile()) {
            below = cell;
            continue;
        }
        Item* p = cell->item.get();
        if (p != nullptr && p->Movable()) return p;
        return below->item.get();
    }
    return nullptr;
}

bool itemGrid::GenerateGingerbread() {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr || !IsGingerbreadTarget() || skipGenerateGingerbread) return false;

    const Slots slots = levelSlots();
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    int wanted = 0;
    for (size_t s = 0; s < 4; ++s)
        if (slots.type[s] == TARGET_TYPE::ROCKET) wanted += left[s];
    if (wanted <= 0) return false;
    if (static_cast<int>(GingerbreadOnBoard().size()) >= level->maxRockettoys || generatingGingerbread) return false;

    // Half the chances are let go, but never more than two in a row.
    if (platform::gameplayRandom().range(0, 2) == 0 && skipGingerbreadCount < 2) {
        ++skipGingerbreadCount;
        return false;
    }
    skipGingerbreadCount = 0;
    // This tap's chance is used up even when the chosen cell cannot take a
    // toy: no other cell is tried until the next tap.
    generatingGingerbread = true;

    const std::vector<int>& markers = level->rocketToysMarkers;
    if (markers.empty()) return false;
    const int column =
        markers[static_cast<size_t>(platform::gameplayRandom().range(0, static_cast<int>(markers.size())))];
    const Node* cell = GetNode(RowCount() - 1, column);
    Item* piece = cell != nullptr ? cell->item.get() : nullptr;
    if (piece == nullptr || piece->IsBooster()) return false;
    // Only a coloured piece becomes a toy (a toy already there stays as it
    // is): a blocker or a collectible turned into a toy would be lost to its
    // own goal, which then could never be completed.
    if (!piece->IsCookie() && !piece->IsGingerbread()) return false;
    piece->ChangeToGingerbread(toInt(level->RandomRockets()));
    return true;
}

bool itemGrid::MoveGingerbread() {
    if (!IsGingerbreadTarget() || movingGingerbread) return false;
    movingGingerbread = true;
    const std::vector<Item*> toys = GingerbreadOnBoard();
    const float seconds = std::max(0.0f, item_detail::tuning().swapTime);
    for (Item* toy : toys) {
        Node* cell = toy->node.get();
        if (cell == nullptr) continue;
        Item* upper = GetUpperItem(cell);
        if (upper == nullptr) {
            // The toy reached the top cell that holds pieces: it goes back
            // to being a coloured piece, and no new toy comes this tap.
            AudioManager::Play(&AudioManager::GingerbreadExplodeAudio);
            const StageLoader* level = StageLoader::Get();
            const int colour = level != nullptr ? level->RandomColor() : 0;
            if (isColor(colour)) {
                toy->color = colour;
                toy->ChangeSpriteAndType(colour);
            }
            skipGenerateGingerbread = true;
            continue;
        }
        if (upper->IsGingerbread() || cell->cage) continue;
        Node* upperCell = upper->node.get();
        if (upperCell == nullptr || upperCell == cell) continue;

        toy->neighborNode = upperCell;
        toy->swapItem = upper;
        touchedItem = toy;
        swappedItem = upper;
        toy->setSorting(1);
        // The two pieces trade cells at once, so the board's record matches
        // where they are heading; the tweens only carry the looks.
        upperCell->item = toy;
        toy->node = upperCell;
        toy->gameObject().setParent(&upperCell->gameObject(), true);
        cell->item = upper;
        upper->node = cell;
        upper->gameObject().setParent(&cell->gameObject(), true);
        // The marks of the move are dropped when it ends: left in place they
        // would make the next turn take the two pieces for a tapped pair.
        const platform::ComponentRef<Item> moved(toy);
        platform::tweens()
            .moveTo(&toy->gameObject(), upperCell->position(), seconds)
            .ease(platform::Ease::Linear)
            .onComplete([moved] {
                if (Item* t = moved.get()) {
                    t->neighborNode = {};
                    t->swapItem = {};
                }
            });
        platform::tweens().moveTo(&upper->gameObject(), cell->position(), seconds).ease(platform::Ease::Linear);
    }
    return !toys.empty();
}

// ---- collectibles -------------------------------------------------------------------------------

bool itemGrid::onCollectCell(const Node& cell) const {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return false;
    return (cell.i == RowCount() - 1 && listed(level->collectibleCollectColumnMarkers, cell.j)) ||
           listed(level->collectibleCollectNodeMarkers, cell.OrderOnBoard());
}

int itemGrid::collectibleSlot(int n) const {
    const Slots slots = levelSlots();
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    int done = 0;
    for (size_t s = 0; s < 4; ++s) {
        if (slots.type[s] != TARGET_TYPE::COLLECTIBLE || slots.color[s] != n) continue;
        if (left[s] > 0) return static_cast<int>(s) + 1;
        if (done == 0) done = static_cast<int>(s) + 1;
    }
    return done;
}

bool itemGrid::CollectCollectible() {
    if (platform::world().find(kCollectibleGhost) != nullptr) return false;
    if (!HasGoal(TARGET_TYPE::COLLECTIBLE)) return false;
    for (Item* piece : GetListItems()) {
        if (piece == nullptr || !piece->IsCollectible() || piece->destroying) continue;
        const Node* cell = piece->node.get();
        if (cell == nullptr || !onCollectCell(*cell)) continue;
        // A caged collectible waits for its cage to break: the forced leave
        // would only break the cage, and the next turn would count it again.
        if (!piece->Movable()) continue;
        const int slot = collectibleSlot(piece->color);
        if (slot == 0) continue;  // no goal wants this number: it stays
        // A goal already done keeps its count; the collectible still leaves.
        if (int& left = slotLeft(slot); left > 0) --left;

        platform::GameObject* ghost = platform::world().createObject(kCollectibleGhost);
        ghost->transform().setPosition(piece->transform().position());
        auto* look = ghost->addComponent<platform::SpriteRenderer>();
        // In front of the board, as every goal ghost.
        look->sortingLayerName = "UI";
        look->sortingOrder = 100;
        look->sprite = templateSprite(itemTemplatePath(ColorToCollectible(piece->color)));
        startRoutine(CollectItemAnim(platform::ObjectRef(ghost), slot, 1.0f, std::string()), "CollectItemAnim");

        piece->Destroy(true);
        return true;
    }
    return false;
}

// ---- registration -------------------------------------------------------------------------------

// Calls by name (scene data, animation events) have no use for a result, so
// the queries and the bool steps are bound as plain calls; code calls them
// directly for what they return.
void itemGrid::registerToys() {
    platform::registry()
        .add<itemGrid>("itemGrid")
        .methodFn("GenerateGingerbread", [](itemGrid& g) { g.GenerateGingerbread(); })
        .methodFn("IsGingerbreadTarget", [](itemGrid& g) { (void)g.IsGingerbreadTarget(); })
        .methodFn("GingerbreadOnBoard", [](itemGrid& g) { (void)g.GingerbreadOnBoard(); })
        .methodFn(
            "GetUpperItem",
            [](itemGrid& g, const platform::Value& v) {
        platform::GameObject* obj = platform::valueAsObject(v).get();
        (void)g.GetUpperItem(obj != nullptr ? obj->getComponent<Node>() : nullptr);
            })
        .methodFn("CollectCollectible", [](itemGrid& g) { g.CollectCollectible(); })
        .methodFn("MoveGingerbread", [](itemGrid& g) { g.MoveGingerbread(); });
}

}  // namespace tussle
