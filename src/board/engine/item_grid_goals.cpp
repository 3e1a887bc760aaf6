// Goal collection: a leaving piece, a waffle layer or a cage hit lowers the
// first open goal slot that wants it, and a ghost of it flies from the board
// to that slot on the goal panel, where its landing refreshes the count.
//
// The counter drops at once; the panel catches up when the ghost lands, so a
// landing may already show pieces whose ghosts are still in the air.
#include <algorithm>
#include <array>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friend.hpp"
#include "platform/anim/curve.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/canvas.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

using Path = std::string_view (*)();

// What a leaving piece counts for, and how its ghost looks.
struct GoalOfPiece {
    // The defaults are the "counts for nothing" answer: goalOfPiece returns them for a type no
    // goal wants, and collectPiece stops on NONE before a ghost is made.
    TARGET_TYPE type = TARGET_TYPE::NONE;
    const char* ghostName = "";
    // An owned copy, because collectGoal only takes a view of it. The text has to live until that
    // call returns, which it does as a member of the local in collectPiece.
    std::string image;
};

// Sorts a piece into one goal type. The family tests run first and each returns at once, so the
// switch only sees types that none of them claimed. The goal type does not depend on a stage being
// loaded: without a StageLoader the marshmallow, chocolate and rock candy cases still count and
// merely carry an empty image path.
GoalOfPiece goalOfPiece(const Item& piece) {
    // Indexed by colour minus one, so colour 3 reads entry 2, which is Item3. The isColor test
    // below guards the index; a coloured type without a valid colour still counts as ITEM but gets
    // an empty image. A new colour needs an entry here as well.
    static constexpr std::array<Path, 6> cookies = {&Manager::Item1, &Manager::Item2, &Manager::Item3,
                                                    &Manager::Item4, &Manager::Item5, &Manager::Item6};
    const ITEM_TYPE t = piece.type;
    const StageLoader* level = StageLoader::Get();
    if (isColoredPieceType(t))
        return {TARGET_TYPE::ITEM, "Flying Cookie",
                isColor(piece.color) ? std::string(cookies[static_cast<size_t>(piece.color - 1)]()) : std::string()};
    if (isRocketToyType(t)) return {TARGET_TYPE::ROCKET, "Flying Gingerbread", std::string(Manager::RocketGeneric())};
    if (t == ITEM_TYPE::BREAKABLE)
        return {TARGET_TYPE::BREAKABLE, "Flying Marshmallow", level ? level->prefabIcePath() : std::string()};
    if (isToyMineType(t))
        return {TARGET_TYPE::TOYMINE, "Flying Chocolate", level ? level->prefabCiko1Path() : std::string()};
    if (isLegoBoxType(t))
        return {TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", level ? level->prefabLegoPath() : std::string()};
    switch (t) {
    case ITEM_TYPE::ITEM_COLUMN:
    case ITEM_TYPE::ITEM_ROW:
        return {TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", std::string(Manager::ColumnRowBreaker())};
    case ITEM_TYPE::ITEM_BOMB:
        return {TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", std::string(Manager::GenericBombBreaker())};
    case ITEM_TYPE::ITEM_ROTOR:
        return {TARGET_TYPE::ROTOR_BREAKER, "Flying drone Breaker", std::string(Manager::ItemRotor())};
    case ITEM_TYPE::ITEM_CROSS:
        return {TARGET_TYPE::X_BREAKER, "Flying X Breaker", std::string(Manager::GenericXBreaker())};
    case ITEM_TYPE::ITEM_MEDBOMB: return {TARGET_TYPE::MEDBOMB, "Flying Medbomb", std::string(Manager::MedBomb())};
    case ITEM_TYPE::ITEM_BIGBOMB: return {TARGET_TYPE::BIGBOMB, "Flying BigBomb", std::string(Manager::BigBomb())};
    case ITEM_TYPE::ITEM_COLORCONE:
        return {TARGET_TYPE::COLORCONE, "Flying Rainbow", std::string(Manager::ItemColorCone())};
    default: return {};
    }
}

}  // namespace

// Uses the same sorting as collectPiece, so a caller asking what a piece counts for cannot get a
// different answer from the one used when the piece leaves.
TARGET_TYPE itemGrid::GoalTypeOf(const Item& piece) { return goalOfPiece(piece).type; }

// Must run while the item still exists, since its colour and position are read here. After this
// call the ghost carries its own position and no longer needs the piece.
void itemGrid::collectPiece(Item* item) {
    if (item == nullptr) return;
    const GoalOfPiece goal = goalOfPiece(*item);
    if (goal.type == TARGET_TYPE::NONE) return;
    collectGoal(goal.type, item->color, item->transform().position(), goal.ghostName, goal.image);
}

// A null waffle still lowers the goal; its ghost then starts from the world origin. Colour 0 is
// passed because a waffle has no colour to match, and the ghost is drawn at three quarters of its
// size.
void itemGrid::CollectWaffle(Waffle* waffle) {
    const platform::Vec3 at = waffle != nullptr ? waffle->transform().position() : platform::Vec3{0, 0, 0};
    collectGoal(TARGET_TYPE::WAFFLE, 0, at, "Flying Waffle", Manager::Waffle1(), 0.75f);
}

// Works as CollectWaffle does, with the LOCK goal: a null cage counts too and its ghost starts
// from the origin.
void itemGrid::CollectCage(Cage* cage) {
    const platform::Vec3 at = cage != nullptr ? cage->transform().position() : platform::Vec3{0, 0, 0};
    collectGoal(TARGET_TYPE::LOCK, 0, at, "Flying Cage", Manager::Lock1(), 0.75f);
}

// Returns true only if a slot took the hit. On false nothing has changed: no counter was lowered
// and no ghost was created.
bool itemGrid::collectGoal(TARGET_TYPE type, int color, platform::Vec3 at, std::string_view ghostName,
                           std::string_view image, float scale) {
    // openSlot never offers a slot that is not counted down (no goal, score,
    // bad friend) nor one already at 0.
    const int slot = openSlot(type, color);
    // Slot 0 means that nothing on the panel wants this type and colour, so the function must
    // leave before slotLeft is asked for a slot.
    if (slot == 0) return false;
    // Lowered before the flight starts, so that a second piece leaving in the same step sees the
    // new count. With 1 left, the first piece takes it to 0 and openSlot no longer offers that
    // slot to the next.
    --slotLeft(slot);

    platform::GameObject* ghost = platform::world().createObject(std::string(ghostName));
    ghost->transform().setPosition(at);
    ghost->transform().setLocalScale(scale == 1.0f ? platform::Vec3{1, 1, 1} : platform::Vec3{scale, scale, 0});
    auto* r = ghost->addComponent<platform::SpriteRenderer>();
    r->sortingLayerName = "UI";
    r->sortingOrder = 100;
    r->sprite = templateSprite(image);
    // The routine gets an ObjectRef and not the raw pointer, because the ghost may be destroyed
    // while the flight is suspended. The empty sprite name keeps the StartFlyTarget branch out,
    // and the attack value is only read for orders 6 and 7.
    startRoutine(CollectItemAnim(platform::ObjectRef(ghost), slot, 1.0f, std::string()), "CollectItemAnim");
    return true;
}

// Orders 6 and 7 are crossed over: 6 flies to target6 and 7 to target5. Any other number, or an
// anchor that is gone, gives null, and CollectItemAnim then skips the flight but still carries out
// the landing.
platform::GameObject* itemGrid::flightTarget(int order) const {
    switch (order) {
    case 1: return target1.get();
    case 2: return target2.get();
    case 3: return target3.get();
    case 4: return target4.get();
    case 5: return Block.get();
    case 6: return target6.get();
    case 7: return target5.get();
    default: return nullptr;
    }
}

// Flies the ghost to its anchor, then applies what the landing means for that order. Orders 1 to 4
// refresh a goal slot, 5 feeds the friend, and 6 and 7 deal damage. The landing switch stands
// outside the flight block, so a missing ghost or anchor costs the picture but never the effect.
platform::Routine itemGrid::CollectItemAnim(platform::ObjectRef ghost, int order, float attack, std::string sprite) {
    co_await platform::fixedStep();

    // Remembers whether this routine raised flyingItems, so that the end lowers it only for a
    // flight that was counted.
    bool raised = false;
    platform::GameObject* aim = flightTarget(order);
    // A hit between the figures shows its bullet: the flying icon leaves with
    // the carrier and flies its own curve to the same anchor.
    if ((order == 6 || order == 7) && !sprite.empty() && ghost && aim != nullptr)
        startRoutine(StartFlyTarget(ghost, platform::ObjectRef(aim), ChangeCallback(), sprite, std::string()),
                     "StartFlyTarget");
    if (platform::GameObject* g = ghost.get(); g != nullptr && aim != nullptr) {
        // Raised before the divisor is worked out, so a flight counts itself. quietBoard also
        // reads this counter and does not call the board quiet until the flight has landed.
        ++flyingItems;
        raised = true;
        const platform::Vec3 from = g->transform().position();
        const platform::Vec3 to = platform::worldPointOf(aim);
        platform::AnimationCurve cx, cy;
        cx.addKey(0.0f, from.x, platform::TangentMode::Flat);
        cx.addKey(0.4f, to.x, platform::TangentMode::Flat);
        cy.addKey(0.0f, from.y, platform::TangentMode::Flat);
        cy.addKey(0.4f, to.y, platform::TangentMode::Flat);
        // A random middle key bends the path so that ghosts leaving together spread out. It draws
        // from the cosmetic generator, which keeps these draws apart from any other random source.
        cx.addKey(0.12f, from.x + platform::cosmeticRandom().range(-1.0f, 2.0f));
        cy.addKey(0.12f, from.y + platform::cosmeticRandom().range(-1.0f, 0.0f));
        const double startTime = platform::world().time();
        // Every flight in the air slows the next one down. A scene value of
        // swapTime below 0 counts as 0, so the divisor stays positive.
        const float divisor = std::max(0.0f, item_detail::tuning().swapTime) * static_cast<float>(flyingItems) + 1.2f;
        // The curves end at 0.4, so a flight lasts 0.4 times the divisor in seconds. With swapTime
        // 0.1 and three flights in the air the divisor is 0.3 + 1.2 = 1.5 and the flight takes
        // about 0.6 seconds. The divisor is fixed at the start; later launches do not slow this
        // one.
        float t = 0;
        do {
            t = static_cast<float>(platform::world().time() - startTime) / divisor;
            // The ghost is looked up again on each step because it may vanish between two of them.
            // The clock runs on regardless, so the landing still comes at the usual time.
            if (platform::GameObject* moving = ghost.get())
                moving->transform().setPosition({cx.evaluate(t), cy.evaluate(t), 0});
            co_await platform::fixedStep();
        } while (t < 0.4f);
        AudioManager::Play(&AudioManager::CollectTargetAudio);
    }

    switch (order) {
    case 1:
    case 2:
    case 3:
    case 4:
        // The type is written with its namespace because the member UITarget hides the class name
        // inside itemGrid; Friend below needs the same.
        if (tussle::UITarget* panel = UITarget.get()) panel->UpdateTargetAmount(order);
        break;
    case 5:
        if (tussle::Friend* f = Friend.get()) {
            ++f->CurruentItemNumber;
            platform::callMethod(*f, "FriendBar", 0);
        }
        break;
    case 6: BadFriendDamage(attack); break;
    case 7:
        AudioManager::Play(&AudioManager::GirlTickSound);
        AudioManager::Play(&AudioManager::ChocolateExplodeAudio);
        AudioManager::Play(&AudioManager::BoingSound);
        FriendDamage(attack);
        break;
    default: break;
    }

    // Destroyed only after the landing has been applied, and only if it still exists.
    if (platform::GameObject* g = ghost.get()) platform::world().destroy(g);
    // The test against 0 keeps the counter from going negative, which would leave quietBoard
    // waiting for a zero that has already been passed.
    if (raised && flyingItems > 0) --flyingItems;
}

void registerItemGridGoals() {
    platform::registry()
        .add<itemGrid>("itemGrid")
        .field("target1", &itemGrid::target1)
        .field("target2", &itemGrid::target2)
        .field("target3", &itemGrid::target3)
        .field("target4", &itemGrid::target4)
        .field("target5", &itemGrid::target5)
        .field("target6", &itemGrid::target6)
        .field("Block", &itemGrid::Block)
        .field("UITarget", &itemGrid::UITarget)
        .field("WaffleDestroyed", &itemGrid::WaffleDestroyed)
        .field("CageDestroyed", &itemGrid::CageDestroyed)
        .field("BadCageDestroyed", &itemGrid::BadCageDestroyed);
}

}  // namespace tussle
