/*
 * Fills the two shop screens with balances, prices and amounts, and routes their buttons to a
 * purchase. Prices and amounts come from Manager and balances from GameData, and are written when
 * a screen opens. A gem-priced or star pass button stores its id in Manager::PurchasedId and opens
 * a confirming popup, while a store item goes straight to IAPShop. ShopPopup also sets
 * Manager::pause while it is enabled, and its singleton check keeps a second copy from touching
 * that shared flag.
 */
#include "economy/shop_popup.hpp"

#include <string>

#include "economy/event_names.hpp"
#include "economy/iap_shop.hpp"
#include "economy/reward_manager.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/store.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

// The one live shop, set in awake and cleared in onDestroy; null while there is none.
ShopPopup* ShopPopup::instance = nullptr;

namespace {

std::string num(int v) { return std::to_string(v); }

// Shared by both shop screens. Without an IAPShop the tap does nothing.
void storePurchase(int id) {
    if (IAPShop* shop = IAPShop::instance) shop->StartStorePurchase(id);
}

}  // namespace

// ---------------------------------------------------------------- ShopPopup

void ShopPopup::awake() {
    // A second copy destroys itself and leaves instance alone. The enable and disable handlers
    // compare against instance, so the copy does no work on its way out.
    if (instance != nullptr && instance != this) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
}

void ShopPopup::onDestroy() {
    // Only the owner clears the pointer; otherwise the end of a rejected copy would unregister the
    // shop that is still open.
    if (instance == this) instance = nullptr;
}

void ShopPopup::onEnable() {
    // A rejected copy must not pause the board or write labels.
    if (instance != this) return;
    if (Manager* m = Manager::instance) m->pause = true;
    UpdateGemGoldValue();
    WritePrices();
}

void ShopPopup::onDisable() {
    // Without this test, a rejected copy going away would lift the pause that the real shop still
    // holds.
    if (instance != this) return;
    if (FriendsManager* friends = FriendsManager::instance) friends->FriendUpdate();
    if (Manager* m = Manager::instance) m->pause = false;
    // The map's sequence runs only when an object named MapScene is in the world and its instance
    // is set. It comes last, after the roster update and with the pause already lifted.
    if (platform::world().find("MapScene") != nullptr) {
        if (MapScene* map = MapScene::instance.get()) map->CheckRewards();
    }
}

// This class calls it on opening only, so a balance that changes while the shop is open shows
// after another call. It is registered as a method so that it can also be called by name.
void ShopPopup::UpdateGemGoldValue() {
    const GameData* data = GameData::instance;
    if (data == nullptr) return;
    setLabelText(GoldValue, num(data->PlayerGold()));
    setLabelText(GemValue, num(data->PlayerGems()));
}

