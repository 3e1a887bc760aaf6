// Rotor flights: a destroyed rotor lifts off, picks a useful piece anywhere
// on the board, flies there and blasts it (with the blast of a special piece
// it was combined with). A rotor that finds nothing waits in the air,
// wandering over the board or at the holding square, and looks again.
//
// Each flight is one board routine. Flights share the board's rotor
// counters; a target is marked `reserved` when chosen, which is all that
// keeps two rotors choosing in the same frame off the same piece.
#include <algorithm>
#include <string_view>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/curve.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"

namespace tussle {

// ---- flight ids -----------------------------------------------------------------------------

int itemGrid::ReserveRotorId() {
    std::vector<int> free;
    for (int id = 0; id < kRotorIds; ++id)
        if (std::find(FlyingRotorList.begin(), FlyingRotorList.end(), id) == FlyingRotorList.end()) free.push_back(id);
    if (free.empty()) return -1;
    // A held draw is drawn again among the free ids: every free id stays equally likely.
    int id = platform::gameplayRandom().range(0, kRotorIds);
    if (std::find(free.begin(), free.end(), id) == free.end())
        id = free[static_cast<size_t>(platform::gameplayRandom().range(0, static_cast<int>(free.size())))];
    FlyingRotorList.push_back(id);
    return id;
}

void itemGrid::ReleaseRotorId(int id) {
    const auto it = std::find(FlyingRotorList.begin(), FlyingRotorList.end(), id);
    if (it != FlyingRotorList.end()) FlyingRotorList.erase(it);
}

void itemGrid::StartFlyToRotor(int id, Item* item, ITEM_TYPE KomsuItemsType, bool HRocket) {
    startRoutine(FlyToRotor(id, platform::ComponentRef<Item>(item), KomsuItemsType, HRocket), "FlyToRotor");
}

// ---- what a rotor may go for ------------------------------------------------------------------

std::vector<Item*> itemGrid::TargetItemAround() const {
    std::vector<Item*> out;
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return out;
    const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
    const int colors[4] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    for (Item* p : GetListItemsNotReserved()) {
        const bool obstacle[4] = {p->Target1Obstacle(), p->Target2Obstacle(), p->Target3Obstacle(),
                                  p->Target4Obstacle()};
        const TARGET_TYPE counts = GoalTypeOf(*p);
        for (int s = 0; s < 4; ++s) {
            if (left[s] <= 0) continue;
            // Only a pieces goal wants a colour. Every other goal wants the
            // pieces that count for it: special pieces carry marker colours
            // and rocket toys, lego boxes and collectibles colours of their
            // own, which no goal's colour should be matched against.
            const bool wanted = types[s] == TARGET_TYPE::ITEM ? isColor(colors[s]) && p->color == colors[s]
                                                              : counts != TARGET_TYPE::NONE && counts == types[s];
            if (wanted || obstacle[s]) {
                out.push_back(p);
                break;
            }
        }
    }
    return out;
}

std::vector<Item*> itemGrid::ToyBottomAround() const {
    std::vector<Item*> out;
    const std::vector<Item*> free = GetListItemsNotReserved();
    const auto offered = [&](Item* p) {
        return p != nullptr && !p->IsCollectible() && std::find(free.begin(), free.end(), p) != free.end() &&
               std::find(out.begin(), out.end(), p) == out.end();
    };
    for (const auto& ref : nodes) {
        const Node* cell = ref.get();
        const Item* toy = cell != nullptr ? cell->item.get() : nullptr;
        if (toy == nullptr || !toy->IsCollectible()) continue;
        for (int r = cell->i + 1; r < RowCount(); ++r)
            if (Item* p = itemAt(r, cell->j); offered(p)) out.push_back(p);
    }
    return out;
}

std::vector<Item*> itemGrid::FriendItemAround() const {
    std::vector<Item*> out;
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr || !isColor(level->FriendBlockColorNumber)) return out;
    for (Item* p : GetListItemsNotReserved())
        if (p->color == level->FriendBlockColorNumber) out.push_back(p);
    return out;
}

