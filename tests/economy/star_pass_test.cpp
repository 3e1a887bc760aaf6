// The star pass's numbers (tier, stars in the tier, the map widget, the pass
// fill and the glide), the tier skip with enough and too few gems, also
// bought through the confirmation, the pass purchase popup, and the trophy
// road's labels and glide with negative trophies.
#include "economy/star_pass.hpp"

#include <gtest/gtest.h>

#include "economy/buy_popup.hpp"
#include "economy/iap_shop.hpp"
#include "economy/reward_manager.hpp"
#include "economy/trophy_road.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "shell/manager_fixture.hpp"
#include "shell/popup_manager.hpp"

namespace {

using tussle::StarPassPopup;

// Tests the star pass, the purchase confirmation and the trophy road on hand-built objects that
// share one Manager and one GameData. Stars, gems and trophies are set on GameData, a popup method
// is called, and the result is read from GameData, labels and sliders. The item being bought
// travels between popups as the Manager's PurchasedId, where 0 means none. The popups that
// PopupManager opens are bare templates, so a test that needs the confirmation's behaviour builds
// its own BuyPopup.
class StarPassTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        platform::registerEngineComponents();
        tussle::registerStarPass();
        tussle::registerTrophyRoad();
        tussle::registerBuyPopup();
        tussle::registerIAPShop();
        tussle::registerRewardManager();
        tussle::registerPopupManager();
        platform::setStore(std::make_unique<platform::FakeStore>());
        m = make<tussle::Manager>("Manager");
        gd = make<tussle::GameData>("GameData");
        // Ten stars a tier and 30 tiers make a track of 300 stars, the base of the fills expected
        // below.
        gd->StarPassTierUpAmount = 10;
        gd->StarPassMaxTier = 30;
        make<tussle::IAPShop>("IAPShop");
        popups = make<tussle::PopupManager>("PopupManager");
        popups->ShopPopup = "Prefabs/Map/ShopPopup";
        popups->BuyPopup = "Prefabs/Map/BuyPopup";
        popups->BuyStarPassPopup = "Prefabs/Map/BuyStarPassPopup";
        world->createObject("Canvas");
        // These templates hold no components; they only let a popup be opened, and its clone is
        // what opened looks for.
        for (const char* t : {"ShopPopup", "BuyPopup", "BuyStarPassPopup", "MiniInfoPopup"})
            world->createTemplate(std::string("Prefabs/Map/") + t, t);
        // the popup, with its slider
        platform::GameObject* root = world->createObject("StarPassPopup");
        platform::GameObject* bar = world->createObject("Slider", root);
        slider = bar->addComponent<platform::Slider>();
        slider->maxValue = 100;  // the pass fill can pass 1
        pass = root->addComponent<StarPassPopup>();
        pass->StarPassSlider = platform::ComponentRef<platform::Slider>(slider);
    }
    void TearDown() override {
        ManagerFixture::TearDown();
        // The store is set through a global function, so it is cleared here to keep it from
        // reaching the next test.
        platform::setStore(nullptr);
    }
    platform::GameObject* label(const char* name) {
        platform::GameObject* o = world->createObject(name);
        o->addComponent<platform::LegacyText>();
        return o;
    }
    static std::string text(platform::ObjectRef o) { return o.get()->getComponent<platform::Label>()->text; }
    int opened(const char* name) const { return world->find(std::string(name) + "(Clone)") != nullptr ? 1 : 0; }

    tussle::Manager* m = nullptr;
    tussle::GameData* gd = nullptr;
    tussle::PopupManager* popups = nullptr;
    platform::Slider* slider = nullptr;
    StarPassPopup* pass = nullptr;
};

TEST_F(StarPassTest, TierStarsInTheTierAndTheMapWidget) {
    // 37 stars are three full tiers of ten and 7 more: tier 3, 7 stars in it, and a fill of
    // 37/300.
    gd->PlayerStars(37);
    pass->UpdateStarpassSlider();
    EXPECT_EQ(gd->StarPassTier(), 3);
    EXPECT_EQ(gd->PlayerCurruentStars(), 7);
    EXPECT_FLOAT_EQ(slider->value(), 37.0f / 300.0f);

    auto* widget = world->createObject("Widget")->addComponent<tussle::StarPass>();
    widget->StarSliderText = label("Text");
    widget->StarSliderTier = label("Tier");
    auto* bar = world->createObject("Bar")->addComponent<platform::Slider>();
    widget->StarSlider = platform::ComponentRef<platform::Slider>(bar);
    // The widget names the tier being worked towards, 3 + 1 = 4, while its bar shows the 7 of 10
    // stars inside the current one.
    widget->StarPassUpdate();
    EXPECT_EQ(text(widget->StarSliderTier), "4");
    EXPECT_EQ(text(widget->StarSliderText), "7/10");
    EXPECT_FLOAT_EQ(bar->value(), 0.7f);

    // stars won but not yet counted up on the map stay out of the widget
    gd->WinStarAmount = 3;
    // 37 - 3 = 34 stars are shown, which leaves 4 in the tier.
    widget->StarPassUpdate();
    EXPECT_EQ(text(widget->StarSliderText), "4/10");

    // past the last tier the fill passes 1 and the glide aims past the end
    gd->PlayerStars(345);
    // The tier is not held at the maximum of 30: 345 stars give tier 34 and a fill of 345/300 =
    // 1.15.
    pass->UpdateStarpassSlider();
    EXPECT_EQ(gd->StarPassTier(), 34);
    EXPECT_FLOAT_EQ(StarPassPopup::PassFill(345, 30, 10), 1.15f);
    EXPECT_FLOAT_EQ(StarPassPopup::GlidePosition(1.15f, 34, 2), 1.02f - 1.15f);
}

