#pragma once
// In-app purchases: the platform store and the alternate app store.
//
// Products are registered by id as consumable (bought again and again) or
// non-consumable (owned once bought; the desktop records those in
// "store.json" in the data folder). A purchase ends in exactly one of the two
// callbacks, on the main thread from MainThread::drain(), never inside
// purchase() itself.
//
// A success carries the store's transaction: its id (the same every time the
// store reports that transaction again, as a restore does), and the order
// token and receipt, which are the player's proof of payment: they are never
// logged or written anywhere. restorePurchases() reports every owned
// non-consumable again, marked restored, with its original transaction id.
//
// The desktop store asks a PurchasePresenter to confirm (the engine draws a
// dialog); with no presenter set it approves at once, so headless runs and
// scripted play can buy. Buying a non-consumable that is already owned
// succeeds again, as a store's restore does, and charges nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outside/alive_token.hpp"

namespace platform {

enum class ProductKind { Consumable, NonConsumable };

// Failure reasons the stand-ins give.
inline constexpr std::string_view kPurchaseUnknownProduct = "unknown product";
inline constexpr std::string_view kPurchaseBusy = "another purchase is in progress";
inline constexpr std::string_view kPurchaseCancelled = "cancelled by the player";

class PurchasePresenter {
public:
    virtual ~PurchasePresenter() = default;
    // `done(true)` when the player confirms, `done(false)` when they cancel.
    virtual void confirm(std::string productId, std::function<void(bool approved)> done) = 0;
};

struct PurchaseInfo {
    std::string productId;
    std::string transactionId;
    std::string orderToken;  // secret: never logged or stored
    std::string receipt;     // secret: never logged or stored
    bool restored = false;
};

class Store {
public:
    using OnSuccess = std::function<void(const PurchaseInfo& purchase)>;
    using OnFailure = std::function<void(const std::string& productId, const std::string& reason)>;

    virtual ~Store() = default;

    virtual void addProduct(std::string id, ProductKind kind) = 0;
    virtual bool hasProduct(std::string_view id) const = 0;
    // The product's price in money as the store shows it ("" when unknown).
    virtual std::string priceText(std::string_view id) const = 0;
    virtual void setPriceText(std::string id, std::string price) = 0;
    // The game sets these once at start; a later call replaces both.
    virtual void setCallbacks(OnSuccess onSuccess, OnFailure onFailure) = 0;
    virtual void purchase(std::string_view productId) = 0;
    virtual bool isOwned(std::string_view productId) const = 0;
    virtual void restorePurchases() = 0;
};

class DesktopStore final : public Store {
public:
    void addProduct(std::string id, ProductKind kind) override;
    bool hasProduct(std::string_view id) const override;
    std::string priceText(std::string_view id) const override;
    void setPriceText(std::string id, std::string price) override { prices_[std::move(id)] = std::move(price); }
    void setCallbacks(OnSuccess onSuccess, OnFailure onFailure) override;
    void purchase(std::string_view productId) override;
    bool isOwned(std::string_view productId) const override;
    void restorePurchases() override;

    void setPresenter(std::shared_ptr<PurchasePresenter> presenter) { presenter_ = std::move(presenter); }

private:
    void finish(const std::string& id, bool approved);
    void fail(std::string id, std::string_view reason);
    // Owned non-consumables and the id of the transaction that bought each.
    const std::map<std::string, std::string, std::less<>>& owned() const;

    std::map<std::string, ProductKind, std::less<>> products_;
    std::map<std::string, std::string, std::less<>> prices_;
    mutable std::optional<std::map<std::string, std::string, std::less<>>> owned_;  // read on first use
    unsigned transactions_ = 0;
    OnSuccess onSuccess_;
    OnFailure onFailure_;
    bool busy_ = false;
    std::shared_ptr<PurchasePresenter> presenter_;
    AliveToken alive_;
};

class FakeStore final : public Store {
public:
    void addProduct(std::string id, ProductKind kind) override { products_[std::move(id)] = kind; }
    bool hasProduct(std::string_view id) const override { return products_.find(id) != products_.end(); }
    std::string priceText(std::string_view id) const override;
    void setPriceText(std::string id, std::string price) override { prices_[std::move(id)] = std::move(price); }
    void setCallbacks(OnSuccess onSuccess, OnFailure onFailure) override;
    void purchase(std::string_view productId) override { requests_.emplace_back(productId); }
    bool isOwned(std::string_view productId) const override { return owned_.find(productId) != owned_.end(); }
    void restorePurchases() override;

