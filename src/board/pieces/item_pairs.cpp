// Blasts of two special pieces taken together, and the grow-and-blast change
// that one of them uses. Each pair operation does nothing unless both pieces
// are there and their kinds fit; "either order" means the pieces may come as
// (thisItem, otherItem) or the other way round.
#include "board/engine/item_grid.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "platform/anim/tween.hpp"

namespace tussle {

namespace {

bool isRocket(const Item* p) {
    return p != nullptr && (p->type == ITEM_TYPE::ITEM_COLUMN || p->type == ITEM_TYPE::ITEM_ROW);
}
bool isKind(const Item* p, ITEM_TYPE kind) { return p != nullptr && p->type == kind; }

// The partner of a piece of `kind` in an either-order pair: the other piece
// when one of the two is of `kind` (the first one when both are), else none.
bool pairOf(Item* a, Item* b, ITEM_TYPE kind, Item*& mine, Item*& partner) {
    if (isKind(a, kind)) {
        mine = a;
        partner = b;
        return b != nullptr;
    }
    if (isKind(b, kind)) {
        mine = b;
        partner = a;
        return a != nullptr;
    }
    return false;
}

void destroyBoth(Item* a, Item* b) {
    a->Destroy(false);
    if (b != a) b->Destroy(false);
}

void turn(const Item& p) {
    if (itemGrid* g = p.board.get()) g->StartTurn();
}

// The big or med bomb with a partner: two of them blast both; a bomb,
// X-breaker or rocket partner first turns the pieces of its colour into its
// own kind; a coloured partner lets the bomb blast alone.
void bombWithPartner(Item& self, Item* thisItem, Item* otherItem, ITEM_TYPE kind) {
    if (thisItem == nullptr || otherItem == nullptr) return;
    if (thisItem->IsCollectible() || otherItem->IsCollectible()) return;
    Item* bomb = nullptr;
    Item* partner = nullptr;
    if (!pairOf(thisItem, otherItem, kind, bomb, partner)) return;
    if (isKind(partner, kind)) {
        destroyBoth(bomb, partner);
        turn(self);
    } else if (isKind(partner, ITEM_TYPE::ITEM_BOMB) || isKind(partner, ITEM_TYPE::ITEM_CROSS) || isRocket(partner)) {
        self.ChangeItemsType(partner->color, partner->type);
        bomb->Destroy(false);
    } else if (partner->IsCookie()) {
        bomb->Destroy(false);
    }
}

}  // namespace

void Item::ChangeToBig() {
    if (changing) return;
    changing = true;
    const platform::SpriteRenderer* r = renderer();
    setSorting(r != nullptr ? r->sortingOrder : 0, "Effect");
    platform::tweens()
        .scaleTo(&gameObject(), {3, 3, 0}, item_detail::tuning().changingTime)
        .ease(platform::Ease::InOutBack)
        .onComplete("CompleteChangeToBig");
}

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!isRocket(thisItem) || !isRocket(otherItem)) return;
    thisItem->effect = BREAKER_EFFECT::CROSS;
    otherItem->effect = BREAKER_EFFECT::NONE;
    destroyBoth(thisItem, otherItem);
    turn(*this);
}

void Item::simpleColumnBreaderDestroy(Item* thisItem, Item* otherItem) {
    if (otherItem == nullptr || !isKind(thisItem, ITEM_TYPE::ITEM_COLUMN)) return;
    thisItem->effect = BREAKER_EFFECT::COLUMN_EFFECT;
    turn(*this);
}

void Item::simpleRowBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (otherItem == nullptr || !isKind(thisItem, ITEM_TYPE::ITEM_ROW)) return;
    thisItem->effect = BREAKER_EFFECT::ROW_EFFECT;
    turn(*this);
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!isKind(thisItem, ITEM_TYPE::ITEM_BOMB) || !isKind(otherItem, ITEM_TYPE::ITEM_BOMB)) return;
    destroyBoth(thisItem, otherItem);
    turn(*this);
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
    if (!isKind(thisItem, ITEM_TYPE::ITEM_CROSS) || !isKind(otherItem, ITEM_TYPE::ITEM_CROSS)) return;
    destroyBoth(thisItem, otherItem);
    turn(*this);
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    Item* bomb = nullptr;
    Item* rocket = nullptr;
    if (!pairOf(thisItem, otherItem, ITEM_TYPE::ITEM_BOMB, bomb, rocket) || !isRocket(rocket)) return;
    rocket->effect =
        rocket->type == ITEM_TYPE::ITEM_ROW ? BREAKER_EFFECT::BIG_ROW_BREAKER : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
    bomb->type = ITEM_TYPE::NONE;
    rocket->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    Item* cross = nullptr;
    Item* rocket = nullptr;
    if (!pairOf(thisItem, otherItem, ITEM_TYPE::ITEM_CROSS, cross, rocket) || !isRocket(rocket)) return;
    thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
    if (!otherItem->IsCookie()) otherItem->type = ITEM_TYPE::NONE;
    destroyBoth(thisItem, otherItem);
    turn(*this);
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    Item* cross = nullptr;
    Item* bomb = nullptr;
    if (!pairOf(thisItem, otherItem, ITEM_TYPE::ITEM_CROSS, cross, bomb) || !isKind(bomb, ITEM_TYPE::ITEM_BOMB)) return;
    thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
    if (!otherItem->IsCookie()) otherItem->type = ITEM_TYPE::NONE;
    destroyBoth(thisItem, otherItem);
    turn(*this);
}

void Item::BigBombDestroy(Item* thisItem, Item* otherItem) {
    bombWithPartner(*this, thisItem, otherItem, ITEM_TYPE::ITEM_BIGBOMB);
}

void Item::MedBombDestroy(Item* thisItem, Item* otherItem) {
    bombWithPartner(*this, thisItem, otherItem, ITEM_TYPE::ITEM_MEDBOMB);
}

}  // namespace tussle