TEST_F(StarPassTest, TheGlideRunsFromHalfWayToThePlayersPlace) {
    // from the top: 1 - (p/2 + t p/2), ending at 1 - p; past tier 5 from 1.02
    EXPECT_FLOAT_EQ(StarPassPopup::GlidePosition(0.4f, 3, 0), 0.8f);
    // With p = 0.4 the glide starts at 1 - 0.2 = 0.8 and ends at 1 - 0.4 = 0.6. Time is held at 1,
    // so t = 5 gives 0.6 as well, and tier 6 adds 0.02.
    EXPECT_FLOAT_EQ(StarPassPopup::GlidePosition(0.4f, 3, 1), 0.6f);
    EXPECT_FLOAT_EQ(StarPassPopup::GlidePosition(0.4f, 3, 5), 0.6f);
    EXPECT_FLOAT_EQ(StarPassPopup::GlidePosition(0.4f, 6, 5), 0.62f);
    EXPECT_FLOAT_EQ(StarPassPopup::PassFill(10, 0, 10), 0.0f) << "no track, no fill";
    // the trophy road from the bottom: p/2 + t p/2, past tier 5 0.01 lower
    EXPECT_FLOAT_EQ(tussle::TrophyRoadPopup::GlidePosition(0.5f, 2, 0), 0.25f);
    // 0.25 + 0.25 = 0.5, with time held at 1 here too; tier 7 takes off 0.01.
    EXPECT_FLOAT_EQ(tussle::TrophyRoadPopup::GlidePosition(0.5f, 2, 5), 0.5f);
    EXPECT_FLOAT_EQ(tussle::TrophyRoadPopup::GlidePosition(0.5f, 7, 5), 0.49f);
    EXPECT_LT(tussle::TrophyRoadPopup::GlidePosition(-0.1f, 0, 5), 0.0f) << "negative trophies aim below the track";
}

TEST_F(StarPassTest, TheTierSkipWithEnoughAndTooFewGems) {
    gd->PlayerStars(37);
    pass->UpdateStarpassSlider();
    gd->PlayerGems(30);
    // A skip costs 30 gems and fills the current tier instead of adding a full ten stars: 37
    // becomes 40, so the new tier starts with 0 stars.
    pass->StarPassOpenNextTier();
    EXPECT_EQ(gd->PlayerStars(), 40);
    EXPECT_EQ(gd->StarPassTier(), 4);
    EXPECT_EQ(gd->PlayerCurruentStars(), 0);
    EXPECT_EQ(gd->PlayerGems(), 0);
    EXPECT_EQ(opened("ShopPopup"), 0);

    // One gem short of the price, so neither stars nor gems may change.
    gd->PlayerGems(29);
    pass->StarPassOpenNextTier();
    EXPECT_EQ(gd->PlayerStars(), 40);
    EXPECT_EQ(gd->PlayerGems(), 29);
    EXPECT_EQ(opened("ShopPopup"), 1) << "too few gems lead to the shop";
}

TEST_F(StarPassTest, TheTierSkipBoughtThroughTheConfirmation) {
    gd->PlayerStars(52);
    pass->UpdateStarpassSlider();
    gd->PlayerGems(30);
    // Only the id is handed over: 19 goes into PurchasedId, and the BuyPopup built below takes its
    // texts and its cost from that.
    pass->OpenBuyPopup(19);
    EXPECT_EQ(m->PurchasedId, 19);

    platform::GameObject* root = world->createObject("BuyPopup");
    auto* buy = root->addComponent<tussle::BuyPopup>();
    buy->CostText = label("Cost");
    buy->TitleText = label("Title");
    buy->InfoText = label("Info");
    buy->IconGem = world->createObject("Gem");
    // The labels are assigned after the component was added, so onEnable is called by hand to fill
    // them.
    buy->onEnable();
    EXPECT_EQ(text(buy->CostText), "30");
    EXPECT_EQ(text(buy->TitleText), "SKIP TIER?");
    EXPECT_EQ(text(buy->InfoText), "Advance to the next tier?");
    EXPECT_EQ(buy->Cost, 30);
    // 52 stars rise to 60, the start of the next tier, and the finished purchase sets the id back
    // to 0.
    buy->BuyItem();
    EXPECT_EQ(gd->PlayerStars(), 60);
    EXPECT_EQ(gd->PlayerGems(), 0);
    EXPECT_EQ(m->PurchasedId, 0);
}

