// Power between the figures and the pieces: the power flight that carries a
// power icon from a figure to a piece and changes the piece on landing, its
// variant that lays a cage or a waffle onto a cell, the friend's booster
// routines that turn random coloured pieces into one kind of special piece,
// and the bad friend's three layer routines.
//
// Flights move on the fixed step. Every flight in the air holds flyingItems,
// so the board takes no tap while power is flying, and slows the flights that
// start after it.
#include <algorithm>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/anim/curve.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "shell/camera_size.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

// The sprite an icon shows: its image's, else its renderer's.
std::string iconSprite(platform::GameObject* icon) {
    // An image wins over a renderer when the icon has both. A null icon or one with neither gives
    // an empty name.
    if (icon == nullptr) return {};
    if (auto* image = icon->getComponent<platform::Image>()) return image->sprite;
    if (auto* r = icon->getComponent<platform::SpriteRenderer>()) return r->sprite;
    return {};
}

// The object that flies: sprite only, drawn over the board.
platform::GameObject* makeFlyer(platform::GameObject* source) {
    // The source icon stays where it is; a new object flies in its place. Both CollectItemPower
    // overloads check the source for null before they come here, and their routines own the flyer
    // and destroy it.
    platform::GameObject* fly = platform::world().createObject("Flying Cookie");
    auto* r = fly->addComponent<platform::SpriteRenderer>();
    r->sortingLayerName = "UI";
    r->sortingOrder = 120;
    r->sprite = iconSprite(source);
    platform::Vec3 at = platform::worldPointOf(source);
    // Depth is dropped so that the flight starts in the plane z = 0, the same one PowerPath moves
    // in.
    at.z = 0;
    fly->transform().setPosition(at);
    fly->transform().setLocalScale({0.8f, 0.8f, 1});
    return fly;
}

void updateFriendBar(itemGrid& board) {
    if (Friend* f = board.Friend.get()) f->FriendBar(0);
}

}  // namespace

// ---- the two flights ----------------------------------------------------------------------------------

void itemGrid::CollectItemPower(platform::GameObject* source, platform::GameObject* target, ChangeCallback change) {
    // A missing end means no flight, and the change is not called either. The caller gets no sign
    // of it.
    if (source == nullptr || target == nullptr) return;
    platform::GameObject* fly = makeFlyer(source);
    // Both ends go in as references, since either object may be destroyed while the flight is in
    // the air.
    startRoutine(CollectItemAnimPower(platform::ObjectRef(fly), platform::ObjectRef(target), std::move(change)),
                 "CollectItemAnimPower");
}

// The order is the layer kind as a number, passed by addLayers; the routine picks the layer to
// build from it on landing.
void itemGrid::CollectItemPower(platform::GameObject* source, platform::GameObject* target, Node* cell, int order) {
    if (source == nullptr || target == nullptr) return;
    platform::GameObject* fly = makeFlyer(source);
    startRoutine(CollectItemAnimPower(platform::ObjectRef(fly), platform::ObjectRef(target),
                                      platform::ComponentRef<Node>(cell), order),
                 "CollectItemAnimPower");
}

namespace {

// One flight's path: a curve per axis through the start, a point drawn near
// it at 0.12 and the target at 0.4, walked at (time since start) / divisor,
// the divisor growing with the flights in the air (this one included).
struct PowerPath {
    // The time key 0.12 bends the path: x is drawn from 1 left to 2 right of the start, y from 1
    // below up to level with it, so several flights from one icon spread out.
    platform::AnimationCurve cx, cy;
    float divisor = 1.2f;
    double start = 0;

