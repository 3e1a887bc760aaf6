// Tap resolution: what a tap on a piece means (a group to blast and the
// special it leaves, a lone special to fire, or touching specials to
// combine), the neighbour caches and group faces refreshed every frame, and
// the charge-up of a special about to fire.
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "services/audio_manager.hpp"
#include "shell/camera_size.hpp"

namespace tussle {

namespace {

// The kinds a tap fires or combines: colour cone, bombs, hunters, X-breaker,
// column and row rockets, rotor.
bool isTapSpecial(ITEM_TYPE t) {
    // The test goes by the enum's numeric values, so renumbering the kinds changes what a tap can
    // fire. The value 7 lies between the two ranges and is left out; the rotor is tested by name.
    const int v = toInt(t);
    return (v >= 2 && v <= 6) || (v >= 8 && v <= 16) || t == ITEM_TYPE::ITEM_ROTOR;
}

// The class of a group size in the tap table: 4; 5-6; 7; 8; 9; 10 and more.
int sizeClass(int size) {
    // The class numbers rise with the group size, which lets OnCompleteSwap compare two groups by
    // class: sizes 5 and 6 tie in class 1, and 12 falls in class 5.
    if (size == 4) return 0;
    if (size == 5 || size == 6) return 1;
    if (size == 7) return 2;
    if (size == 8) return 3;
    if (size == 9) return 4;
    if (size >= 10) return 5;
    // Groups of 0 to 3 have no class, and callers must test for -1 before comparing classes.
    return -1;
}

// Both handles are written together or not at all: a missing or empty cell leaves the earlier pair
// as it was.
void cache(Node* cell, platform::ComponentRef<Node>& nodeCache, platform::ComponentRef<Item>& pieceCache) {
    if (cell == nullptr || !cell->item) return;
    nodeCache = cell;
    // The cell's own handle names the piece: the piece itself is not touched.
    pieceCache = cell->item;
}

}  // namespace

// This searches the board anew on each call. The per-frame faces ask the board's faceGroups
// instead and fall back to this search when there is no board.
int Item::groupSize() const { return static_cast<int>(FindMatches(node.get(), FIND_DIRECTION::NONE, 2).size()); }

int Item::boosterGroupSize() const {
    return static_cast<int>(FindMatchesBooster(node.get(), FIND_DIRECTION::NONE, 2).size());
}

// Returns false and leaves `out` untouched for a group below 4. True means that the size has a
// class, not that a special is made: size 7 gives a coloured receiver ITEM_BOMB, but an ITEM_CROSS
// receiver gets NONE and the result is still true.
bool Item::tapRule(int size, const Item& receiver, ITEM_TYPE& out) {
    const int k = sizeClass(size);
    if (k < 0) return false;
    const bool cookie = isColoredPieceType(receiver.type);
    // Coloured pieces and both rockets can take the special of classes 0 to 4; other kinds get
    // NONE.
    const bool takes = cookie || receiver.type == ITEM_TYPE::ITEM_COLUMN || receiver.type == ITEM_TYPE::ITEM_ROW;
    switch (k) {
    case 0: out = takes ? ITEM_TYPE::ITEM_MINIBOMB : ITEM_TYPE::NONE; break;
    case 1: out = takes ? ITEM_TYPE::ITEM_ROTOR : ITEM_TYPE::NONE; break;
    case 2: out = takes ? ITEM_TYPE::ITEM_BOMB : ITEM_TYPE::NONE; break;
    case 3: {
        // The draw is made whatever the receiver is.
        const ITEM_TYPE drawn = GetColRowBreaker(receiver.type, 0);
        out = takes ? drawn : ITEM_TYPE::NONE;
        break;
    }
    case 4: out = takes ? ITEM_TYPE::ITEM_CROSS : ITEM_TYPE::NONE; break;
    // Class 5, ten pieces or more, is stricter than the rest: the hunter is derived from the
    // receiver's coloured kind, so a rocket receiver gets NONE here.
    default: out = cookie ? GetHunterBreaker(receiver.type) : ITEM_TYPE::NONE; break;
    }
    return true;
}

// ---- per-frame step -------------------------------------------------------------------

void Item::update() {
    // The caches are refreshed before the tap is handled, so a tap in this frame works on this
    // frame's neighbours.
    checkNeighbor();
    // `drag` asks for one tap to be resolved. getNeighbor ends in Reset, which clears it, so the
    // same tap is not resolved again on the next frame.
    if (drag) getNeighbor();
    const itemGrid* g = grid();
    // The reservation ends only when the board is at rest: no piece counted as dropping or flying,
    // and neither shooting flag set. One piece still falling keeps it.
    if (g != nullptr && reserved && g->droppingItems == 0 && g->flyingItems == 0 && !g->rotorShooting && !g->shooting)
        reserved = false;
}

void Item::checkNeighbor() {
    Node* cell = node.get();
    if (cell == nullptr) return;
    // The eight neighbours, as Node's own lookups give them (none without a board).
    if (const itemGrid* g = cell->grid.get()) {
        const int i = cell->i, j = cell->j;
        // GetNode's own bounds, with the board's size read once for all eight.
        const int rows = g->RowCount(), columns = g->ColumnCount();
        const auto at = [&](int row, int column) -> Node* {
            // These bounds must be tested on row and column, not on the index: with 9 columns, row
            // 2 and column -1 would give 17, which is the last cell of row 1.
            if (row < 0 || column < 0 || row >= rows || column >= columns) return nullptr;
            // Cells are stored row by row: with 9 columns, row 2 and column 3 is 3 + 2 * 9 = 21.
            const size_t index = static_cast<size_t>(column + row * columns);
            // A cell list shorter than rows times columns gives no neighbour instead of a read
            // past its end.
            return index < g->nodes.size() ? g->nodes[index].get() : nullptr;
        };
        cache(at(i, j - 1), neighborNodeLeft, komsuNodeLeft);
        cache(at(i, j + 1), neighborNodeRight, komsuNodeRight);
        // Row numbers grow downward, so the cell above is at i - 1.
        cache(at(i - 1, j), neighborNodeTop, komsuNodeTop);
        cache(at(i + 1, j), neighborNodeBottom, komsuNodeBottom);
        cache(at(i - 1, j - 1), neighborNodeTopLeft, komsuNodeTopLeft);
        cache(at(i - 1, j + 1), neighborNodeTopRight, komsuNodeTopRight);
        cache(at(i + 1, j - 1), neighborNodeBottomLeft, komsuNodeBottomLeft);
        cache(at(i + 1, j + 1), neighborNodeBottomRight, komsuNodeBottomRight);
    }
    if (IsCookie()) getChangeSprite();
    if (IsBooster()) getChangeSpriteBoosters();
}

void Item::getChangeSprite() {
    itemGrid* g = grid();
    // The count comes from the board's shared group counts, which getNeighbor makes the board
    // forget on a tap. Without a board the piece runs its own search.
    const int size = g != nullptr ? g->faceGroups.colour(node.get()) : groupSize();
    // Face 0 stands for no special face. The size steps below are those of sizeClass, so the face
    // tells what class a tap would fall in: a group of 6 shows Shape[14], while a group of 3 stays
    // at 0. A change to one table needs the same change in the other.
    size_t face = 0;
    if (size == 4) face = 13;
    else if (size == 5 || size == 6) face = 14;
    else if (size == 7) face = 8;
    else if (size == 8) face = 7;
    else if (size == 9) face = 9;
    else if (size >= 10) face = 12;
    if (face == 0) {
        // The plain face is put back actively, because a group that has shrunk below 4 would
        // otherwise keep its old special face.
        ResetChangeSprite(color);
        return;
    }
    platform::SpriteRenderer* r = ShapeSprite.get();
    // A template with fewer faces keeps the face it shows.
    if (r != nullptr && face < Shape.size()) r->sprite = Shape[face];
}

// The argument is ignored: Shape already holds the faces of the piece's own colour, so whoever
// changes the colour must replace Shape first, as ChangeSpriteAndType does.
void Item::ResetChangeSprite(int /*color*/) {
    platform::SpriteRenderer* r = ShapeSprite.get();
    if (r != nullptr && !Shape.empty()) r->sprite = Shape[0];
}

void Item::getChangeSpriteBoosters() {
    platform::GameObject* glow = MergeBoosterEffect.get();
    if (glow == nullptr) return;  // a template without the glow
    itemGrid* g = grid();
    // The glow starts at two touching boosters, the same number at which OnCompleteSwap combines
    // them.
    const bool show = IsBooster() && (g != nullptr ? g->faceGroups.booster(node.get()) : boosterGroupSize()) >= 2;
    // The object is switched only on a real change, as this runs for a booster on each frame.
    if (glow->activeSelf() != show) glow->setActive(show);
}

// ---- one tap --------------------------------------------------------------------------

void Item::getNeighbor() {
    // The tap changes the board within the frame: later faces look again.
    if (itemGrid* g = grid()) g->faceGroups.forget();
    // Without a chosen neighbour the piece becomes its own partner, and the board's touched and
    // swapped pieces are both this one. Code that takes two pieces must therefore expect the same
    // piece twice.
    if (!neighborNode) {
        swapItem = this;
        if (itemGrid* g = grid()) {
            g->touchedItem = this;
            g->swappedItem = this;
        }
    }
    // The order matters: the start step clears the board's swap lock and drop time, the complete
    // step reads swapItem, and Reset then clears swapItem and `drag`.
    OnStartSwap();
    OnCompleteSwap();
    Reset();
}

void Item::OnStartSwap() {
    AudioManager::Play(&AudioManager::SwapAudio);
    if (itemGrid* g = grid()) {
        g->lockSwap = false;
        g->dropTime = 0;
    }
}

void Item::OnCompleteSwap() {
    Item* partner = swapItem.get();
    if (partner == nullptr) partner = this;
    // All three sizes are taken before anything below destroys a piece, since a blast could change
    // the groups.
    const int s = groupSize();
    const int p = partner->groupSize();
    const int n = boosterGroupSize();

    // A special with no other booster touching it fires by itself. The return keeps the group rule
    // from leaving a new special and from starting the turn a second time.
    if (isTapSpecial(type) && n <= 1) {
        SingleBooster(this, partner);
        RainbowDestroy(this, partner);
        ColorHunterDestroy(this);
        return;
    }
    // Two or more touching boosters are combined by the board's routine, which replaces the group
    // rule for this tap.
    if (n >= 2) {
        Combine_Boosters_Destroy(this);
        return;
    }

    // The group rule: the smaller size class wins, the tapped piece before
    // its partner within one class.
    const int cs = sizeClass(s);
    const int cp = sizeClass(p);
    Item* receiver = nullptr;
    int size = 0;
    // The tests for -1 come first, because -1 would otherwise win as the smaller class. With 7
    // around the tapped piece (class 2) and 5 around its partner (class 1), the partner is the
    // receiver with size 5, and a coloured partner gets ITEM_ROTOR.
    if (cs >= 0 && (cp < 0 || cs <= cp)) {
        receiver = this;
        size = s;
    } else if (cp >= 0) {
        receiver = partner;
        size = p;
    }
    if (receiver != nullptr) {
        ITEM_TYPE made = ITEM_TYPE::NONE;
        tapRule(size, *receiver, made);
        // The special is only noted in `next` here; the piece keeps its present kind for now. A
        // receiver that cannot take one gets NONE, which also wipes an earlier note.
        receiver->next = made;
        CameraSize::Raise(&CameraSize::Min);
    }
    // Reached with or without a receiver, so a group of 2 or 3 still starts a turn but leaves no
    // special.
    if (itemGrid* g = grid()) g->StartTurn();
}

// Clearing `drag` ends the tap. The side cells are found again by checkNeighbor on the next
// update; the diagonal cells and the cached pieces are not cleared here.
void Item::Reset() {
    drag = false;
    neighborNodeLeft = {};
    neighborNodeRight = {};
    neighborNodeTop = {};
    neighborNodeBottom = {};
    neighborNode = {};
    swapItem = {};
}

void Item::OnStartSwapBack() { AudioManager::Play(&AudioManager::SwapBackAudio); }

void Item::OnCompleteSwapBack() {
    itemGrid* g = grid();
    const Node* cell = node.get();
    // The piece is put straight onto its cell's place, without a tween.
    if (g != nullptr && cell != nullptr) transform().setLocalPosition(g->NodeLocalPosition(cell->i, cell->j));
    Reset();
    if (g != nullptr) platform::callMethod(*g, "ShowHint");
}

// ---- lone specials ----------------------------------------------------------------------

void Item::SingleBooster(Item* thisItem, Item* otherItem) {
    if (thisItem == nullptr || otherItem == nullptr) return;
    // One collectible in the pair stops the whole operation, including the turn.
    if (thisItem->IsCollectible() || otherItem->IsCollectible()) return;
    // A hunter (under no cage) starts its hunt from its Destroy.
    thisItem->Destroy(false);
    // A lone tap passes the same piece twice, and this test keeps it from being destroyed a second
    // time.
    if (otherItem != thisItem) otherItem->Destroy(false);
    if (itemGrid* g = grid()) g->StartTurn();
}

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
    if (thisItem == nullptr || otherItem == nullptr) return;
    if (thisItem->IsCollectible() || otherItem->IsCollectible()) return;
    itemGrid* g = grid();
    // The kinds whose colour a cone turns into their own kind.
    auto colourChanger = [](const Item& p) {
        return p.type == ITEM_TYPE::ITEM_BOMB || p.type == ITEM_TYPE::ITEM_CROSS || p.type == ITEM_TYPE::ITEM_COLUMN ||
               p.type == ITEM_TYPE::ITEM_ROW;
    };
    if (thisItem->type == ITEM_TYPE::ITEM_COLORCONE) {
        if (otherItem->type == ITEM_TYPE::ITEM_COLORCONE) {
            if (g != nullptr) g->DoubleRainbowDestroy();
            thisItem->Destroy(false);
            otherItem->Destroy(false);
        } else if (colourChanger(*otherItem)) {
            // The partner's colour and kind are handed on before the cone is destroyed. The
            // partner itself is not destroyed by this branch.
            ChangeItemsType(otherItem->color, otherItem->type);
            thisItem->Destroy(false);
        } else if (otherItem->IsCookie()) {
            thisItem->Destroy(false);
        }
    } else if (otherItem->type == ITEM_TYPE::ITEM_COLORCONE) {
        // The mirror of the branch above. Two cones were handled there, so `thisItem` is not a
        // cone here.
        if (thisItem->IsCookie()) {
            otherItem->Destroy(false);
        } else if (colourChanger(*thisItem)) {
            ChangeItemsType(thisItem->color, thisItem->type);
            otherItem->Destroy(false);
        }
    }
}