TEST_F(StarPassTest, TheConfirmationShowsTheItemAndItsPriceAndRefusesOtherIds) {
    platform::GameObject* root = world->createObject("BuyPopup");
    auto* buy = root->addComponent<tussle::BuyPopup>();
    buy->CostText = label("Cost");
    buy->TitleText = label("Title");
    buy->InfoText = label("Info");
    buy->IconGem = world->createObject("Gem");
    // The order matters: index k stands for id k + 9, here and in prices. Id 13, for instance, is
    // index 4, which is GoldPack3 at 120 gems.
    platform::ObjectRef tussle::BuyPopup::*fields[] = {&tussle::BuyPopup::SpecialPack,  &tussle::BuyPopup::LuckChest,
                                                       &tussle::BuyPopup::GoldPack1,    &tussle::BuyPopup::GoldPack2,
                                                       &tussle::BuyPopup::GoldPack3,    &tussle::BuyPopup::GoldPack4,
                                                       &tussle::BuyPopup::GoldPack5,    &tussle::BuyPopup::BoosterPack1,
                                                       &tussle::BuyPopup::BoosterPack2, &tussle::BuyPopup::EpicChest};
    for (auto f : fields) buy->*f = world->createObject("Picture");
    const char* prices[] = {"500", "80", "12", "48", "120", "240", "490", "100", "1000", "150"};
    for (int id = 9; id <= 18; ++id) {
        m->PurchasedId = id;
        buy->onEnable();
        // All ten pictures are tested for each id, so the one shown for the previous id must have
        // been switched off again.
        for (int k = 0; k < 10; ++k) EXPECT_EQ((buy->*fields[k]).get()->activeSelf(), k == id - 9) << id;
        EXPECT_EQ(text(buy->CostText), prices[id - 9]) << id;
        EXPECT_TRUE(buy->IconGem.get()->activeSelf());
    }
    // Id 13 costs 120 gems, so the 119 given below fall one short. The refusal leaves the gold and
    // the id as they were and puts its message on the Manager.
    m->PurchasedId = 13;
    buy->onEnable();

    // with 119 gems the confirm says so and stays
    gd->PlayerGems(119);
    buy->BuyItem();
    EXPECT_EQ(gd->PlayerGold(), 0);
    EXPECT_EQ(m->PurchasedId, 13);
    EXPECT_EQ(m->MessageBoardInfo, "There are not enough gems.");

    // a store product has no confirmation
    m->PurchasedId = 3;
    // Id 3 has no entry in the confirmation, so onEnable clears it and hides the gem icon. BuyItem
    // then has nothing to sell, even with 5000 gems at hand.
    buy->onEnable();
    EXPECT_EQ(m->PurchasedId, 0);
    EXPECT_FALSE(buy->IconGem.get()->activeSelf());
    gd->PlayerGems(5000);
    buy->BuyItem();
    EXPECT_EQ(gd->PlayerGems(), 5000) << "nothing is sold";
}

TEST_F(StarPassTest, ThePassPurchasePopupOpensOnlyBeforeThePurchase) {
    pass->OpenStarPassBuyPopup(7);
    EXPECT_EQ(opened("BuyStarPassPopup"), 1);
    EXPECT_EQ(m->PurchasedId, 7);
    // The first clone and the stored id are both cleared, so that whatever is found after the
    // second call can only come from that call.
    world->destroyImmediate(world->find("BuyStarPassPopup(Clone)"));
    gd->StarPassPurchased(1);
    m->PurchasedId = 0;
    pass->OpenStarPassBuyPopup(7);
    EXPECT_EQ(opened("BuyStarPassPopup"), 0);
    EXPECT_EQ(m->PurchasedId, 0);
}

TEST_F(StarPassTest, TheTrophyRoadShowsNoTrophiesBelowZero) {
    auto* road = world->createObject("TrophyRoadPopup")->addComponent<tussle::TrophyRoadPopup>();
    auto* current = world->createObject("Current")->addComponent<platform::Slider>();
    auto* total = world->createObject("Total")->addComponent<platform::Slider>();
    // The range is raised so that the 420 and 280 expected below fit on the sliders.
    current->maxValue = total->maxValue = 3000;
    road->CurruentTrophySlider = platform::ComponentRef<platform::Slider>(current);
    road->TotalTrophySlider = platform::ComponentRef<platform::Slider>(total);
    road->CurruentTrophyText = label("Trophies");
    gd->PlayerTrophy(-35);
    gd->PlayerTotalTrophy(420);
    // -35 trophies are held at 0 in both the label and the slider, while the total of 420 is a
    // separate count and stays untouched.
    road->onEnable();
    EXPECT_EQ(text(road->CurruentTrophyText), "0");
    EXPECT_FLOAT_EQ(current->value(), 0);
    EXPECT_FLOAT_EQ(total->value(), 420);
    gd->PlayerTrophy(280);
    // Setting the trophies alone is not relied on to redraw the popup; enabling it again reads the
    // new count.
    road->onEnable();
    EXPECT_EQ(text(road->CurruentTrophyText), "280");
    EXPECT_FLOAT_EQ(current->value(), 280);
}

}  // namespace
