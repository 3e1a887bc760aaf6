// The flying conversion, the colour hunter's hunt, the blast of the pieces a
// colour change has just made, and the two sweeps that clear the board in a
// visible order.
//
// Everything here runs across frames, so pieces and objects are carried as
// weak handles and looked up again after every wait.
#include <string>
#include <utility>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/curve.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/canvas.hpp"
#include "services/audio_manager.hpp"
#include "shell/camera_size.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

using ItemRef = platform::ComponentRef<Item>;

namespace {

// The transformation a combined hunter brings to each piece of its colour;
// none for a plain hunt (and for kinds that have no conversion).
using Conversion = void (Item::*)();

Conversion conversionOf(ITEM_TYPE type) {
    switch (type) {
    case ITEM_TYPE::ITEM_BOMB: return &Item::ChangeToBombBreaker;
    case ITEM_TYPE::ITEM_MINIBOMB: return &Item::ChangeToMiniBombBreaker;
    case ITEM_TYPE::ITEM_BIGBOMB: return &Item::ChangeToBigBomb;
    case ITEM_TYPE::ITEM_MEDBOMB: return &Item::ChangeToMedBomb;
    case ITEM_TYPE::ITEM_CROSS: return &Item::ChangeToXBreaker;
    case ITEM_TYPE::ITEM_COLUMN:
    case ITEM_TYPE::ITEM_ROW: return &Item::ChangeToColRowBreaker;
    case ITEM_TYPE::ITEM_HROCKET: return &Item::ChangeToHRocketBreaker;
    case ITEM_TYPE::ITEM_ROTOR: return &Item::ChangeToRotorBreaker;
    default: return nullptr;
    }
}

// The landing of a hunter's flight on one hunted piece. A piece that another
// blast has already started to take away is left alone: it is leaving as a
// coloured piece, and turning it now would make it blast as a special.
itemGrid::ChangeCallback conversionCallback(ItemRef piece, Conversion change) {
    return [piece, change] {
        Item* p = piece.get();
        if (p != nullptr && !p->destroying) (p->*change)();
    };
}

platform::SpriteRenderer* rendererOf(platform::GameObject* obj) {
    auto* r = obj->getComponent<platform::SpriteRenderer>();
    return r != nullptr ? r : obj->getComponentInChildren<platform::SpriteRenderer>(true);
}

// Pieces of a list as weak handles (empty cells dropped).
std::vector<ItemRef> handles(const std::vector<Item*>& list) {
    std::vector<ItemRef> out;
    out.reserve(list.size());
    for (Item* p : list)
        if (p != nullptr) out.emplace_back(p);
    return out;
}

}  // namespace

// ---- the flying conversion ------------------------------------------------------------------

void itemGrid::FlyTarget(platform::GameObject* source, platform::GameObject* target, ChangeCallback change,
                         std::string flyobjeSprite) {
    startRoutine(StartFlyTarget(source, target, std::move(change), std::move(flyobjeSprite), std::string()),
                 "StartFlyTarget");
}

platform::Routine itemGrid::StartFlyTarget(platform::ObjectRef source, platform::ObjectRef target,
                                           ChangeCallback change, std::string flyobjeSprite, std::string Clip) {
    platform::GameObject* from = source.get();
    if (from == nullptr || target.get() == nullptr) co_return;
    const platform::Vec3 origin = from->transform().position();

    platform::GameObject* fx = platform::world().instantiate(Manager::StarGoldFX());
    // The trail's template ends its own life. Without its art the flight
    // still carries its change: a bare carrier flies instead and is removed
    // with the flight.
    const bool bareCarrier = fx == nullptr;
    if (bareCarrier) fx = platform::world().createObject("StarGoldFX", &gameObject());
    fx->transform().setPosition(origin);
    const platform::ObjectRef trail(fx);

    platform::ObjectRef icon;
    const PopupManager* popups = PopupManager::instance;
    if (!flyobjeSprite.empty() && popups != nullptr && !popups->Star.empty()) {
        if (platform::GameObject* ic = platform::world().instantiate(popups->Star)) {
            if (platform::SpriteRenderer* r = rendererOf(ic)) r->sprite = flyobjeSprite;
            ic->transform().setPosition(origin);
            if (!Clip.empty()) {
                auto* animator = ic->getComponent<platform::Animator>();
                if (animator == nullptr) animator = ic->addComponent<platform::Animator>();
                if (!popups->Item.empty()) animator->setController(popups->Item);
                animator->play(Clip);
            }
            icon = ic;
        }
    }

    co_await platform::fixedStep();

    if (!trail || !target) {
        // Nothing lands: what this flight made goes with it.
        if (platform::GameObject* ic = icon.get()) platform::world().destroy(ic);
        if (bareCarrier && trail) platform::world().destroy(trail.get());
        co_return;
    }

    ++flyingItems;
    const platform::Vec3 start = trail->transform().position();
    const platform::Vec3 aim = platform::worldPointOf(target.get());  // taken once: a moving target is not chased
    platform::AnimationCurve cx, cy;
    cx.addKey(0.0f, start.x);
    cx.addKey(0.4f, aim.x);
    cx.addKey(0.12f, start.x + platform::gameplayRandom().range(-1.0f, 2.0f));
    cy.addKey(0.0f, start.y);
    cy.addKey(0.4f, aim.y);
    cy.addKey(0.12f, start.y + platform::gameplayRandom().range(-1.0f, 0.0f));
    const double startTime = platform::world().time();
    // Each flight in the air slows the ones that start after it.
    const float k = 1.5f + 0.1f * static_cast<float>(flyingItems);

    while (true) {
        const float t = static_cast<float>(platform::world().time() - startTime) / k;
        const platform::Vec3 at{cx.evaluate(t), cy.evaluate(t), 0};
        if (platform::GameObject* tr = trail.get()) tr->transform().setPosition(at);
        if (platform::GameObject* ic = icon.get()) ic->transform().setPosition(at);
        if (t >= 0.4f) break;
        co_await platform::fixedStep();
    }

    if (platform::GameObject* ic = icon.get()) {
        platform::world().destroy(ic);
        AudioManager::Play(&AudioManager::CollectTargetAudio);
        AudioManager::Play(&AudioManager::Star1Audio);
        if (Clip == "goldrotate") AudioManager::Play(&AudioManager::CoinPayAudio);
    } else {
        AudioManager::Play(&AudioManager::DropAudio);
    }
    if (change && target) change();
    if (flyingItems > 0) --flyingItems;
    if (bareCarrier && trail) platform::world().destroy(trail.get());
}