// Copies the current costs and amounts from Manager into the labels. Gem packs get an amount but
// no cost here, because their price is the store's and StorePriceLabel shows it.
void ShopPopup::WritePrices() {
    const Manager* m = Manager::instance;
    if (m == nullptr) return;
    setLabelText(SpecialPackText, num(m->SpecialPackCost));
    setLabelText(LuckChestText, num(m->LuckChestCost));
    setLabelText(EpicChestText, num(m->EpicChestCost));
    setLabelText(Pack1Text, num(m->BoosterPack1Cost));
    setLabelText(Pack1AmountText, "x" + num(m->BoosterPack1Amount));
    setLabelText(Pack2Text, num(m->BoosterPack2Cost));
    setLabelText(Pack2AmountText, "x" + num(m->BoosterPack2Amount));
    // These arrays run in parallel: index k stands for pack k + 1 in each of them, so k = 2 writes
    // GoldPack3Cost, GoldPack3Amount and GemPack3Amount to their own labels. The label arrays hold
    // pointers to the members, so no reference is copied. A further pack needs an entry in each
    // array and a higher loop bound.
    const platform::ObjectRef* goldCost[] = {&GoldPack1Text, &GoldPack2Text, &GoldPack3Text, &GoldPack4Text,
                                             &GoldPack5Text};
    const platform::ObjectRef* goldAmount[] = {&GoldPack1AmountText, &GoldPack2AmountText, &GoldPack3AmountText,
                                               &GoldPack4AmountText, &GoldPack5AmountText};
    const platform::ObjectRef* gemAmount[] = {&GemPack1AmountText, &GemPack2AmountText, &GemPack3AmountText,
                                              &GemPack4AmountText, &GemPack5AmountText};
    const int costs[] = {m->GoldPack1Cost, m->GoldPack2Cost, m->GoldPack3Cost, m->GoldPack4Cost, m->GoldPack5Cost};
    const int golds[] = {m->GoldPack1Amount, m->GoldPack2Amount, m->GoldPack3Amount, m->GoldPack4Amount,
                         m->GoldPack5Amount};
    const int gems[] = {m->GemPack1Amount, m->GemPack2Amount, m->GemPack3Amount, m->GemPack4Amount, m->GemPack5Amount};
    for (int k = 0; k < 5; ++k) {
        setLabelText(*goldCost[k], num(costs[k]));
        setLabelText(*goldAmount[k], num(golds[k]));
        setLabelText(*gemAmount[k], num(gems[k]));
    }
}

// Leaves the id in Manager, where it stays until something overwrites it; nothing is bought by
// this step.
void ShopPopup::SendPurchaseId(int id) {
    if (Manager* m = Manager::instance) m->PurchasedId = id;
}

// The id is stored before the popup opens, so it is already in place when the popup's own code
// first runs. With no PopupManager the id is still stored, but nothing opens.
void ShopPopup::OpenBuyPopup(int id) {
    SendPurchaseId(id);
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->BuyPopup, "", "", 0);
}

void ShopPopup::OpenStarPassBuyPopup(int id) {
    SendPurchaseId(id);
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->BuyStarPassPopup, "", "", 0);
}

// Passes the id directly to the store purchase; PurchasedId is not changed on this path.
void ShopPopup::BuyStoreItem(int id) { storePurchase(id); }

// The gift goes through the same chest entry point of RewardManager, as a WoodChest with its four
// number arguments at zero.
void ShopPopup::BuyFreeGift() {
    if (RewardManager* rewards = RewardManager::instance) rewards->StartRewardChest(CHEST_TYPE::WoodChest, 0, 0, 0, 0);
}

// ---------------------------------------------------------------- ShopPlayPopup

void ShopPlayPopup::onEnable() {
    // The pack amounts are written once per opening. Without a Manager they keep the text they
    // had, and the balance waits for the next update.
    const Manager* m = Manager::instance;
    if (m == nullptr) return;
    const platform::ObjectRef* gemAmount[] = {&GemPack1AmountText, &GemPack2AmountText, &GemPack3AmountText,
                                              &GemPack4AmountText, &GemPack5AmountText};
    const int gems[] = {m->GemPack1Amount, m->GemPack2Amount, m->GemPack3Amount, m->GemPack4Amount, m->GemPack5Amount};
    for (int k = 0; k < 5; ++k) setLabelText(*gemAmount[k], num(gems[k]));
    // Shows the gem balance at once, without waiting for the first frame update.
    update();
}

// The balance is read again every frame, so gems granted while this screen stays open appear
// without a call from the purchase code.
void ShopPlayPopup::update() {
    if (const GameData* data = GameData::instance) setLabelText(GemValue, num(data->PlayerGems()));
}

void ShopPlayPopup::BuyStoreItem(int id) { storePurchase(id); }

// ---------------------------------------------------------------- small parts

void SendPurchaseId::SendPurchasId(int id) {
    if (Manager* m = Manager::instance) m->PurchasedId = id;
}

// The price is asked for at each enable, so a label that is hidden and shown again picks up the
// text the store gives at that moment.
void StorePriceLabel::onEnable() { setLabelText(&gameObject(), platform::store().priceText(productId)); }

