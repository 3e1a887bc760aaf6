#pragma once
// XaltInit: starts the alternate app store's service when its object starts,
// asks for the inventory once the service is up, and logs every answer. The
// shop grants purchases (IAPShop); nothing is granted or consumed here. The
// order token and receipt of a purchase are never logged.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/outside/store.hpp"

namespace tussle {

class XaltInit : public platform::Component {
public:
    class InitListener final : public platform::AltInitListener {
    public:
        void OnInitialized(const std::string& userInfo) override;
        void OnInitializeFailed(const std::string& message) override;
    };

    class PurchaseListener final : public platform::AltPurchaseListener {
    public:
        void OnPurchase(const platform::AltPurchase& purchase) override;
        void OnPurchaseFailed(const std::string& message, const platform::AltPurchase& purchase) override;
        // A repeated purchase is the store's own business: the shop grants
        // each transaction once.
        void OnPurchaseRepeated(const std::string& productCode) override { (void)productCode; }
        void OnPurchasePending(const std::string& message, const platform::AltPurchase& purchase) override;
        void OnPurchaseConsume(const platform::AltPurchase& purchase) override;
        void OnPurchaseConsumeFailed(const std::string& message, const platform::AltPurchase& purchase) override;
        void OnQueryInventory(const platform::AltInventory& inventory) override;
        void OnQueryInventoryFailed(const std::string& message) override;
    };

    // Class-wide, made once.
    static bool _mInitialized;
    static std::shared_ptr<InitListener> MInitListener();
    static std::shared_ptr<PurchaseListener> MPurchaseListener();
    static std::vector<std::string> _productIds;

    void start() override;
};

void registerXaltInit();

}  // namespace tussle
