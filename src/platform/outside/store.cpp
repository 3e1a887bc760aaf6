/*
 * Runs purchases, remembers owned products in store.json and offers the alternate store's
 * inventory. A desktop purchase passes from purchase() through the optional presenter to finish(),
 * which posts the outcome so that callbacks run later from the main-thread queue. busy_ allows one
 * purchase at a time and is held until that posted step runs. Both desktop stores read ownership
 * through loadOwned(), but only DesktopStore writes it. The fakes record requests and answer them
 * when a test asks.
 */
#include "platform/outside/store.hpp"

#include <random>

#include <nlohmann/json.hpp>

#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

constexpr const char* kFile = "store.json";

using OwnedMap = std::map<std::string, std::string, std::less<>>;

// store.json: {"version": 2, "owned": [product ids], "transactions": {product id: transaction id}}.
// Version 1 files have no transactions; their products are restored with a
// transaction id made from the product id.
OwnedMap loadOwned() {
    OwnedMap owned;
    auto&& folder = dataFolder();
    if (!folder.exists(kFile)) return owned;
    std::optional<std::string> text = folder.readAll(kFile);
    std::optional<nlohmann::json> doc;
    if (text) doc = parseJsonBounded(*text);
    // The whole file is validated before anything is restored: a single id or transaction that is
    // not a string rejects all of it, so the result is never a partial list.
    bool ok = doc && doc->is_object() && doc->contains("owned") && (*doc)["owned"].is_array();
    if (ok) {
        for (const auto& id : (*doc)["owned"]) ok = ok && id.is_string();
    }
    // Stays null when the file has no transactions, and that alone marks the older layout; the
    // version number is not consulted.
    const nlohmann::json* transactions = nullptr;
    if (ok && doc->contains("transactions")) {
        transactions = &(*doc)["transactions"];
        ok = transactions->is_object();
        if (ok) {
            for (const auto& item : transactions->items()) ok = ok && item.value().is_string();
        }
    }
    // Text that could not be read or parsed ends here too, since doc is then empty. Moving the
    // file aside keeps the next save from overwriting it.
    if (!ok) {
        logError("Store: store.json is damaged; kept aside, no purchases restored");
        folder.keepAside(kFile);
        return owned;
    }
    for (const auto& id : (*doc)["owned"]) {
        const auto product = id.get<std::string>();
        // Fallback for a product with no recorded transaction: "gems" would get "restored-gems".
        std::string transaction = "restored-" + product;
        if (transactions != nullptr && transactions->contains(product))
            transaction = (*transactions)[product].get<std::string>();
        owned[product] = transaction;
    }
    return owned;
}

bool saveOwned(const OwnedMap& owned) {
    nlohmann::json ids = nlohmann::json::array();
    nlohmann::json transactions = nlohmann::json::object();
    for (const auto& [product, transaction] : owned) {
        ids.push_back(product);
        transactions[product] = transaction;
    }
    nlohmann::json doc = {{"version", 2}, {"owned", ids}, {"transactions", transactions}};
    // The replace handler substitutes invalid UTF-8 in an id; with the default handler dump()
    // would throw.
    return dataFolder().replace(kFile, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Hex digits from the system's random source: the desktop's order tokens and
// receipts must not be guessable from one another.
std::string randomHex(int bytes) {
    static std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xffu;
        out += digits[v >> 4];
        out += digits[v & 0xfu];
    }
    return out;
}

std::string priceOf(const std::map<std::string, std::string, std::less<>>& prices, std::string_view id) {
    // The transparent comparator std::less<> lets the map be searched with a string_view, without
    // building a string. An id with no price gives an empty text.
    auto it = prices.find(id);
    return it == prices.end() ? std::string() : it->second;
}

}  // namespace

// --- desktop store -------------------------------------------------------------------

void DesktopStore::addProduct(std::string id, ProductKind kind) { products_[std::move(id)] = kind; }

bool DesktopStore::hasProduct(std::string_view id) const { return products_.find(id) != products_.end(); }

std::string DesktopStore::priceText(std::string_view id) const { return priceOf(prices_, id); }

void DesktopStore::setCallbacks(OnSuccess onSuccess, OnFailure onFailure) {
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
}

const OwnedMap& DesktopStore::owned() const {
    // The file is read on first use and the result kept, so later lookups do not touch the disk.
    if (!owned_) owned_ = loadOwned();
    return *owned_;
}

bool DesktopStore::isOwned(std::string_view productId) const { return owned().find(productId) != owned().end(); }

