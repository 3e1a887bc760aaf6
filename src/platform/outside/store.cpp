#include "platform/outside/store.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

constexpr const char* kFile = "store.json";

using OwnedSet = std::set<std::string, std::less<>>;

OwnedSet loadOwned() {
    OwnedSet owned;
    auto&& folder = dataFolder();
    if (!folder.exists(kFile)) return owned;
    std::optional<std::string> text = folder.readAll(kFile);
    std::optional<nlohmann::json> doc;
    if (text) doc = parseJsonBounded(*text);
    bool ok = doc && doc->is_object() && doc->contains("owned") && (*doc)["owned"].is_array();
    if (ok) {
        for (const auto& id : (*doc)["owned"]) ok = ok && id.is_string();
    }
    if (!ok) {
        logError("Store: store.json is damaged; kept aside, no purchases restored");
        folder.keepAside(kFile);
        return owned;
    }
    for (const auto& id : (*doc)["owned"]) owned.insert(id.get<std::string>());
    return owned;
}

bool saveOwned(const OwnedSet& owned) {
    nlohmann::json doc = {{"version", 1}, {"owned", owned}};
    return dataFolder().replace(kFile, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

// --- desktop store -------------------------------------------------------------------

void DesktopStore::addProduct(std::string id, ProductKind kind) { products_[std::move(id)] = kind; }

bool DesktopStore::hasProduct(std::string_view id) const { return products_.find(id) != products_.end(); }

void DesktopStore::setCallbacks(OnSuccess onSuccess, OnFailure onFailure) {
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
}

const OwnedSet& DesktopStore::owned() const {
    if (!owned_) owned_ = loadOwned();
    return *owned_;
}

bool DesktopStore::isOwned(std::string_view productId) const { return owned().find(productId) != owned().end(); }

void DesktopStore::fail(std::string id, std::string_view reason) {
    logInfo("Store: purchase of " + id + " failed: " + std::string(reason));
    alive_.post([this, id = std::move(id), reason = std::string(reason)] {
        OnFailure callback = onFailure_;  // the callback may replace this service
        if (callback) callback(id, reason);
    });
}

void DesktopStore::purchase(std::string_view productId) {
    std::string id(productId);
    if (busy_) {
        fail(std::move(id), kPurchaseBusy);
        return;
    }
    if (!hasProduct(id)) {
        fail(std::move(id), kPurchaseUnknownProduct);
        return;
    }
    busy_ = true;
    if (!presenter_) {
        finish(id, true);
        return;
    }
    auto called = std::make_shared<bool>(false);
    presenter_->confirm(id, [this, watch = alive_.watch(), called, id](bool approved) {
        if (watch.expired() || *called) return;
        *called = true;
        finish(id, approved);
    });
}

void DesktopStore::finish(const std::string& id, bool approved) {
    alive_.post([this, id, approved] {
        busy_ = false;
        if (!approved) {
            logInfo("Store: purchase of " + id + " cancelled");
            OnFailure callback = onFailure_;
            if (callback) callback(id, std::string(kPurchaseCancelled));
            return;
        }
        auto product = products_.find(id);
        if (product != products_.end() && product->second == ProductKind::NonConsumable) {
            owned();  // load before adding, or the first save would forget earlier purchases
            if (owned_->insert(id).second && !saveOwned(*owned_)) {
                logError("Store: could not save store.json; " + id + " is owned for this run only");
            }
        }
        logInfo("Store: purchased " + id);
        OnSuccess callback = onSuccess_;
        if (callback) callback(id);
    });
}

// --- fake store ------------------------------------------------------------------------

void FakeStore::setCallbacks(OnSuccess onSuccess, OnFailure onFailure) {
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
}

bool FakeStore::complete(bool success, std::string reason) {
    if (completed_ >= requests_.size()) return false;
    std::string id = requests_[completed_++];
    if (success) {
        auto product = products_.find(id);
        if (product != products_.end() && product->second == ProductKind::NonConsumable) owned_.insert(id);
    }
    alive_.post([this, id = std::move(id), success, reason = std::move(reason)] {
        if (success) {
            OnSuccess callback = onSuccess_;
            if (callback) callback(id);
        } else {
            OnFailure callback = onFailure_;
            if (callback) callback(id, reason);
        }
    });
    return true;
}

// --- alternate store ---------------------------------------------------------------------

void DesktopAltStore::initialise(OnInitialised onDone) {
    alive_.post([this, onDone = std::move(onDone)] {
        initialised_ = true;
        logInfo("Alternate store: initialised (desktop)");
        if (onDone) onDone(true, "desktop");
    });
}

void DesktopAltStore::queryInventory(OnInventory onDone) {
    alive_.post([this, onDone = std::move(onDone)] {
        if (!initialised_) {
            logInfo("Alternate store: inventory asked before initialise");
            if (onDone) onDone(false, {});
            return;
        }
        OwnedSet owned = loadOwned();
        std::vector<std::string> ids(owned.begin(), owned.end());
        if (onDone) onDone(true, ids);
    });
}

void FakeAltStore::completeInitialise(bool ok, std::string message) {
    std::vector<OnInitialised> waiting = std::move(initWaiting_);
    initWaiting_.clear();
    alive_.post([this, ok, message = std::move(message), waiting = std::move(waiting)] {
        if (ok) initialised_ = true;
        for (const auto& callback : waiting) {
            if (callback) callback(ok, message);
        }
    });
}

void FakeAltStore::completeInventory(bool ok, std::vector<std::string> ownedIds) {
    std::vector<OnInventory> waiting = std::move(inventoryWaiting_);
    inventoryWaiting_.clear();
    alive_.post([ok, ownedIds = std::move(ownedIds), waiting = std::move(waiting)] {
        for (const auto& callback : waiting) {
            if (callback) callback(ok, ownedIds);
        }
    });
}

// --- accessors -----------------------------------------------------------------------------

namespace {
std::unique_ptr<Store>& storeSlot() {
    static std::unique_ptr<Store> slot;
    return slot;
}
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
