/*
 * Brings up the alternate store and records what it offers. start requests initialisation, the
 * init listener answers success by requesting the inventory, and the purchase listener copies the
 * returned product ids into _productIds. The listeners and the state are static, so they are
 * shared by all XaltInit objects and outlive them.
 */
#include "economy/xalt_init.hpp"

#include "platform/core/registry.hpp"
#include "platform/services/log.hpp"
#include "shell/manager.hpp"

namespace tussle {

// Becomes true when initialisation succeeds, which does not mean that the inventory has arrived
// yet.
bool XaltInit::_mInitialized = false;
std::vector<std::string> XaltInit::_productIds;

// The static local is built on the first call, and later calls hand out the same listener.
std::shared_ptr<XaltInit::InitListener> XaltInit::MInitListener() {
    static const auto listener = std::make_shared<InitListener>();
    return listener;
}

std::shared_ptr<XaltInit::PurchaseListener> XaltInit::MPurchaseListener() {
    static const auto listener = std::make_shared<PurchaseListener>();
    return listener;
}

void XaltInit::start() {
    // The service exists only in the alternate-store build.
    if (const Manager* m = Manager::instance; m == nullptr || !m->Xalt) return;
    // Cleared before the request, so a success reported during the call itself is not overwritten.
    _mInitialized = false;
    platform::logInfo("Init button is clicked.");
    platform::altStore().initialise(MInitListener());
}

void XaltInit::InitListener::OnInitialized(const std::string& userInfo) {
    (void)userInfo;
    platform::logInfo("[Game]On Initialized succeeded");
    // The inventory is requested only from here, after the service has reported success.
    platform::altStore().queryInventory(MPurchaseListener());
    _mInitialized = true;
}

void XaltInit::InitListener::OnInitializeFailed(const std::string& message) {
    platform::logInfo("[Game]OnInitializeFailed: " + message);
}

void XaltInit::PurchaseListener::OnPurchase(const platform::AltPurchase& purchase) {
    platform::logInfo("Purchase succeeded: product " + purchase.productId + ", order " + purchase.gameOrderId);
}

void XaltInit::PurchaseListener::OnPurchaseFailed(const std::string& message, const platform::AltPurchase&) {
    platform::logInfo("Purchase Failed: " + message);
}

void XaltInit::PurchaseListener::OnPurchasePending(const std::string& message, const platform::AltPurchase&) {
    platform::logInfo("Purchase in pending: " + message);
}

void XaltInit::PurchaseListener::OnPurchaseConsume(const platform::AltPurchase& purchase) {
    platform::logInfo("Consume success: " + purchase.productId);
}

void XaltInit::PurchaseListener::OnPurchaseConsumeFailed(const std::string& message, const platform::AltPurchase&) {
    platform::logInfo("Consume Failed: " + message);
}

void XaltInit::PurchaseListener::OnQueryInventory(const platform::AltInventory& inventory) {
    platform::logInfo("OnQueryInventory");
    platform::logInfo("[Game] Product List: ");
    // Each answer replaces the previous list, so repeated queries do not pile up ids. An empty
    // inventory leaves an empty list.
    _productIds.clear();
    for (const auto& [key, product] : inventory.products) {
        platform::logInfo("[Game] Returned product: " + key + " " + product.productId);
        _productIds.push_back(product.productId);
    }
    // Purchases are only logged; they do not enter _productIds.
    for (const auto& [key, purchase] : inventory.purchases) {
        platform::logInfo("[Game] Returned purchase: " + key + ", order " + purchase.gameOrderId);
    }
}

void XaltInit::PurchaseListener::OnQueryInventoryFailed(const std::string& message) {
    platform::logInfo("OnQueryInventory Failed: " + message);
}

void registerXaltInit() { platform::registry().add<XaltInit>("XaltInit"); }

}  // namespace tussle
