/*
 * Sells goods in two ways: ids 1 to 8 are paid for through the platform store, ids 9 to 19 with
 * the player's gems. A store purchase starts in StartStorePurchase and is granted when the store
 * calls back into OnStorePurchase, which consults a ledger of transactions kept in the
 * preferences. A gem purchase is taken from Manager::PurchasedId by PurchaseSuccesed. Both routes
 * meet in Grant, which turns the id into one of the Buy methods, and the gem-priced ones charge
 * through Spend before they give anything. awake registers the products and callbacks, and only
 * then does start ask for earlier purchases.
 */
#include "economy/iap_shop.hpp"

#include <algorithm>
#include <climits>
#include <sstream>

#include "economy/reward_manager.hpp"
#include "economy/shop_popup.hpp"
#include "economy/star_pass.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"

namespace tussle {

IAPShop* IAPShop::instance = nullptr;

namespace {

using platform::ProductKind;

// a + b within int.
int addClamped(int a, int b) {
    // Added as long long because int overflow is undefined: 2147483647 + 10 is 2147483657 there
    // and comes back as 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// An object with a Popup is closed through it, so the popup's own closing runs; a plain object is
// destroyed outright. A name that is not found is no error, so callers need not look first.
void closeNamed(const char* name) {
    platform::GameObject* obj = platform::world().find(name);
    if (obj == nullptr) return;
    if (Popup* popup = obj->getComponent<Popup>()) {
        popup->Close();
    } else {
        platform::world().destroy(obj);
    }
}

// The ledger is one text with an id on each line, oldest first. Blank lines are skipped, so an
// empty text gives an empty list.
std::vector<std::string> keptTransactions() {
    std::vector<std::string> ids;
    std::istringstream in(platform::prefs().getString(IAPShop::GrantedKey));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) ids.push_back(line);
    }
    return ids;
}

// The balance and WinGemAmount rise by the same amount but are clamped separately, so near the int
// limit one can grow by less than the other.
void addGems(GameData& data, int amount) {
    data.PlayerGems(addClamped(data.PlayerGems(), amount));
    data.WinGemAmount = addClamped(data.WinGemAmount, amount);
}

void addGold(GameData& data, int amount) {
    data.PlayerGold(addClamped(data.PlayerGold(), amount));
    data.WinGoldAmount = addClamped(data.WinGoldAmount, amount);
}

// The amount goes to each of the three breaker kinds, so 5 hands out 15 breakers in all.
void addBreakers(GameData& data, int amount) {
    data.singleBreaker(addClamped(data.singleBreaker(), amount));
    data.WinSingleBreakerAmount = addClamped(data.WinSingleBreakerAmount, amount);
    data.rowBreaker(addClamped(data.rowBreaker(), amount));
    data.WinRowBreakerAmount = addClamped(data.WinRowBreakerAmount, amount);
    data.columnBreaker(addClamped(data.columnBreaker(), amount));
    data.WinColumnBreakerAmount = addClamped(data.WinColumnBreakerAmount, amount);
}

void openChest(CHEST_TYPE chest) {
    if (RewardManager* rewards = RewardManager::instance) rewards->StartRewardChest(chest, 0, 0, 0, 0);
}

}  // namespace

// Built on the first call and kept until the program ends, which is why StoreProductFor can hand
// out pointers into it. The ids must agree with the branches of Grant, and the product ids with
// what the store reports back.
const std::vector<StoreProduct>& StoreProducts() {
    static const std::vector<StoreProduct> products = {
        {1, "com.dravogames.zqgems1", ProductKind::Consumable, "$1.99"},
        {2, "com.dravogames.zqgems2", ProductKind::Consumable, "$4.99"},
        {3, "com.dravogames.zqgems3", ProductKind::Consumable, "$9.99"},
        {4, "com.dravogames.zqgems4", ProductKind::Consumable, "$19.99"},
        {5, "com.dravogames.zqgems5", ProductKind::Consumable, "$39.99"},
        {6, "com.dravogames.zqRemoveAds", ProductKind::NonConsumable, "$2.99"},
        {7, "com.dravogames.zqStarPass", ProductKind::NonConsumable, "$4.99"},
        {8, "com.dravogames.zqSpecialOffer", ProductKind::Consumable, "$2.99"},
    };
    return products;
}

