#pragma once
// Booster: the booster bar of the play screen. One button per in-level
// booster (single, row and column breaker), each shown with its stock from
// its unlock level on and kept behind its locked look before. Tapping a
// button arms its booster on the board (itemGrid::booster); the next tap on
// a piece uses it (itemGrid::DestroyBoosterItems), which spends one unit
// through BoosterComplete. An empty stock opens the breaker shop instead.
// While one booster is armed the other two buttons take no taps, so a tap
// on a button then always disarms the armed one.
//
// Booster numbers: 1 single, 2 column, 3 row (BOOSTER_TYPE 1 to 3).
//
// Singleton: the first bar becomes `instance`; a later one destroys its own
// object.
#include "board/engine/item_grid.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class Booster : public platform::Component {
public:
    static Booster* instance;

    // Levels from which each booster is on the bar.
    static constexpr int kSingleUnlockLevel = 8;
    static constexpr int kRowUnlockLevel = 11;
    static constexpr int kColumnUnlockLevel = 13;
    // The stock a player is given once, on first reaching a booster's unlock
    // level, so its lesson has something to teach.
    static constexpr int kStarterStock = 3;

    platform::ComponentRef<itemGrid> board;
    platform::ObjectRef singleBooster, rowBooster, columnBooster;
    platform::ObjectRef locksingleBooster, lockrowBooster, lockcolumnBooster;
    platform::ObjectRef singleActive, rowActive, columnActive;  // children of the buttons
    platform::ObjectRef singleAmount, rowAmount, columnAmount;  // stock labels

    void SingleBoosterClick();
    void RowBoosterClick();
    void ColumnBoosterClick();
    // Arms booster n (1..3; any other n does nothing). The breaker shop calls it after a purchase.
    void ActiveBooster(int n);
    // Disarms; for n 1..3 also hides its marker and frees the other two buttons.
    void CancelBooster(int n);
    // Opens the breaker shop of booster n; the board waits (OPENING_POPUP).
    void ShowPopup(int n);
    // Spends the armed booster: disarms and, when its stock holds a unit,
    // takes one, shows the new stock and counts the quest.
    void BoosterComplete();
    // Shows the stocks on the labels.
    void RefreshAmounts();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void click(int n);
    itemGrid* grid() const;
};

// On a breaker shop popup: when the shop goes, a board still waiting on it
// takes taps again.
class BreakerShopPopup : public platform::Component {
public:
    void onDestroy() override;
};

void registerBooster();

}  // namespace tussle