    // Test controls: ends the oldest open purchase as transaction "fake-N"
    // (N counts from 1), with order token "token-N" and receipt "receipt-N";
    // its callback arrives on the next drain. False when none is open.
    bool complete(bool success, std::string reason = std::string(kPurchaseCancelled));
    // Reports a transaction as the store would (again): arrives on the next drain.
    void deliver(PurchaseInfo purchase);
    void setOwned(std::string id, std::string transactionId = {}) { owned_[std::move(id)] = std::move(transactionId); }
    const std::vector<std::string>& requests() const { return requests_; }
    int restores() const { return restores_; }

private:
    std::map<std::string, ProductKind, std::less<>> products_;
    std::map<std::string, std::string, std::less<>> prices_;
    std::map<std::string, std::string, std::less<>> owned_;
    int restores_ = 0;
    std::vector<std::string> requests_;
    std::size_t completed_ = 0;
    OnSuccess onSuccess_;
    OnFailure onFailure_;
    AliveToken alive_;
};

// The alternate app store's service. Its answers arrive on the main thread
// through the listeners given to initialise() and queryInventory(); the
// service keeps the listeners alive until it has answered.
struct AltPurchase {
    std::string productId;
    std::string gameOrderId;  // the game's own order id
    std::string orderToken;   // secret: never logged or stored
    std::string receipt;      // secret: never logged or stored
};

struct AltProduct {
    std::string productId;
    std::string price;
};

struct AltInventory {
    std::map<std::string, AltProduct> products;    // by the store's key
    std::map<std::string, AltPurchase> purchases;  // by the store's key
};

class AltInitListener {
public:
    virtual ~AltInitListener() = default;
    virtual void OnInitialized(const std::string& userInfo) = 0;
    virtual void OnInitializeFailed(const std::string& message) = 0;
};

class AltPurchaseListener {
public:
    virtual ~AltPurchaseListener() = default;
    virtual void OnPurchase(const AltPurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& message, const AltPurchase& purchase) = 0;
    virtual void OnPurchaseRepeated(const std::string& productCode) = 0;
    virtual void OnPurchasePending(const std::string& message, const AltPurchase& purchase) = 0;
    virtual void OnPurchaseConsume(const AltPurchase& purchase) = 0;
    virtual void OnPurchaseConsumeFailed(const std::string& message, const AltPurchase& purchase) = 0;
    virtual void OnQueryInventory(const AltInventory& inventory) = 0;
    virtual void OnQueryInventoryFailed(const std::string& message) = 0;
};

class AltStore {
public:
    virtual ~AltStore() = default;

    virtual void addProduct(std::string id, std::string price) = 0;
    virtual void initialise(std::shared_ptr<AltInitListener> listener) = 0;
    virtual bool isInitialised() const = 0;
    // Answers OnQueryInventoryFailed before a successful initialise.
    virtual void queryInventory(std::shared_ptr<AltPurchaseListener> listener) = 0;
};

// On the desktop the alternate store sells the products added to it and owns
// what the desktop store recorded in "store.json".
class DesktopAltStore final : public AltStore {
public:
    void addProduct(std::string id, std::string price) override { products_[std::move(id)] = std::move(price); }
    void initialise(std::shared_ptr<AltInitListener> listener) override;
    bool isInitialised() const override { return initialised_; }
    void queryInventory(std::shared_ptr<AltPurchaseListener> listener) override;

private:
    bool initialised_ = false;
    std::map<std::string, std::string> products_;
    AliveToken alive_;
};

class FakeAltStore final : public AltStore {
public:
    void addProduct(std::string id, std::string price) override { products_[std::move(id)] = std::move(price); }
    void initialise(std::shared_ptr<AltInitListener> listener) override { initWaiting_.push_back(std::move(listener)); }
    bool isInitialised() const override { return initialised_; }
    void queryInventory(std::shared_ptr<AltPurchaseListener> listener) override {
        inventoryWaiting_.push_back(std::move(listener));
    }

    // Test controls; the callbacks arrive on the next drain.
    void completeInitialise(bool ok, std::string message = {});
    void completeInventory(bool ok, AltInventory inventory = {}, std::string message = {});
    int inventoryRequests() const { return inventoryRequests_ + static_cast<int>(inventoryWaiting_.size()); }

private:
    bool initialised_ = false;
    int inventoryRequests_ = 0;
    std::map<std::string, std::string> products_;
    std::vector<std::shared_ptr<AltInitListener>> initWaiting_;
    std::vector<std::shared_ptr<AltPurchaseListener>> inventoryWaiting_;
    AliveToken alive_;
};

Store& store();
void setStore(std::unique_ptr<Store> service);
AltStore& altStore();
void setAltStore(std::unique_ptr<AltStore> service);

}  // namespace platform
