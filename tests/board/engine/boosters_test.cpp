// The booster bar and the gifts on the real play scene: which breakers a
// level shows, arming and disarming, the shop on an empty stock, the column
// and row breakers' timing, what a collectible does to an armed breaker,
// the quest counters, the booster party, the continue gift's choice and the
// board's rewarded-ad listener.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/engine/booster.hpp"
#include "board/engine/play_harness.hpp"
#include "platform/core/world.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/button.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace {

using tussle::Booster;
using tussle::BOOSTER_TYPE;
using tussle::GAME_STATE;
using tussle::GameData;
using tussle::Item;
using tussle::itemGrid;

class Boosters : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "boosters"; }
    // A level past its lesson, settled and waiting for a tap.
    void play(int level, const std::string& name = "data") {
        start(level, "wait-quiet 30\n", name);
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
        // The booster lessons hold the board until a touch; end them.
        itemGrid& g = *board();
        g.StopHelp();
        g.CloseHelpWindows();
        if (tussle::Manager::instance) tussle::Manager::instance->pause = false;
        for (int f = 0; f < 30; ++f) app->frame();
    }
    static bool shown(const char* name) {
        const platform::GameObject* o = platform::world().find(name);
        return o != nullptr && o->activeInHierarchy();
    }
    static int stock(int n) {
        const GameData& d = *GameData::instance;
        return n == 1 ? d.singleBreaker() : (n == 2 ? d.columnBreaker() : d.rowBreaker());
    }
};