// Checked once, at start. With no Manager at that time the object stays visible.
void HideForXalt::start() {
    if (const Manager* m = Manager::instance; m != nullptr && m->Xalt) gameObject().setActive(false);
}

// The strings are the names under which the registry knows the classes, fields and methods. They
// must keep matching whatever refers to them, including spellings such as SendPurchasId, even if
// the C++ member is renamed.
void registerShopPopup() {
    platform::registry()
        .add<ShopPopup>("ShopPopup")
        .field("GoldValue", &ShopPopup::GoldValue)
        .field("GemValue", &ShopPopup::GemValue)
        .field("SpecialPackText", &ShopPopup::SpecialPackText)
        .field("LuckChestText", &ShopPopup::LuckChestText)
        .field("EpicChestText", &ShopPopup::EpicChestText)
        .field("Pack1Text", &ShopPopup::Pack1Text)
        .field("Pack1AmountText", &ShopPopup::Pack1AmountText)
        .field("Pack2Text", &ShopPopup::Pack2Text)
        .field("Pack2AmountText", &ShopPopup::Pack2AmountText)
        .field("GoldPack1Text", &ShopPopup::GoldPack1Text)
        .field("GoldPack2Text", &ShopPopup::GoldPack2Text)
        .field("GoldPack3Text", &ShopPopup::GoldPack3Text)
        .field("GoldPack4Text", &ShopPopup::GoldPack4Text)
        .field("GoldPack5Text", &ShopPopup::GoldPack5Text)
        .field("GoldPack1AmountText", &ShopPopup::GoldPack1AmountText)
        .field("GoldPack2AmountText", &ShopPopup::GoldPack2AmountText)
        .field("GoldPack3AmountText", &ShopPopup::GoldPack3AmountText)
        .field("GoldPack4AmountText", &ShopPopup::GoldPack4AmountText)
        .field("GoldPack5AmountText", &ShopPopup::GoldPack5AmountText)
        .field("GemPack1AmountText", &ShopPopup::GemPack1AmountText)
        .field("GemPack2AmountText", &ShopPopup::GemPack2AmountText)
        .field("GemPack3AmountText", &ShopPopup::GemPack3AmountText)
        .field("GemPack4AmountText", &ShopPopup::GemPack4AmountText)
        .field("GemPack5AmountText", &ShopPopup::GemPack5AmountText)
        .method("SendPurchaseId", &ShopPopup::SendPurchaseId)
        .method("OpenBuyPopup", &ShopPopup::OpenBuyPopup)
        .method("OpenStarPassBuyPopup", &ShopPopup::OpenStarPassBuyPopup)
        .method("BuyStoreItem", &ShopPopup::BuyStoreItem)
        .method("BuyFreeGift", &ShopPopup::BuyFreeGift)
        .method("UpdateGemGoldValue", &ShopPopup::UpdateGemGoldValue);
    platform::registry()
        .add<ShopPlayPopup>("ShopPlayPopup")
        .field("GemValue", &ShopPlayPopup::GemValue)
        .field("GemPack1AmountText", &ShopPlayPopup::GemPack1AmountText)
        .field("GemPack2AmountText", &ShopPlayPopup::GemPack2AmountText)
        .field("GemPack3AmountText", &ShopPlayPopup::GemPack3AmountText)
        .field("GemPack4AmountText", &ShopPlayPopup::GemPack4AmountText)
        .field("GemPack5AmountText", &ShopPlayPopup::GemPack5AmountText)
        .method("BuyStoreItem", &ShopPlayPopup::BuyStoreItem);
    platform::registry().add<SendPurchaseId>("SendPurchaseId").method("SendPurchasId", &SendPurchaseId::SendPurchasId);
    platform::registry().add<StorePriceLabel>("StorePriceLabel").field("productId", &StorePriceLabel::productId);
    platform::registry().add<HideForXalt>("HideForXalt");
}

}  // namespace tussle
