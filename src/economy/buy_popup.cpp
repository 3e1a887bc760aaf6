/*
 * Confirms a purchase paid in gems, and forwards the star pass to the store. The caller puts the
 * item's id in Manager's PurchasedId before the popup is enabled; onEnable() turns it into a
 * price, a picture and texts. BuyItem() then relies on what onEnable() left behind: Cost, and the
 * gem icon as the sign that an item is on offer.
 */
#include "economy/buy_popup.hpp"

#include <string>

#include "economy/iap_shop.hpp"
#include "platform/core/registry.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

void BuyPopup::onEnable() {
    // In the order of their ids, 9 to 18.
    const platform::ObjectRef* pictures[] = {&SpecialPack, &LuckChest, &GoldPack1,    &GoldPack2,    &GoldPack3,
                                             &GoldPack4,   &GoldPack5, &BoosterPack1, &BoosterPack2, &EpicChest};
    // All pictures go off first, so none from an earlier showing remains beside the new one.
    for (const auto* p : pictures) showObject(*p, false);
    showObject(IconGem, false);
    showObject(IconGold, false);
    setLabelText(TitleText, "");
    setLabelText(InfoText, "");
    Manager* m = Manager::instance;
    if (m == nullptr) return;
    const int id = m->PurchasedId;
    const std::optional<int> price = IAPShop::GemPrice(id);
    // An id without a gem price clears the pending purchase and leaves the gem icon hidden, which
    // makes BuyItem() do nothing.
    if (!price) {
        m->PurchasedId = 0;
        Cost = 0;
        setLabelText(CostText, "");
        return;
    }
    // 19 is the tier skip, with no picture.
    if (id == 19) {
        setLabelText(TitleText, Language::Translate("SKIP TIER?"));
        setLabelText(InfoText, Language::Translate("Advance to the next tier?"));
    } else {
        // Ids start at 9, so id 11 picks index 2, GoldPack1. An id that gains a gem price needs a
        // picture in the list or its own branch above.
        showObject(*pictures[id - 9], true);
    }
    Cost = *price;
    setLabelText(CostText, std::to_string(Cost));
    showObject(IconGem, true);
}

void BuyPopup::BuyItem() {
    // The icon is shown only at the end of a successful onEnable(), so this stops a press when
    // nothing valid is offered.
    if (!isShown(IconGem)) return;
    const GameData* data = GameData::instance;
    if (data == nullptr) return;
    // An exact balance is enough: 100 gems buy an item costing 100. With fewer, the popup stays
    // open.
    if (data->PlayerGems() < Cost) {
        if (IAPShop* shop = IAPShop::instance) shop->NotEnough();
        return;
    }
    if (IAPShop* shop = IAPShop::instance) shop->PurchaseSuccesed();
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (Popup* popup = gameObject().getComponent<Popup>()) popup->Close();
}

// Goes straight to the store purchase, without looking at PurchasedId or the gem balance.
void BuyStarPassPopup::BuyStarPass() {
    if (IAPShop* shop = IAPShop::instance) shop->StartStorePurchase(7);
}

void registerBuyPopup() {
    platform::registry()
        .add<BuyPopup>("BuyPopup")
        .field("CostText", &BuyPopup::CostText)
        .field("TitleText", &BuyPopup::TitleText)
        .field("InfoText", &BuyPopup::InfoText)
        .field("SpecialPack", &BuyPopup::SpecialPack)
        .field("LuckChest", &BuyPopup::LuckChest)
        .field("EpicChest", &BuyPopup::EpicChest)
        .field("BoosterPack1", &BuyPopup::BoosterPack1)
        .field("BoosterPack2", &BuyPopup::BoosterPack2)
        .field("GoldPack1", &BuyPopup::GoldPack1)
        .field("GoldPack2", &BuyPopup::GoldPack2)
        .field("GoldPack3", &BuyPopup::GoldPack3)
        .field("GoldPack4", &BuyPopup::GoldPack4)
        .field("GoldPack5", &BuyPopup::GoldPack5)
        .field("IconGem", &BuyPopup::IconGem)
        .field("IconGold", &BuyPopup::IconGold)
        .field("Cost", &BuyPopup::Cost)
        .method("BuyItem", &BuyPopup::BuyItem);
    platform::registry()
        .add<BuyStarPassPopup>("BuyStarPassPopup")
        .method("BuyStarPass", &BuyStarPassPopup::BuyStarPass);
}

}  // namespace tussle
