// The friend cards, the power rank screens and the breaker shop on a small
// roster: the trophy-rank catch-up, the chest card's count, the
// upgrade texts, prices, delta rows and purchase, the breaker shop's
// purchase and the offer widgets' visibility.
#include <gtest/gtest.h>

#include <string>

#include "economy/begin_rewards.hpp"
#include "economy/reward_manager.hpp"
#include "economy/ui_booster.hpp"
#include "friends/friend_state.hpp"
#include "friends/power_rank.hpp"
#include "friends/roster_fixture.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "shell/popup_manager.hpp"

namespace {

using rostertest::RosterFixture;
using tussle::FriendsManager;
using tussle::FriendState;
using Stage = FriendsManager::STAGE_FRIEND;
using Json = nlohmann::ordered_json;

// Tests here write a roster, build bare widgets with the labels they need, call the widget's
// method directly and read the labels back.
class FriendScreensTest : public RosterFixture {
protected:
    void SetUp() override {
        RosterFixture::SetUp();
        manager->BeginLevelQuestEvent = 0;
        rewards = w().createObject("RewardManager")->addComponent<tussle::RewardManager>();
    }

    // Two friends: "A" with `ranks` ranks, "B" with 8.
    void roster2(const std::vector<Json>& ranksOfA, int cardsA = 10) {
        // A begins with no ranks, and `cardsA` is the number of cards it asks for. Each given rank
        // adds an entry to both PowerRank and Force, keeping the two arrays the same length.
        Json a = rostertest::definition("A", 0, 1, cardsA);
        for (const Json& r : ranksOfA) {
            a["PowerRank"].push_back(r);
            a["Force"].push_back({{"MiniBomb", 1}});
        }
        friends({a, rostertest::definition("B", 8)});
        // Records are edited after roster2 returns: the frame below reads the file once more, and
        // an earlier edit might not outlive that.
        startRoster();
        frames(1);  // the engine's own first frame of the roster (it loads the file again)
    }
    void unlock(int index) {
        roster->FriendRecord(index)->Opened(1);
        roster->FriendUpdate();
    }

    platform::GameObject* labelObj(platform::GameObject* parent, const std::string& name) {
        platform::GameObject* o = w().createObject(name, parent);
        o->addComponent<platform::Label>();
        return o;
    }
    platform::GameObject* sliderObj(platform::GameObject* parent, const std::string& name) {
        platform::GameObject* o = w().createObject(name, parent);
        o->addComponent<platform::Slider>();
        return o;
    }
    static std::string textOf(const platform::ObjectRef& o) {
        return o.get() != nullptr ? o.get()->getComponent<platform::Label>()->text : "<none>";
    }
    static float valueOf(const platform::ObjectRef& o) { return o.get()->getComponent<platform::Slider>()->value(); }

    // A friend card with its progress bar and labels.
    FriendState* card(int index) {
        // The card is built but not started: what StateStart shows depends on the stage, the
        // record and the trophy settings, so a test sets those first and calls it last.
        platform::GameObject* obj = w().createObject("Card");
        auto* state = obj->addComponent<FriendState>();
        state->FrndIndex = index;
        state->FriendTrophySlider = sliderObj(obj, "Slider");
        state->FriendTrophySliderText = labelObj(obj, "SliderText");
        state->FriendTrophyRankText = labelObj(obj, "Rank");
        state->FriendPowerRankText = labelObj(obj, "Power");
        state->FriendName = labelObj(obj, "Name");
        state->FriendCard = w().createObject("CardBadge", obj);
        return state;
    }

