// Reward chests: what a chest hands out (the rows' draws, the friend walk,
// the booster kinds and their sets, the character and life rows), that it is
// credited and saved exactly once at the draw, and the pending record that
// keeps a chest across the end of a run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/booster_state.hpp"
#include "economy/new_life.hpp"
#include "economy/new_life_reward_time.hpp"
#include "economy/reward_cards.hpp"
#include "economy/reward_manager.hpp"
#include "friends/roster_fixture.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace {

using rostertest::definition;
using tussle::CHEST_TYPE;
using tussle::RewardManager;

// Draws chests without popups or map: a RewardManager with one row per kind, five friends, three
// booster kinds and the life window. Tests edit a row or a chance, call open() and compare the
// reported cards with the balances.
class ChestTest : public rostertest::RosterFixture {
protected:
    void SetUp() override {
        RosterFixture::SetUp();
        // Five friends, all discovered at level 1 (cards needed: 10 each).
        friends({definition("A", 8), definition("B", 8), definition("C", 8), definition("D", 8), definition("E", 8)});
        // With 20 cards to a set the breaker tests can reckon by hand; the friends need 10 cards,
        // so the two limits are not mixed up.
        for (auto& b : roster->BoostersSectors) b.Required_Card_Number = 20;
        roster->FriendUpdate();
        platform::GameObject* lives = w().createObject("NewLife");
        lives->addComponent<tussle::NewLife>();
        lives->addComponent<tussle::NewLifeRewardTime>();
        platform::GameObject* obj = w().createObject("RewardManager");
        // The object stays inactive while the rows are added and is switched on afterwards, so the
        // manager wakes with its table complete.
        obj->setActive(false);
        rm = obj->addComponent<RewardManager>();
        // The rows are pushed in the order of the enum, so a kind's value is also its index; row()
        // depends on that.
        for (int k = 0; k < tussle::kChestKinds; ++k) {
            tussle::ChestManagerSector row;
            row.ChestType = static_cast<CHEST_TYPE>(k);
            // Kinds from Gold upwards hand out what the caller names, so their own ranges are
            // emptied. The chests below Gold keep the default ranges of the row type.
            if (k >= static_cast<int>(CHEST_TYPE::Gold)) {
                // The amount rows give their one amount, as the shipped ones.
                row.RewardFriendsMinNumber = row.RewardFriendsMaxNumber = 0;
                row.RewardBoostersMinNumber = row.RewardBoostersMaxNumber = 0;
                row.RewardGemMinValue = row.RewardGemMaxValue = 0;
                row.RewardGoldMinValue = row.RewardGoldMaxValue = 0;
            }
            rm->ChestManager.push_back(row);
        }
        obj->setActive(true);
        // A fixed seed makes every run draw the same chests, so the tests that count over many
        // draws cannot fail by chance on one run and pass on the next.
        platform::seedRandom(7);
    }

    // Returns the manager's own row, so a change counts for the chests that follow. There is no
    // range check: pass only kinds that have a row.
    tussle::ChestManagerSector& row(CHEST_TYPE kind) { return rm->ChestManager[static_cast<size_t>(kind)]; }
    // A chest handed out and drawn at once; the draw's result.
    bool open(CHEST_TYPE kind, int gold = 0, int gem = 0, float life = 0, int frnd = 0) {
        // Handing out records the chest as pending and makes it the current one; drawing by that
        // id credits it and removes the record. DrawChest() returns false for an id that is no
        // longer pending.
        rm->StartRewardChest(kind, gold, gem, life, frnd);
        return rm->DrawChest(rm->CurrentPendingId());
    }
    int quest(const char* id) const { return platform::prefs().getInt(id); }

    RewardManager* rm = nullptr;
};