std::vector<Item*> itemGrid::ObsacleItemAround() const {
    std::vector<Item*> out;
    for (Item* p : GetListItemsNotReserved()) {
        const Node* cell = p->node.get();
        const bool onWaffle = cell != nullptr && cell->waffle && !p->IsCollectible();
        const bool caged = cell != nullptr && cell->cage;
        if (p->Obstacle() || onWaffle || caged) out.push_back(p);
    }
    return out;
}

// ---- the choice -------------------------------------------------------------------------------

namespace {

Item* pickRandom(const std::vector<Item*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(platform::gameplayRandom().range(0, static_cast<int>(list.size())))];
}

bool acceptable(const Item* p) { return p != nullptr && !p->reserved && !p->IsCollectible(); }

}  // namespace

Item* itemGrid::chooseRotorTarget() {
    const std::vector<Item*> goals = TargetItemAround();
    const std::vector<Item*> underToys = ToyBottomAround();
    const std::vector<Item*> friendColour = FriendItemAround();
    const std::vector<Item*> obstacles = ObsacleItemAround();

    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    bool goalsDone = true;
    for (int s = 0; s < 4; ++s)
        if (GoalCounts(s + 1) && left[s] != 0) goalsDone = false;

    // The first rule that applies decides; a pick it does not accept gives
    // no target this time (the later rules are not tried).
    Item* chosen = nullptr;
    if (!goals.empty()) {
        chosen = pickRandom(goals);
        if (!acceptable(chosen)) chosen = nullptr;
    } else if (!underToys.empty()) {
        const auto it = std::find_if(underToys.begin(), underToys.end(), acceptable);
        chosen = it != underToys.end() ? *it : nullptr;
    } else if (goalsDone && !GameOver && !friendColour.empty()) {
        chosen = pickRandom(friendColour);
        if (!acceptable(chosen)) chosen = nullptr;
    } else if (!obstacles.empty()) {
        chosen = pickRandom(obstacles);
        if (!acceptable(chosen)) chosen = nullptr;
    } else if (!nodes.empty() && (GameOver || flyingRotorItems > 15)) {
        chosen = pickRandom(GetListItems());
        if (chosen == nullptr || chosen->reserved || !chosen->IsCookie()) chosen = nullptr;
    }
    if (chosen != nullptr) chosen->reserved = true;
    return chosen;
}

Item* itemGrid::anyRotorTarget() const {
    std::vector<Item*> coloured, others;
    for (Item* p : GetListItemsNotReserved()) {
        if (p->destroying || p->IsCollectible()) continue;
        (p->IsCookie() ? coloured : others).push_back(p);
    }
    Item* chosen = pickRandom(!coloured.empty() ? coloured : others);
    if (chosen != nullptr) chosen->reserved = true;
    return chosen;
}

// ---- the flight -------------------------------------------------------------------------------

