/*
 * Answers questions about a single board piece and hosts the helpers that the other piece code
 * leans on: shared tuning, blast statistics, pooled effects and sprite copying. The tests on a
 * piece start from its `type`, and some go on through its `node` to the cage and waffle of the
 * cell. Tests on side neighbours read cached pieces instead of searching the board, so they are as
 * fresh as the last refresh of those caches. The static functions work on a bare kind value and
 * touch no piece. Registration at the end publishes fields and operations by name for data and for
 * calls by name.
 */
#include "board/pieces/item.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/effect_pool.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"

namespace tussle {

namespace item_detail {

// Gives the live Manager when there is one and otherwise a default-built one, so callers need no
// null test. Fetch it again for each use instead of storing the reference, because the answer
// changes as soon as `Manager::instance` is set or cleared.
const Manager& tuning() {
    static const Manager defaults;
    return Manager::instance != nullptr ? *Manager::instance : defaults;
}

// Raises the stored counter for `key` by one, a missing counter starting from 0, and reports one
// step of progress for `achievement`.
void recordBlastStatistic(std::string_view key, std::string_view achievement) {
    platform::Prefs& p = platform::prefs();
    // The sum is made in 64 bits because a counter already at 2147483647 would overflow in 32
    // bits. The clamp on the next line then keeps it at 2147483647.
    const std::int64_t sum = std::int64_t(p.getInt(key, 0)) + 1;
    p.setInt(key, static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
    // A save request, not a save: the store writes its file once at the end
    // of the frame however many blasts asked (see prefs.hpp).
    p.flush();
    // The achievement gets its own step of 1, independent of the counter, so it still advances
    // when the counter has reached its ceiling.
    Manager::SaveAchievement(achievement, 1);
}

namespace {

// The scene's pool, looked up again only when the last one found is gone
// (the handle is checked for its type: it may outlive the world it was
// taken in).
platform::EffectPool* effectPool() {
    // This test comes first because the search below goes through the current world.
    if (platform::World::current() == nullptr) return nullptr;
    static platform::AnyComponentRef found;
    // The cast gives null for an empty handle as well as for a component of another type, so both
    // cases lead to a new search.
    auto* pool = dynamic_cast<platform::EffectPool*>(found.get());
    if (pool == nullptr) {
        pool = platform::world().findObjectOfType<platform::EffectPool>();
        // A failed search is not remembered as a final answer: in a scene without a pool each call
        // searches again, and a pool added later is found.
        found = platform::AnyComponentRef(pool);
    }
    return pool;
}

}  // namespace

// Returns null for an empty path or a scene without a pool, so a missing effect costs only the
// visual. Callers must test the result before using it.
platform::GameObject* spawnPooledEffect(std::string_view path, platform::Vec3 position) {
    if (path.empty()) return nullptr;
    platform::EffectPool* pool = effectPool();
    return pool != nullptr ? pool->spawn(path, position) : nullptr;
}

// Like spawnPooledEffect, but the effect is attached to `piece` instead of being placed at a
// position.
platform::GameObject* attachPooledEffect(std::string_view path, platform::GameObject* piece, float scale) {
    if (path.empty() || piece == nullptr) return nullptr;
    platform::EffectPool* pool = effectPool();
    platform::GameObject* fx = pool != nullptr ? pool->attach(path, piece) : nullptr;
    // This is a local scale, so the scale of whatever the effect hangs under multiplies it: 2
    // under a parent scaled to 0.5 shows at size 1.
    if (fx != nullptr) fx->transform().setLocalScale({scale, scale, scale});
    return fx;
}

// Maps colours 1 to 6 to their burst effect. Any other colour, 0 included, gives an empty path,
// which the spawn helpers above turn into no effect.
std::string_view colorEffectPath(int colour) {
    switch (colour) {
    case 1: return Manager::BlueBoxExplosion();
    case 2: return Manager::GreenBoxExplosion();
    case 3: return Manager::OrangeCookieExplosion();
    case 4: return Manager::PurpleCookieExplosion();
    case 5: return Manager::RedCookieExplosion();
    case 6: return Manager::YellowCookieExplosion();
    default: return {};
    }
}

// Copies only the sprite from the template at `path`; sorting, tint and the enabled state of the
// target stay as they were. On false the target has not been touched, so the caller can keep the
// old look.
bool copyTemplateSprite(std::string_view path, platform::GameObject* target) {
    if (target == nullptr || path.empty()) return false;
    platform::GameObject* templ = platform::world().templateObject(path);
    if (templ == nullptr) return false;
    auto* from = templ->getComponent<platform::SpriteRenderer>();
    // On both sides the object's own renderer wins and a child's is the fallback, so a piece with
    // a renderer on its root gets the new sprite there and not on its face child.
    if (from == nullptr) from = templ->getComponentInChildren<platform::SpriteRenderer>(true);
    auto* to = target->getComponent<platform::SpriteRenderer>();
    if (to == nullptr) to = target->getComponentInChildren<platform::SpriteRenderer>(true);
    if (from == nullptr || to == nullptr) return false;
    to->sprite = from->sprite;
    return true;
}

}  // namespace item_detail

namespace {

using detail::inKinds;

// True when at least one of the four pieces passes `test`. Empty sides are null and are skipped,
// so a piece with no neighbours gives false.
bool anyOf(const Item* a, const Item* b, const Item* c, const Item* d, bool (*test)(const Item&)) {
    for (const Item* p : {a, b, c, d})
        if (p != nullptr && test(*p)) return true;
    return false;
}

// The kinds that the Get...Breaker conversions accept as a starting point.
bool isRocketOrCookie(ITEM_TYPE t) {
    return t == ITEM_TYPE::ITEM_COLUMN || t == ITEM_TYPE::ITEM_ROW || isColoredPieceType(t);
}

// The presence of a Cage component is not enough: one whose `type` and `Badtype` are both NONE
// holds nothing.
bool cageHolds(const Cage* cage) {
    return cage != nullptr && (cage->type == LOCK_TYPE::LOCK_1 || cage->Badtype == BADLOCK_TYPE::BADLOCK_1 ||
                               cage->Badtype == BADLOCK_TYPE::BADLOCK_2);
}

// The goal kind of level slot 1 to 4. Without a level, or for another slot number, it is NONE,
// which isSlotObstacle answers with false.
TARGET_TYPE slotType(int slot) {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return TARGET_TYPE::NONE;
    switch (slot) {
    case 1: return level->target1Type;
    case 2: return level->target2Type;
    case 3: return level->target3Type;
    case 4: return level->target4Type;
    default: return TARGET_TYPE::NONE;
    }
}

// Tells whether clearing this piece or its cell matters to the goal in `slot`. Some goals look at
// the piece's kind, others at what its cell carries.
bool isSlotObstacle(const Item& item, int slot) {
    const Node* cell = item.node.get();
    switch (slotType(slot)) {
    case TARGET_TYPE::TOYMINE: return isToyMineType(item.type);
    case TARGET_TYPE::ROCK_CANDY: return isLegoBoxType(item.type);
    case TARGET_TYPE::BREAKABLE: return item.type == ITEM_TYPE::BREAKABLE;
    // Waffle and lock goals belong to the cell, so a piece of any kind counts while its cell has
    // the component. Only presence is tested here, not the layer count or the lock type.
    case TARGET_TYPE::WAFFLE: return cell != nullptr && cell->waffle;
    case TARGET_TYPE::LOCK: return cell != nullptr && cell->cage;
    default: return false;
    }
}

}  // namespace

// ---- predicates on the piece itself ------------------------------------------

bool Item::IsCookie() const { return isColoredPieceType(type); }

// Relies on the numeric order of ITEM_TYPE, like the other range tests below: inserting or
// renumbering a kind changes the answers without a compile error.
bool Item::IsBooster() const {
    return inKinds(type, 2, 6) || inKinds(type, 8, 16) || type == ITEM_TYPE::ITEM_BOOSTER ||
           type == ITEM_TYPE::ITEM_ROTOR;
}

bool Item::IsCollectible() const { return isCollectibleType(type); }
bool Item::IsGingerbread() const { return isRocketToyType(type); }
bool Item::BADIsGingerbread() const { return isBadRocketToyType(type); }
bool Item::IsMarshmallow() const { return type == ITEM_TYPE::BREAKABLE; }
bool Item::BADIsMarshmallow() const { return type == ITEM_TYPE::BADBREAKABLE; }
bool Item::BAD2IsMarshmallow() const { return type == ITEM_TYPE::BAD2BREAKABLE; }
bool Item::IsChocolate() const { return isToyMineType(type); }
bool Item::BADIsChocolate() const { return isBadToyMineType(type); }
bool Item::IsRockCandy() const { return isLegoBoxType(type); }
bool Item::BADIsRockCandy() const { return isBadLegoBoxType(type); }
bool Item::BAD2IsRockCandy() const { return isBad2LegoBoxType(type); }
bool Item::IsRocket() const { return type == ITEM_TYPE::ITEM_COLUMN || type == ITEM_TYPE::ITEM_ROW; }

// The ranges leave gaps on purpose of the numbering: 27, 34, 50, 57 and 64 are not obstacles by
// this test.
bool Item::Obstacle() const {
    return inKinds(type, 24, 26) || inKinds(type, 28, 33) || inKinds(type, 35, 49) || inKinds(type, 51, 56) ||
           inKinds(type, 58, 63) || inKinds(type, 65, 70);
}

// Not the opposite of Obstacle(): kind 30, for example, passes both tests, so neither can stand in
// for the other.
bool Item::Matchable() const {
    return inKinds(type, 0, 23) || inKinds(type, 27, 40) || type == ITEM_TYPE::ROCK_CANDY_RANDOM ||
           type == ITEM_TYPE::BADROCK_CANDY_RANDOM || type == ITEM_TYPE::BAD2ROCK_CANDY_RANDOM || inKinds(type, 91, 93);
}

bool Item::Destroyable() const { return !isCollectibleType(type); }

// Two things pin a piece: its kind, tested first, or a cage that holds its cell. A piece without a
// cell can only be pinned by its kind.
bool Item::Movable() const {
    if (type == ITEM_TYPE::BADBREAKABLE || inKinds(type, 41, 49) || inKinds(type, 51, 56) || inKinds(type, 58, 63))
        return false;
    const Node* cell = node.get();
    return cell == nullptr || !cageHolds(cell->cage.get());
}

// True when the cell has a waffle with 1 to 3 layers or a cage that holds. A waffle at 0 layers
// does not end the search: with a LOCK_1 cage on the same cell the answer is still true.
bool Item::IsCageWaffle() const {
    const Node* cell = node.get();
    if (cell == nullptr) return false;
    if (const Waffle* w = cell->waffle.get()) {
        const int layers = static_cast<int>(w->type);
        if (layers >= 1 && layers <= 3) return true;
    }
    return cageHolds(cell->cage.get());
}

bool Item::Target1Obstacle() const { return isSlotObstacle(*this, 1); }
bool Item::Target2Obstacle() const { return isSlotObstacle(*this, 2); }
bool Item::Target3Obstacle() const { return isSlotObstacle(*this, 3); }
bool Item::Target4Obstacle() const { return isSlotObstacle(*this, 4); }

// ---- neighbour predicates -----------------------------------------------------

#define TUSSLE_KOMSU(name, test)                                                                           \
    bool Item::name() const {                                                                              \
        return anyOf(komsuNodeLeft.get(), komsuNodeRight.get(), komsuNodeTop.get(), komsuNodeBottom.get(), \
                     [](const Item& p) { return test; });                                                  \
    }
// Each line expands to one member that applies its expression to the left, right, top and bottom
// caches, with `p` as the neighbour. Diagonal neighbours are not asked.
TUSSLE_KOMSU(KomsularIsBooster, p.IsBooster())
TUSSLE_KOMSU(KomsularBomb, p.type == ITEM_TYPE::ITEM_BOMB)
TUSSLE_KOMSU(KomsularRotor, p.type == ITEM_TYPE::ITEM_ROTOR)
TUSSLE_KOMSU(KomsularRow, p.type == ITEM_TYPE::ITEM_ROW)
TUSSLE_KOMSU(KomsularColumn, p.type == ITEM_TYPE::ITEM_COLUMN)
TUSSLE_KOMSU(KomsularRowOrColumn, p.type == ITEM_TYPE::ITEM_ROW || p.type == ITEM_TYPE::ITEM_COLUMN)
TUSSLE_KOMSU(KomsularHRocket, p.hrocket)
TUSSLE_KOMSU(KomsularCross, p.type == ITEM_TYPE::ITEM_CROSS)
TUSSLE_KOMSU(KomsularColorCone, p.type == ITEM_TYPE::ITEM_COLORCONE)
TUSSLE_KOMSU(KomsularMiniBomb, p.type == ITEM_TYPE::ITEM_MINIBOMB)
TUSSLE_KOMSU(KomsularBigBomb, p.type == ITEM_TYPE::ITEM_BIGBOMB)
TUSSLE_KOMSU(KomsularMedBomb, p.type == ITEM_TYPE::ITEM_MEDBOMB)
TUSSLE_KOMSU(KomsularHunter, isColorHunterType(p.type))
#undef TUSSLE_KOMSU

bool Item::KomsularAnyBomb() const { return KomsularBomb() || KomsularBigBomb() || KomsularMedBomb(); }

// ---- kind tests and conversions -------------------------------------------------

bool Item::IsBombBreaker(ITEM_TYPE check) { return check == ITEM_TYPE::ITEM_BOMB; }
bool Item::IsRotorBreaker(ITEM_TYPE check) { return check == ITEM_TYPE::ITEM_ROTOR; }
bool Item::IsMedBombBreaker(ITEM_TYPE check) { return check == ITEM_TYPE::ITEM_MEDBOMB; }
bool Item::IsBigBombBreaker(ITEM_TYPE check) { return check == ITEM_TYPE::ITEM_BIGBOMB; }
bool Item::IsMiniBombBreaker(ITEM_TYPE check) { return check == ITEM_TYPE::ITEM_MINIBOMB; }
bool Item::IsXBreaker(ITEM_TYPE check) { return check == ITEM_TYPE::ITEM_CROSS; }
bool Item::IsColorHunterBreaker(ITEM_TYPE check) { return isColorHunterType(check); }
bool Item::IsColumnBreaker(ITEM_TYPE check) { return check == ITEM_TYPE::ITEM_COLUMN; }
bool Item::IsRowBreaker(ITEM_TYPE check) { return check == ITEM_TYPE::ITEM_ROW; }

// Covers a narrower set than IsBooster(): med and big bombs, colour cones and colour hunters have
// tests of their own and give false here.
bool Item::IsBreaker(ITEM_TYPE check) {
    return check == ITEM_TYPE::ITEM_BOMB || check == ITEM_TYPE::ITEM_MINIBOMB || check == ITEM_TYPE::ITEM_CROSS ||
           check == ITEM_TYPE::ITEM_COLUMN || check == ITEM_TYPE::ITEM_ROW || check == ITEM_TYPE::ITEM_ROTOR;
}

// Tests just the two numeric ranges; IsBooster() additionally names ITEM_BOOSTER and ITEM_ROTOR.
bool Item::IsBoosterItem(ITEM_TYPE check) { return inKinds(check, 2, 6) || inKinds(check, 8, 16); }

// Special pieces other than the two rockets are not converted again: GetBombBreaker(ITEM_ROW)
// gives ITEM_BOMB, while GetBombBreaker(ITEM_BOMB) gives NONE.
#define TUSSLE_GET_BREAKER(name, kind) \
    ITEM_TYPE Item::name(ITEM_TYPE check) { return isRocketOrCookie(check) ? ITEM_TYPE::kind : ITEM_TYPE::NONE; }
TUSSLE_GET_BREAKER(GetBombBreaker, ITEM_BOMB)
TUSSLE_GET_BREAKER(GetRotorBreaker, ITEM_ROTOR)
TUSSLE_GET_BREAKER(GetMiniBombBreaker, ITEM_MINIBOMB)
TUSSLE_GET_BREAKER(GetMedBombBreaker, ITEM_MEDBOMB)
TUSSLE_GET_BREAKER(GetBigBombBreaker, ITEM_BIGBOMB)
TUSSLE_GET_BREAKER(GetColorConeBreaker, ITEM_COLORCONE)
TUSSLE_GET_BREAKER(GetXBreaker, ITEM_CROSS)
TUSSLE_GET_BREAKER(GetColumnBreaker, ITEM_COLUMN)
TUSSLE_GET_BREAKER(GetRowBreaker, ITEM_ROW)
#undef TUSSLE_GET_BREAKER

ITEM_TYPE Item::GetColRowBreaker(ITEM_TYPE check, int /*direction*/) {
    // Drawn before the kind test so that each call uses exactly one number of the gameplay
    // sequence. Moving it below the test would shift every later draw after a call that returns
    // NONE.
    const int draw = platform::gameplayRandom().range(0, 2);
    if (!isRocketOrCookie(check)) return ITEM_TYPE::NONE;
    return draw == 0 ? ITEM_TYPE::ITEM_ROW : ITEM_TYPE::ITEM_COLUMN;
}

// Hunter kinds lie 10 below the coloured kinds in the same colour order, so kind 18 becomes 8 and
// kind 23 becomes 13. Rockets carry no such offset and give NONE, unlike in the conversions above.
ITEM_TYPE Item::GetHunterBreaker(ITEM_TYPE check) {
    return isColoredPieceType(check) ? static_cast<ITEM_TYPE>(toInt(check) - 10) : ITEM_TYPE::NONE;
}

// A filter, not a conversion: a coloured kind passes through unchanged.
ITEM_TYPE Item::GetCookie(ITEM_TYPE check) { return isColoredPieceType(check) ? check : ITEM_TYPE::NONE; }

// ---- other getters -------------------------------------------------------------

ITEM_TYPE Item::OriginCookieType() const {
    const Node* cell = node.get();
    const StageLoader* level = StageLoader::Get();
    // A piece without a cell, or no loaded level, gives NONE without a log line; only a cell
    // outside the layer is logged.
    if (cell == nullptr || level == nullptr) return ITEM_TYPE::NONE;
    // The layer is stored row by row, with `i` as the row: with 9 columns, cell (2, 3) is entry 2
    // * 9 + 3 = 21.
    const long index = static_cast<long>(cell->i) * level->column + cell->j;
    // The column is checked on its own because a bad one can still give an index inside the list:
    // with 9 columns, cell (0, 9) gives 9, which is the entry of cell (1, 0).
    if (cell->i < 0 || cell->j < 0 || cell->j >= level->column || index < 0 ||
        index >= static_cast<long>(level->itemLayerData.size())) {
        platform::logError("OriginCookieType: cell (" + std::to_string(cell->i) + ", " + std::to_string(cell->j) +
                           ") lies outside the level's item layer");
        return ITEM_TYPE::NONE;
    }
    return level->itemLayerData[static_cast<size_t>(index)];
}

platform::Vec3 Item::GetMousePosition() const {
    const platform::Camera* camera = platform::Camera::main();
    platform::Engine* running = platform::Engine::current();
    // The zero returned here looks the same as a pointer at the world origin, so callers can't
    // tell the two apart.
    if (camera == nullptr || running == nullptr) return {0, 0, 0};
    const platform::Vec2 p = running->input().pointerPosition();
    return camera->screenToWorld({p.x, p.y, 0});
}

// The own renderer is preferred whether or not it is switched on, so the result is not necessarily
// the one being drawn at the moment.
platform::SpriteRenderer* Item::renderer() const {
    if (auto* own = gameObject().getComponent<platform::SpriteRenderer>()) return own;
    return ShapeSprite.get();
}

void Item::setSorting(int order, std::string_view layer) {
    platform::SpriteRenderer* own = gameObject().getComponent<platform::SpriteRenderer>();
    platform::SpriteRenderer* face = ShapeSprite.get();
    // Both renderers get the same order, so switching from the face to the own renderer does not
    // move the piece in front of or behind others. When both are the same component, the second
    // entry becomes null and is skipped.
    for (platform::SpriteRenderer* r : {own, face != own ? face : nullptr}) {
        if (r == nullptr) continue;
        r->sortingOrder = order;
        if (!layer.empty()) r->sortingLayerName = std::string(layer);
    }
}

itemGrid* Item::grid() const { return board.get(); }

// ---- registration ---------------------------------------------------------------

void registerItem() {
    // The strings are the contract with scene data, animation events and calls by name: renaming a
    // member still compiles after its pointer is updated, but changing its string breaks whatever
    // refers to it. State such as `reserved`, `destroying` and `dropping` is not listed, so this
    // table does not expose it to data. Coroutines go through `routine`, ordinary members through
    // `method`.
    platform::registry()
        .add<Item>("Item")
        .field("ShapeSprite", &Item::ShapeSprite)
        .field("Shape", &Item::Shape)
        .field("MergeBoosterEffect", &Item::MergeBoosterEffect)
        .field("board", &Item::board)
        .field("node", &Item::node)
        .field("color", &Item::color)
        .field("destroycolor", &Item::destroycolor)
        .field("type", &Item::type)
        .field("next", &Item::next)
        .field("effect", &Item::effect)
        .field("nextSound", &Item::nextSound)
        .field("hrocket", &Item::hrocket)
        .field("direction", &Item::direction)
        .field("angle", &Item::angle)
        .field("dropPath", &Item::dropPath)
        .method("Drop", &Item::Drop)
        .method("OnStartDrop", &Item::OnStartDrop)
        .method("OnCompleteDrop", &Item::OnCompleteDrop)
        .method("Destroy", &Item::Destroy)
        .method("OnStartDestroy", &Item::OnStartDestroy)
        .method("OnCompleteDestroy", &Item::OnCompleteDestroy)
        .routine("DestroyBooster", &Item::DestroyBooster)
        .routine("ResetDestroying", &Item::ResetDestroying)
        // Blasts an animation event may call.
        .method("CookieExplosion", &Item::CookieExplosion)
        .method("GingerbreadExplosion", &Item::GingerbreadExplosion)
        .method("MarshmallowExplosion", &Item::MarshmallowExplosion)
        .method("ChocolateExplosion", &Item::ChocolateExplosion)
        .method("RockCandyExplosion", &Item::RockCandyExplosion)
        .method("CollectibleExplosion", &Item::CollectibleExplosion)
        .method("Explosion", &Item::Explosion)
        .method("RainbowExplosion", &Item::RainbowExplosion)
        .method("MiniBombBreakerExplosion", &Item::MiniBombBreakerExplosion)
        .method("BombBreakerExplosion", &Item::BombBreakerExplosion)
        .method("MedBombExplosion", &Item::MedBombExplosion)
        .method("BigBombExplosion", &Item::BigBombExplosion)
        .method("GiantBombExplosion", &Item::GiantBombExplosion)
        .method("MegaGiantBombExplosion", &Item::MegaGiantBombExplosion)
        .method("XBreakerExplosion", &Item::XBreakerExplosion)
        .method("ColumnBreakerExplosion", &Item::ColumnBreakerExplosion)
        .method("RowBreakerExplosion", &Item::RowBreakerExplosion)
        .method("BigColumnBreakerExplosion", &Item::BigColumnBreakerExplosion)
        .method("BigRowBreakerExplosion", &Item::BigRowBreakerExplosion)
        .method("MiniColumnBreakerExplosion", &Item::MiniColumnBreakerExplosion)
        .method("MiniRowBreakerExplosion", &Item::MiniRowBreakerExplosion)
        .method("CrossBreakerExplosion", &Item::CrossBreakerExplosion)
        .method("BigCrossBreakerExplosion", &Item::BigCrossBreakerExplosion)
        .method("GiantCrossBreakerExplosion", &Item::GiantCrossBreakerExplosion)
        .method("MiniCrossBreakerExplosion", &Item::MiniCrossBreakerExplosion)
        .method("BombXBreakerExplosion", &Item::BombXBreakerExplosion)
        .method("CrossXBreakerExplosion", &Item::CrossXBreakerExplosion)
        .method("col_BreakerExplosion", &Item::col_BreakerExplosion)
        .method("row_BreakerExplosion", &Item::row_BreakerExplosion);
}

}  // namespace tussle