    PowerPath(platform::Vec3 from, platform::Vec3 to, int flyingNow) {
        cx.addKey(0.0f, from.x);
        cx.addKey(0.4f, to.x);
        cx.addKey(0.12f, from.x + platform::cosmeticRandom().range(-1.0f, 2.0f));
        cy.addKey(0.0f, from.y);
        cy.addKey(0.4f, to.y);
        cy.addKey(0.12f, from.y + platform::cosmeticRandom().range(-1.0f, 0.0f));
        // A lone flight gets 0.1 + 1.2 = 1.3 and arrives after 0.4 * 1.3 = 0.52 s; the fifth in
        // the air gets 1.7 and takes 0.68 s. The divisor is fixed here, so flights that start
        // later do not slow this one.
        divisor = 0.1f * static_cast<float>(flyingNow) + 1.2f;
        start = platform::world().time();
    }
    // Moves `fly` to where the path is now; true once it has arrived.
    bool step(const platform::ObjectRef& fly) const {
        // Arrival depends on time alone. If the flying object is destroyed on the way the loop
        // still ends, and the flight's hold on flyingItems is still given back.
        const float p = static_cast<float>(platform::world().time() - start) / divisor;
        if (platform::GameObject* moving = fly.get())
            moving->transform().setPosition({cx.evaluate(p), cy.evaluate(p), 0});
        return p >= 0.4f;
    }
};

// Falls back to the origin when the flyer has gone, so a path can be built in that case too.
platform::Vec3 startOf(const platform::ObjectRef& fly) {
    const platform::GameObject* f = fly.get();
    return f != nullptr ? f->transform().position() : platform::Vec3{0, 0, 0};
}

}  // namespace

platform::Routine itemGrid::CollectItemAnimPower(platform::ObjectRef fly, platform::ObjectRef target,
                                                 ChangeCallback change) {
    // The first step is waited for before the ends are tested, as either may go in that time.
    // Leaving here happens before flyingItems is raised, so there is nothing to lower.
    co_await platform::fixedStep();
    if (!fly || !target) {
        // Nothing flies and nothing changes.
        if (platform::GameObject* f = fly.get()) platform::world().destroy(f);
        co_return;
    }
    // Raised before the path is built, because PowerPath counts this flight too.
    ++flyingItems;
    {
        const PowerPath path(startOf(fly), platform::worldPointOf(target.get()), flyingItems);
        while (!path.step(fly)) co_await platform::fixedStep();
    }
    AudioManager::Play(&AudioManager::CollectTargetAudio);
    if (platform::GameObject* f = fly.get()) platform::world().destroy(f);
    co_await platform::waitSeconds(0.1f);
    // The change runs only if the target still exists. The count is lowered after it, so the board
    // is held until the piece has changed.
    if (target && change) change();
    // The test keeps the count from going below zero.
    if (flyingItems > 0) --flyingItems;
    updateFriendBar(*this);
}

platform::Routine itemGrid::CollectItemAnimPower(platform::ObjectRef fly, platform::ObjectRef target,
                                                 platform::ComponentRef<Node> cell, int order) {
    co_await platform::fixedStep();
    // Remembers whether this flight raised the count. When an end was missing it did not, and
    // lowering the count at the end would release another flight's hold.
    bool raised = false;
    if (fly && target && cell) {
        ++flyingItems;
        raised = true;
        {
            const PowerPath path(startOf(fly), platform::worldPointOf(target.get()), flyingItems);
            while (!path.step(fly)) co_await platform::fixedStep();
        }
        AudioManager::Play(&AudioManager::CookieCrushAudio);
    }
    // The flyer is removed even when the flight was not made because the target or the cell had
    // gone. Placing the layer hangs on the flyer still being there, not on the target.
    if (platform::GameObject* f = fly.get()) {
        platform::world().destroy(f);
        co_await platform::waitSeconds(0.1f);
        // The layer goes onto the cell even when its piece has gone meanwhile.
        if (Node* n = cell.get()) {
            // 3 lays the waffle layer and 1 or 2 a cage, which gets the number passed on to tell
            // its kind. Any other order places nothing and leaves the camera alone.
            if (order == 3) GenerateBubbleLayer(n);
            else if (order == 1 || order == 2) GenerateCageLayer(n, order);
            if (order >= 1 && order <= 3)
                if (CameraSize* camera = CameraSize::instance.get()) camera->Min = true;
        }
    }
    if (raised && flyingItems > 0) --flyingItems;
}

// ---- the friend's booster routines ---------------------------------------------------------------------