// ---- the colour hunter ----------------------------------------------------------------------

void itemGrid::DestroySameColorHunterList(Item* boosterItem, ITEM_TYPE type) {
    startRoutine(StartDestroySameColorHunterList(ItemRef(boosterItem), type), "StartDestroySameColorHunterList");
}

platform::Routine itemGrid::StartDestroySameColorHunterList(ItemRef boosterItem, ITEM_TYPE type) {
    Item* hunter = boosterItem.get();
    if (hunter == nullptr) co_return;

    AudioManager::Play(&AudioManager::RainbowBoosterAudio);
    AudioManager::Play(&AudioManager::RainbowAudio);
    platform::Vec3 glowAt = transform().position();
    glowAt.z = -12;
    item_detail::spawnPooledEffect(Manager::RainbowExplosion(), glowAt);

    // The hunted list is fixed here: pieces that arrive later are not hunted.
    std::vector<ItemRef> hunted;
    for (Item* p : GetListItems())
        if (p != nullptr && p->IsCookie() && p->color == hunter->destroycolor) hunted.emplace_back(p);
    platform::Vec3 hunterAt = hunter->transform().position();

    huntering = true;
    state = GAME_STATE::DESTROYING_ITEMS;
    co_await platform::waitSeconds(0.08f);

    const Conversion conversion = conversionOf(type);
    platform::ObjectRef anchor;  // where the flights of a plain hunt start
    for (size_t n = 0; n < hunted.size(); ++n) {
        Item* h = boosterItem.get();
        if (h == nullptr) break;  // a hunter that is gone sends no more flights
        Item* p = hunted[n].get();
        if (p == nullptr || p->destroying || !p->IsCookie()) continue;
        hunterAt = h->transform().position();
        if (conversion != nullptr) {
            startRoutine(StartFlyTarget(&h->gameObject(), &p->gameObject(), conversionCallback(hunted[n], conversion),
                                        std::string(), std::string()),
                         "StartFlyTarget");
        } else {
            if (!anchor) {
                platform::GameObject* a = platform::world().createObject("HunterAnchor", &gameObject());
                a->transform().setPosition(hunterAt);
                anchor = a;
            }
            startRoutine(StartFlyTarget(anchor, &p->gameObject(), ChangeCallback(), std::string(), std::string()),
                         "StartFlyTarget");
        }
        co_await platform::waitSeconds(0.08f);
    }

    co_await platform::endOfFrame();
    co_await platform::waitSeconds(1.5f);

    // The hunter's own blast.
    Item* h = boosterItem.get();
    if (h != nullptr) hunterAt = h->transform().position();
    item_detail::spawnPooledEffect(Manager::BreakerExplosion1(), hunterAt);
    AudioManager::Play(&AudioManager::RainbowExplodeAudio);
    CameraSize::Raise(&CameraSize::Med);
    if (platform::GameObject* a = anchor.get()) platform::world().destroy(a);
    if (h != nullptr) {
        const float shrink = item_detail::tuning().destroyTime;
        if (h->destroying && !h->shrinkStarted()) {
            // Its leave began when it was hit (by a tap or a blast) and waited
            // for this blast: the shrink completes it.
            h->StartShrink(shrink, platform::Ease::InBack);
        } else if (!h->destroying) {
            // Started without a Destroy (a combination, or a caged hunter's
            // tap): the leave is counted through Destroy, and its instant
            // shrink is replaced by the slower one, which keeps the callbacks.
            h->Destroy(false);
            if (boosterItem && h->destroying && h->shrinkStarted())
                platform::tweens()
                    .scaleTo(&h->gameObject(), {0, 0, 0}, shrink)
                    .ease(platform::Ease::InBack)
                    .onStart("OnStartDestroy")
                    .onComplete("OnCompleteDestroy");
        }
    }
    co_await platform::waitSeconds(0.5f);

    // The hunted pieces go: the turned ones one at a time, so each special
    // blasts on its own.
    for (size_t n = 0; n < hunted.size(); ++n) {
        Item* p = hunted[n].get();
        if (p == nullptr) continue;
        const bool turned = !p->IsCookie();
        p->Destroy(false);
        if (turned) co_await platform::waitSeconds(0.25f);
    }

    huntering = false;
    state = GAME_STATE::WAITING_USER_SWAP;
    lockSwap = false;
    merging = false;
    StartTurn();
}