    tussle::RewardManager* rewards = nullptr;
};

// ---- the trophy-rank catch-up --------------------------------------------------------------------------

TEST_F(FriendScreensTest, TrophyRankCatchUp) {
    // With a step of 10, a rank's mark is rank times 10. Rank 2 has its mark at 20, so 23 trophies
    // read Max with a full bar. 35 trophies lie beyond the next mark of 30, so the rank goes to 4
    // and the text reads 35/40. With 12 trophies at rank 3, the mark of 30 drops to 22, one step
    // above the count. 200 trophies would reach past B's 8 ranks, so the climb ends at 8.
    struct Case {
        const char* name;
        int step, pending, rank, trophies;
        int rankAfter;
        std::string progress, rankText;
        float fill;
    } cases[] = {
        {"within a step of the mark: Max", 10, 0, 2, 23, 2, "Max", "2", 1.f},
        {"two ranks behind: climbs to 4, shows the old rank", 10, 0, 2, 35, 4, "35/40", "2", 4.f / 9.f},
        {"far below the mark: the mark comes down", 10, 0, 3, 12, 3, "12/22", "3", 2.f / 12.f},
        {"the climb stops at the last rank", 10, 0, 6, 200, 8, "Max", "6", 1.f},
        {"a step of 0 never climbs", 0, 0, 2, 35, 2, "Max", "2", 1.f},
        {"a negative step never climbs", -5, 0, 2, 35, 2, "Max", "2", 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The roster is written afresh for each case, so a rank climbed in one doesn't carry over
        // to the next.
        roster2({});
        unlock(1);
        roster->Stage = Stage::MAP_LIST;
        gameData->TrophyRankUpAmount = c.step;
        gameData->WinFriendTrophyRankAmount = c.pending;
        tussle::FriendsSector* record = roster->FriendRecord(1);
        record->TrophyRank(c.rank);
        record->TrophyCount(c.trophies);
        FriendState* state = card(1);
        state->StateStart(999);
        // StateStart stores the climbed rank at once, but the label keeps the rank from before the
        // climb: in the second case 4 is stored and 2 is shown.
        EXPECT_EQ(record->TrophyRank(), c.rankAfter);
        EXPECT_EQ(textOf(state->FriendTrophySliderText), c.progress);
        EXPECT_EQ(textOf(state->FriendTrophyRankText), c.rankText);
        EXPECT_NEAR(valueOf(state->FriendTrophySlider), c.fill, 1e-3);
        EXPECT_TRUE(state->Collected);
        EXPECT_EQ(textOf(state->FriendName), "B");
    }
}

TEST_F(FriendScreensTest, AFriendStillToBeCollectedShowsItsCards) {
    roster2({rostertest::rank(20, 5)}, 10);
    // Cards without the unlock flag: FriendUpdate files A under the friends still to be collected,
    // and the assertion below makes sure of it before the card is drawn.
    roster->FriendRecord(0)->Curruent_Card_Number(4);
    roster->FriendUpdate();
    ASSERT_NE(std::find(roster->DiscoredFriensList.begin(), roster->DiscoredFriensList.end(), 0),
              roster->DiscoredFriensList.end());
    roster->Stage = Stage::MAP_LIST;
    FriendState* state = card(0);
    state->StateStart(999);
    // The trophy bar and its text serve as the card counter here: 4 of the 10 cards needed, so the
    // bar stands at 4 / 10.
    EXPECT_EQ(textOf(state->FriendTrophySliderText), "4/10");
    EXPECT_NEAR(valueOf(state->FriendTrophySlider), 0.4f, 1e-4);
    EXPECT_FALSE(state->Collected);
    EXPECT_TRUE(state->FriendCard.get()->activeSelf());
}

TEST_F(FriendScreensTest, ARequirementOfZeroFillsNothingAndIsLogged) {
    // A requirement of 0 would make the fill 4 / 0; the bar must stay at 0 and a log line must
    // tell of it.
    roster2({rostertest::rank(20, 5)}, 0);
    roster->FriendRecord(0)->Curruent_Card_Number(4);
    roster->FriendUpdate();
    roster->Stage = Stage::REWARD_LIST;
    platform::LogCapture log;
    FriendState* state = card(0);
    // Put back to 0 after FriendUpdate, so the card is drawn for a friend not yet unlocked,
    // whatever the update made of 4 cards against a requirement of 0.
    roster->FriendRecord(0)->Opened(0);
    state->StateStart(999);
    EXPECT_EQ(valueOf(state->FriendTrophySlider), 0.f);
    EXPECT_TRUE(log.contains("requires 0 cards"));
}

// ---- the chest card --------------------------------------------------------------------------------

TEST_F(FriendScreensTest, AChestCardCountsFromTheCardsBeforeIt) {
    // The record already holds the card being shown, so the label starts one lower and counts up:
    // 7 cards go from 6/10 to 7/10, and a first card from 0/10 to 1/10.
    struct Case {
        int cards;
        std::string first, last;
    } cases[] = {{7, "6/10", "7/10"}, {1, "0/10", "1/10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        roster2({rostertest::rank(20, 5)}, 10);
        roster->FriendRecord(0)->Curruent_Card_Number(c.cards);
        roster->Stage = Stage::REWARD_LIST;
        FriendState* state = card(0);
        state->StateStart(999);
        EXPECT_EQ(textOf(state->FriendTrophySliderText), c.first);
        // The first text is read straight after StateStart; these frames let the count run. By
        // their end the card must have set both flags on the reward manager.
        frames(60);
        EXPECT_EQ(textOf(state->FriendTrophySliderText), c.last);
        EXPECT_TRUE(rewards->NextCard);
        EXPECT_TRUE(rewards->NextReward);
        EXPECT_EQ(roster->FriendRecord(0)->Opened(), 0);  // still short of 10
    }
}

// (A chest credits its cards and any unlock when it is drawn: the reward
// chest tests cover the unlock, once, with its quest count.)

// ---- power ranks -----------------------------------------------------------------------------------

class PowerRankTest : public FriendScreensTest {
protected:
    // Friend A with five ranks priced 0, 100, 200, 300, 400; shown and unlocked.
    void shownFriend(int rank) {
        std::vector<Json> ranks;
        // The arguments are trophies, attack, defence, health, charge, intelligence and price.
        // Entry k describes rank k + 1, so attack at rank 3 is 5 + 2 = 7, and the step up to rank
        // 4 costs 300.
        for (int k = 0; k < 5; ++k) ranks.push_back(rostertest::rank(20 + k, 5 + k, 10, 10, 16, 40, 100 * k));
        roster2(ranks);
        unlock(0);
        roster->FriendRecord(0)->Friend_Power_Rank(rank);
        roster->SelectedFriendNum = 0;
        // LevelUp refuses to sell while no figure is selected, so an empty object takes that
        // place.
        roster->SelectedFriend = w().createObject("Figure");
        roster->Stage = Stage::MAP_LIST;
    }
    tussle::PowerRank* screen() {
        platform::GameObject* obj = w().createObject("HeroesDetail(Clone)");
        auto* s = obj->addComponent<tussle::PowerRank>();
        s->UpgradeButton = w().createObject("Button_Upgrade", obj);
        s->UpgradeText = labelObj(obj, "UpgradeText");
        s->UpgradePriceText = labelObj(obj, "UpgradePriceText");
        s->AttackText = labelObj(obj, "AttackText");
        return s;
    }
    tussle::PowerRankBuyPopup* buyPopup() {
        platform::GameObject* obj = w().createObject("PowerRankBuyPopup(Clone)");
        auto* p = obj->addComponent<tussle::PowerRankBuyPopup>();
        p->Title = labelObj(obj, "Title");
        p->UpgradePriceText = labelObj(obj, "Price");
        // Pointers to the popup's own fields, so the loop can fill them in place. Each text hangs
        // below its row, because the popup shows or hides a whole row.
        const std::pair<platform::ObjectRef*, platform::ObjectRef*> rows[] = {{&p->WinTrophie, &p->WinTrophieText},
                                                                              {&p->Defense, &p->DefenseText},
                                                                              {&p->Attack, &p->AttackText},
                                                                              {&p->Health, &p->HealthText},
                                                                              {&p->RequiedItem, &p->RequiedItemText},
                                                                              {&p->Intelligence, &p->IntelligenceText}};
        for (const auto& [row, text] : rows) {
            *row = w().createObject("Row", obj);
            *text = labelObj(row->get(), "Text");
        }
        return p;
    }
};

TEST_F(PowerRankTest, TheScreenShowsTheNextRankAndItsPrice) {
    // The offer is for the next rank: at rank 3 it reads "Lvl 4" at 300. The tutorial changes the
    // price to "Free" and leaves the text alone. Rank 5 is the last, so the button is hidden.
    struct Case {
        int rank;
        bool tutorial;
        bool shown;
        std::string text, price;
    } cases[] = {
        {3, false, true, "Lvl 4 Upgrade", "300"},
        {1, false, true, "Lvl 2 Upgrade", "100"},
        {3, true, true, "Lvl 4 Upgrade", "Free"},
        {5, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        shownFriend(c.rank);
        manager->UpgradeTutorial = c.tutorial;
        tussle::PowerRank* s = screen();
        s->PowerRankState();
        EXPECT_EQ(s->UpgradeButton.get()->activeSelf(), c.shown);
        EXPECT_EQ(s->CurruentPowerRank, c.rank);
        // The attack shown belongs to the current rank, not to the one on offer: 5 at rank 1, 9 at
        // rank 5.
        EXPECT_EQ(textOf(s->AttackText), std::to_string(5 + c.rank - 1));
        if (c.shown) {
            EXPECT_EQ(textOf(s->UpgradeText), c.text);
            EXPECT_EQ(textOf(s->UpgradePriceText), c.price);
        }
    }
}

TEST_F(PowerRankTest, TheUpgradePopupShowsWhatGrows) {
    // rank 1 -> 2: trophies equal, defence down, attack 100 -> 120, health equal,
    // charge 18 -> 20 (the row reads 18-2), intelligence up by 5
    roster2({rostertest::rank(50, 100, 30, 10, 18, 40, 0), rostertest::rank(50, 120, 25, 10, 20, 45, 500)});
    unlock(0);
    roster->SelectedFriendNum = 0;
    roster->SelectedFriend = w().createObject("Figure");
    tussle::PowerRankBuyPopup* p = buyPopup();
    p->updateLabel();
    EXPECT_EQ(textOf(p->Title), "UPGRADE TO POWER LEVEL 2?");
    EXPECT_EQ(textOf(p->UpgradePriceText), "500");
    // updateLabel also keeps the price as a number beside the text, so BuyingARank calls it before
    // LevelUp.
    EXPECT_EQ(p->UpgradePrice, 500);
    // A row shows when its value grows; equal or falling values hide it. The text is the current
    // value and the difference: 120 - 100 gives "100+20". Charge also grows, from 18 to 20, but
    // its difference is written with a minus.
    struct Row {
        const char* name;
        platform::ObjectRef row, text;
        bool shown;
        std::string value;
    } rows[] = {{"trophies", p->WinTrophie, p->WinTrophieText, false, ""},
                {"defence", p->Defense, p->DefenseText, false, ""},
                {"attack", p->Attack, p->AttackText, true, "100+20"},
                {"health", p->Health, p->HealthText, false, ""},
                {"charge", p->RequiedItem, p->RequiedItemText, true, "18-2"},
                {"intelligence", p->Intelligence, p->IntelligenceText, true, "40+5"}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.row.get()->activeSelf(), r.shown) << r.name;
        if (r.shown) EXPECT_EQ(textOf(r.text), r.value) << r.name;
    }
}

TEST_F(PowerRankTest, BuyingARank) {
    // The step from rank 3 costs 300, so 299 gold buys nothing and 300 leaves 0. A paid upgrade
    // brings 15 XP; the free one takes no gold and brings no XP, yet raises the rank. The last two
    // cases have ample gold, so the refusal comes from the missing rank or figure.
    struct Case {
        const char* name;
        int rank, gold;
        bool tutorial, figure;
        bool bought;
        int goldAfter, xpAfter, rankAfter;
    } cases[] = {
        {"one gold short", 3, 299, false, true, false, 299, 0, 3},
        {"exactly enough", 3, 300, false, true, true, 0, 15, 4},
        {"the tutorial's free upgrade", 3, 10, true, true, true, 10, 0, 4},
        {"no next rank", 5, 10000, false, true, false, 10000, 0, 5},
        {"no figure shown", 3, 10000, false, false, false, 10000, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shownFriend(c.rank);
        if (!c.figure) roster->SelectedFriend = {};
        manager->UpgradeTutorial = c.tutorial;
        // Gold, XP and the quest counter are set anew in each case, or the 15 XP of one purchase
        // would show up in the next check.
        gameData->PlayerGold(c.gold);
        gameData->PlayerXp(0);
        gameData->WinXpAmount = 0;
        platform::prefs().setInt("Q_UpgradeHeroes", 0);
        tussle::PowerRankBuyPopup* p = buyPopup();
        p->updateLabel();
        EXPECT_EQ(p->LevelUp(), c.bought);
        EXPECT_EQ(gameData->PlayerGold(), c.goldAfter);
        EXPECT_EQ(gameData->PlayerXp(), c.xpAfter);
        EXPECT_EQ(gameData->WinXpAmount, c.xpAfter);
        EXPECT_EQ(roster->FriendRecord(0)->Friend_Power_Rank(), c.rankAfter);
        // The quest counts the free upgrade like a paid one, and a refused purchase leaves it at
        // 0.
        EXPECT_EQ(platform::prefs().getInt("Q_UpgradeHeroes", 0), c.bought ? 1 : 0);
        EXPECT_EQ(p->gameObject().isAlive(), !c.bought);
    }
}

TEST_F(PowerRankTest, TheRankLabelCountsTheTrophiesOfItsRank) {
    shownFriend(2);
    gameData->TrophyRankUpAmount = 10;
    // One trophy rank is pending, so the label stays a rank behind the record: 4 - 1 = 3, with a
    // mark of 3 * 10 = 30 for the 25 trophies. The power rank is separate and reads 2.
    gameData->WinFriendTrophyRankAmount = 1;
    roster->FriendRecord(0)->TrophyRank(4);
    roster->FriendRecord(0)->TrophyCount(25);
    platform::GameObject* obj = w().createObject("Label");
    auto* l = obj->addComponent<tussle::FriendRankLabel>();
    l->FriendTrophySlider = sliderObj(obj, "Slider");
    l->FriendTrophySliderText = labelObj(obj, "Text");
    l->FriendTrophyRankText = labelObj(obj, "Rank");
    l->FriendPowerRankText = labelObj(obj, "Power");
    l->updateStats();
    EXPECT_EQ(textOf(l->FriendTrophySliderText), "25/30");
    EXPECT_EQ(textOf(l->FriendTrophyRankText), "3");
    EXPECT_EQ(textOf(l->FriendPowerRankText), "2");
    EXPECT_NEAR(valueOf(l->FriendTrophySlider), 0.375f, 1e-4);
}

// ---- the breaker shop ---------------------------------------------------------------------------------

TEST_F(FriendScreensTest, TheBreakerShopSellsAPackForGems) {
    // A pack costs 100 gems and holds 3 breakers: 250 gems with 2 in stock become 150 and 5. With
    // 99 gems nothing changes.
    struct Case {
        int gems, stock;
        bool bought;
        int gemsAfter, stockAfter;
    } cases[] = {{100, 0, true, 0, 3}, {99, 0, false, 99, 0}, {250, 2, true, 150, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        gameData->PlayerGems(c.gems);
        gameData->columnBreaker(c.stock);
        auto* shop = w().createObject("ColumnBoosterPopup(Clone)")->addComponent<tussle::UI_Booster>();
        // The type decides which stock the pack goes to; the test below leaves it at its default
        // and finds the breakers in singleBreaker.
        shop->booster = tussle::BOOSTER_TYPE::COLUMN_BREAKER;
        EXPECT_EQ(shop->BuyButtonClick(1), c.bought);
        EXPECT_EQ(gameData->PlayerGems(), c.gemsAfter);
        EXPECT_EQ(gameData->columnBreaker(), c.stockAfter);
        EXPECT_EQ(shop->gameObject().isAlive(), !c.bought);  // a purchase closes the shop
        // A refused purchase leaves the shop standing, so it is removed by hand before the next
        // case creates one of the same name.
        if (shop->gameObject().isAlive()) w().destroy(&shop->gameObject());
        frames(1);
    }
}

TEST_F(FriendScreensTest, ASecondTapWithinASecondBuysNothing) {
    gameData->PlayerGems(1000);
    // (an object of another name: the purchase closes no popup, so the shop stays to be tapped again)
    auto* shop = w().createObject("Shop")->addComponent<tussle::UI_Booster>();
    EXPECT_TRUE(shop->BuyButtonClick(1));
    EXPECT_FALSE(shop->BuyButtonClick(1));
    // 30 frames are half a second, so the next tap is still refused. The 40 further down bring the
    // total to 70, past the 60 of a second. The refused tap doesn't start the second again, or the
    // last purchase would fail.
    frames(30);
    EXPECT_FALSE(shop->BuyButtonClick(1));
    EXPECT_EQ(gameData->PlayerGems(), 900);
    EXPECT_EQ(gameData->singleBreaker(), 3);
    frames(40);  // past the second
    EXPECT_TRUE(shop->BuyButtonClick(1));
    EXPECT_EQ(gameData->PlayerGems(), 800);
    EXPECT_EQ(gameData->singleBreaker(), 6);
}

// ---- the offer widgets --------------------------------------------------------------------------------

// (The lose popup's MoreMovesReward has its own cases with the result popups.)
TEST_F(FriendScreensTest, OfferWidgetsShowOnlyWhileTheirSwitchIsOn) {
    // Each switch rules its own widget and leaves the other alone, which the last two cases show
    // by turning on one at a time.
    struct Case {
        bool levelBegin, gamePlay;
        bool beginShown, gamePlayShown;
    } cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
    };
    for (const Case& c : cases) {
        manager->LevelBeginReward = c.levelBegin;
        manager->GamePlayReward = c.gamePlay;
        platform::GameObject* begin = w().createObject("Begin");
        begin->addComponent<tussle::LevelBeginReward>();
        platform::GameObject* play = w().createObject("GamePlay");
        play->addComponent<tussle::GamePlayReward>();
        // The widgets are created active and take their state from the switches once a frame runs,
        // so the switches are set before it and the checks come after.
        frames(1);
        EXPECT_EQ(begin->activeSelf(), c.beginShown);
        EXPECT_EQ(play->activeSelf(), c.gamePlayShown);
    }
}

}  // namespace
