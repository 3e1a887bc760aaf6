// The in-level boosters on the board: what an armed booster does to the
// piece the player taps. The bar that arms them is Booster (booster.cpp).
#include "board/engine/booster.hpp"
#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/routine.hpp"
#include "services/audio_manager.hpp"

namespace tussle {

// Spends the armed booster only when it was really used. A missing or indestructible piece, a line
// booster on a piece without a cell, or an unhandled booster type returns before the completion
// step, so the booster stays armed for another tap.
void itemGrid::DestroyBoosterItems(Item* piece) {
    if (piece == nullptr || !piece->Destroyable()) return;
    const Node* cell = piece->node.get();
    switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER: DestroySingleBooster(piece); break;
    case BOOSTER_TYPE::COLUMN_BREAKER:
        if (cell == nullptr) return;
        startRoutine(DestroyColumnBooster(piece), "DestroyColumnBooster");
        break;
    case BOOSTER_TYPE::ROW_BREAKER:
        if (cell == nullptr) return;
        startRoutine(DestroyRowBooster(piece), "DestroyRowBooster");
        break;
    default: return;
    }
    // The bar, when there is one, closes the use; without it the armed type is cleared here, or
    // the next tap would fire the booster again.
    if (Booster* bar = Booster::instance) {
        bar->BoosterComplete();
    } else {
        booster = BOOSTER_TYPE::NONE;
    }
}

void itemGrid::DestroyBoosterItemsTouched() { DestroyBoosterItems(touchedItem.get()); }

void itemGrid::DestroySingleBooster(Item* piece) {
    HideHint();
    AudioManager::Play(&AudioManager::SingleBoosterAudio);
    if (piece != nullptr) piece->Destroy(false);
    // The piece is hit first, so the routine starts on a board where that has already happened.
    startRoutine(DestroyMatches(), "DestroyMatches");
}

// Hits the column one entry at a time, with a pause after each, and calls FindMatches once at the
// end.
platform::Routine itemGrid::DestroyColumnBooster(platform::ComponentRef<Item> piece) {
    HideHint();
    AudioManager::Play(&AudioManager::ColumnBoosterAudio);
    const Item* p = piece.get();
    const Node* cell = p != nullptr ? p->node.get() : nullptr;
    if (cell == nullptr) co_return;
    const std::vector<Item*> cells = ColumnItems(cell->j);
    // The pieces are held by weak handles because the routine sleeps between hits, and a raw
    // pointer could outlive its piece.
    const std::vector<platform::ComponentRef<Item>> line(cells.begin(), cells.end());
    for (const auto& entry : line) {
        if (Item* hit = entry.get()) hit->Destroy(false);
        // An entry whose piece has gone still waits its turn, so a line of 8 entries takes 8
        // pauses whatever happens meanwhile.
        co_await platform::waitSeconds(kBoosterCellSeconds);
    }
    FindMatches();
}

// Same steps as DestroyColumnBooster, along the row index i instead of j; a change to the order or
// the handles in one belongs in the other too.
platform::Routine itemGrid::DestroyRowBooster(platform::ComponentRef<Item> piece) {
    HideHint();
    AudioManager::Play(&AudioManager::RowBoosterAudio);
    const Item* p = piece.get();
    const Node* cell = p != nullptr ? p->node.get() : nullptr;
    if (cell == nullptr) co_return;
    const std::vector<Item*> cells = RowItems(cell->i);
    const std::vector<platform::ComponentRef<Item>> line(cells.begin(), cells.end());
    for (const auto& entry : line) {
        if (Item* hit = entry.get()) hit->Destroy(false);
        co_await platform::waitSeconds(kBoosterCellSeconds);
    }
    FindMatches();
}

void itemGrid::registerBoosters() {
    platform::registry()
        .add<itemGrid>("itemGrid")
        .method("DestroyBoosterItemsTouched", &itemGrid::DestroyBoosterItemsTouched);
}

}  // namespace tussle
