// The shop end to end with the shipped assets: from the map's shop button a
// store purchase and a gem purchase through the confirmation, each granted
// once and saved; after a restart the store's purchases are not granted
// again and remove ads comes back from the store.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "board/engine/play_harness.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/services/log.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace {

class ShopE2E : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "shop-e2e"; }
};

constexpr const char* kOpenShop =
    "pref-int FirstOpenTalk 1\n"
    "pref-int QuestInfoPopupShowed 1\n"
    "wait-for MapScene 10\n"
    "wait-seconds 1.5\n"
    "click ShopButton\n"
    "wait-for ShopPopup(Clone) 5\n"
    "wait-seconds 0.6\n";

TEST_F(ShopE2E, AStorePurchaseAndAGemPurchaseAreGrantedOnceAndSaved) {
    platform::LogCapture log;
    start(0, std::string(kOpenShop) +
                 "click SpecialOfferBuy\n"
                 "wait-for RewardPopup(Clone) 5\n"  // the offer's mega chest
                 "wait-seconds 1\n"
                 "back\n"
                 "wait-seconds 1\n"
                 "expect-saved gamedata.dat Player_gems 350\n"
                 "expect-saved gamedata.dat Player_gold 35000\n"
                 "click ShopButton\n"
                 "wait-for ShopPopup(Clone) 5\n"
                 "wait-seconds 0.6\n"
                 "click LuckyChestBuy\n"
                 "wait-for BuyPopup(Clone) 5\n"
                 "wait-seconds 0.6\n"
                 "click BuyButton\n"
                 "wait-for RewardPopup(Clone) 5\n"  // the lucky chest
                 "wait-seconds 1\n"
                 "back\n"
                 "wait-seconds 1\n"
                 "expect-saved gamedata.dat Player_gems 270\n"
                 "click ShopButton\n"
                 "wait-for ShopPopup(Clone) 5\n"
                 "wait-seconds 0.6\n"
                 "click RemoveAdsBuy\n"
                 "wait-seconds 1\n"
                 "expect-pref removeads 1\n");
    ASSERT_TRUE(scriptDone(60 * 60)) << app->script()->failure();
    EXPECT_EQ(platform::world().find("ShopPopup(Clone)"), nullptr) << "a purchase closes the shop";
    EXPECT_EQ(tussle::Manager::instance->PurchasedId, 0);
    long chests = 0;
    for (const auto& line : log.lines()) chests += line.rfind("StartRewardChest: kind", 0) == 0 ? 1 : 0;
    EXPECT_EQ(chests, 2) << "the offer's mega chest and the lucky chest";
    app.reset();
    {  // the preference goes, as with a new install; the store keeps what was bought
        const auto file = dir / "data" / "prefs.json";
        std::ifstream in(file);
        nlohmann::json prefs = nlohmann::json::parse(in);
        in.close();
        ASSERT_EQ(prefs["int"]["removeads"], 1);
        prefs["int"].erase("removeads");
        std::ofstream(file) << prefs.dump();
    }

    // the next run: the store restores remove ads and grants no gems again
    start(0,
          "wait-for MapScene 10\n"
          "wait-seconds 1\n"
          "expect-saved gamedata.dat Player_gems 270\n"
          "expect-pref removeads 1\n");
    ASSERT_TRUE(scriptDone(60 * 30)) << app->script()->failure();
    EXPECT_TRUE(platform::ads().adsRemoved());
}

}  // namespace
