#pragma once
// In-app purchases: the platform store and the alternate app store.
//
// Products are registered by id as consumable (bought again and again) or
// non-consumable (owned once bought; the desktop records those in
// "store.json" in the data folder). A purchase ends in exactly one of the two
// callbacks, on the main thread from MainThread::drain(), never inside
// purchase() itself.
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

class Store {
public:
    using OnSuccess = std::function<void(const std::string& productId)>;
    using OnFailure = std::function<void(const std::string& productId, const std::string& reason)>;

    virtual ~Store() = default;

    virtual void addProduct(std::string id, ProductKind kind) = 0;
    virtual bool hasProduct(std::string_view id) const = 0;
    // The game sets these once at start; a later call replaces both.
    virtual void setCallbacks(OnSuccess onSuccess, OnFailure onFailure) = 0;
    virtual void purchase(std::string_view productId) = 0;
    virtual bool isOwned(std::string_view productId) const = 0;
};

class DesktopStore final : public Store {
public:
    void addProduct(std::string id, ProductKind kind) override;
    bool hasProduct(std::string_view id) const override;
    void setCallbacks(OnSuccess onSuccess, OnFailure onFailure) override;
    void purchase(std::string_view productId) override;
    bool isOwned(std::string_view productId) const override;

    void setPresenter(std::shared_ptr<PurchasePresenter> presenter) { presenter_ = std::move(presenter); }

private:
    void finish(const std::string& id, bool approved);
    void fail(std::string id, std::string_view reason);
    const std::set<std::string, std::less<>>& owned() const;

    std::map<std::string, ProductKind, std::less<>> products_;
    mutable std::optional<std::set<std::string, std::less<>>> owned_;  // read on first use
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
    void setCallbacks(OnSuccess onSuccess, OnFailure onFailure) override;
    void purchase(std::string_view productId) override { requests_.emplace_back(productId); }
    bool isOwned(std::string_view productId) const override { return owned_.find(productId) != owned_.end(); }

    // Test controls: ends the oldest open purchase; its callback arrives on the
    // next drain. False when none is open.
    bool complete(bool success, std::string reason = std::string(kPurchaseCancelled));
    void setOwned(std::string id) { owned_.insert(std::move(id)); }
    const std::vector<std::string>& requests() const { return requests_; }

private:
    std::map<std::string, ProductKind, std::less<>> products_;
    std::set<std::string, std::less<>> owned_;
    std::vector<std::string> requests_;
    std::size_t completed_ = 0;
    OnSuccess onSuccess_;
    OnFailure onFailure_;
    AliveToken alive_;
};

// The alternate app store's service.
class AltStore {
public:
    using OnInitialised = std::function<void(bool ok, const std::string& message)>;
    using OnInventory = std::function<void(bool ok, const std::vector<std::string>& ownedIds)>;

    virtual ~AltStore() = default;

    virtual void initialise(OnInitialised onDone) = 0;
    virtual bool isInitialised() const = 0;
    // Fails (ok = false, logged) before a successful initialise.
    virtual void queryInventory(OnInventory onDone) = 0;
};

// On the desktop the alternate store owns what the desktop store recorded.
class DesktopAltStore final : public AltStore {
public:
    void initialise(OnInitialised onDone) override;
    bool isInitialised() const override { return initialised_; }
    void queryInventory(OnInventory onDone) override;

private:
    bool initialised_ = false;
    AliveToken alive_;
};

class FakeAltStore final : public AltStore {
public:
    void initialise(OnInitialised onDone) override { initWaiting_.push_back(std::move(onDone)); }
    bool isInitialised() const override { return initialised_; }
    void queryInventory(OnInventory onDone) override { inventoryWaiting_.push_back(std::move(onDone)); }

    // Test controls; the callbacks arrive on the next drain.
    void completeInitialise(bool ok, std::string message = {});
    void completeInventory(bool ok, std::vector<std::string> ownedIds = {});

private:
    bool initialised_ = false;
    std::vector<OnInitialised> initWaiting_;
    std::vector<OnInventory> inventoryWaiting_;
    AliveToken alive_;
};

Store& store();
void setStore(std::unique_ptr<Store> service);
AltStore& altStore();
void setAltStore(std::unique_ptr<AltStore> service);

}  // namespace platform
