// The battle beside the board: the damage rule, the two health bars and
// deaths, the bullets and where their hits land, and a tap's cost.
#include <gtest/gtest.h>

#include <string>

#include "board/engine/battle_fixture.hpp"
#include "board/engine/ui_target.hpp"

namespace {

using battletest::BattleBoard;
using tussle::ITEM_TYPE;
using tussle::itemGrid;

struct DamageCase {
    int attack, defense;
    float amount;
};

TEST(BattleDamage, DefenceTakesWholeAttacksPerHundredAndNeverHeals) {
    const DamageCase cases[] = {
        {30, 0, 30},  {30, 99, 30},  // below a hundred the full attack lands
        {30, 100, 0}, {30, 199, 0},  // a hundred to 199: nothing
        {30, 200, 0}, {30, 350, 0},  // more would heal: it counts as nothing
        {25, 42, 25}, {7, -50, 7},   // a defence above -100 takes nothing off either
    };
    for (const DamageCase& c : cases)
        EXPECT_FLOAT_EQ(itemGrid::AttackAmount(c.attack, c.defense), c.amount) << c.attack << " on " << c.defense;
}

TEST(BattleDamage, HealthLabelsShowTheShortestDecimal) {
    EXPECT_EQ(itemGrid::HealthLabel(25), "25");
    EXPECT_EQ(itemGrid::HealthLabel(12.5f), "12.5");
    EXPECT_EQ(itemGrid::HealthLabel(0), "0");
    EXPECT_EQ(itemGrid::HealthLabel(-0.0f), "0");
}

class Battle : public BattleBoard {};

TEST_F(Battle, TheLastHealthKillsTheFriendAndLaterHitsOnlyKeepItDead) {
    board->SetupFriendHealth(1);
    EXPECT_EQ(text(board->HealthText), "1");
    const int turns = board->turnRequests();
    board->FriendDamage(1);
    EXPECT_TRUE(board->FriendDead);
    EXPECT_EQ(text(board->HealthText), "0");
    EXPECT_FLOAT_EQ(board->HealthValue(), 0);
    board->FriendDamage(6);
    EXPECT_TRUE(board->FriendDead);
    EXPECT_FLOAT_EQ(board->HealthValue(), 0);
    EXPECT_EQ(text(board->HealthText), "0");
    (void)turns;
}

TEST_F(Battle, AHitLargerThanTheBadFriendsHealthCompletesGoalFiveOnce) {
    board->target5Left = 1;
    board->BadFriendDamage(5);
    EXPECT_EQ(text(board->BadHealthText), "15");
    EXPECT_FALSE(board->BadFriendDead);
    EXPECT_EQ(board->target5Left, 1);
    board->BadFriendDamage(40);
    EXPECT_TRUE(board->BadFriendDead);
    EXPECT_FLOAT_EQ(board->BadHealthValue(), 0);
    EXPECT_EQ(text(board->BadHealthText), "0");
    EXPECT_EQ(board->target5Left, 0);
    // A second hit on a dead bad friend leaves goal slot 5 alone.
    board->target5Left = 1;
    board->BadFriendDamage(3);
    EXPECT_EQ(board->target5Left, 1);
    EXPECT_TRUE(board->BadFriendDead);
}

TEST_F(Battle, ATapCostsOneHealthForItsFirstGroupOnly) {
    build(2, 4,
          {ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox, ITEM_TYPE::REDBOX, ITEM_TYPE::REDBOX,  //
           ITEM_TYPE::GreenBox, ITEM_TYPE::PURPLEBOX, ITEM_TYPE::GreenBox, ITEM_TYPE::PURPLEBOX});
    at(0, 0)->drag = true;
    frames(1);
    EXPECT_FLOAT_EQ(board->HealthValue(), 29);
    EXPECT_EQ(text(board->HealthText), "29");
    ASSERT_TRUE(settle());
    // A turn that starts without a tap (the settling pass) costs nothing.
    board->FindMatches();
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(board->HealthValue(), 29);
}

TEST_F(Battle, TheAttacksUseTheRostersStatsOnBothSides) {
    // The friend's attack 12 on the bad friend's defence 50; the bad friend's 6 on the friend's 40.
    EXPECT_FLOAT_EQ(board->FriendAttackAmount(), 12);
    EXPECT_FLOAT_EQ(board->BadFriendAttackAmount(), 6);
    roster->BadFriendsSectors[0].Defense = 150;
    EXPECT_FLOAT_EQ(board->FriendAttackAmount(), 0);
}

struct BulletCase {
    const char* name;
    int order;
    float amount;
    float friendAfter, badAfter;
};

TEST_F(Battle, ABulletsHitLandsWhenItsCarrierReachesTheOtherFigure) {
    const BulletCase cases[] = {
        {"the friend's attack", 6, 8, 30, 12},
        {"the bad friend's attack", 7, 4, 26, 20},
    };
    for (const BulletCase& c : cases) {
        board->SetupFriendHealth(30);
        board->SetupBadFriendHealth(20);
        board->BadFriendDead = false;
        platform::GameObject* from = c.order == 6 ? board->target5.get() : board->target6.get();
        const std::string bullet = c.order == 6 ? "fixture/Bullet2" : "fixture/Bullet1";
        board->AttackToFriend(from, c.order, c.amount, bullet);
        // In the air: nothing has landed, the board holds the flight, the bullet shows.
        frames(3);
        EXPECT_GE(board->flyingItems, 1) << c.name;
        EXPECT_NE(w().find("Flying Cookie"), nullptr) << c.name;
        bool bulletSeen = false;
        for (auto* r : w().findObjectsOfType<platform::SpriteRenderer>())
            if (r->sprite == bullet) bulletSeen = true;
        EXPECT_TRUE(bulletSeen) << c.name;
        EXPECT_FLOAT_EQ(board->HealthValue(), 30) << c.name;
        EXPECT_FLOAT_EQ(board->BadHealthValue(), 20) << c.name;
        ASSERT_TRUE(runUntil([&] { return board->flyingItems == 0 && w().find("Flying Cookie") == nullptr; }))
            << c.name;
        EXPECT_FLOAT_EQ(board->HealthValue(), c.friendAfter) << c.name;
        EXPECT_FLOAT_EQ(board->BadHealthValue(), c.badAfter) << c.name;
        frames(60);
    }
}

TEST_F(Battle, NoAttackLeavesOnceTheBadFriendIsDeadButOneInTheAirLands) {
    board->AttackToFriend(board->target6.get(), 7, 4, "fixture/Bullet1");
    frames(2);
    board->BadFriendDead = true;  // dies while the bullet flies
    board->AttackToFriend(board->target5.get(), 6, 8, "fixture/Bullet2");
    board->AttackToFriend(board->target6.get(), 7, 4, "fixture/Bullet1");
    ASSERT_TRUE(runUntil([&] { return board->flyingItems == 0 && w().find("Flying Cookie") == nullptr; }));
    EXPECT_FLOAT_EQ(board->HealthValue(), 26) << "only the bullet launched before the death lands";
}

}  // namespace