// Leaves busy_ alone, because a purchase refused as busy must not release the one still in
// progress.
void DesktopStore::fail(std::string id, std::string_view reason) {
    logInfo("Store: purchase of " + id + " failed: " + std::string(reason));
    alive_.post([this, id = std::move(id), reason = std::string(reason)] {
        OnFailure callback = onFailure_;  // the callback may replace this service
        if (callback) callback(id, reason);
    });
}

void DesktopStore::purchase(std::string_view productId) {
    std::string id(productId);
    // Tested before the product id, so an unknown product asked for during another purchase is
    // reported as busy.
    if (busy_) {
        fail(std::move(id), kPurchaseBusy);
        return;
    }
    if (!hasProduct(id)) {
        fail(std::move(id), kPurchaseUnknownProduct);
        return;
    }
    // Held until the posted part of finish() runs, so a second purchase before then is refused
    // even when no presenter is set.
    busy_ = true;
    if (!presenter_) {
        finish(id, true);
        return;
    }
    // Shared through a pointer because std::function may copy the lambda, and all copies must
    // agree on whether an answer was given.
    auto called = std::make_shared<bool>(false);
    presenter_->confirm(id, [this, watch = alive_.watch(), called, id](bool approved) {
        // A presenter may answer after the service has gone, or answer twice. The watch is tested
        // before any member is used, and only the first answer counts.
        if (watch.expired() || *called) return;
        *called = true;
        finish(id, approved);
    });
}

void DesktopStore::finish(const std::string& id, bool approved) {
    alive_.post([this, id, approved] {
        // Released before the callbacks, so that a callback may start the next purchase straight
        // away.
        busy_ = false;
        if (!approved) {
            logInfo("Store: purchase of " + id + " cancelled");
            OnFailure callback = onFailure_;
            if (callback) callback(id, std::string(kPurchaseCancelled));
            return;
        }
        PurchaseInfo info;
        info.productId = id;
        info.transactionId = "desktop-" + randomHex(8) + "-" + std::to_string(++transactions_);
        info.orderToken = randomHex(16);
        info.receipt = randomHex(24);
        auto product = products_.find(id);
        // Only non-consumables are recorded. A consumable skips this block, can be bought again
        // and again, and is not saved.
        if (product != products_.end() && product->second == ProductKind::NonConsumable) {
            owned();  // load before adding, or the first save would forget earlier purchases
            // emplace() leaves an existing entry untouched, so buying an owned product again keeps
            // its first transaction id and needs no save.
            auto [it, added] = owned_->emplace(id, info.transactionId);
            if (!added) {
                info.transactionId = it->second;  // owned already: the store reports the old transaction
                info.restored = true;
            } else if (!saveOwned(*owned_)) {
                logError("Store: could not save store.json; " + id + " is owned for this run only");
            }
        }
        logInfo("Store: purchased " + id);
        // Copied before the call, because the callback may install other callbacks or replace the
        // service, which would destroy the function while it runs.
        OnSuccess callback = onSuccess_;
        if (callback) callback(info);
    });
}

// Reports each owned product as a separate success marked restored. With nothing owned, no
// callback runs at all.
void DesktopStore::restorePurchases() {
    alive_.post([this] {
        for (const auto& [product, transaction] : owned()) {
            PurchaseInfo info;
            info.productId = product;
            info.transactionId = transaction;
            info.restored = true;
            OnSuccess callback = onSuccess_;
            if (callback) callback(info);
        }
    });
}

// --- fake store ------------------------------------------------------------------------

std::string FakeStore::priceText(std::string_view id) const { return priceOf(prices_, id); }

void FakeStore::setCallbacks(OnSuccess onSuccess, OnFailure onFailure) {
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
}

bool FakeStore::complete(bool success, std::string reason) {
    // completed_ is the index of the oldest unanswered request. Answered requests stay in the
    // list, and false means that none is waiting.
    if (completed_ >= requests_.size()) return false;
    std::string id = requests_[completed_++];
    // Taken after the increment: when completed_ goes from 0 to 1, the ids are "fake-1", "token-1"
    // and "receipt-1".
    const std::string n = std::to_string(completed_);
    if (!success) {
        alive_.post([this, id = std::move(id), reason = std::move(reason)] {
            OnFailure callback = onFailure_;
            if (callback) callback(id, reason);
        });
        return true;
    }
    PurchaseInfo info{id, "fake-" + n, "token-" + n, "receipt-" + n, false};
    auto product = products_.find(id);
    if (product != products_.end() && product->second == ProductKind::NonConsumable) {
        // Ownership changes at once, while the callback waits for the posted task. A repeat
        // purchase reports the first transaction id and is marked restored, as in the desktop
        // store.
        auto [it, added] = owned_.emplace(id, info.transactionId);
        if (!added) {
            info.transactionId = it->second;
            info.restored = true;
        }
    }
    deliver(std::move(info));
    return true;
}