// The caller's amount is written into the row as both ends of its range, which is why 80 can still
// be read there after the draw and why the next caller's amount replaces it.
TEST_F(ChestTest, TheAmountRowsGiveExactlyTheCallersAmountOnceAndKeepItUntilTheNext) {
    ASSERT_TRUE(open(CHEST_TYPE::Gold, 500));
    EXPECT_EQ(rm->RewardGoldValue, 500);
    EXPECT_EQ(gameData->PlayerGold(), 500);
    EXPECT_EQ(gameData->WinGoldAmount, 500);
    EXPECT_EQ(rm->RewardGemValue, 0) << "the gold row's gem range is the row's own";
    EXPECT_FALSE(rm->DrawChest(rm->CurrentPendingId())) << "a drawn chest is drawn once";
    EXPECT_EQ(gameData->PlayerGold(), 500);
    ASSERT_TRUE(open(CHEST_TYPE::Gold, 80));
    EXPECT_EQ(gameData->PlayerGold(), 580);
    EXPECT_EQ(row(CHEST_TYPE::Gold).RewardGoldMinValue, 80);
    EXPECT_EQ(row(CHEST_TYPE::Gold).RewardGoldMaxValue, 80);
    ASSERT_TRUE(open(CHEST_TYPE::Gem, 0, 40));
    EXPECT_EQ(gameData->PlayerGems(), 40);
    EXPECT_EQ(rm->RewardGemValue, 40);
    EXPECT_EQ(gameData->PlayerGold(), 580) << "the gem row gives no gold";
    // Three chests were drawn. The refused second draw of the first one added neither XP nor a
    // count, or these two checks would see four.
    EXPECT_EQ(gameData->PlayerXp(), 3 * RewardManager::kChestXp) << "XP comes with every chest";
    EXPECT_TRUE(rm->PendingChests().empty());
    EXPECT_EQ(platform::prefs().getInt("OpenedRewardPopupCount"), 3);
}

TEST_F(ChestTest, TheQuestCounterOfEachKindAndAKindOutOfRange) {
    // Quest counters move only from this level on, so the level is set before the first chest and
    // lowered by one for the last check.
    gameData->openedLevel(manager->BeginLevelQuestEvent);
    struct Case {
        // A plain int, so that 42 and -1 can be cast to a kind that does not exist. Such a chest
        // falls back to the wood row but counts for no quest, not even the wood one.
        int kind;
        const char* quest;  // nullptr: no quest counts
        CHEST_TYPE row;
    } cases[] = {
        {0, "Q_OpenWoodChest", CHEST_TYPE::WoodChest},
        {1, "Q_OpenSilverChest", CHEST_TYPE::SilverChest},
        {2, "Q_OpenGoldChest", CHEST_TYPE::GoldChest},
        {3, "Q_OpenGemChest", CHEST_TYPE::GemChest},
        {4, "Q_OpenMegaChest", CHEST_TYPE::MegaChest},
        {5, "Q_OpenSilverChest", CHEST_TYPE::ExtraChest},
        {6, nullptr, CHEST_TYPE::Gold},
        {9, nullptr, CHEST_TYPE::Life},
        {42, nullptr, CHEST_TYPE::WoodChest},
        {-1, nullptr, CHEST_TYPE::WoodChest},
    };
    const char* all[] = {"Q_OpenWoodChest", "Q_OpenSilverChest", "Q_OpenGoldChest", "Q_OpenGemChest",
                         "Q_OpenMegaChest"};
    for (const Case& c : cases) {
        // Compared as differences, because the counters run on through the table: kinds 1 and 5
        // both add to the silver counter.
        std::vector<int> before;
        for (const char* q : all) before.push_back(quest(q));
        // Nothing is drawn in this test, so the quest is counted when the chest is handed out and
        // not when it is opened.
        rm->StartRewardChest(static_cast<CHEST_TYPE>(c.kind), 0, 0, 0, 0);
        EXPECT_EQ(rm->ChestType, c.row) << "kind " << c.kind;
        for (size_t i = 0; i < std::size(all); ++i) {
            const bool counts = c.quest != nullptr && std::string(c.quest) == all[i];
            EXPECT_EQ(quest(all[i]), before[i] + (counts ? 1 : 0)) << "kind " << c.kind << ", " << all[i];
        }
    }
    // Below the quest level a chest counts nothing.
    gameData->openedLevel(manager->BeginLevelQuestEvent - 1);
    const int wood = quest("Q_OpenWoodChest");
    rm->StartRewardChest(CHEST_TYPE::WoodChest, 0, 0, 0, 0);
    EXPECT_EQ(quest("Q_OpenWoodChest"), wood);
}

