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
    void confirm(std::string productId, std::function<void(bool)> done) override {
        asked.push_back(std::move(productId));
        answers.push_back(std::move(done));
    }
    std::vector<std::string> asked;
    std::vector<std::function<void(bool)>> answers;
};

class StoreTest : public outside_test::OutsideTest {
protected:
    void setUp(Store& s) {
        s.addProduct(kRemoveAds, ProductKind::NonConsumable);
        s.addProduct(kGems1, ProductKind::Consumable);
        s.setCallbacks([this](const std::string& id) { results.push_back("ok " + id); },
                       [this](const std::string& id, const std::string& why) {
            results.push_back("failed " + id + ": " + why);
        });
    }
    std::vector<std::string> results;
};

TEST_F(StoreTest, NonConsumablesStayOwnedAcrossRuns) {
    {
        DesktopStore s;
        setUp(s);
        s.purchase(kRemoveAds);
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
    EXPECT_EQ(results, (std::vector<std::string>{"ok com.dravogames.zqRemoveAds", "ok com.dravogames.zqgems1",
                                                 "ok com.dravogames.zqRemoveAds"}));
}

TEST_F(StoreTest, ConfirmationDecidesAndOnePurchaseRunsAtATime) {
    DesktopStore s;
    setUp(s);
    auto confirm = std::make_shared<HeldConfirm>();
    s.setPresenter(confirm);

    s.purchase(kRemoveAds);
    s.purchase(kGems1);  // while the first waits for the player
    s.purchase("com.example.unknown");
    MainThread::drain();
    EXPECT_EQ(confirm->asked, (std::vector<std::string>{kRemoveAds}));
    confirm->answers[0](false);
    MainThread::drain();
    s.purchase(kGems1);
    confirm->answers[1](true);
    MainThread::drain();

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

TEST_F(StoreTest, AlternateStoreListsOwnedProductsOnceInitialised) {
    {
        DesktopStore s;
        setUp(s);
        s.purchase(kRemoveAds);
        MainThread::drain();
    }
    DesktopAltStore alt;
    std::vector<std::string> answers;
    auto query = [&] {
        alt.queryInventory([&answers](bool ok, const std::vector<std::string>& owned) {
            std::string line = ok ? "ok" : "failed";
            for (const auto& id : owned) line += " " + id;
            answers.push_back(line);
        });
    };
    query();
    alt.initialise([&answers](bool ok, const std::string&) { answers.push_back(ok ? "initialised" : "no"); });
    query();
    MainThread::drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"failed", "initialised", "ok com.dravogames.zqRemoveAds"}));
}

}  // namespace
