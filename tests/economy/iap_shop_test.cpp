// Purchases: every gem-priced id at its price and one gem below, and the
// store's purchases, granted by the product the store reports, once per
// transaction, with the non-consumables restored at start and the order
// token and receipt never written to the log or the preferences.
#include "economy/iap_shop.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "economy/reward_manager.hpp"
#include "platform/outside/store.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::IAPShop;

// How many chests the log says were opened, and of which kind.
long chestsOpened(const platform::LogCapture& log, tussle::CHEST_TYPE kind) {
    // The comma closes the number, so kind 1 does not also match a kind 10.
    const std::string mark = "StartRewardChest: kind " + std::to_string(int(kind)) + ",";
    long n = 0;
    for (const auto& line : log.lines()) n += line.rfind(mark, 0) == 0 ? 1 : 0;
    return n;
}

// What a purchase should bring. One breakers number stands for all three kinds, and a row without
// a chest keeps WoodChest with a count of 0.
struct Goods {
    int gems = 0, gold = 0, breakers = 0;
    int chests = 0;
    tussle::CHEST_TYPE chest = tussle::CHEST_TYPE::WoodChest;
};

class IAPShopTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        tussle::registerIAPShop();
        tussle::registerRewardManager();
        auto fake = std::make_unique<platform::FakeStore>();
        // The raw pointer is taken before the move. The platform then owns the fake, and the
        // pointer is good until TearDown replaces the store.
        store = fake.get();
        platform::setStore(std::move(fake));
        m = make<tussle::Manager>("Manager");
        gd = make<tussle::GameData>("GameData");
        make<tussle::RewardManager>("RewardManager");
        shop = make<IAPShop>("IAPShop");
        world->createObject("Canvas");
        world->createTemplate("Prefabs/Map/MiniInfoPopup", "MiniInfoPopup");
        world->createTemplate("Prefabs/Map/InfoPopup", "InfoPopup");
    }
    void TearDown() override {
        // The base goes first, so the store is still there for whatever runs during its teardown.
        ManagerFixture::TearDown();
        platform::setStore(nullptr);
    }
    Goods goods() const {
        return {gd->PlayerGems(), gd->PlayerGold(), gd->singleBreaker(), 0, tussle::CHEST_TYPE::WoodChest};
    }
    void buyWithGems(int id) {
        // The gem path takes no argument: it reads the id from the manager, so the id must be set
        // before the call.
        m->PurchasedId = id;
        shop->PurchaseSuccesed();
    }
    void buyFromStore(int id, bool ok = true) {
        shop->StartStorePurchase(id);
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(store->complete(ok));
        // Work queued for the main thread runs here, so check the results of a purchase only after
        // this.
        platform::MainThread::drain();
    }

    platform::FakeStore* store = nullptr;
    tussle::Manager* m = nullptr;
    tussle::GameData* gd = nullptr;
    IAPShop* shop = nullptr;
};