// The upper end is left out: 54 to 57 gives 54, 55 or 56. Equal ends still give that one value,
// which the amount rows rely on. Sixty chests are plenty to meet all three values.
TEST_F(ChestTest, ARowDrawsFromMinToMaxLessOne) {
    tussle::ChestManagerSector& r = row(CHEST_TYPE::SilverChest);
    r.RewardGoldMinValue = 54;
    r.RewardGoldMaxValue = 57;
    r.RewardGemMinValue = 2;
    r.RewardGemMaxValue = 5;
    std::set<int> gold, gems;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(open(CHEST_TYPE::SilverChest));
        gold.insert(rm->RewardGoldValue);
        gems.insert(rm->RewardGemValue);
        // The friend count follows the same rule, on the default range of the row.
        EXPECT_GE(rm->RewardFriendsNumber, 1);
        EXPECT_LE(rm->RewardFriendsNumber, 2);
    }
    EXPECT_EQ(gold, (std::set<int>{54, 55, 56}));
    EXPECT_EQ(gems, (std::set<int>{2, 3, 4}));
}

// With chances that leave the stream no choice the walk's rules show: a
// friend of chance 0 is never drawn, the first in roster order wins, a friend
// is drawn once per chest, and an unlocked friend never.
TEST_F(ChestTest, TheFriendWalkOverTheDiscoveredList) {
    // Friend 0 is given the largest chance below and must still not appear: being unlocked takes
    // it out of the list before any chance is looked at. The list changes only with
    // FriendUpdate().
    roster->FriendsSectors[0].Opened(1);  // unlocked: not in the discovered list
    roster->FriendUpdate();
    const int chances[] = {100, 0, 1, 1, 0};
    for (size_t i = 0; i < 5; ++i) roster->FriendsSectors[i].FriendTagSectors.Probability = chances[i];
    tussle::ChestManagerSector& r = row(CHEST_TYPE::WoodChest);
    // Three draws over two friends who can be drawn: friends 2 and 3 are taken once each and the
    // draw left over adds nobody, so the list has two entries and not three.
    r.RewardFriendsMinNumber = r.RewardFriendsMaxNumber = 3;  // three draws
    r.RewardFriendMinValue = r.RewardFriendMaxValue = 4;
    ASSERT_TRUE(open(CHEST_TYPE::WoodChest));
    // Discovered 1..4 with chances 0, 1, 1, 0: T = 2, so every o is 1.
    EXPECT_EQ(rm->FriendRewardList, (std::vector<int>{2, 3}));
    ASSERT_EQ(rm->FriendCards.size(), 2u);
    EXPECT_EQ(roster->FriendsSectors[2].Curruent_Card_Number(), 4) << "credited at the draw";
    EXPECT_EQ(roster->FriendsSectors[3].Curruent_Card_Number(), 4);
    // Two friends with 4 cards each.
    EXPECT_EQ(gameData->WinFriendCardAmount, 8);

    // On a seeded stream with even chances: never a friend twice or an
    // unlocked one, and the same seed draws the same friends.
    for (auto& f : roster->FriendsSectors) f.FriendTagSectors.Probability = 100;
    // With the upper end left out this asks for 1 to 4 friends, and four are still locked at the
    // start of a pass.
    r.RewardFriendsMinNumber = 1;
    r.RewardFriendsMaxNumber = 5;
    std::vector<std::vector<int>> runs;
    for (int pass = 0; pass < 2; ++pass) {
        // Undoes the first pass, because its chests unlock friends: three draws of 4 cards make
        // 12, past the 10 needed, and an unlocked friend leaves the list. Friend 0 is left
        // unlocked on purpose.
        for (size_t f = 1; f < 5; ++f) {
            roster->FriendsSectors[f].Opened(0);
            roster->FriendsSectors[f].Curruent_Card_Number(0);
        }
        roster->openedFriendsList = {0};
        roster->FriendUpdate();
        // Seeded after the roster is put back, so both passes start from the same stream and the
        // same list; a difference in either would change the walk.
        platform::seedRandom(99);
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(open(CHEST_TYPE::WoodChest));
            std::set<int> once(rm->FriendRewardList.begin(), rm->FriendRewardList.end());
            EXPECT_EQ(once.size(), rm->FriendRewardList.size());
            EXPECT_EQ(once.count(0), 0u) << "friend 0 is unlocked";
            // Fewer than asked for is allowed, as a walk may end without a friend; more never.
            EXPECT_LE(static_cast<int>(rm->FriendRewardList.size()), rm->RewardFriendsNumber);
            if (pass == 0) runs.push_back(rm->FriendRewardList);
            else EXPECT_EQ(rm->FriendRewardList, runs[static_cast<size_t>(i)]) << "chest " << i;
        }
    }
}

