#pragma once
// IAPShop: the purchase service. Every purchase has an id 1 to 19: 1 to 8
// are sold by the store for money, 9 to 19 are paid with gems.
//
//   1..5  gem pack n       store   gems += GemPack<n>Amount
//   6     remove ads       store   "removeads" = 1, the ad layer's switch on
//   7     star pass        store   GameData::StarPassPurchased = 1
//   8     special offer    store   350 gems, 35000 gold and a MegaChest
//   9     special pack     gems    5 of each breaker and a GemChest
//   10    lucky chest      gems    a GemChest
//   11..15 gold pack n     gems    gold += GoldPack<n>Amount
//   16, 17 booster pack n  gems    each breaker += BoosterPack<n>Amount
//   18    epic chest       gems    a MegaChest
//   19    tier skip        gems    StarPassPopup::StarPassOpenNextTier on the open pass
//
// Every amount also goes to GameData's matching pending field, which the map
// counts up.
//
// Store purchases are granted from what the store reports: the product names
// the id (1 to 8 only), and each transaction is granted once, however often
// the store reports it (a repeat, a restore). The ids of granted transactions
// are kept in the preference "IAPGrantedTransactions"; the order token and
// receipt are never logged or kept. The non-consumables (remove ads, the star
// pass) are asked back from the store at start, and granted whenever their
// state is not set (the state is the grant). Manager::PurchasedId only
// carries the gem-priced purchase from its button to BuyPopup's confirm.
//
// Singleton: the first object becomes `instance` (cleared in onDestroy() when
// it points to this object); a later copy destroys its own object. The
// object survives scene loads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/outside/store.hpp"

namespace tussle {

struct StoreProduct {
    int id;
    const char* productId;
    platform::ProductKind kind;
    const char* price;  // what the desktop stand-in shows
};
// The store's products, ids 1 to 8.
const std::vector<StoreProduct>& StoreProducts();
// The purchase id a store product grants; 0 for anything else.
int PurchaseIdForProduct(std::string_view productId);
// The store product of ids 1 to 8; none otherwise.
const StoreProduct* StoreProductFor(int id);

class IAPShop : public platform::Component {
public:
    static IAPShop* instance;
    static constexpr std::string_view GrantedKey = "IAPGrantedTransactions";
    static constexpr int TierSkipCost = 30;
    static constexpr std::size_t KeptTransactions = 64;

    // The gem price of ids 9 to 19 from Manager's values; none for the others.
    static std::optional<int> GemPrice(int id);

    // Grants Manager::PurchasedId when it is gem-priced (9 to 19), resets it
    // to 0 and closes the shop and the pass purchase popup. Store products
    // are granted only from the store's report (OnStorePurchase).
    void PurchaseSuccesed();
    // Resets the id and shows "Purchase Failed!".
    void PurchaseFailed();

    // The grants of the table. The gem-priced ones check and spend the gems.
    void BuyGemPack(int n);
    void BuyRemoveAds();
    void BuyStarPass();
    void BuySpecialOffer1();
    void BuySpecialPack();
    void BuyLuckyChest();
    void BuyGoldPack(int n);
    void BuyBoosterPack(int n);
    void BuyEpicChest();
    void NotEnough();

    // A store button: stores `id` in Manager::PurchasedId and asks the store
    // for its product. Ids outside 1 to 8 are refused with a log line.
    void StartStorePurchase(int id);
    // The store's answers.
    void OnStorePurchase(const platform::PurchaseInfo& purchase);
    void OnStoreFailure(const std::string& productId, const std::string& reason);

    // Whether a store transaction has been granted (kept ids only).
    static bool TransactionGranted(std::string_view transactionId);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void Grant(int id);
    void CloseShops();
    // Takes `price` gems; false, with the shortage message, when too few.
    bool Spend(int price);
    static void RecordTransaction(const std::string& transactionId);
    int pendingStoreId_ = 0;  // the store purchase this run asked for
};

void registerIAPShop();

}  // namespace tussle
