/*
 * Tests purchases in the desktop store and the inventory of the alternate store. A purchase goes
 * from purchase() to a presenter that may ask the player, and its outcome reaches the success or
 * failure callback on a main-thread drain. Ownership of non-consumables is saved in the data
 * folder, so a second store object plays the next run, and the alternate store sees the same
 * ownership. The fixture collects outcomes as text, in order, across all stores in a test.
 */
#include "platform/outside/store.hpp"

#include <string>
#include <vector>

#include "outside_fixture.hpp"

namespace {

using namespace platform;

constexpr const char* kRemoveAds = "com.dravogames.zqRemoveAds";
constexpr const char* kGems1 = "com.dravogames.zqgems1";

// Holds each confirmation until the test answers it.
class HeldConfirm final : public PurchasePresenter {
public:
    // Returns without calling done, which leaves the purchase open. A test answers it later
    // through the entry of answers with the same index as in asked.
    void confirm(std::string productId, std::function<void(bool)> done) override {
        asked.push_back(std::move(productId));
        answers.push_back(std::move(done));
    }
    std::vector<std::string> asked;
    std::vector<std::function<void(bool)>> answers;
};

class StoreTest : public outside_test::OutsideTest {
protected:
    // Called by each test for each store it builds, unlike the fixture's SetUp, which GoogleTest
    // runs by itself. Products and callbacks belong to one store object, so a store for the next
    // run needs them again.
    void setUp(Store& s) {
        s.addProduct(kRemoveAds, ProductKind::NonConsumable);
        s.addProduct(kGems1, ProductKind::Consumable);
        s.setCallbacks(
            [this](const PurchaseInfo& p) {
            results.push_back("ok " + p.productId);
            purchases.push_back(p);
            },
            [this](const std::string& id, const std::string& why) { results.push_back("failed " + id + ": " + why); });
    }
    // Successes and failures share one list so their relative order can be checked; purchases
    // holds the details of successes only.
    std::vector<std::string> results;
    std::vector<PurchaseInfo> purchases;
};

TEST_F(StoreTest, NonConsumablesStayOwnedAcrossRuns) {
    {
        DesktopStore s;
        setUp(s);
        s.purchase(kRemoveAds);
        // Drained before the next purchase because only one may be in progress; without this the
        // second would be refused.
        MainThread::drain();
        s.purchase(kGems1);
        MainThread::drain();
        EXPECT_TRUE(s.isOwned(kRemoveAds));
        EXPECT_FALSE(s.isOwned(kGems1)) << "a consumable is used, not owned";
    }
    DesktopStore nextRun;
    setUp(nextRun);
    EXPECT_TRUE(nextRun.isOwned(kRemoveAds));
    nextRun.purchase(kRemoveAds);  // bought again: restored, succeeds
    MainThread::drain();
    nextRun.restorePurchases();
    MainThread::drain();
    // The first two entries come from the first run, the third from buying again and the fourth
    // from the restore. The consumable is not restored.
    EXPECT_EQ(results, (std::vector<std::string>{"ok com.dravogames.zqRemoveAds", "ok com.dravogames.zqgems1",
                                                 "ok com.dravogames.zqRemoveAds", "ok com.dravogames.zqRemoveAds"}));
    ASSERT_EQ(purchases.size(), 4u);
    EXPECT_FALSE(purchases[0].restored);
    EXPECT_NE(purchases[0].transactionId, purchases[1].transactionId);
    EXPECT_FALSE(purchases[0].orderToken.empty());
    EXPECT_NE(purchases[0].orderToken, purchases[1].orderToken);
    // Index 2 is the repeated purchase and 3 the explicit restore.
    for (int k : {2, 3}) {
        EXPECT_TRUE(purchases[k].restored) << k;
        EXPECT_EQ(purchases[k].transactionId, purchases[0].transactionId) << "a restore reports the first transaction";
    }
    // The file may hold the transaction id, which restores need, but the order token and receipt
    // must exist only in memory.
    const std::string file = *dataFolder().readAll("store.json");
    EXPECT_EQ(file.find(purchases[0].orderToken), std::string::npos) << "no token on disk";
    EXPECT_EQ(file.find(purchases[0].receipt), std::string::npos) << "no receipt on disk";
}

TEST_F(StoreTest, AnOlderStoreFileIsRestoredWithATransactionPerProduct) {
    // This layout lists owned ids without transactions, so the store has to supply a transaction
    // id itself when it restores them.
    ASSERT_TRUE(dataFolder().replace("store.json", R"({"version":1,"owned":["com.dravogames.zqRemoveAds"]})"));
    DesktopStore s;
    setUp(s);
    s.restorePurchases();
    MainThread::drain();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].productId, kRemoveAds);
    EXPECT_TRUE(purchases[0].restored);
    EXPECT_FALSE(purchases[0].transactionId.empty());
}