// With everyone unlocked there is nobody to walk over. The draw still succeeds, so the rest of the
// chest is not held up by an empty list.
TEST_F(ChestTest, EmptyDiscoveredListGivesNoFriendCards) {
    for (auto& f : roster->FriendsSectors) f.Opened(1);
    roster->FriendUpdate();
    ASSERT_TRUE(open(CHEST_TYPE::MegaChest));
    EXPECT_TRUE(rm->FriendRewardList.empty());
    EXPECT_TRUE(rm->FriendCards.empty());
}

TEST_F(ChestTest, BoosterDrawsAKindDrawnTwiceGivesOneCard) {
    // Leaves kind 2 as the only one with weight, so all three draws end there whatever the random
    // stream gives.
    roster->BoostersSectors[0].Probability = 0;
    roster->BoostersSectors[1].Probability = 0;
    tussle::ChestManagerSector& r = row(CHEST_TYPE::WoodChest);
    r.RewardBoostersMinNumber = r.RewardBoostersMaxNumber = 3;
    r.RewardBoosterMinValue = r.RewardBoosterMaxValue = 6;
    ASSERT_TRUE(open(CHEST_TYPE::WoodChest));
    EXPECT_EQ(rm->BoosterRewardList, (std::vector<int>{2}));
    // Three draws passing kinds 0 and 1 each time make 3 * 2 = 6 waits; the repeated draws walk
    // too, though they add no card.
    EXPECT_EQ(rm->BoosterWalkWaits, 6) << "each draw walked past two kinds";
    // 6 and not 18: a kind drawn again adds no further cards to the balance.
    EXPECT_EQ(roster->BoostersSectors[2].Curruent_Card_Number(), 6);
    EXPECT_EQ(gameData->WinBoosterCardAmount, 6);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(platform::prefs().getInt("Booster_Price" + std::to_string(k)), 0);

    // Even weights: the seed 1..299 picks every kind.
    for (auto& b : roster->BoostersSectors) b.Probability = 100;
    r.RewardBoostersMinNumber = r.RewardBoostersMaxNumber = 1;
    std::set<int> kinds;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(open(CHEST_TYPE::WoodChest));
        ASSERT_EQ(rm->BoosterRewardList.size(), 1u);
        kinds.insert(rm->BoosterRewardList[0]);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

// Full sets of booster cards become breakers at the draw.
TEST_F(ChestTest, BoosterSetsTurnIntoBreakers) {
    struct Case {
        const char* name;
        // The total of before and won is divided by required: 18 + 5 = 23 at 20 gives one set and
        // keeps 3, and 20 + 20 gives two sets and keeps 0. A requirement of 0 or less must convert
        // nothing, since it cannot serve as a divisor.
        int kind, before, won, required;
        int sets, kept;
    } cases[] = {
        {"18 of 20 and 5 more: one set, 3 kept", 0, 18, 5, 20, 1, 3},
        {"exactly twice the set", 1, 20, 20, 20, 2, 0},
        {"below the set", 2, 3, 4, 20, 0, 7},
        {"no requirement converts nothing", 0, 5, 4, 0, 0, 9},
        {"a negative requirement converts nothing", 1, 5, 4, -3, 0, 9},
    };
    tussle::ChestManagerSector& r = row(CHEST_TYPE::WoodChest);
    r.RewardBoostersMinNumber = r.RewardBoostersMaxNumber = 1;
    for (const Case& c : cases) {
        // All weight goes to the kind under test, so the single draw is sure to hit it.
        for (int k = 0; k < 3; ++k) roster->BoostersSectors[static_cast<size_t>(k)].Probability = k == c.kind ? 100 : 0;
        auto& kind = roster->BoostersSectors[static_cast<size_t>(c.kind)];
        kind.Curruent_Card_Number(c.before);
        kind.Required_Card_Number = c.required;
        r.RewardBoosterMinValue = r.RewardBoosterMaxValue = c.won;
        // Listed in the order of the booster kinds, 0 single, 1 row and 2 column, so that k can
        // index both the stock and the kind.
        const int stock[] = {gameData->singleBreaker(), gameData->rowBreaker(), gameData->columnBreaker()};
        ASSERT_TRUE(open(CHEST_TYPE::WoodChest)) << c.name;
        ASSERT_EQ(rm->BoosterCards.size(), 1u) << c.name;
        const tussle::BoosterCardReveal card = rm->BoosterCards[0];
        // The card keeps the total before conversion, 23 in the first case, while the balance
        // already holds the 3 left over. The card on screen needs the larger number to count up
        // to.
        EXPECT_EQ(card.count, c.before + c.won) << c.name;
        EXPECT_EQ(card.sets, c.sets) << c.name;
        EXPECT_EQ(kind.Curruent_Card_Number(), c.kept) << c.name;
        const int now[] = {gameData->singleBreaker(), gameData->rowBreaker(), gameData->columnBreaker()};
        // Checks the other two stocks as well: a set must not be credited to the wrong breaker.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(now[k] - stock[k], k == c.kind ? c.sets : 0) << c.name << " kind " << k;
    }
}

TEST_F(ChestTest, ACharacterRowUnlocksItsFriendOnceWithACardOfValue0) {
    gameData->openedLevel(manager->BeginLevelQuestEvent);
    // The friend is named by the last argument, an index into the roster. Its card has a value of
    // 0, as the friend is unlocked outright and not by collected cards.
    ASSERT_TRUE(open(CHEST_TYPE::Character, 0, 0, 0, 3));
    EXPECT_EQ(roster->FriendsSectors[3].Opened(), 1);
    EXPECT_NE(std::find(roster->openedFriendsList.begin(), roster->openedFriendsList.end(), 3),
              roster->openedFriendsList.end());
    EXPECT_EQ(roster->SelectedFriendNum, 3);
    ASSERT_EQ(rm->FriendCards.size(), 1u);
    EXPECT_EQ(rm->FriendCards[0].index, 3);
    EXPECT_EQ(rm->FriendCards[0].won, 0);
    EXPECT_EQ(rm->CharacterFriend, 3);
    EXPECT_EQ(gameData->WinFriendCardAmount, 0) << "the friends drawn beside it get no cards";
    EXPECT_EQ(quest("Q_UnlockHeroes"), 1);
    // The same friend again still makes a valid chest that draws; only the hero quest stays where
    // it was.
    ASSERT_TRUE(open(CHEST_TYPE::Character, 0, 0, 0, 3));
    EXPECT_EQ(quest("Q_UnlockHeroes"), 1) << "a friend already unlocked is not counted again";
    platform::LogCapture log;
    // An index past the five friends is logged and gives no card, yet the draw returns true and
    // does not stop at the unknown friend.
    ASSERT_TRUE(open(CHEST_TYPE::Character, 0, 0, 0, 77));
    EXPECT_TRUE(rm->FriendCards.empty());
    EXPECT_TRUE(log.contains("which the roster does not hold"));
}

TEST_F(ChestTest, CardsReachingTheRequirementUnlockTheFriendAtTheDraw) {
    // The other four have no chance, so friend 0 is the one drawn. It holds 8 cards and wins 3,
    // and 11 passes the 10 needed.
    for (size_t i = 1; i < 5; ++i) roster->FriendsSectors[i].FriendTagSectors.Probability = 0;
    roster->FriendsSectors[0].Curruent_Card_Number(8);
    tussle::ChestManagerSector& r = row(CHEST_TYPE::WoodChest);
    r.RewardFriendsMinNumber = r.RewardFriendsMaxNumber = 1;
    r.RewardFriendMinValue = r.RewardFriendMaxValue = 3;
    ASSERT_TRUE(open(CHEST_TYPE::WoodChest));
    ASSERT_EQ(rm->FriendCards.size(), 1u);
    EXPECT_TRUE(rm->FriendCards[0].unlocked);
    // The card shows the full 11 and is not capped at the requirement.
    EXPECT_EQ(rm->FriendCards[0].count, 11);
    EXPECT_EQ(roster->FriendsSectors[0].Opened(), 1);
}

TEST_F(ChestTest, TheLifeRowAlwaysGivesItsWindowOtherRowsOneChestInFive) {
    auto* window = tussle::NewLifeRewardTime::instance;
    ASSERT_NE(window, nullptr);
    // The fraction is cut and not rounded: 90.7 becomes 90. No frame runs before the next chest,
    // so the window is still at 90 and 3600 more make 3690.
    ASSERT_TRUE(open(CHEST_TYPE::Life, 0, 0, 90.7f));
    EXPECT_TRUE(rm->LifeCard);
    EXPECT_FLOAT_EQ(window->rewardLifeTime(), 90) << "cut to whole seconds";
    ASSERT_TRUE(open(CHEST_TYPE::Life, 0, 0, 3600));
    EXPECT_FLOAT_EQ(window->rewardLifeTime(), 3690) << "a running window is lengthened";

    row(CHEST_TYPE::WoodChest).RewardLifeTimeValue = 600;
    int given = 0;
    // At one in five, 100 chests give about 20 life cards. The limits of 9 to 34 are wide enough
    // to hold for another seed and still tell one in five from never or always.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(open(CHEST_TYPE::WoodChest));
        given += rm->LifeCard;
    }
    EXPECT_GT(given, 8);
    EXPECT_LT(given, 35);
    row(CHEST_TYPE::WoodChest).RewardLifeTimeValue = 0;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(open(CHEST_TYPE::WoodChest));
        EXPECT_FALSE(rm->LifeCard) << "no window in the row: no card";
    }
}