void Item::Combine_Boosters_Destroy(Item* thisItem) {
    // Both conditions are needed: the piece must be a booster and must have a booster next to it.
    if (thisItem == nullptr || !thisItem->IsBooster() || !thisItem->KomsularIsBooster()) return;
    itemGrid* g = thisItem->grid();
    if (g == nullptr) return;
    // The routine runs on the board, not on the piece, and gets the piece as a ComponentRef, so it
    // does not depend on a bare pointer staying valid while it runs.
    g->startRoutine(g->Combine_Boosters_Destroy_Start(platform::ComponentRef<Item>(thisItem)),
                    "Combine_Boosters_Destroy_Start");
}

// ---- charge-up --------------------------------------------------------------------------

void Item::Scale() {
    gameObject().setLayer(8);
    // Drawn above the board and its effects' base while it charges (the
    // "Effect" layer is the top layer of the board's sorting layers).
    setSorting(10000, "Effect");
    // A piece already shrinking away keeps its own scale tween; the camera, sound and effects
    // below still go ahead.
    if (!shrinkStarted())
        platform::tweens()
            .scaleTo(&gameObject(), {3, 3, 3}, item_detail::tuning().changingTime)
            .ease(platform::Ease::InOutBack);
    CameraSize::Raise(&CameraSize::Med);
    // `nextSound` holds back the sound alone, not the effects.
    if (nextSound) AudioManager::Play(&AudioManager::BombBreakerAudio);
    item_detail::spawnPooledEffect(Manager::BreakerExplosion3(), transform().position());
    // The explosion above is placed at a fixed position, while this effect hangs on the piece and
    // moves with it.
    item_detail::attachPooledEffect(Manager::Fx_Rainbow(), &gameObject(), 0.07f);
}

}  // namespace tussle

