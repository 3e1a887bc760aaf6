#pragma once
// UI_Booster: the in-level breaker shop, opened by the booster bar for a
// breaker whose stock is empty: one pack of `Manager::packageAmount`
// breakers of its kind for gems. Too few gems open the in-level shop. A
// purchase adds the pack to the stock, arms the breaker on the board and
// closes the shop; taps within a second of a purchase press are ignored.
#include "board/engine/item_grid.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class UI_Booster : public platform::Component {
public:
    BOOSTER_TYPE booster = BOOSTER_TYPE::SINGLE_BREAKER;
    platform::ObjectRef cost1;  // the price label
    bool clicking = false;

    // The gem price of the shop's kind (0 for a kind it does not sell).
    int Price() const;
    // True when the pack was bought.
    bool BuyButtonClick(int package);
    void CloseButtonClick();
    void ButtonClickAudio();
    platform::Routine ClickingOff();

    void start() override;
};

void registerUIBooster();

}  // namespace tussle