namespace {

std::string_view flightTemplate(ITEM_TYPE carried, bool hrocket) {
    switch (carried) {
    case ITEM_TYPE::ITEM_BOMB: return Manager::ItemRotor_Bomb_Flying();
    case ITEM_TYPE::ITEM_MINIBOMB: return Manager::ItemRotor_Mini_Bomb_Flying();
    case ITEM_TYPE::ITEM_BIGBOMB: return Manager::ItemRotor_Bigomb_Flying();
    case ITEM_TYPE::ITEM_MEDBOMB: return Manager::ItemRotor_MedBomb_Flying();
    case ITEM_TYPE::ITEM_CROSS: return Manager::ItemRotor_XCross_Flying();
    case ITEM_TYPE::ITEM_COLUMN:
    case ITEM_TYPE::ITEM_ROW: return hrocket ? Manager::ItemRotor_HRocket_Flying() : Manager::ItemRotor_Rocket_Flying();
    case ITEM_TYPE::ITEM_HROCKET: return Manager::ItemRotor_HRocket_Flying();
    default: return Manager::ItemRotorFlying();
    }
}

void carriedBlast(Item& target, ITEM_TYPE carried) {
    switch (carried) {
    case ITEM_TYPE::ITEM_BOMB: target.BombBreakerExplosion(); break;
    case ITEM_TYPE::ITEM_MINIBOMB: target.MiniBombBreakerExplosion(); break;
    case ITEM_TYPE::ITEM_BIGBOMB: target.BigBombExplosion(); break;
    case ITEM_TYPE::ITEM_MEDBOMB: target.MedBombExplosion(); break;
    case ITEM_TYPE::ITEM_CROSS: target.XBreakerExplosion(); break;
    case ITEM_TYPE::ITEM_COLUMN:
    case ITEM_TYPE::ITEM_HROCKET: target.ColumnBreakerExplosion(); break;
    case ITEM_TYPE::ITEM_ROW: target.RowBreakerExplosion(); break;
    default: target.Destroy(false); break;
    }
}

void scaleFlyer(const platform::ObjectRef& fly, float to, float seconds) {
    if (platform::GameObject* f = fly.get()) {
        const float z = f->transform().localScale().z;
        platform::tweens().scaleTo(f, {to, to, z}, seconds).ease(platform::Ease::InOutBack);
    }
}

platform::SpriteRenderer* flyerRenderer(platform::GameObject& f) {
    if (auto* r = f.getComponent<platform::SpriteRenderer>()) return r;
    return f.getComponentInChildren<platform::SpriteRenderer>(true);
}

// One leg of a flight: two curves over curve time, run at t = elapsed / k
// until t reaches 0.4.
struct Leg {
    static constexpr float kEnd = 0.4f;
    platform::AnimationCurve x, y;
    double start = 0;
    float k = 1;
};

platform::Vec3 flyerAt(const platform::ObjectRef& fly) {
    const platform::GameObject* f = fly.get();
    return f != nullptr ? f->transform().localPosition() : platform::Vec3{0, 0, 0};
}

// Places the flying object for this step; true when the leg is over.
bool legStep(const Leg& leg, const platform::ObjectRef& fly) {
    const float t = static_cast<float>(platform::world().time() - leg.start) / leg.k;
    if (platform::GameObject* f = fly.get()) f->transform().setLocalPosition({leg.x.evaluate(t), leg.y.evaluate(t), 0});
    return t >= Leg::kEnd;
}

// Towards `to` (taken once, now); the key beyond the leg's end only bends the path.
Leg legTo(platform::Vec3 from, platform::Vec3 to, float k) {
    Leg leg;
    leg.x.addKey(0.0f, from.x);
    leg.x.addKey(Leg::kEnd, to.x);
    leg.x.addKey(2.0f, from.x + platform::gameplayRandom().range(-1.0f, 2.0f));
    leg.y.addKey(0.0f, from.y);
    leg.y.addKey(Leg::kEnd, to.y);
    leg.y.addKey(2.0f, from.y + platform::gameplayRandom().range(-1.0f, 0.0f));
    leg.k = k;
    leg.start = platform::world().time();
    return leg;
}

// A waiting leg through a random bend at curve time 0.12 to `to`.
Leg legVia(platform::Vec3 from, float toX, float toY, float bend, float k) {
    Leg leg;
    leg.x.addKey(0.0f, from.x);
    leg.x.addKey(0.12f, from.x + platform::gameplayRandom().range(-bend, bend));
    leg.x.addKey(Leg::kEnd, toX);
    leg.y.addKey(0.0f, from.y);
    leg.y.addKey(0.12f, from.y + platform::gameplayRandom().range(-bend, bend));
    leg.y.addKey(Leg::kEnd, toY);
    leg.k = k;
    leg.start = platform::world().time();
    return leg;
}

}  // namespace

void itemGrid::endRotorFlight(int id, platform::ObjectRef fly, bool wandering) {
    ReleaseRotorId(id);
    if (platform::GameObject* f = fly.get()) platform::world().destroy(f);
    if (flyingRotorItems > 0) --flyingRotorItems;
    if (wandering && flyingRotorOnBoardItems > 0) --flyingRotorOnBoardItems;
}

