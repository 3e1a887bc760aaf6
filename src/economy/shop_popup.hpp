#pragma once
// The shop screens.
//
//   ShopPopup         the map's shop: balances, every price and amount, the
//                     gem-priced items (through BuyPopup), the store's gem
//                     packs, remove ads, the special offer and the star pass
//                     (through BuyStarPassPopup); one at a time (instance).
//                     It holds the board while open; when it goes it updates
//                     the roster and starts the map's arrival sequence.
//   ShopPlayPopup     the in-level shop: the store's gem packs; a grant does
//                     not close it.
//   SendPurchaseId    a button part that stores a purchase id.
//   StorePriceLabel   a label showing the store's price of one product.
//   HideForXalt       hides its object in the alternate-store build.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class ShopPopup : public platform::Component {
public:
    static ShopPopup* instance;

    platform::ObjectRef GoldValue, GemValue;
    platform::ObjectRef SpecialPackText, LuckChestText, EpicChestText;
    platform::ObjectRef Pack1Text, Pack1AmountText, Pack2Text, Pack2AmountText;
    platform::ObjectRef GoldPack1Text, GoldPack2Text, GoldPack3Text, GoldPack4Text, GoldPack5Text;
    platform::ObjectRef GoldPack1AmountText, GoldPack2AmountText, GoldPack3AmountText, GoldPack4AmountText,
        GoldPack5AmountText;
    platform::ObjectRef GemPack1AmountText, GemPack2AmountText, GemPack3AmountText, GemPack4AmountText,
        GemPack5AmountText;

    void SendPurchaseId(int id);
    void OpenBuyPopup(int id);
    void OpenStarPassBuyPopup(int id);
    // A store item's button: ids 1 to 8.
    void BuyStoreItem(int id);
    void BuyFreeGift();
    void UpdateGemGoldValue();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void WritePrices();
};

class ShopPlayPopup : public platform::Component {
public:
    platform::ObjectRef GemValue;
    platform::ObjectRef GemPack1AmountText, GemPack2AmountText, GemPack3AmountText, GemPack4AmountText,
        GemPack5AmountText;

    void BuyStoreItem(int id);
    void onEnable() override;
    void update() override;
};

class SendPurchaseId : public platform::Component {
public:
    void SendPurchasId(int id);
};

class StorePriceLabel : public platform::Component {
public:
    std::string productId;
    void onEnable() override;
};

class HideForXalt : public platform::Component {
public:
    void start() override;
};

void registerShopPopup();  // every class of this file

}  // namespace tussle