// A chest handed out is kept until it is drawn: in the preferences, and
// again when the game is started anew.
TEST_F(ChestTest, AChestIsPendingFromTheClaimUntilTheDraw) {
    // Both chests are handed out before either is drawn. The records queue in the order of the
    // claims, and the current id is that of the later one, the life chest.
    rm->StartRewardChest(CHEST_TYPE::Gold, 300, 0, 0, 0);
    rm->StartRewardChest(CHEST_TYPE::Life, 0, 0, 1200, 0);
    const int lifeId = rm->CurrentPendingId();
    std::vector<tussle::PendingChest> pending = rm->PendingChests();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].kind, CHEST_TYPE::Gold);
    EXPECT_EQ(pending[0].gold, 300);
    EXPECT_FLOAT_EQ(pending[1].lifeTime, 1200);
    // The run ends before either is opened: the stored preferences hold both.
    platform::prefs().saveNow();
    // Loading replaces the values in memory with the stored ones, so the two records have to come
    // back from the save.
    platform::prefs().load();
    EXPECT_EQ(rm->PendingChests().size(), 2u);

    // Draws the second record first: a chest is found by its id, not by its place in the queue,
    // and the gold chest must stay.
    ASSERT_TRUE(rm->DrawChest(lifeId));
    ASSERT_EQ(rm->PendingChests().size(), 1u);
    // There is no saveNow() before this load, so the draw has to have stored its own end. If it
    // had not, the life chest would be back here and could be drawn twice.
    platform::prefs().load();  // what is on disk, as after a kill
    ASSERT_EQ(rm->PendingChests().size(), 1u) << "the draw's end is on disk at once";
    EXPECT_EQ(rm->PendingChests()[0].kind, CHEST_TYPE::Gold);
    // The reopened chest gives the caller's gold, although the row held another amount meanwhile.
    row(CHEST_TYPE::Gold).RewardGoldMinValue = row(CHEST_TYPE::Gold).RewardGoldMaxValue = 5;
    const int gold = gameData->PlayerGold();
    // Makes the chest left in the record the current one again, with the amount it was claimed
    // with: 300 is credited although the row says 5. With no record left it returns false.
    EXPECT_TRUE(rm->ReopenPendingChest());
    ASSERT_TRUE(rm->DrawChest(rm->CurrentPendingId()));
    EXPECT_EQ(gameData->PlayerGold(), gold + 300);
    EXPECT_TRUE(rm->PendingChests().empty());
    EXPECT_FALSE(rm->ReopenPendingChest());
}