namespace tussle {

void registerItemGridCombos();  // item_grid_combos.cpp

// The strings are the names used for calls by name: ChangeToBig's tween ends in
// "CompleteChangeToBig", which is found through this list. The compiler does not check them, so a
// renamed entry must be changed at its callers too.
void registerItemActions() {
    platform::registry()
        .add<Item>("Item")
        .field("drag", &Item::drag)
        .field("reserved", &Item::reserved)
        .method("checkNeighbor", &Item::checkNeighbor)
        .method("getChangeSprite", &Item::getChangeSprite)
        .method("ResetChangeSprite", &Item::ResetChangeSprite)
        .method("getChangeSpriteBoosters", &Item::getChangeSpriteBoosters)
        .method("getNeighbor", &Item::getNeighbor)
        .method("OnStartSwap", &Item::OnStartSwap)
        .method("OnCompleteSwap", &Item::OnCompleteSwap)
        .method("Reset", &Item::Reset)
        .method("OnStartSwapBack", &Item::OnStartSwapBack)
        .method("OnCompleteSwapBack", &Item::OnCompleteSwapBack)
        .method("Scale", &Item::Scale)
        .method("CompleteChangeToBig", &Item::CompleteChangeToBig)
        .method("ChangeToBig", &Item::ChangeToBig)
        .method("StartAnimation", &Item::StartAnimation)
        .method("ChangeToMiniBombBreaker", &Item::ChangeToMiniBombBreaker)
        .method("ChangeToRainbow", &Item::ChangeToRainbow)
        .method("ChangeToDirectionColRowBreaker", &Item::ChangeToDirectionColRowBreaker)
        .method("ChangeToColRowBreaker", &Item::ChangeToColRowBreaker)
        .method("ChangeToColBreaker", &Item::ChangeToColBreaker)
        .method("ChangeToRowBreaker", &Item::ChangeToRowBreaker)
        .method("ChangeToHRocketBreaker", &Item::ChangeToHRocketBreaker)
        .method("ChangeToBombBreaker", &Item::ChangeToBombBreaker)
        .method("ChangeToMedBomb", &Item::ChangeToMedBomb)
        .method("ChangeToBigBomb", &Item::ChangeToBigBomb)
        .method("ChangeToXBreaker", &Item::ChangeToXBreaker)
        .method("ChangeToRotorBreaker", &Item::ChangeToRotorBreaker)
        .method("ChangeToHunterBreaker", &Item::ChangeToHunterBreaker)
        .method("ChangeToHunter", &Item::ChangeToHunter)
        .method("ChangeToGingerbread", &Item::ChangeToGingerbread)
        .method("GenerateColor", &Item::GenerateColor)
        .method("ChangeSpriteAndType", &Item::ChangeSpriteAndType)
        .method("SetRandomNextType", &Item::SetRandomNextType)
        .method("ChangeToIceItem", &Item::ChangeToIceItem)
        .method("ChangeToCikoItem", &Item::ChangeToCikoItem)
        .method("ChangeToBallItem", &Item::ChangeToBallItem)
        .method("ChangeToLegItem", &Item::ChangeToLegItem)
        .method("BADChangeToIceItem", &Item::BADChangeToIceItem)
        .method("BAD2ChangeToIceItem", &Item::BAD2ChangeToIceItem)
        .method("BADChangeToCikoItem", &Item::BADChangeToCikoItem)
        .method("BADChangeToBallItem", &Item::BADChangeToBallItem)
        .method("BADChangeToLegItem", &Item::BADChangeToLegItem)
        .method("BAD2ChangeToLegItem", &Item::BAD2ChangeToLegItem)
        .routine("StartChangeToMiniBombBreaker", &Item::StartChangeToMiniBombBreaker)
        .routine("StartChangeToRainbow", &Item::StartChangeToRainbow)
        .routine("StartDirectionRocket", &Item::StartDirectionRocket);
    // The board's combo entries are registered along with the piece's, so one call covers both.
    registerItemGridCombos();
}

}  // namespace tussle
