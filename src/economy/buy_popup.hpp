#pragma once
// BuyPopup: the confirmation of a gem-priced purchase (ids 9 to 19). It shows
// the item's picture (ids 9 to 18) or the tier-skip question (19) and the gem
// price; the confirm spends through IAPShop::PurchaseSuccesed. Opened with
// any other id it clears Manager::PurchasedId and offers nothing.
//
// BuyStarPassPopup: what the pass opens, with the store's price and the buy
// button of store purchase 7.
#include "platform/core/object.hpp"

namespace tussle {

class BuyPopup : public platform::Component {
public:
    platform::ObjectRef CostText, TitleText, InfoText;
    platform::ObjectRef SpecialPack, LuckChest, EpicChest, BoosterPack1, BoosterPack2;
    platform::ObjectRef GoldPack1, GoldPack2, GoldPack3, GoldPack4, GoldPack5;
    platform::ObjectRef IconGem, IconGold;
    int Cost = 0;

    void BuyItem();
    void onEnable() override;
};

class BuyStarPassPopup : public platform::Component {
public:
    void BuyStarPass();
};

void registerBuyPopup();  // BuyPopup and BuyStarPassPopup

}  // namespace tussle