platform::Routine itemGrid::FlyToRotor(int id, platform::ComponentRef<Item> item, ITEM_TYPE KomsuItemsType,
                                       bool HRocket) {
    co_await platform::fixedStep();
    // The id was taken at the launch (ReserveRotorId); a rotor gone before
    // take-off gives it back and does nothing else.
    if (!item) {
        ReleaseRotorId(id);
        co_return;
    }

    // The rotor on the board shrinks away while its flying copy lifts off.
    const platform::ObjectRef fly = platform::world().instantiate(flightTemplate(KomsuItemsType, HRocket));
    if (platform::GameObject* f = fly.get()) f->transform().setPosition(item->transform().position());
    item->StartShrink(item_detail::tuning().destroyTime, platform::Ease::InBack);

    scaleFlyer(fly, 2.5f, 1.0f);
    co_await platform::waitSeconds(0.5f);
    scaleFlyer(fly, 1.0f, 1.0f);
    ++flyingRotorItems;
    if (platform::GameObject* f = fly.get())
        if (platform::SpriteRenderer* r = flyerRenderer(*f)) r->sortingOrder = flyingRotorItems + 500;
    AudioManager::Play(&AudioManager::CollectTargetAudio);

    platform::ComponentRef<Item> target;
    bool wandering = false;  // counted in flyingRotorOnBoardItems
    int waitingLegs = 0;
    bool nothingLeft = false;

    // A choice keeps the previous target when it accepts no new one. A rotor
    // that has waited long enough, or whose level is decided, stops waiting:
    // it takes any piece, or lands without effect when there is none.
    if (Item* chosen = chooseRotorTarget()) target = chosen;
    if (!target && GameOver) {
        target = anyRotorTarget();
        nothingLeft = !target;
    }
    co_await platform::endOfFrame();

    while (!nothingLeft) {
        if (target && fly) {
            const Leg leg =
                legTo(flyerAt(fly), target->transform().position(), 2.0f + 0.2f * static_cast<float>(flyingItems));
            while (!legStep(leg, fly)) co_await platform::fixedStep();
        }

        // A rotor waits for the friend's attack to end, but not for ever, and
        // not once the level is decided (an attack cut short by the level's
        // end would otherwise keep it in the air).
        if (target && (!shooting || LevelDecided() || waitingLegs >= kRotorWaitingLegs)) {
            rotorShooting = true;
            scaleFlyer(fly, 1.0f, 1.0f);
            carriedBlast(*target, KomsuItemsType);
            ReleaseRotorId(id);
            AudioManager::Play(&AudioManager::RotorCarpmaSound);
            co_await platform::endOfFrame();
            rotorShooting = false;
            endRotorFlight(id, fly, wandering);
            // The blast emptied cells: a board waiting for a tap with no turn
            // running gets one, so it settles and the level-end decision is
            // asked (a last goal taken by a rotor counts).
            if (state == GAME_STATE::WAITING_USER_SWAP) ResumeWaiting();
            co_return;
        }

        // No target, a target gone meanwhile, or the friend is shooting: wait
        // in the air for one leg.
        scaleFlyer(fly, 1.3f, 2.0f);
        const platform::Vec3 from = flyerAt(fly);
        const float inAir = 0.2f * static_cast<float>(flyingRotorItems);
        Leg leg;
        if (!wandering && flyingRotorOnBoardItems > 2 && rotorSquare) {
            const platform::Vec3 to = rotorSquare->transform().localPosition();
            leg = legVia(from, to.x, to.y, 2.0f, 10.0f + inAir);
        } else {
            // At most three rotors wander over the board; with no holding
            // square a fourth wanders too, without counting.
            if (!wandering && flyingRotorOnBoardItems <= 2) {
                wandering = true;
                ++flyingRotorOnBoardItems;
            }
            const float a = static_cast<float>(platform::gameplayRandom().range(-5, 5));
            leg = legVia(from, a, a, 5.0f, 5.0f + inAir);
        }
        while (!legStep(leg, fly)) co_await platform::fixedStep();
        ++waitingLegs;

        if (Item* chosen = chooseRotorTarget()) target = chosen;
        if (!target && (GameOver || waitingLegs >= kRotorWaitingLegs)) {
            target = anyRotorTarget();
            nothingLeft = !target;
        }
        co_await platform::endOfFrame();
    }

    // Nothing on the board to take: the rotor lands without effect.
    endRotorFlight(id, fly, wandering);
}

// ---- registration -----------------------------------------------------------------------------

void itemGrid::registerBoardRotor() {
    platform::registry().add<itemGrid>("itemGrid").field("rotorSquare", &itemGrid::rotorSquare);
}

}  // namespace tussle