TEST_F(Boosters, EachBreakerIsOnTheBarFromItsLevel) {
    struct Case {
        int level;
        bool single, row, column;
    } cases[] = {{7, false, false, false}, {8, true, false, false}, {10, true, false, false},
                 {11, true, true, false},  {12, true, true, false}, {13, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        play(c.level, "l" + std::to_string(c.level));
        EXPECT_EQ(shown("Single Booster"), c.single);
        EXPECT_EQ(shown("Row Booster"), c.row);
        EXPECT_EQ(shown("Column Booster"), c.column);
        EXPECT_EQ(shown("SingleLock"), !c.single);
        EXPECT_EQ(shown("RowLock"), !c.row);
        EXPECT_EQ(shown("ColumnLock"), !c.column);
        // A new player is given a few of each breaker the first time it is on the bar.
        EXPECT_EQ(stock(1), c.single ? Booster::kStarterStock : 0);
        EXPECT_EQ(stock(2), c.column ? Booster::kStarterStock : 0);
        app.reset();
    }
}

TEST_F(Boosters, ArmingDisarmingAndTheOtherButtons) {
    play(13);
    itemGrid& g = *board();
    Booster& bar = *Booster::instance;
    bar.SingleBoosterClick();
    EXPECT_EQ(g.booster, BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_TRUE(bar.singleActive->activeInHierarchy());
    // The other two take no taps while one is armed.
    const auto* row = platform::world().find("Row Booster")->getComponent<platform::Button>();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->interactable);
    // Tapping the armed button again disarms it and spends nothing.
    bar.SingleBoosterClick();
    EXPECT_EQ(g.booster, BOOSTER_TYPE::NONE);
    EXPECT_FALSE(bar.singleActive->activeSelf());
    EXPECT_TRUE(row->interactable);
    EXPECT_EQ(stock(1), Booster::kStarterStock);
    // Outside the waiting state a tap is dropped.
    g.state = GAME_STATE::DESTROYING_ITEMS;
    bar.RowBoosterClick();
    EXPECT_EQ(g.booster, BOOSTER_TYPE::NONE);
    g.state = GAME_STATE::WAITING_USER_SWAP;
    g.lockSwap = true;
    bar.RowBoosterClick();
    EXPECT_EQ(g.booster, BOOSTER_TYPE::NONE);
    g.lockSwap = false;
}

TEST_F(Boosters, AnEmptyStockOpensTheShopAndArmsNothing) {
    play(8);
    itemGrid& g = *board();
    GameData::instance->singleBreaker(0);
    Booster::instance->SingleBoosterClick();
    EXPECT_EQ(g.booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(g.state, GAME_STATE::OPENING_POPUP);
    for (int f = 0; f < 30; ++f) app->frame();
    platform::GameObject* shop = platform::world().find("SingleBoosterPopup(Clone)");
    ASSERT_NE(shop, nullptr);
    // Closing the shop gives the board back.
    platform::world().destroy(shop);
    for (int f = 0; f < 5; ++f) app->frame();
    EXPECT_EQ(g.state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(Boosters, ColumnAndRowBreakersGoOneCellEveryTenthOfASecond) {
    struct Case {
        const char* what;
        int n;
    } cases[] = {{"column", 2}, {"row", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(13, c.what);
        itemGrid& g = *board();
        const int row = 4, column = 4;
        Item* tapped = g.GetNode(row, column)->item.get();
        ASSERT_NE(tapped, nullptr);
        std::vector<platform::ComponentRef<Item>> line;
        for (Item* p : c.n == 2 ? g.ColumnItems(column) : g.RowItems(row)) line.emplace_back(p);
        const int cells = static_cast<int>(line.size());
        Booster::instance->ActiveBooster(c.n);
        const int before = stock(c.n);
        g.DestroyBoosterItems(tapped);
        // Spent and disarmed at the tap, while the sweep still runs.
        EXPECT_EQ(stock(c.n), before - 1);
        EXPECT_EQ(g.booster, BOOSTER_TYPE::NONE);
        // Frame by frame (1/60 s): the k-th cell of the line goes at
        // k * 0.1 s, empty cells counting for their place. (A 0.1 s wait
        // ends on the frame after its six sixtieths, which add up to a hair
        // under 0.1 in single precision, so a cell takes six or seven frames.)
        std::vector<int> goneAt(line.size(), -1);
        for (int f = 0; f <= cells * 7 + 3; ++f) {
            for (size_t k = 0; k < line.size(); ++k)
                if (goneAt[k] < 0 && (line[k].get() == nullptr || line[k]->destroying)) goneAt[k] = f;
            app->frame();
        }
        int checked = 0;
        for (size_t k = 0; k < line.size(); ++k) {
            if (goneAt[k] == 0 && k > 0) continue;  // an empty cell from the start
            EXPECT_GE(goneAt[k], 6 * static_cast<int>(k)) << "cell " << k;
            EXPECT_LE(goneAt[k], 7 * static_cast<int>(k) + 1) << "cell " << k;
            if (k > 0 && goneAt[k - 1] > 0) EXPECT_GE(goneAt[k] - goneAt[k - 1], 6) << "cell " << k;
            ++checked;
        }
        EXPECT_GE(checked, cells - 2);
        app.reset();
    }
}

TEST_F(Boosters, ACollectibleKeepsTheBreakerArmed) {
    play(13);
    itemGrid& g = *board();
    Item* piece = g.GetNode(4, 4)->item.get();
    ASSERT_NE(piece, nullptr);
    Booster::instance->ActiveBooster(1);
    piece->type = tussle::ITEM_TYPE::COLLECTIBLE_1;
    g.DestroyBoosterItems(piece);
    EXPECT_EQ(g.booster, BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_EQ(stock(1), Booster::kStarterStock);
    EXPECT_FALSE(piece->destroying);
}

TEST_F(Boosters, TheQuestCounterRisesOnlyWhenAUnitIsSpent) {
    play(13);
    itemGrid& g = *board();
    tussle::Manager::instance->BeginLevelQuestEvent = 0;
    platform::Prefs& p = platform::prefs();
    Booster::instance->ActiveBooster(3);
    g.DestroyBoosterItems(g.GetNode(2, 2)->item.get());
    EXPECT_EQ(p.getInt("Q_UseRowBreaker", 0), 1);
    // Armed by the shop with nothing left: used, but nothing to spend.
    for (int f = 0; f < 60; ++f) app->frame();
    GameData::instance->rowBreaker(0);
    Booster::instance->ActiveBooster(3);
    Item* next = g.GetNode(6, 6)->item.get();
    ASSERT_NE(next, nullptr);
    g.DestroyBoosterItems(next);
    EXPECT_EQ(g.booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(GameData::instance->rowBreaker(), 0);
    EXPECT_EQ(p.getInt("Q_UseRowBreaker", 0), 1);
}

// The specials the board holds, by kind.
std::multiset<int> specials(const itemGrid& g) {
    std::multiset<int> out;
    for (Item* p : g.GetListItems())
        if (p != nullptr && p->IsBooster()) out.insert(static_cast<int>(p->type));
    return out;
}

TEST_F(Boosters, TheBoosterPartyGivesTheStandsSpecials) {
    struct Case {
        int streak;
        int count;
        size_t made;
    } cases[] = {{1, 2, 2}, {4, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        play(9, "s" + std::to_string(c.streak));
        itemGrid& g = *board();
        tussle::Manager::instance->BoosterPartyWinLevel = c.streak;
        const std::multiset<int> before = specials(g);
        g.StartAddBoostersCall(c.count);
        ASSERT_NE(platform::world().find("BoosterStand(Clone)"), nullptr);
        for (int f = 0; f < 60 * 6; ++f) app->frame();
        std::multiset<int> after = specials(g);
        for (int k : before) after.erase(after.find(k));
        EXPECT_EQ(after.size(), c.made);
        auto has = [&](auto pred) {
            return std::any_of(after.begin(), after.end(), [&](int t) { return pred(tussle::ITEM_TYPE(t)); });
        };
        using T = tussle::ITEM_TYPE;
        EXPECT_TRUE(has([](T t) { return t == T::ITEM_COLUMN || t == T::ITEM_ROW; }));
        EXPECT_TRUE(has([](T t) { return t == T::ITEM_ROTOR; }));
        if (c.count == 5) {
            EXPECT_TRUE(has([](T t) { return t == T::ITEM_BOMB; }));
            EXPECT_TRUE(has([](T t) { return tussle::isColorHunterType(t); }));
            EXPECT_TRUE(has([](T t) { return Item::IsMiniBombBreaker(t); }));
        }
        EXPECT_FALSE(tussle::Manager::instance->pause);
        EXPECT_TRUE(g.giftList.empty());
        app.reset();
    }
}

TEST_F(Boosters, TheContinueGiftTakesTheSixthPieceFirstOfSix) {
    platform::gameplayRandom().seed(7);
    for (int run = 0; run < 200; ++run) {
        const std::vector<int> k = itemGrid::ContinueGiftIndices(6);
        ASSERT_EQ(k.size(), 3u);
        EXPECT_EQ(k[0], 5);
        EXPECT_TRUE(k[1] == 3 || k[1] == 4) << k[1];
        EXPECT_LT(k[2], k[1]);
        EXPECT_GE(k[2], 0);
    }
    EXPECT_TRUE(itemGrid::ContinueGiftIndices(5).empty());
}

TEST_F(Boosters, TheAdBoosterComesOnlyForTheBoardsOwnFinishedAd) {
    play(9);
    itemGrid& g = *board();
    // Another screen's ad: nothing.
    g.RewardedAdCompletedHandler();
    EXPECT_EQ(g.RewardBoosterNum, 3);
    EXPECT_FALSE(g.isRoutineRunning("AddBoosters"));
    // The board's own ad, skipped: nothing, also when a completion follows.
    g.AddBooster();
    EXPECT_TRUE(g.adBoosterAsked());
    g.RewardedAdSkippedHandler();
    g.RewardedAdCompletedHandler();
    EXPECT_EQ(g.RewardBoosterNum, 3);
    // Its own ad, watched to the end: one booster and one less to ask for.
    g.AddBooster();
    g.RewardedAdCompletedHandler();
    EXPECT_EQ(g.RewardBoosterNum, 2);
    EXPECT_TRUE(g.isRoutineRunning("AddBoosters"));
    const std::multiset<int> before = specials(g);
    for (int f = 0; f < 60 * 2; ++f) app->frame();
    EXPECT_EQ(specials(g).size(), before.size() + 1);
    // With none left the button only clicks.
    g.RewardBoosterNum = 0;
    g.AddBooster();
    EXPECT_FALSE(g.adBoosterAsked());
}

}  // namespace

namespace {

// Pictures of the gifts and popups, for looking at by hand:
//   TUSSLE_PICTURES=/tmp/pics ./tussle_tests --gtest_also_run_disabled_tests --gtest_filter='BoosterPictures.*'
class BoosterPictures : public Boosters {
protected:
    void shoot(const std::string& name) {
        const char* dir = std::getenv("TUSSLE_PICTURES");
        const std::filesystem::path folder = dir != nullptr && *dir != 0 ? dir : "/tmp/tussle_pictures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(app->engine().saveScreenshot(folder / (name + ".png")));
    }
    void frames(int n) {
        for (int f = 0; f < n; ++f) app->frame();
    }
};

TEST_F(BoosterPictures, DISABLED_TheGiftsAndTheirPopups) {
    play(10);
    itemGrid& g = *board();
    tussle::Manager::instance->BoosterPartyWinLevel = 3;
    g.StartAddBoostersCall(5);
    for (int f : {40, 50, 50, 12, 12, 24, 60, 60, 60}) {
        frames(f);
        static int shot = 0;
        shoot("party_" + std::to_string(shot++));
    }
    frames(120);
    g.startRoutine(g.AddBoosters(), "AddBoosters");
    frames(40);
    shoot("ad_booster");
    g.AddThreeBooster();
    frames(100);
    shoot("continue_gift");
    frames(60);
    Booster::instance->ShowPopup(2);
    frames(40);
    shoot("column_shop");
    platform::world().destroy(platform::world().find("ColumnBoosterPopup(Clone)"));
    frames(10);
    g.HelpGoster();
    frames(40);
    shoot("merge_tutorial_popup");
    platform::world().destroy(platform::world().find("MergeBoosterTutorial(Clone)"));
    tussle::Manager::instance->MessageBoardInfo = "Tap the balls next to an item to collect it!";
    platform::world().instantiate("Prefabs/HELP/HelpPopup", platform::world().find("Canvas"));
    frames(10);
    shoot("help_popup");
}

}  // namespace