namespace {

// One row holds all that differs between the boosters, so AddBoostersFriend can serve them with a
// single loop. Rows are filled by position in rowOf, so moving a field here means moving the
// values there.
struct BoosterRow {
    POWER_TYPE icon;
    void (Item::*change)();
    // When set, a raised Manager::RewardPlay is used up by changing one piece at once, without a
    // flight from the friend.
    bool readsRewardPlay;
    bool explosion;        // the change effect at the piece after each 0.5 s
    bool changeDirection;  // directional rockets may turn first
    bool pauseEachCount;   // lowers Manager::pause after each 0.5 s
    bool pauseAtEnd;
};

// The icon says which of the friend's power objects the flight leaves from, the method what the
// piece turns into. They need not share a name: Rainbow and ColorHunter both fly from the
// ColorHunter icon but call different changes.
BoosterRow rowOf(itemGrid::FriendBooster kind) {
    using K = itemGrid::FriendBooster;
    switch (kind) {
    case K::MiniBomb: return {POWER_TYPE::MiniBomb, &Item::ChangeToMiniBombBreaker, false, true, false, false, false};
    case K::Rocket: return {POWER_TYPE::Rocket, &Item::ChangeToColRowBreaker, false, true, false, false, false};
    case K::HRocket: return {POWER_TYPE::HRocket, &Item::ChangeToHRocketBreaker, false, true, true, false, false};
    case K::Bomb: return {POWER_TYPE::Bomb, &Item::ChangeToBombBreaker, false, true, false, false, false};
    case K::CrossRocket: return {POWER_TYPE::Cross, &Item::ChangeToXBreaker, false, true, false, false, false};
    case K::Rainbow: return {POWER_TYPE::ColorHunter, &Item::ChangeToRainbow, false, true, false, false, false};
    case K::MedBomb: return {POWER_TYPE::MedBomb, &Item::ChangeToMedBomb, true, false, false, true, false};
    case K::BigBomb: return {POWER_TYPE::BigBomb, &Item::ChangeToBigBomb, true, false, false, false, true};
    case K::ColorHunter: return {POWER_TYPE::ColorHunter, &Item::ChangeToHunterBreaker, true, true, false, false, true};
    case K::Rotor: return {POWER_TYPE::Rotor, &Item::ChangeToRotorBreaker, true, false, false, false, false};
    }
    return {POWER_TYPE::NONE, nullptr, false, false, false, false, false};
}

}  // namespace

platform::Routine itemGrid::AddBoostersFriend(FriendBooster kind, int count) {
    const BoosterRow row = rowOf(kind);
    // The list is taken once at the start, so pieces that fall in later are not drawn. References
    // are kept because the loop waits between draws.
    std::vector<platform::ComponentRef<Item>> pieces;
    for (Item* p : GetListItems())
        if (p != nullptr && p->IsCookie()) pieces.emplace_back(p);

    // Each draw takes 0.5 s, so a count of 3 needs at least 1.5 s, and more when reserved pieces
    // are met on the way.
    int done = 0;
    // Ends as soon as the list is empty: every piece is drawn at most once.
    while (done < count && !pieces.empty()) {
        const int index = platform::gameplayRandom().range(0, static_cast<int>(pieces.size()));
        Item* piece = pieces[static_cast<size_t>(index)].get();
        bool counts = true;
        // A piece that has gone since the list was made changes nothing, yet its draw still
        // counts.
        if (piece != nullptr) {
            Manager* m = Manager::instance;
            if (row.readsRewardPlay && m != nullptr && m->RewardPlay) {
                // Lowered before the change, so one reward serves one piece; the draws after it go
                // through the friend's icons.
                m->RewardPlay = false;
                (piece->*row.change)();
            } else if (tussle::Friend* f = Friend.get()) {
                for (const platform::ObjectRef& iconRef : f->FriendPowerObjeList) {
                    platform::GameObject* icon = iconRef.get();
                    const PowerObje* power = icon != nullptr ? icon->getComponent<PowerObje>() : nullptr;
                    if (power == nullptr || power->powerType != row.icon) continue;
                    if (piece->reserved) {
                        counts = false;  // one more piece is drawn
                        continue;
                    }
                    // Marked before the flight starts, so that while the power is in the air
                    // neither another booster nor addLayers picks the same piece.
                    piece->reserved = true;
                    const platform::ComponentRef<Item> ref(piece);
                    const auto change = row.change;
                    // The callback runs after the flight, so it holds a reference and tests it
                    // again; a piece destroyed meanwhile is left alone. Both captures are copies,
                    // as this pass of the loop may be over by then.
                    CollectItemPower(icon, &piece->gameObject(), [ref, change] {
                        if (Item* p = ref.get()) (p->*change)();
                    });
                }
            }
        }
        // Copied out so the piece can be tested again after the wait. The index stays good across
        // the wait, since the list is local and is changed only by the erase below.
        const platform::ComponentRef<Item> drawn = pieces[static_cast<size_t>(index)];
        co_await platform::waitSeconds(0.5f);
        if (Item* p = drawn.get()) {
            if (row.changeDirection) startRoutine(StartChangeDirection(), "StartChangeDirection");
            if (row.explosion) AddExplosion(p);
        }
        // For a row with this flag the pause is lifted after the first half second and again after
        // each later draw.
        if (row.pauseEachCount && Manager::instance != nullptr) Manager::instance->pause = false;
        pieces.erase(pieces.begin() + index);
        if (counts) ++done;
    }
    // Stands outside the loop, so the pause is lifted even when the count is zero or the board had
    // no coloured piece.
    if (row.pauseAtEnd && Manager::instance != nullptr) Manager::instance->pause = false;
}