void FakeStore::deliver(PurchaseInfo purchase) {
    alive_.post([this, purchase = std::move(purchase)] {
        OnSuccess callback = onSuccess_;
        if (callback) callback(purchase);
    });
}

void FakeStore::restorePurchases() {
    ++restores_;
    for (const auto& [product, transaction] : owned_) {
        PurchaseInfo info;
        info.productId = product;
        // An owned entry without a transaction id still reports a usable one: "gems" gives
        // "fake-restore-gems".
        info.transactionId = transaction.empty() ? "fake-restore-" + product : transaction;
        info.restored = true;
        deliver(std::move(info));
    }
}

// --- alternate store ---------------------------------------------------------------------

void DesktopAltStore::initialise(std::shared_ptr<AltInitListener> listener) {
    alive_.post([this, listener = std::move(listener)] {
        initialised_ = true;
        if (listener) listener->OnInitialized("desktop");
    });
}

void DesktopAltStore::queryInventory(std::shared_ptr<AltPurchaseListener> listener) {
    alive_.post([this, listener = std::move(listener)] {
        if (!listener) return;
        // Tested when the posted task runs, not when the query was made, so what counts is whether
        // initialisation has completed by then.
        if (!initialised_) {
            listener->OnQueryInventoryFailed("not initialised");
            return;
        }
        AltInventory inventory;
        for (const auto& [id, price] : products_) inventory.products[id] = AltProduct{id, price};
        // Reads store.json afresh for each query and does not share DesktopStore's list in memory,
        // so a purchase whose save failed does not appear here.
        for (const auto& [product, transaction] : loadOwned()) {
            inventory.purchases[product] = AltPurchase{product, transaction, {}, {}};
        }
        listener->OnQueryInventory(inventory);
    });
}

void FakeAltStore::completeInitialise(bool ok, std::string message) {
    std::vector<std::shared_ptr<AltInitListener>> waiting = std::move(initWaiting_);
    initWaiting_.clear();
    alive_.post([this, ok, message = std::move(message), waiting = std::move(waiting)] {
        // Set before the listeners are told, so they already see the store as initialised; a
        // failure does not clear an earlier success.
        if (ok) initialised_ = true;
        for (const auto& listener : waiting) {
            if (!listener) continue;
            if (ok) {
                listener->OnInitialized(message);
            } else {
                listener->OnInitializeFailed(message);
            }
        }
    });
}

void FakeAltStore::completeInventory(bool ok, AltInventory inventory, std::string message) {
    std::vector<std::shared_ptr<AltPurchaseListener>> waiting = std::move(inventoryWaiting_);
    // Requests are added to the count as they leave the waiting list, so the size must be taken
    // before the list is cleared.
    inventoryRequests_ += static_cast<int>(waiting.size());
    inventoryWaiting_.clear();
    alive_.post([ok, inventory = std::move(inventory), message = std::move(message), waiting = std::move(waiting)] {
        for (const auto& listener : waiting) {
            if (!listener) continue;
            if (ok) {
                listener->OnQueryInventory(inventory);
            } else {
                listener->OnQueryInventoryFailed(message);
            }
        }
    });
}

// --- accessors -----------------------------------------------------------------------------

namespace {
std::unique_ptr<Store>& storeSlot() {
    static std::unique_ptr<Store> slot;
    return slot;
}
// Separate from the main store's slot, so either store can be replaced without touching the other.
std::unique_ptr<AltStore>& altStoreSlot() {
    static std::unique_ptr<AltStore> slot;
    return slot;
}
}  // namespace

Store& store() {
    auto& slot = storeSlot();
    if (!slot) slot = std::make_unique<DesktopStore>();
    return *slot;
}

void setStore(std::unique_ptr<Store> service) { storeSlot() = std::move(service); }

AltStore& altStore() {
    auto& slot = altStoreSlot();
    if (!slot) slot = std::make_unique<DesktopAltStore>();
    return *slot;
}

void setAltStore(std::unique_ptr<AltStore> service) { altStoreSlot() = std::move(service); }

}  // namespace platform