TEST_F(StoreTest, ConfirmationDecidesAndOnePurchaseRunsAtATime) {
    DesktopStore s;
    setUp(s);
    auto confirm = std::make_shared<HeldConfirm>();
    s.setPresenter(confirm);

    s.purchase(kRemoveAds);
    s.purchase(kGems1);  // while the first waits for the player
    // The check for a running purchase comes before the product lookup, so even an unknown id
    // fails with "another purchase is in progress".
    s.purchase("com.example.unknown");
    MainThread::drain();
    // The refused purchases never reached the presenter.
    EXPECT_EQ(confirm->asked, (std::vector<std::string>{kRemoveAds}));
    // Saying no ends the first purchase and frees the store for the next one.
    confirm->answers[0](false);
    MainThread::drain();
    s.purchase(kGems1);
    // No drain is needed before this: purchase asks the presenter before it returns, so the second
    // answer is already there.
    confirm->answers[1](true);
    MainThread::drain();

    // The two refusals come first because the purchase they collided with was still waiting for
    // its answer.
    EXPECT_EQ(results, (std::vector<std::string>{
                           "failed com.dravogames.zqgems1: another purchase is in progress",
                           "failed com.example.unknown: another purchase is in progress",
                           "failed com.dravogames.zqRemoveAds: cancelled by the player",
                           "ok com.dravogames.zqgems1",
                       }));
    EXPECT_FALSE(s.isOwned(kRemoveAds));
}

TEST_F(StoreTest, UnknownProductFails) {
    DesktopStore s;
    setUp(s);
    s.purchase("com.example.unknown");
    MainThread::drain();
    EXPECT_EQ(results, (std::vector<std::string>{"failed com.example.unknown: unknown product"}));
}

// One object serves as both listeners, so initialisation and inventory answers land in a single
// list and their order can be checked. The purchase events are ignored.
class RecordingAltListener final : public AltInitListener, public AltPurchaseListener {
public:
    void OnInitialized(const std::string&) override { answers.push_back("initialised"); }
    void OnInitializeFailed(const std::string& m) override { answers.push_back("init failed " + m); }
    void OnPurchase(const AltPurchase&) override {}
    void OnPurchaseFailed(const std::string&, const AltPurchase&) override {}
    void OnPurchaseRepeated(const std::string&) override {}
    void OnPurchasePending(const std::string&, const AltPurchase&) override {}
    void OnPurchaseConsume(const AltPurchase&) override {}
    void OnPurchaseConsumeFailed(const std::string&, const AltPurchase&) override {}
    // Flattens the inventory into one line, offered products first and owned ones after, so a test
    // can compare it as text.
    void OnQueryInventory(const AltInventory& inventory) override {
        std::string line = "ok";
        for (const auto& [key, product] : inventory.products) line += " product " + product.productId;
        for (const auto& [key, purchase] : inventory.purchases) line += " owned " + purchase.productId;
        answers.push_back(line);
    }
    void OnQueryInventoryFailed(const std::string& m) override { answers.push_back("failed " + m); }
    std::vector<std::string> answers;
};

TEST_F(StoreTest, AlternateStoreListsOwnedProductsOnceInitialised) {
    {
        DesktopStore s;
        setUp(s);
        s.purchase(kRemoveAds);
        MainThread::drain();
    }
    DesktopAltStore alt;
    alt.addProduct(kGems1, "$0.99");
    auto listener = std::make_shared<RecordingAltListener>();
    // Asked too early on purpose: this query must be answered with a failure, not held until
    // initialisation.
    alt.queryInventory(listener);
    alt.initialise(listener);
    // Follows initialise without a drain in between, so the store must already count as
    // initialised although its listener has not been told yet.
    alt.queryInventory(listener);
    MainThread::drain();
    // The owned product was never added to this store; it comes from what the desktop store saved.
    EXPECT_EQ(listener->answers,
              (std::vector<std::string>{"failed not initialised", "initialised",
                                        "ok product com.dravogames.zqgems1 owned com.dravogames.zqRemoveAds"}));
}

}  // namespace