// ---- the bad friend's layers ---------------------------------------------------------------------------

void itemGrid::AddLockItems(int count) { startRoutine(StartAddLockItems(count), "StartAddLockItems"); }
void itemGrid::BADAddLockItems(int count) { startRoutine(BADStartAddLockItems(count), "BADStartAddLockItems"); }
void itemGrid::AddBubbleItems(int count) { startRoutine(StartAddBubbleItems(count), "StartAddBubbleItems"); }
platform::Routine itemGrid::StartAddLockItems(int count) { return addLayers(LayerKind::Cage, count); }
platform::Routine itemGrid::BADStartAddLockItems(int count) { return addLayers(LayerKind::BadCage, count); }
platform::Routine itemGrid::StartAddBubbleItems(int count) { return addLayers(LayerKind::Waffle, count); }

platform::Routine itemGrid::addLayers(LayerKind kind, int count) {
    const bool waffle = kind == LayerKind::Waffle;
    // Picks which of the bad friend's icons the layer flies from; icons of other power types are
    // skipped below.
    const BADPOWER_TYPE power = kind == LayerKind::Cage      ? BADPOWER_TYPE::Lock
                                : kind == LayerKind::BadCage ? BADPOWER_TYPE::BADLock
                                                             : BADPOWER_TYPE::Bubble;
    // A cell can take the layer while its piece is a free coloured piece and
    // the cell has no such layer yet.
    const auto fits = [waffle](const Node* n) {
        // Used at gathering and again just before a flight. A cell that has gone or is empty
        // fails, and so does a piece marked baditem by an earlier layer or reserved by a friend's
        // booster.
        const Item* p = n != nullptr ? n->item.get() : nullptr;
        if (p == nullptr || p->baditem || p->reserved) return false;
        if (waffle) return !n->waffle;
        return p->IsCookie() && !p->IsCollectible() && !n->cage;
    };
    std::vector<platform::ComponentRef<Node>> candidates;
    // For a waffle the coloured-piece test is made here, because fits leaves it out for that kind;
    // for cages fits makes it.
    for (const auto& ref : nodes)
        if (const Node* n = ref.get(); n != nullptr && (!waffle || (n->item && n->item->IsCookie())) && fits(n))
            candidates.push_back(ref);

    // The count rises with every pass, whether or not a layer was sent, so the loop ends even if
    // the bad friend has no matching icon.
    for (int done = 0; done < count && !candidates.empty(); ++done) {
        const int index = platform::gameplayRandom().range(0, static_cast<int>(candidates.size()));
        // A copy, because the erase below removes the entry it came from while the cell is still
        // needed.
        const platform::ComponentRef<Node> cell = candidates[static_cast<size_t>(index)];
        // The icon list is copied too: the loop over it waits, and a change to the bad friend's
        // own list in that time would upset it.
        std::vector<platform::ObjectRef> icons;
        if (FriendsManager* roster = FriendsManager::instance)
            if (platform::GameObject* figure = roster->SelectedBadFriend.get())
                if (const BadFriend* bad = figure->getComponent<BadFriend>()) icons = bad->BadPowerObjeList;
        for (const platform::ObjectRef& iconRef : icons) {
            platform::GameObject* icon = iconRef.get();
            const PowerObje* obje = icon != nullptr ? icon->getComponent<PowerObje>() : nullptr;
            if (obje == nullptr || obje->badpowerType != power) continue;
            Node* n = cell.get();
            // Tested again because the board may have changed during earlier waits. It also keeps
            // a second matching icon from sending another layer to a cell whose piece was marked
            // just now.
            if (!fits(n)) continue;  // the cell stays in the list for a later count
            Item* piece = n->item.get();
            // Marked at launch and not on landing, so the piece is taken while its layer is still
            // in the air.
            piece->baditem = true;
            CollectItemPower(icon, &piece->gameObject(), n, static_cast<int>(kind));
            // Searched by value and not by index, since nothing ties the index to the list once an
            // entry has been erased.
            const auto at = std::find(candidates.begin(), candidates.end(), cell);
            if (at != candidates.end()) candidates.erase(at);
            if (kind == LayerKind::Cage) AddExplosion(piece);
            // The pause follows a layer that was sent; passes that send none go on at once.
            co_await platform::waitSeconds(0.5f);
        }
    }
}

