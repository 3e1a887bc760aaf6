// Waffles and cages spread when the player leaves them alone: once per tapped
// turn at most one of them grows onto a settled coloured piece beside one.
// The same placing calls serve the friend's and the bad friend's powers.
#include <array>
#include <cmath>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friends_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/slider.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

// Bad friends whose power is the spreading cage.
bool cageGrowingBadFriend() {
    // Without a FriendsManager the answer is false, and GrowthDecision goes on to the ordinary
    // cage and waffle branches.
    const FriendsManager* fm = FriendsManager::instance;
    return fm != nullptr && (fm->SelectedBadFriendNum == 7 || fm->SelectedBadFriendNum == 12);
}

// A piece that an obstacle may be placed on: present and not falling.
Item* settledPiece(const Node* cell) {
    // Accepts a null cell, so callers can hand in a neighbour that may lie off the board without
    // testing it first.
    Item* p = cell != nullptr ? cell->item.get() : nullptr;
    return p != nullptr && !p->dropping ? p : nullptr;
}

// Makes the obstacle a child of the cell but gives it the piece's local position, so that it lies
// over the piece. Null means nothing was created, and the callers then leave the node unlinked and
// the goal unchanged.
platform::GameObject* placeObstacle(std::string_view path, Node& cell, const Item& piece, const char* name) {
    platform::GameObject* obj = platform::world().instantiate(path, &cell.gameObject());
    if (obj == nullptr) return nullptr;
    obj->setName(name);
    obj->transform().setLocalPosition(piece.transform().localPosition());
    return obj;
}

}  // namespace

// ---- the decision -----------------------------------------------------------------------------

void itemGrid::GrowthDecision() {
    // At most one branch starts a growth. A flag that is set only rules out its own branch: when a
    // cage was destroyed this turn, the decision moves on and a waffle may still grow.
    if (cageGrowingBadFriend() && !BadCageDestroyed) {
        // The bad friend's cage takes the place of every other growth.
        int period = growItemPeriod;
        // A period of 0 would make fmod return NaN, which never equals 0, so the cage would never
        // grow. The fallback of 2 keeps the test meaningful.
        if (period < 1) {
            platform::logError("Board: growItemPeriod " + std::to_string(period) + " is below 1; 2 is used");
            period = 2;
        }
        const platform::GameObject* bar = Health.get();
        const platform::Slider* slider = bar != nullptr ? bar->getComponent<platform::Slider>() : nullptr;
        // Grows only when the bar's value is an exact multiple of the period. With period 2, a
        // value of 6 grows a cage, while 5 leaves 1 and 4.5 leaves 0.5, so neither does. A missing
        // bar or slider means no growth this turn.
        if (slider != nullptr && std::fmod(slider->value(), static_cast<float>(period)) == 0.0f) GrowCage(2);
    } else if (HasGoal(TARGET_TYPE::LOCK) && !CageDestroyed) {
        GrowCage(1);
    } else if (!WaffleDestroyed) {
        GrowWaffle();
    }
    // Cleared after the decision has read them, so each flag speaks for one turn only. Whatever
    // destroys an obstacle has to set its flag before this method runs.
    CageDestroyed = false;
    BadCageDestroyed = false;
    WaffleDestroyed = false;
}

// Only starts the routine; the waffle appears later, once the board has settled, and possibly not
// at all.
void itemGrid::GrowWaffle() { startRoutine(StartGrowWaffle(), "StartGrowWaffle"); }

void itemGrid::GrowCage(int order) { startRoutine(StartGrowCage(order), "StartGrowCage"); }

// The first slot with a waffle goal decides. A level without one, or one whose waffle goal has
// reached 0, gives false, and StartGrowWaffle then ends without waiting.
bool itemGrid::IsTargetWaffle() const {
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    for (int slot = 1; slot <= 4; ++slot)
        if (UITarget::SlotType(slot) == TARGET_TYPE::WAFFLE) return left[slot - 1] >= 1;
    return false;
}

// ---- the growth routines ----------------------------------------------------------------------

template <class Has>
Node* itemGrid::growthTarget(Has has) const {
    // Scans the nodes in their stored order and returns the first fit, trying left, right, bottom
    // and top around each source cell. The source must itself hold a settled piece. The choice
    // involves no chance: the same board always gives the same target.
    for (const auto& ref : nodes) {
        const Node* cell = ref.get();
        if (cell == nullptr || !has(*cell) || settledPiece(cell) == nullptr) continue;
        // The neighbours are looked up now rather than through the pieces'
        // caches: a cache may still name a piece that has just left.
        for (Node* side : {cell->LeftNeighbor(), cell->RightNeighbor(), cell->BottomNeighbor(), cell->TopNeighbor()}) {
            const Item* p = settledPiece(side);
            // The order of the tests matters: settledPiece returns null for a missing neighbour,
            // so side is only dereferenced once p is known to exist. A side that already has the
            // obstacle is passed over, as is any cell whose i is 0.
            if (p != nullptr && p->IsCookie() && !has(*side) && side->i != 0) return side;
        }
    }
    return nullptr;
}

// The goal is checked before the wait, the target after it. Pieces still falling are not settled,
// so a search made earlier could miss cells or pick one whose piece is about to move.
platform::Routine itemGrid::StartGrowWaffle() {
    if (!IsTargetWaffle()) co_return;
    while (droppingItems > 0) co_await platform::nextFrame();
    co_await platform::fixedStep();
    Node* target = growthTarget([](const Node& n) { return n.waffle.get() != nullptr; });
    if (target != nullptr) GenerateBubbleLayer(target);
}