TEST_F(ChestTest, DamagedPendingRecordsAreDroppedWithALogLine) {
    platform::LogCapture log;
    // One good record, one with a kind that does not exist and one that is no object. The good one
    // is kept although it names no amounts, and the bad ones do not take it with them.
    platform::prefs().setString(RewardManager::kPendingKey, "[{\"id\":1,\"kind\":1},{\"id\":2,\"kind\":77},7]");
    const std::vector<tussle::PendingChest> pending = rm->PendingChests();
    // An unknown kind is dropped here, unlike in StartRewardChest(), which turns it into a wood
    // chest.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].kind, CHEST_TYPE::SilverChest);
    EXPECT_TRUE(log.contains("a pending chest is unreadable"));
    // Text that cannot be parsed at all counts as no pending chests and gets its own log line.
    platform::prefs().setString(RewardManager::kPendingKey, "not json");
    EXPECT_TRUE(rm->PendingChests().empty());
    EXPECT_TRUE(log.contains("the pending chests are unreadable"));
}

// The cards on screen: a booster card counts the kind's cards up to what the
// chest brought, turns "RARE" for full sets and shows its badge; the amount
// cards show their amount; each hands the turn back once.
TEST_F(ChestTest, TheCardsCountUpAndHandBack) {
    // A small card with just the parts its component refers to; "#t" and "#b" point to the
    // children by their id. The tests read the label through the child's name, T.
    resource("Cards/Booster", R"({"name": "Booster", "components": [
        {"type": "BoosterState", "ProgressBarText": "#t", "ProgressBarImage": "#b"}],
        "children": [{"name": "T", "id": "t", "components": [{"type": "Text"}]},
                     {"name": "B", "id": "b", "components": [{"type": "Slider"}]}]})");
    resource("Cards/Badge", R"({"name": "Badge", "components": [{"type": "RewardCardValue", "ValueText": "#v"}],
        "children": [{"name": "V", "id": "v", "components": [{"type": "Text"}]}]})");
    // The three amount cards differ only in the component's type, so one layout with the type put
    // in serves them all.
    for (const char* kind : {"GemState", "GoldState", "RewardLifeTimeState"})
        resource(std::string("Cards/") + kind, std::string(R"({"name": "Amount", "components": [{"type": ")") + kind +
                                                   R"(", "ProgressBarText": "#t"}], "children": [{"name": "T",
                                                   "id": "t", "components": [{"type": "Text"}]}]})");
    auto* popups = w().createObject("PopupManager")->addComponent<tussle::PopupManager>();
    popups->BoosterRewardCard = "Cards/Badge";
    roster->Stage = tussle::FriendsManager::STAGE_FRIEND::REWARD_LIST;
    // Runs a card to its hand-back: the texts it showed, in order, and its badge.
    struct Shown {
        std::vector<std::string> texts;
        std::string badge;
        int handBacks = 0;
    };
    // Plays one card without its popup: clears the flag, creates the card and steps frame by
    // frame. won reaches only a booster card; the amount cards have no BoosterState, so callers
    // pass 0.
    const auto run = [&](const std::string& path, int won) {
        Shown shown;
        // Must be cleared before the card exists, or the flag left by the previous card would
        // count as this one's hand-back.
        rm->NextReward = false;
        platform::GameObject* card = w().instantiate(path);
        if (auto* b = card->getComponent<tussle::BoosterState>()) b->RewardCardValue = won;
        // Ends at the hand-back; the 600 frames are the limit for a card that never gives one. A
        // text is noted only when it differs from the last, so the list is the sequence of changes
        // and not one entry a frame.
        for (int f = 0; f < 600 && shown.handBacks < 1; ++f) {
            frames(1);
            const std::string t = tussle::labelText(card->transform().find("T"));
            if (shown.texts.empty() || shown.texts.back() != t) shown.texts.push_back(t);
            if (rm->NextReward) ++shown.handBacks;
        }
        // Looked up while the card is alive, because the badge is a child of it and goes with it.
        if (platform::GameObject* badge = card->transform().find("Badge(Clone)"))
            shown.badge = tussle::labelText(badge->transform().find("V"));
        frames(120);  // nothing more comes of it
        EXPECT_TRUE(rm->NextReward);
        w().destroy(card);
        return shown;
    };
    struct Case {
        const char* name;
        int before, won, required;
        // The count starts one below the total: 18 + 5 = 23 is shown as 22/20 and then 23/20.
        // "RARE" follows only when a set is full, and without a requirement the part after the
        // slash is left out.
        std::vector<std::string> texts;
        int sets;
    } cases[] = {
        {"18 of 20 and 5: from 22/20 to 23/20, then one set", 18, 5, 20, {"22/20", "23/20", "RARE"}, 1},
        {"below the set: counts the last card only", 3, 2, 20, {"4/20", "5/20"}, 0},
        {"the first card counts from 0", 0, 1, 20, {"0/20", "1/20"}, 0},
        {"exactly twice the set", 20, 20, 20, {"39/20", "40/20", "RARE"}, 2},
        {"no requirement: the count alone, no set", 5, 4, 0, {"8", "9"}, 0},
    };
    tussle::ChestManagerSector& r = row(CHEST_TYPE::WoodChest);
    r.RewardBoostersMinNumber = r.RewardBoostersMaxNumber = 1;
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k) roster->BoostersSectors[static_cast<size_t>(k)].Probability = k == 0 ? 100 : 0;
        roster->BoostersSectors[0].Curruent_Card_Number(c.before);
        roster->BoostersSectors[0].Required_Card_Number = c.required;
        r.RewardBoosterMinValue = r.RewardBoosterMaxValue = c.won;
        // Taken before the draw and compared after the card has run, so a set credited again by
        // the card would show up as a difference twice as large.
        const int stock = gameData->singleBreaker();
        ASSERT_TRUE(open(CHEST_TYPE::WoodChest)) << c.name;
        const Shown shown = run("Cards/Booster", c.won);
        EXPECT_EQ(shown.texts, c.texts) << c.name;
        EXPECT_EQ(shown.badge, "x" + std::to_string(c.won)) << c.name;
        EXPECT_EQ(gameData->singleBreaker() - stock, c.sets) << c.name << ": the sets were credited once";
    }

    row(CHEST_TYPE::Gem).RewardGemMinValue = 0;
    rm->StartRewardChest(CHEST_TYPE::Gem, 0, 4, 0, 0);
    ASSERT_TRUE(rm->DrawChest(rm->CurrentPendingId()));
    // Taken after the draw, so that any gem the card itself added would be seen.
    const int gems = gameData->PlayerGems();
    // The label is blank first and then shows the whole amount at once, without counting up.
    EXPECT_EQ(run("Cards/GemState", 0).texts, (std::vector<std::string>{"", "4"}));
    EXPECT_EQ(gameData->PlayerGems(), gems) << "the card only shows what the draw credited";
    ASSERT_TRUE(open(CHEST_TYPE::Gold, 80));
    EXPECT_EQ(run("Cards/GoldState", 0).texts, (std::vector<std::string>{"", "80"}));
    ASSERT_TRUE(open(CHEST_TYPE::Life, 0, 0, 5400));
    EXPECT_EQ(run("Cards/RewardLifeTimeState", 0).texts, (std::vector<std::string>{"", "1h 30m"}));
}

TEST(ChestDurationText, TwoUnitsAndTheZeroSecondDropped) {
    // Shows the two largest units and pads the second to two digits: 90000 is 86400 + 3600, so "1d
    // 01h". The rest is cut, so 86399 gives "23h 59m" and 3661 loses its last second. Below a
    // minute the minutes stay as 0, and a negative time counts as 0.
    const std::pair<int, const char*> cases[] = {
        {3600, "1h"}, {5400, "1h 30m"}, {86400, "1d"}, {90000, "1d 01h"}, {45, "0m 45s"}, {0, "0m"},
        {60, "1m"},   {3661, "1h 01m"}, {-5, "0m"},    {90, "1m 30s"},    {172800, "2d"}, {86399, "23h 59m"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(tussle::RewardLifeTimeState::ShowLifeTimeInMinutes(seconds), text) << seconds;
}

}  // namespace