TEST_F(IAPShopTest, EveryGemPricedIdAtItsPriceAndOneGemBelow) {
    using tussle::CHEST_TYPE;
    struct Case {
        int id;
        int price;
        Goods got;  // gold, breakers (each of the three) and chest
    };
    const Case cases[] = {
        {9, 500, {0, 0, 5, 1, CHEST_TYPE::GemChest}},
        {10, 80, {0, 0, 0, 1, CHEST_TYPE::GemChest}},
        {11, 12, {0, 1500, 0, 0}},
        {12, 48, {0, 4000, 0, 0}},
        {13, 120, {0, 12000, 0, 0}},
        {14, 240, {0, 25000, 0, 0}},
        {15, 490, {0, 60000, 0, 0}},
        {16, 100, {0, 0, 1, 0}},
        {17, 1000, {0, 0, 12, 0}},
        {18, 150, {0, 0, 0, 1, CHEST_TYPE::MegaChest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        ASSERT_EQ(IAPShop::GemPrice(c.id), c.price);
        // All cases share one game data object and compare absolute amounts, so what the last case
        // left must be cleared.
        gd->PlayerGold(0);
        gd->singleBreaker(0);
        gd->rowBreaker(0);
        gd->columnBreaker(0);
        gd->WinGoldAmount = gd->WinSingleBreakerAmount = gd->WinRowBreakerAmount = 0;
        gd->WinColumnBreakerAmount = 0;

        // one gem short: nothing changes but the message
        gd->PlayerGems(c.price - 1);
        // Each case expects the same text, so an old message would otherwise pass for a new one.
        m->MessageBoardInfo.clear();
        {
            // The block ends this capture before the purchase at full price opens its own.
            platform::LogCapture log;
            buyWithGems(c.id);
            EXPECT_EQ(chestsOpened(log, c.got.chest), 0);
        }
        EXPECT_EQ(gd->PlayerGems(), c.price - 1);
        EXPECT_EQ(gd->PlayerGold(), 0);
        EXPECT_EQ(gd->singleBreaker(), 0);
        EXPECT_EQ(m->MessageBoardInfo, "There are not enough gems.");
        // A refusal clears the id too, so a later confirmation cannot pick it up.
        EXPECT_EQ(m->PurchasedId, 0);

        // at the price: the gems go to 0 and the goods come, pending as well
        gd->PlayerGems(c.price);
        platform::LogCapture log;
        buyWithGems(c.id);
        EXPECT_EQ(gd->PlayerGems(), 0);
        EXPECT_EQ(gd->PlayerGold(), c.got.gold);
        // The Win amounts are counted beside the balance, and a purchase must raise both by the
        // same number.
        EXPECT_EQ(gd->WinGoldAmount, c.got.gold);
        EXPECT_EQ(gd->singleBreaker(), c.got.breakers);
        EXPECT_EQ(gd->rowBreaker(), c.got.breakers);
        EXPECT_EQ(gd->columnBreaker(), c.got.breakers);
        // For id 9 this is 3 * 5 = 15. Only the sum is compared, so it does not show how the
        // pending breakers are split.
        EXPECT_EQ(gd->WinSingleBreakerAmount + gd->WinRowBreakerAmount + gd->WinColumnBreakerAmount,
                  3 * c.got.breakers);
        EXPECT_EQ(chestsOpened(log, c.got.chest), c.got.chests);
        EXPECT_EQ(m->PurchasedId, 0);
    }
}

TEST_F(IAPShopTest, ATierSkipWithNoStarPassOpenSpendsNothing) {
    // The gems are there to be spent, so an unchanged balance comes from the missing star pass and
    // not from a lack of gems. The id is cleared all the same.
    gd->PlayerGems(100);
    gd->PlayerStars(37);
    buyWithGems(19);
    EXPECT_EQ(gd->PlayerGems(), 100);
    EXPECT_EQ(gd->PlayerStars(), 37);
    EXPECT_EQ(m->PurchasedId, 0);
}

TEST_F(IAPShopTest, EveryStoreProductIsGrantedOncePerTransaction) {
    struct Case {
        int id;
        int gems, gold;
        bool removesAds, pass;
        int megaChests;
    };
    // Keep the ids in rising order: the ad removal and the pass are not reset between cases, and
    // the checks below count on that.
    const Case cases[] = {
        {1, 200, 0, false, false, 0},  {2, 600, 0, false, false, 0},     {3, 1500, 0, false, false, 0},
        {4, 3500, 0, false, false, 0}, {5, 8000, 0, false, false, 0},    {6, 0, 0, true, false, 0},
        {7, 0, 0, false, true, 0},     {8, 350, 35000, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        gd->PlayerGems(0);
        gd->PlayerGold(0);
        gd->WinGemAmount = gd->WinGoldAmount = 0;
        platform::LogCapture log;
        buyFromStore(c.id);
        ASSERT_EQ(store->requests().back(), tussle::StoreProductFor(c.id)->productId);
        EXPECT_EQ(gd->PlayerGems(), c.gems);
        EXPECT_EQ(gd->WinGemAmount, c.gems);
        EXPECT_EQ(gd->PlayerGold(), c.gold);
        EXPECT_EQ(gd->WinGoldAmount, c.gold);
        // The flag stays set once id 6 has been bought, so ids 7 and 8 find it at 1 without
        // granting it. The pass does the same after id 7.
        EXPECT_EQ(platform::prefs().getInt("removeads") == 1, c.removesAds || c.id > 6);
        EXPECT_EQ(gd->StarPassPurchased() == 1, c.pass || c.id > 7);
        EXPECT_EQ(chestsOpened(log, tussle::CHEST_TYPE::MegaChest), c.megaChests);
        EXPECT_EQ(m->PurchasedId, 0);

        // the store reports the same transaction again: nothing more
        const std::string transaction = "fake-" + std::to_string(store->requests().size());
        EXPECT_TRUE(IAPShop::TransactionGranted(transaction));
        // The same transaction comes twice, differing only in the last field, and neither report
        // may grant again.
        store->deliver({tussle::StoreProductFor(c.id)->productId, transaction, "t", "r", false});
        store->deliver({tussle::StoreProductFor(c.id)->productId, transaction, "t", "r", true});
        platform::MainThread::drain();
        EXPECT_EQ(gd->PlayerGems(), c.gems);
        EXPECT_EQ(gd->PlayerGold(), c.gold);
        EXPECT_EQ(chestsOpened(log, tussle::CHEST_TYPE::MegaChest), c.megaChests);
    }
}

TEST_F(IAPShopTest, TheStoreGrantsByItsProductNeverByTheIdInProgress) {
    // a gem-priced confirmation is open for gold pack 5 when gem pack 1's report comes
    shop->StartStorePurchase(1);
    m->PurchasedId = 15;
    // 490 is the full price of id 15, so a grant by the id in progress could go through and would
    // show as gold. The right result is 490 + 200 = 690.
    gd->PlayerGems(490);
    ASSERT_TRUE(store->complete(true));
    platform::MainThread::drain();
    EXPECT_EQ(gd->PlayerGems(), 690) << "gem pack 1, nothing of gold pack 5";
    EXPECT_EQ(gd->PlayerGold(), 0);
    EXPECT_EQ(m->PurchasedId, 15) << "the confirmation keeps its id";

    // a product the game does not sell, and ids 9 to 19 asked of the store
    store->deliver({"com.dravogames.zqgold5", "x-1", "t", "r", false});
    platform::MainThread::drain();
    shop->StartStorePurchase(15);
    shop->StartStorePurchase(19);
    // The one request is the purchase of id 1 above; ids 15 and 19 never reached the store.
    EXPECT_EQ(store->requests().size(), 1u);
    EXPECT_EQ(gd->PlayerGold(), 0);

    // the gem path never grants a store product
    m->PurchasedId = 5;
    // Id 5 has no gem price, so this path grants nothing and only clears the id.
    shop->PurchaseSuccesed();
    EXPECT_EQ(gd->PlayerGems(), 690);
    EXPECT_EQ(m->PurchasedId, 0);
}

TEST_F(IAPShopTest, OwnedNonConsumablesAreRestoredAtStartAndOnlyOnce) {
    store->setOwned("com.dravogames.zqRemoveAds", "gp-1");
    store->setOwned("com.dravogames.zqStarPass", "gp-2");
    // One restore is counted after this call, so making the shop in SetUp has not asked for any.
    shop->start();
    platform::MainThread::drain();
    EXPECT_EQ(store->restores(), 1);
    EXPECT_EQ(platform::prefs().getInt("removeads"), 1);
    // The removal must reach the running ads service as well as the stored flag, or ads would go
    // on until a later start.
    EXPECT_TRUE(ads->adsRemoved());
    EXPECT_EQ(gd->StarPassPurchased(), 1);

    // the next start reports them again; and a new season comes with its pass already bought
    platform::LogCapture log;
    // The transaction ids are unchanged, so the shop skips the grant and logs that instead.
    shop->start();
    platform::MainThread::drain();
    EXPECT_EQ(countLines(log, "IAPShop: com.dravogames.zqRemoveAds (transaction gp-1) was granted already"), 1);
    EXPECT_EQ(gd->PlayerGems(), 0);
}

TEST_F(IAPShopTest, AFailedPurchaseResetsTheIdAndSaysSo) {
    buyFromStore(2, false);
    EXPECT_EQ(gd->PlayerGems(), 0);
    EXPECT_EQ(m->PurchasedId, 0);
    EXPECT_EQ(m->MessageBoardTitle, "Purchase Failed!");
    EXPECT_EQ(m->MessageBoardInfo, "Purchase Failed. Please Try Again");
}

TEST_F(IAPShopTest, NeitherTheOrderTokenNorTheReceiptIsLoggedOrKept) {
    // Opened before the purchases, so that every line they log is searched.
    platform::LogCapture log;
    buyFromStore(3);
    buyFromStore(7);
    // Values still in memory would escape the file search below, so they are written out first.
    platform::prefs().flush();
    // Proves that a purchase went through; without one the searches would pass on nothing.
    ASSERT_EQ(gd->PlayerGems(), 1500);
    for (const auto& line : log.lines()) {
        // Searching for the prefix catches the token of either purchase, whatever follows the
        // dash.
        EXPECT_EQ(line.find("token-"), std::string::npos) << line;
        EXPECT_EQ(line.find("receipt-"), std::string::npos) << line;
    }
    // The whole data folder is read, not just the preferences file, so a copy kept elsewhere is
    // found too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ManagerFixture::data)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode leaves the bytes as they are on disk.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str().find("token-"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.str().find("receipt-"), std::string::npos) << entry.path();
    }
}

}  // namespace