// Makes no goal check of its own; GrowthDecision has done that for order 1. The order is only
// carried through the wait to choose the kind of cage.
platform::Routine itemGrid::StartGrowCage(int order) {
    while (droppingItems > 0) co_await platform::nextFrame();
    co_await platform::fixedStep();
    Node* target = growthTarget([](const Node& n) { return n.cage.get() != nullptr; });
    if (target != nullptr) GenerateCageLayer(target, order);
}

// ---- placing ----------------------------------------------------------------------------------

void itemGrid::raiseOpenGoal(TARGET_TYPE type) {
    // A grown obstacle is one more to collect, so an open goal rises with it: 5 left becomes 6. A
    // goal already at 0 stays met and is not opened again. Only the first slot of the type is
    // looked at.
    for (int slot = 1; slot <= 4; ++slot) {
        if (UITarget::SlotType(slot) != type) continue;
        // A reference to the board's own counter, so the increment below changes the real goal and
        // not a copy. The panel is refreshed after that, so it shows the new number.
        int& left = slotLeft(slot);
        if (left > 0) {
            ++left;
            if (tussle::UITarget* panel = UITarget.get()) panel->UpdateTargetAmount(slot);
        }
        return;
    }
}

void itemGrid::GenerateBubbleLayer(Node* node) {
    // Tested again although growthTarget has already done so, because the friends' powers also
    // place waffles through this call. An unsuitable cell is left untouched.
    const Item* piece = settledPiece(node);
    if (piece == nullptr || node->waffle.get() != nullptr) return;
    using Path = std::string_view (*)();
    static constexpr std::array<Path, 3> skins = {&Manager::Waffle1, &Manager::Waffle1a, &Manager::Waffle1b};
    const StageLoader* level = StageLoader::Get();
    // The index must stay within 0 to 2, matching the three skins. Without a loaded stage the
    // first skin is used.
    const int skin = level != nullptr ? skinIndex(level->Stage, level->BubblesChangeLevels, 3) : 0;
    platform::GameObject* obj = placeObstacle(skins[static_cast<size_t>(skin)](), *node, *piece, "Waffle");
    if (obj == nullptr) return;
    Waffle* w = obj->getComponent<Waffle>();
    // The prefab may already carry the component; one is added only if it does not, so the object
    // never ends up with two.
    if (w == nullptr) w = obj->addComponent<Waffle>();
    w->type = WAFFLE_TYPE::WAFFLE_1;
    // The link is set in both directions. growthTarget and setPieceLayers find the waffle through
    // the node, so without the second assignment the cell would still count as free.
    w->node = node;
    node->waffle = w;
    StartAnimation(obj, "waffle");
    raiseOpenGoal(TARGET_TYPE::WAFFLE);
    AudioManager::Play(&AudioManager::CookieCrushAudio);
}

// Order 1 places the goal cage, order 2 the bad friend's. They differ in prefab and in which type
// field is set, and only order 1 raises the LOCK goal; the bad friend's cage adds nothing to
// collect.
void itemGrid::GenerateCageLayer(Node* node, int order) {
    if (order == 1 || order == 2) {
        const Item* piece = settledPiece(node);
        if (piece != nullptr && node->cage.get() == nullptr) {
            platform::GameObject* obj =
                placeObstacle(order == 1 ? Manager::Lock1() : Manager::BADLock2(), *node, *piece, "Lock");
            if (obj != nullptr) {
                Cage* c = obj->getComponent<Cage>();
                if (c == nullptr) c = obj->addComponent<Cage>();
                if (order == 1) c->type = LOCK_TYPE::LOCK_1;
                else c->Badtype = BADLOCK_TYPE::BADLOCK_2;
                c->node = node;
                node->cage = c;
                StartAnimation(obj, "waffle");
                if (order == 1) raiseOpenGoal(TARGET_TYPE::LOCK);
                else AudioManager::Play(&AudioManager::LeafCrushAudio);
            }
        }
    }
    AudioManager::Play(&AudioManager::CookieCrushAudio);
}

void itemGrid::StartAnimation(platform::GameObject* obj, std::string stateName) {
    if (obj == nullptr) return;
    const PopupManager* popups = PopupManager::instance;
    // Each missing part ends the call quietly, so the obstacle stays in place without its
    // animation. All checks come before the animator is added, so a failed lookup leaves the
    // object as it was.
    if (popups == nullptr || popups->Waffle.empty()) return;
    auto controller = platform::AnimatorController::load(popups->Waffle);
    if (controller == nullptr || controller->state(stateName) == nullptr) return;
    auto* animator = obj->getComponent<platform::Animator>();
    if (animator == nullptr) animator = obj->addComponent<platform::Animator>();
    animator->setController(controller);
    animator->play(stateName);
}

// The names are looked up as text, so they must stay as they are when a C++ method is renamed.
void itemGrid::registerBoardGrowth() {
    platform::registry()
        .add<itemGrid>("itemGrid")
        .field("Health", &itemGrid::Health)
        .method("GrowthDecision", &itemGrid::GrowthDecision)
        .method("GrowWaffle", &itemGrid::GrowWaffle)
        .method("GrowCage", &itemGrid::GrowCage)
        .routine("StartGrowWaffle", &itemGrid::StartGrowWaffle)
        .routine("StartGrowCage", &itemGrid::StartGrowCage);
}

}  // namespace tussle
