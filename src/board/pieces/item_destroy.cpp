// Destruction: the one way a piece leaves the board.
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "economy/ui_top.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "services/audio_manager.hpp"

namespace tussle {

namespace {

// The mine with one layer less; NONE for a one-layer mine and other kinds.
ITEM_TYPE lowerMineLayer(ITEM_TYPE t) {
    if (mineLayers(t) >= 2) return static_cast<ITEM_TYPE>(toInt(t) - 1);
    return ITEM_TYPE::NONE;
}

void playCreationSound(ITEM_TYPE made) {
    if (made == ITEM_TYPE::ITEM_COLORCONE) {
        AudioManager::Play(&AudioManager::RainbowAudio);
    } else if (made == ITEM_TYPE::ITEM_BOMB || made == ITEM_TYPE::ITEM_BIGBOMB || made == ITEM_TYPE::ITEM_MEDBOMB ||
               isColorHunterType(made) || made == ITEM_TYPE::ITEM_CROSS || made == ITEM_TYPE::ITEM_COLUMN ||
               made == ITEM_TYPE::ITEM_ROW || made == ITEM_TYPE::ITEM_ROTOR) {
        AudioManager::Play(&AudioManager::BombBreakerAudio);
    }
}

}  // namespace

void Item::Destroy(bool forced) {
    // A collectible leaves only through the board's collect step.
    if (IsCollectible() && !forced) return;
    if (destroying) return;
    destroying = true;

    Node* cell = node.get();
    if (cell != nullptr && cell->cage) {
        // The cage takes the hit; the piece stays and can be hit again later.
        cell->CageExplode();
        return;
    }

    itemGrid* g = grid();
    if (g != nullptr) {
        ++g->destroyingItems;
        countedLeave_ = true;
    }
    // A new leave. A piece still on the board may have been shrunk before
    // (a rotor launched from a combination's piece runs its leave callbacks
    // while the piece stays); that must not stop this leave from completing.
    shrinkStarted_ = false;
    startDone_ = false;
    completeDone_ = false;
    const bool busy = g != nullptr && (g->merging || g->huntering);
    const bool over = g != nullptr && g->GameOver;

    if (type == ITEM_TYPE::ITEM_ROTOR) {
        RotorBreakerDestroy(this, 1, ITEM_TYPE::NONE, false);
    } else if (isColorHunterType(type) && !busy) {
        ColorHunterDestroy(this);
    } else if (IsBooster() && !over && !busy) {
        startRoutine(DestroyBooster(), "DestroyBooster");
    } else {
        StartShrink(0.0f, platform::Ease::Linear);
    }
    if (g != nullptr) g->Destroyed = true;
}

void Item::StartShrink(float seconds, platform::Ease ease) {
    if (shrinkStarted_) return;
    shrinkStarted_ = true;
    platform::tweens()
        .scaleTo(&gameObject(), {0, 0, 0}, seconds)
        .ease(ease)
        .onStart("OnStartDestroy")
        .onComplete("OnCompleteDestroy");
}

platform::Routine Item::DestroyBooster() {
    // Special pieces pop one at a time and never while pieces fall.
    while (true) {
        itemGrid* g = grid();
        if (g == nullptr || (g->droppingItems <= 0 && !g->boosterdestroying)) break;
        co_await platform::endOfFrame();
    }
    if (itemGrid* g = grid()) {
        g->boosterdestroying = true;
        holdsBoosterGate_ = true;
    }
    setSorting(102, "Effect");
    AudioManager::Play(&AudioManager::BombBreakerAudio);
    platform::tweens().scaleTo(&gameObject(), {2.8f, 2.8f, 0}, 0.3f).ease(platform::Ease::OutBounce);
    co_await platform::waitSeconds(0.4f);
    StartShrink(item_detail::tuning().destroyTime, platform::Ease::InOutBack);
}

platform::Routine Item::ResetDestroying() {
    co_await platform::waitSeconds(item_detail::tuning().destroyTime);
    destroying = false;
}

void Item::ColorHunterDestroy(Item* thisItem) {
    // However the hunter goes (a tap, another piece's blast, the end of the
    // level), it hunts its colour; the hunt blasts it at its end, and that
    // completes its leave.
    if (thisItem == nullptr || !isColorHunterType(thisItem->type)) return;
    itemGrid* g = thisItem->grid();
    if (g == nullptr) {
        // No board to hunt on: it leaves like any piece.
        if (thisItem->destroying) thisItem->StartShrink(0.0f, platform::Ease::Linear);
        return;
    }
    g->startRoutine(g->ColorHunterDestroy_Start(platform::ComponentRef<Item>(thisItem)), "ColorHunterDestroy_Start");
}

void Item::RotorBreakerDestroy(Item* item, int adet, ITEM_TYPE KomsuItemsType, bool HRocket) {
    itemGrid* g = grid();
    for (int k = 0; k < adet; ++k) {
        const int id = g != nullptr ? g->ReserveRotorId() : -1;
        if (id < 0) {
            // No flight can take off: a rotor on its way out leaves with the
            // plain shrink, so everything it raised comes back down.
            if (g != nullptr)
                platform::logInfo("RotorBreakerDestroy: all " + std::to_string(itemGrid::kRotorIds) +
                                  " rotor flight ids are in use; the rotor leaves without a flight");
            if (item != nullptr && item->destroying) item->StartShrink(0.0f, platform::Ease::Linear);
            continue;
        }
        g->StartFlyToRotor(id, item, KomsuItemsType, HRocket);
        if (!g->GameOver) g->Q_CreateDrone(g->Q_CreateDrone() + 1);
    }
}

void Item::OnStartDestroy() {
    if (startDone_) return;
    startDone_ = true;

    if (Node* cell = node.get()) cell->WaffleExplode();
    if (itemGrid* g = grid()) {
        g->CollectItem(this);
        g->CollectItemFriend(this);
        g->DestroyNeighborItems(this);
    }
    blast();
    // The next special piece may start its pop once this one's blast is out.
    releaseBoosterGate();
}

void Item::blast() {
    switch (effect) {
    case BREAKER_EFFECT::NORMAL: break;
    case BREAKER_EFFECT::BIG_ROW_BREAKER: BigRowBreakerExplosion(); return;
    case BREAKER_EFFECT::BIG_COLUMN_BREAKER: BigColumnBreakerExplosion(); return;
    case BREAKER_EFFECT::CROSS: CrossBreakerExplosion(); return;
    case BREAKER_EFFECT::CROSS_X_BREAKER:
        CrossBreakerExplosion();
        XBreakerExplosion();
        return;
    case BREAKER_EFFECT::BOMB_X_BREAKER:
        BombBreakerExplosion();
        XBreakerExplosion();
        return;
    case BREAKER_EFFECT::COLUMN_EFFECT: ColumnBreakerExplosion(); return;
    case BREAKER_EFFECT::ROW_EFFECT: RowBreakerExplosion(); return;
    case BREAKER_EFFECT::NONE: Explosion(); return;
    default: return;  // the X-breaker variants of the bombs blast nothing
    }

    const int t = toInt(type);
    if (isColoredPieceType(type)) CookieExplosion();
    else if (isRocketToyType(type) || isBadRocketToyType(type)) GingerbreadExplosion();
    else if (t >= 24 && t <= 26) MarshmallowExplosion();
    else if (t >= 41 && t <= 49) ChocolateExplosion();
    else if (isLegoBoxType(type) || isBadLegoBoxType(type) || isBad2LegoBoxType(type)) RockCandyExplosion();
    else if (isCollectibleType(type)) CollectibleExplosion();
    else if (type == ITEM_TYPE::ITEM_COLORCONE) RainbowExplosion();
    else if (type == ITEM_TYPE::ITEM_BOMB) BombBreakerExplosion();
    else if (type == ITEM_TYPE::ITEM_MINIBOMB) MiniBombBreakerExplosion();
    else if (type == ITEM_TYPE::ITEM_BIGBOMB) BigBombExplosion();
    else if (type == ITEM_TYPE::ITEM_MEDBOMB) MedBombExplosion();
    else if (type == ITEM_TYPE::ITEM_CROSS) XBreakerExplosion();
    else if (type == ITEM_TYPE::ITEM_COLUMN) ColumnBreakerExplosion();
    else if (type == ITEM_TYPE::ITEM_ROW) RowBreakerExplosion();
}

void Item::OnCompleteDestroy() {
    if (completeDone_) return;
    completeDone_ = true;

    itemGrid* g = grid();
    const Manager& m = item_detail::tuning();
    if (g != nullptr) {
        if (g->state == GAME_STATE::PRE_WIN_AUTO_PLAYING) {
            g->score += m.finishedScoreItem * g->dropTime;
        } else {
            g->score += m.scoreItem * g->dropTime + m.scoreItem / 2;
        }
        if (tussle::UITop* top = g->UITop.get()) {
            top->UpdateProgressBar(g->score);
            top->UpdateScoreAmount(g->score);
        }
    }

    // What takes the cell: the special a tapped group leaves, the next layer
    // of a toy mine, or nothing.
    if (Node* cell = node.get()) {
        if (cell->item == this) cell->item = platform::ComponentRef<Item>();
        const ITEM_TYPE lower = lowerMineLayer(type);
        if (next != ITEM_TYPE::NONE) {
            if (nextSound) playCreationSound(next);
            cell->GenerateItem(next);
        } else if (lower != ITEM_TYPE::NONE) {
            cell->GenerateItem(lower);
        }
    }

    if (destroying) {
        giveBackCounters();
        dropping = false;
        platform::world().destroy(&gameObject());
    }
    if (g != nullptr) g->merging = false;
}

void Item::releaseBoosterGate() {
    if (!holdsBoosterGate_) return;
    holdsBoosterGate_ = false;
    if (itemGrid* g = grid()) g->boosterdestroying = false;
}

void Item::giveBackCounters() {
    itemGrid* g = grid();
    if (countedLeave_) {
        countedLeave_ = false;
        if (g != nullptr) --g->destroyingItems;
    }
    if (countedDrop_) {
        countedDrop_ = false;
        if (g != nullptr) --g->droppingItems;
    }
}

void Item::onDestroy() {
    // Removed before its leave or fall completed (a board reset, the end of
    // the scene): give back what this piece still holds on the board.
    releaseBoosterGate();
    giveBackCounters();
}

}  // namespace tussle