// ---- the bars -------------------------------------------------------------------------------------------

void itemGrid::SetBadProgress(float fill) {
    // The fill is held to 0 to 1, so 1.3 shows as a full bar. Without the bar or its image the
    // call does nothing.
    if (platform::GameObject* bar = BadProgress.get())
        if (auto* image = bar->getComponent<platform::Image>()) image->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

float itemGrid::CounterFill() const {
    // A missing bar reads as 0, the same as an empty one, so the caller cannot tell the two apart.
    if (const platform::GameObject* bar = Counter.get())
        if (const auto* image = bar->getComponent<platform::Image>()) return image->fillAmount;
    return 0;
}

void itemGrid::registerPowers() {
    // Binds methods and routines to string names. These are separate from the C++ names, so a
    // renamed member keeps its old entry until the string is changed too.
    auto t = platform::registry().add<itemGrid>("itemGrid");
    t.method("AddLockItems", &itemGrid::AddLockItems)
        .method("BADAddLockItems", &itemGrid::BADAddLockItems)
        .method("AddBubbleItems", &itemGrid::AddBubbleItems)
        .routine("StartAddLockItems", &itemGrid::StartAddLockItems)
        .routine("BADStartAddLockItems", &itemGrid::BADStartAddLockItems)
        .routine("StartAddBubbleItems", &itemGrid::StartAddBubbleItems);
// The argument is pasted into both the string and the member name: Rotor registers the method
// AddBoostersRotor and the routine AddBoostersFriendRotor. A name without both members does not
// compile.
#define TUSSLE_REGISTER_BOOSTER(X)                        \
    t.method("AddBoosters" #X, &itemGrid::AddBoosters##X) \
        .routine("AddBoostersFriend" #X, &itemGrid::AddBoostersFriend##X);
    // A new kind of booster needs a line in this list as well as a row in rowOf; one without the
    // other compiles but leaves it unregistered or without its row.
    TUSSLE_REGISTER_BOOSTER(MiniBomb)
    TUSSLE_REGISTER_BOOSTER(Rocket)
    TUSSLE_REGISTER_BOOSTER(HRocket)
    TUSSLE_REGISTER_BOOSTER(Bomb)
    TUSSLE_REGISTER_BOOSTER(CrossRocket)
    TUSSLE_REGISTER_BOOSTER(Rainbow)
    TUSSLE_REGISTER_BOOSTER(MedBomb)
    TUSSLE_REGISTER_BOOSTER(BigBomb)
    TUSSLE_REGISTER_BOOSTER(ColorHunter)
    TUSSLE_REGISTER_BOOSTER(Rotor)
#undef TUSSLE_REGISTER_BOOSTER
}

}  // namespace tussle