// The ids start at 1, which leaves 0 free to mean a product that is not sold here. The comparison
// is exact, including case.
int PurchaseIdForProduct(std::string_view productId) {
    for (const auto& p : StoreProducts()) {
        if (productId == p.productId) return p.id;
    }
    return 0;
}

// Null for the gem-priced ids 9 to 19 as well as for unknown ones, so a non-null result also tells
// that the store sells the id.
const StoreProduct* StoreProductFor(int id) {
    for (const auto& p : StoreProducts()) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The tier skip has a fixed cost and is answered before Manager is needed. No value means the id
// has no gem price, which is different from a price of 0; the store's ids 1 to 8 end there too.
std::optional<int> IAPShop::GemPrice(int id) {
    if (id == 19) return TierSkipCost;
    const Manager* m = Manager::instance;
    if (m == nullptr) return std::nullopt;
    switch (id) {
    case 9: return m->SpecialPackCost;
    case 10: return m->LuckChestCost;
    case 11: return m->GoldPack1Cost;
    case 12: return m->GoldPack2Cost;
    case 13: return m->GoldPack3Cost;
    case 14: return m->GoldPack4Cost;
    case 15: return m->GoldPack5Cost;
    case 16: return m->BoosterPack1Cost;
    case 17: return m->BoosterPack2Cost;
    case 18: return m->EpicChestCost;
    default: return std::nullopt;
    }
}

void IAPShop::awake() {
    // A duplicate leaves before it touches the store, so the callbacks stay bound to the first
    // object.
    if (instance != nullptr) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
    platform::Store& store = platform::store();
    for (const auto& p : StoreProducts()) {
        store.addProduct(p.productId, p.kind);
        // A price text that the store already holds is kept; the table's price only fills an empty
        // one.
        if (store.priceText(p.productId).empty()) store.setPriceText(p.productId, p.price);
        platform::altStore().addProduct(p.productId, p.price);
    }
    // The callbacks can outlive this object, so they hold a reference that is checked at each
    // report instead of a bare this. A report that finds no shop is dropped.
    platform::ComponentRef<IAPShop> self(this);
    store.setCallbacks(
        [self](const platform::PurchaseInfo& purchase) {
        if (IAPShop* shop = self.get()) shop->OnStorePurchase(purchase);
        },
        [self](const std::string& productId, const std::string& reason) {
        if (IAPShop* shop = self.get()) shop->OnStoreFailure(productId, reason);
    });
}

void IAPShop::start() {
    // A duplicate turned away in awake must not ask for a second restore.
    if (instance != this) return;
    // The non-consumables come back as restored transactions.
    platform::store().restorePurchases();
}

void IAPShop::onDestroy() {
    // The end of a duplicate must leave the pointer to the live shop alone.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- grants

bool IAPShop::Spend(int price) {
    // True means the price has been taken, so callers give the goods only after it; false leaves
    // the balance as it was. With 100 gems a price of 100 passes and leaves 0, while 101 brings up
    // the message instead.
    GameData* data = GameData::instance;
    if (data == nullptr) return false;
    if (data->PlayerGems() < price) {
        NotEnough();
        return false;
    }
    data->PlayerGems(data->PlayerGems() - price);
    return true;
}

void IAPShop::NotEnough() {
    if (Manager* m = Manager::instance)
        m->OpenMiniInfoPopup(std::nullopt, Language::Translate("There are not enough gems."));
}

void IAPShop::BuyGemPack(int n) {
    const Manager* m = Manager::instance;
    GameData* data = GameData::instance;
    if (m == nullptr || data == nullptr) return;
    const int amounts[] = {m->GemPack1Amount, m->GemPack2Amount, m->GemPack3Amount, m->GemPack4Amount,
                           m->GemPack5Amount};
    // Checked before the array is read, since n - 1 is used as the index: pack 1 is amounts[0] and
    // pack 5 is amounts[4].
    if (n < 1 || n > 5) {
        platform::logInfo("IAPShop: there is no gem pack " + std::to_string(n));
        return;
    }
    addGems(*data, amounts[n - 1]);
}

// OnStorePurchase reads this same preference to tell whether the product is owned, so the key and
// the value 1 must match there.
void IAPShop::BuyRemoveAds() {
    platform::prefs().setInt("removeads", 1);
    platform::prefs().flush();
    platform::ads().setAdsRemoved(true);
}

// Sets a state instead of adding to one, so granting it twice has the same result as once.
// OnStorePurchase compares against the same 1.
void IAPShop::BuyStarPass() {
    if (GameData* data = GameData::instance) data->StarPassPurchased(1);
}

// Takes no gems, because this offer is sold by the store.
void IAPShop::BuySpecialOffer1() {
    GameData* data = GameData::instance;
    if (data == nullptr) return;
    addGems(*data, 350);
    addGold(*data, 35000);
    openChest(CHEST_TYPE::MegaChest);
}

void IAPShop::BuySpecialPack() {
    const Manager* m = Manager::instance;
    GameData* data = GameData::instance;
    // Spend comes last in the condition: the null checks stop the evaluation first, so no gems are
    // taken when there is no GameData to credit.
    if (m == nullptr || data == nullptr || !Spend(m->SpecialPackCost)) return;
    addBreakers(*data, 5);
    openChest(CHEST_TYPE::GemChest);
}

void IAPShop::BuyLuckyChest() {
    const Manager* m = Manager::instance;
    if (m == nullptr || GameData::instance == nullptr || !Spend(m->LuckChestCost)) return;
    openChest(CHEST_TYPE::GemChest);
}

void IAPShop::BuyGoldPack(int n) {
    const Manager* m = Manager::instance;
    GameData* data = GameData::instance;
    if (m == nullptr || data == nullptr) return;
    // An unknown pack is refused before Spend, so a wrong number costs nothing.
    if (n < 1 || n > 5) {
        platform::logInfo("IAPShop: there is no gold pack " + std::to_string(n));
        return;
    }
    // Both arrays follow the pack order, so one index picks a matching pair: n = 3 charges
    // GoldPack3Cost and gives GoldPack3Amount. A new pack has to go into both at the same place.
    const int costs[] = {m->GoldPack1Cost, m->GoldPack2Cost, m->GoldPack3Cost, m->GoldPack4Cost, m->GoldPack5Cost};
    const int amounts[] = {m->GoldPack1Amount, m->GoldPack2Amount, m->GoldPack3Amount, m->GoldPack4Amount,
                           m->GoldPack5Amount};
    if (!Spend(costs[n - 1])) return;
    addGold(*data, amounts[n - 1]);
}

void IAPShop::BuyBoosterPack(int n) {
    const Manager* m = Manager::instance;
    GameData* data = GameData::instance;
    if (m == nullptr || data == nullptr) return;
    // The choices below treat every n other than 1 as pack 2, so other numbers have to be stopped
    // here.
    if (n != 1 && n != 2) {
        platform::logInfo("IAPShop: there is no booster pack " + std::to_string(n));
        return;
    }
    if (!Spend(n == 1 ? m->BoosterPack1Cost : m->BoosterPack2Cost)) return;
    addBreakers(*data, n == 1 ? m->BoosterPack1Amount : m->BoosterPack2Amount);
}

void IAPShop::BuyEpicChest() {
    const Manager* m = Manager::instance;
    if (m == nullptr || GameData::instance == nullptr || !Spend(m->EpicChestCost)) return;
    openChest(CHEST_TYPE::MegaChest);
}

// Does not ask whether ids 1 to 8 were paid for; that is settled in OnStorePurchase. Ids 9 to 18
// charge inside their Buy method and give nothing when the gems fall short. Pack numbers come from
// an offset: id 13 is gold pack 3 and id 17 is booster pack 2. An id outside 1 to 19 does nothing.
void IAPShop::Grant(int id) {
    if (id >= 1 && id <= 5) {
        BuyGemPack(id);
    } else if (id == 6) {
        BuyRemoveAds();
    } else if (id == 7) {
        BuyStarPass();
    } else if (id == 8) {
        BuySpecialOffer1();
    } else if (id == 9) {
        BuySpecialPack();
    } else if (id == 10) {
        BuyLuckyChest();
    } else if (id >= 11 && id <= 15) {
        BuyGoldPack(id - 10);
    } else if (id == 16 || id == 17) {
        BuyBoosterPack(id - 15);
    } else if (id == 18) {
        BuyEpicChest();
    } else if (id == 19) {
        // The skip spends its own gems, and only on the pass that is on show.
        if (StarPassPopup* pass = StarPassPopup::instance) {
            pass->StarPassOpenNextTier();
        } else {
            platform::logInfo("IAPShop: a tier skip with no star pass open; nothing spent");
        }
    }
}

void IAPShop::CloseShops() {
    if (platform::world().find("ShopPopup(Clone)") != nullptr) {
        // The figures are refreshed while the popup still exists, before the close below.
        if (ShopPopup* shop = ShopPopup::instance) shop->UpdateGemGoldValue();
        closeNamed("ShopPopup(Clone)");
    }
    closeNamed("BuyStarPassPopup(Clone)");
}

void IAPShop::PurchaseSuccesed() {
    Manager* m = Manager::instance;
    if (m == nullptr) return;
    const int id = m->PurchasedId;
    // Only gem purchases pass, as they charge themselves. An id from 1 to 8 is no proof of payment
    // here, so it is logged and left to the store's callback.
    if (id >= 9 && id <= 19) {
        Grant(id);
    } else if (id != 0) {
        platform::logInfo("IAPShop: purchase " + std::to_string(id) + " is granted only from the store's report");
    }
    // Cleared whether or not the goods were given, so a second call finds 0 and grants nothing.
    m->PurchasedId = 0;
    CloseShops();
}

void IAPShop::PurchaseFailed() {
    Manager* m = Manager::instance;
    if (m == nullptr) return;
    // Dropped before the message opens, so a later PurchaseSuccesed cannot grant the purchase that
    // failed.
    m->PurchasedId = 0;
    m->OpenInfoPopup(Language::Translate("Purchase Failed!"), Language::Translate("Purchase Failed. Please Try Again"));
}

// ---------------------------------------------------------------- the store

bool IAPShop::TransactionGranted(std::string_view transactionId) {
    const auto ids = keptTransactions();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void IAPShop::RecordTransaction(const std::string& transactionId) {
    auto ids = keptTransactions();
    ids.push_back(transactionId);
    // Trims from the front, so the oldest ids go and the newest KeptTransactions stay. If the
    // limit were 3, the ids a, b, c, d would become b, c, d.
    if (ids.size() > KeptTransactions) ids.erase(ids.begin(), ids.end() - KeptTransactions);
    std::string text;
    for (const auto& id : ids) text += id + "\n";
    platform::prefs().setString(GrantedKey, text);
    // Flushed at once, because the caller grants right after this and the entry has to be on
    // record by then.
    platform::prefs().flush();
}

void IAPShop::StartStorePurchase(int id) {
    const StoreProduct* product = StoreProductFor(id);
    if (product == nullptr) {
        platform::logInfo("IAPShop: purchase " + std::to_string(id) + " is not sold by the store");
        return;
    }
    // Both ids are set before the store is called, so a report that arrives during that call
    // already finds the purchase it belongs to.
    if (Manager* m = Manager::instance) m->PurchasedId = id;
    pendingStoreId_ = id;
    platform::store().purchase(product->productId);
}

void IAPShop::OnStorePurchase(const platform::PurchaseInfo& purchase) {
    // Restored purchases arrive here too, so nothing below may assume that StartStorePurchase ran
    // first.
    const int id = PurchaseIdForProduct(purchase.productId);
    if (id == 0) {
        platform::logInfo("IAPShop: the store reported a product the game does not sell: " + purchase.productId);
        return;
    }
    // A transaction id is not allowed to contain a line break: it would split in the ledger.
    if (purchase.transactionId.empty() || purchase.transactionId.find('\n') != std::string::npos) {
        platform::logInfo("IAPShop: the store reported " + purchase.productId + " without a usable transaction");
        return;
    }
    // A consumable is granted once per transaction. What a non-consumable
    // grants is a state, so the state itself says whether it is granted: a
    // restore puts it back after the save or the preferences were lost.
    const GameData* data = GameData::instance;
    bool granted = TransactionGranted(purchase.transactionId);
    // For example, a restored id 6 that is in the ledger while "removeads" is not 1 counts as not
    // granted, and is granted again.
    if (id == 6) granted = platform::prefs().getInt("removeads") == 1;
    if (id == 7) granted = data != nullptr && data->StarPassPurchased() == 1;
    if (granted) {
        platform::logInfo("IAPShop: " + purchase.productId + " (transaction " + purchase.transactionId +
                          ") was granted already");
    } else {
        // A non-consumable whose state was lost can already be in the ledger and gets no second
        // entry. For a consumable the entry is written before the goods are given, so a report
        // repeated after an interruption does not give them twice.
        if (!TransactionGranted(purchase.transactionId)) RecordTransaction(purchase.transactionId);
        Grant(id);
        platform::logInfo(std::string("IAPShop: ") + (purchase.restored ? "restored " : "granted ") +
                          purchase.productId + " (transaction " + purchase.transactionId + ")");
    }
    // Only the purchase the player is waiting for closes the shops; a restore leaves the screens
    // alone. This also runs when the transaction was granted already, so the wait still ends.
    // PurchasedId is cleared only while it holds this id, since another purchase may have replaced
    // it.
    if (pendingStoreId_ == id) {
        pendingStoreId_ = 0;
        if (Manager* m = Manager::instance; m != nullptr && m->PurchasedId == id) m->PurchasedId = 0;
        CloseShops();
    }
}

void IAPShop::OnStoreFailure(const std::string& productId, const std::string& reason) {
    platform::logInfo("IAPShop: the store could not sell " + productId + ": " + reason);
    const int id = PurchaseIdForProduct(productId);
    // A failure that belongs to no awaited purchase is only logged, and the player sees no message
    // for it.
    if (id == 0 || id != pendingStoreId_) return;
    pendingStoreId_ = 0;
    PurchaseFailed();
}

// The strings stand apart from the C++ names, so renaming a method does not rename its entry.
// Grant and the store callbacks are not registered here.
void registerIAPShop() {
    platform::registry()
        .add<IAPShop>("IAPShop")
        .method("PurchaseSuccesed", &IAPShop::PurchaseSuccesed)
        .method("PurchaseFailed", &IAPShop::PurchaseFailed)
        .method("BuyGemPack", &IAPShop::BuyGemPack)
        .method("BuyRemoveAds", &IAPShop::BuyRemoveAds)
        .method("BuyStarPass", &IAPShop::BuyStarPass)
        .method("BuySpecialOffer1", &IAPShop::BuySpecialOffer1)
        .method("BuySpecialPack", &IAPShop::BuySpecialPack)
        .method("BuyLuckyChest", &IAPShop::BuyLuckyChest)
        .method("BuyGoldPack", &IAPShop::BuyGoldPack)
        .method("BuyBoosterPack", &IAPShop::BuyBoosterPack)
        .method("BuyEpicChest", &IAPShop::BuyEpicChest)
        .method("NotEnough", &IAPShop::NotEnough)
        .method("StartStorePurchase", &IAPShop::StartStorePurchase);
}

}  // namespace tussle