// ---- the pieces a colour change made ----------------------------------------------------------

void itemGrid::DestroyChangingList() { startRoutine(StartDestroyChangingList(), "StartDestroyChangingList"); }

platform::Routine itemGrid::StartDestroyChangingList() {
    state = GAME_STATE::DESTROYING_ITEMS;
    co_await platform::waitSeconds(0.5f);
    // The size is read again each time: pieces added meanwhile go too.
    for (size_t i = 0; i < changingList.size(); ++i) {
        if (Item* p = changingList[i].get()) p->Destroy(false);
        while (destroyingItems > 0) {
            co_await platform::waitSeconds(0.2f);
        }
        co_await platform::endOfFrame();
        while (droppingItems > 0) {
            co_await platform::waitSeconds(0.1f);
        }
        co_await platform::endOfFrame();
    }
    changingList.clear();
    state = GAME_STATE::WAITING_USER_SWAP;
    StartTurn();
}

// ---- board sweeps ---------------------------------------------------------------------------

void itemGrid::DoubleRainbowDestroy() { startRoutine(DestroyWholeBoard(), "DestroyWholeBoard"); }

platform::Routine itemGrid::DestroyWholeBoard() {
    // The board is held for the whole sweep: the turn the cone's tap starts
    // beside it must not refill swept columns before the sweep is over.
    huntering = true;
    state = GAME_STATE::DESTROYING_ITEMS;
    const int columns = ColumnCount();
    for (int column = 0; column < columns; ++column) {
        for (const ItemRef& ref : handles(ColumnItems(column)))
            if (Item* p = ref.get(); p != nullptr && p->Destroyable()) p->Destroy(false);
        co_await platform::waitSeconds(0.1f);
    }
    state = GAME_STATE::WAITING_USER_SWAP;
    StartTurn();
    huntering = false;
}

void itemGrid::RainbowBreakerDestroy(Node* node) {
    if (node == nullptr) return;
    startRoutine(StartRainbowBreakerDestroy(platform::ComponentRef<Node>(node)), "StartRainbowBreakerDestroy");
}

platform::Routine itemGrid::StartRainbowBreakerDestroy(platform::ComponentRef<Node> node) {
    huntering = true;
    state = GAME_STATE::DESTROYING_ITEMS;
    const int rows = RowCount();
    // Each square lists the inner ones again; their pieces are already
    // leaving, so in effect every step hits the next ring.
    for (int around = 0; around < rows; ++around) {
        for (const ItemRef& ref : handles(RainbowItemAround(node.get(), around)))
            if (Item* p = ref.get()) p->Destroy(false);
        co_await platform::waitSeconds(0.1f);
    }
    huntering = false;
    state = GAME_STATE::WAITING_USER_SWAP;
    StartTurn();
}

// ---- registration -----------------------------------------------------------------------------

void itemGrid::registerHunter() {
    auto builder = platform::registry().add<itemGrid>("itemGrid");
    builder.method("DoubleRainbowDestroy", &itemGrid::DoubleRainbowDestroy)
        .method("DestroyChangingList", &itemGrid::DestroyChangingList)
        .methodFn(
            "RainbowBreakerDestroy",
            [](itemGrid& g, const platform::Value& cell) {
        platform::GameObject* obj = platform::valueAsObject(cell).get();
        g.RainbowBreakerDestroy(obj != nullptr ? obj->getComponent<Node>() : nullptr);
            })
        .routine("DestroyWholeBoard", &itemGrid::DestroyWholeBoard)
        .routine("StartDestroyChangingList", &itemGrid::StartDestroyChangingList);
    builder.info().routines["StartRainbowBreakerDestroy"] = {[](platform::Component& c, const platform::Value& cell) {
        platform::GameObject* obj = platform::valueAsObject(cell).get();
        return static_cast<itemGrid&>(c).StartRainbowBreakerDestroy(
            platform::ComponentRef<Node>(obj != nullptr ? obj->getComponent<Node>() : nullptr));
    }};
}

}  // namespace tussle
