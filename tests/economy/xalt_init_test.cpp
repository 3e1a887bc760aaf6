// The alternate store's start-up: initialise, ask for the inventory once it
// is up, log every answer, and never log an order token or a receipt.
#include "economy/xalt_init.hpp"

#include <gtest/gtest.h>

#include "shell/manager_fixture.hpp"

namespace {

// Runs the alternate store's start-up against a fake store whose answers the tests release by
// hand. Starting XaltInit asks the store to initialise, a successful answer leads to the inventory
// request, and the main-thread queue is drained after an answer before its effects are checked.
// The Manager's Xalt flag chooses this path, so it has to be set before XaltInit starts.
class XaltInitTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        tussle::registerXaltInit();
        auto fake = std::make_unique<platform::FakeAltStore>();
        // The raw pointer is taken before ownership moves to the platform; it is valid only as
        // long as this store stays installed.
        alt = fake.get();
        platform::setAltStore(std::move(fake));
        m = make<tussle::Manager>("Manager");
    }
    void TearDown() override {
        // The fixture is taken down while the store is still installed; replacing the store
        // afterwards ends the life of the object behind alt.
        ManagerFixture::TearDown();
        platform::setAltStore(nullptr);
    }
    platform::FakeAltStore* alt = nullptr;
    tussle::Manager* m = nullptr;
};

TEST_F(XaltInitTest, InitialisesThenListsTheInventoryWithoutSecrets) {
    m->Xalt = true;
    platform::LogCapture log;
    make<tussle::XaltInit>("XaltInit")->start();
    EXPECT_TRUE(log.contains("Init button is clicked."));
    EXPECT_FALSE(tussle::XaltInit::_mInitialized);
    EXPECT_EQ(alt->inventoryRequests(), 0) << "no inventory before the service is up";
    alt->completeInitialise(true, "player");
    platform::MainThread::drain();
    EXPECT_TRUE(log.contains("[Game]On Initialized succeeded"));
    EXPECT_TRUE(tussle::XaltInit::_mInitialized);
    ASSERT_EQ(alt->inventoryRequests(), 1);

    platform::AltInventory inventory;
    inventory.products["gems1"] = {"com.dravogames.zqgems1", "$1.99"};
    inventory.purchases["p1"] = {"com.dravogames.zqRemoveAds", "order-77", "secret-token", "secret-receipt"};
    alt->completeInventory(true, inventory);
    platform::MainThread::drain();
    EXPECT_TRUE(log.contains("[Game] Returned product: gems1 com.dravogames.zqgems1"));
    // The list collects the store's product id, not the inventory key gems1.
    EXPECT_EQ(tussle::XaltInit::_productIds, std::vector<std::string>{"com.dravogames.zqgems1"});
    EXPECT_TRUE(log.contains("[Game] Returned purchase: p1, order order-77"));
    tussle::XaltInit::MPurchaseListener()->OnPurchase(inventory.purchases["p1"]);
    // Token and receipt both contain the word secret, so one search over the captured lines covers
    // the inventory log and the purchase listener. The order id may appear.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
}

TEST_F(XaltInitTest, AFailedStartIsLoggedAndAskedNothingMore) {
    m->Xalt = true;
    platform::LogCapture log;
    make<tussle::XaltInit>("XaltInit")->start();
    alt->completeInitialise(false, "no service");
    platform::MainThread::drain();
    EXPECT_TRUE(log.contains("[Game]OnInitializeFailed: no service"));
    EXPECT_EQ(alt->inventoryRequests(), 0);
}

TEST_F(XaltInitTest, ThePlatformStoreBuildLeavesTheAlternateStoreAlone) {
    make<tussle::XaltInit>("XaltInit")->start();
    alt->completeInitialise(true);
    platform::MainThread::drain();
    EXPECT_EQ(alt->inventoryRequests(), 0);
}

}  // namespace
