// The piece record's classification: the kinds that group, block, fall and
// count as special, and the predicates that look at the cell and the goals.
#include <string>

#include "board/pieces/fixture_board.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"

namespace boardtest {
namespace {

using T = ITEM_TYPE;
using tussle::Item;

// The flags are independent of each other: ROCKET_3 is matchable and an obstacle at once, and
// ITEM_ROTOR is a booster but not a booster item. Rows are filled by position, so the order of the
// fields matters.
struct KindCase {
    T kind;
    bool matchable, obstacle, movable, booster, boosterItem;
};

TEST(ItemModel, KindsThatGroupBlockFallAndFire) {
    const KindCase cases[] = {
        // kind                       match  obst   move   boost  boostItem
        {T::ORANGEBOX, true, false, true, false, false},
        {T::ROCKET_3, true, true, true, false, false},        // joins an orange group
        {T::ROCK_CANDY_3, false, true, false, false, false},  // never does
        {T::ROCKET_RANDOM, true, false, true, false, false},
        {T::BADROCKET_RANDOM, true, false, true, false, false},
        {T::ROCK_CANDY_RANDOM, true, false, true, false, false},
        {T::BADROCK_CANDY_RANDOM, true, false, true, false, false},
        {T::BAD2ROCK_CANDY_RANDOM, true, false, true, false, false},
        {T::BREAKABLE, false, true, true, false, false},
        {T::BADBREAKABLE, false, true, false, false, false},
        {T::BAD2BREAKABLE, false, true, true, false, false},
        {T::BADROCK_CANDY_2, false, true, false, false, false},
        {T::BAD2ROCK_CANDY_2, false, true, true, false, false},
        {T::MINE_6_LAYER, false, true, false, false, false},
        {T::BADMINE_1_LAYER, false, true, false, false, false},
        {T::COLLECTIBLE_7, false, false, true, false, false},
        {T::ITEM_BOOSTER, true, false, true, true, false},
        {T::ITEM_ROTOR, true, false, true, true, false},
        {T::ITEM_COLORHUNTER, true, false, true, false, false},
        {T::ITEM_HROCKET, true, false, true, false, false},
        {T::ITEM_COLORCONE, true, false, true, true, true},
        {T::ITEM_COLORHUNTER6, true, false, true, true, true},
    };
    for (const KindCase& c : cases) {
        // A bare piece with no board or cell, new for each row: the answers have to come from the
        // kind alone.
        Item p;
        p.type = c.kind;
        // Adds the kind's number to every failure below, since the checks themselves do not say
        // which row they belong to.
        SCOPED_TRACE(tussle::toInt(c.kind));
        EXPECT_EQ(p.Matchable(), c.matchable);
        EXPECT_EQ(p.Obstacle(), c.obstacle);
        EXPECT_EQ(p.Movable(), c.movable);
        EXPECT_EQ(p.IsBooster(), c.booster);
        EXPECT_EQ(Item::IsBoosterItem(c.kind), c.boosterItem);
        // Needs no column of its own, because only collectibles refuse to be destroyed;
        // COLLECTIBLE_7 is the row that covers this.
        EXPECT_EQ(p.Destroyable(), !tussle::isCollectibleType(c.kind));
    }
}

TEST(ItemModel, ConversionsGiveTheirKindOnlyForRocketsAndColouredPieces) {
    EXPECT_EQ(Item::GetBombBreaker(T::REDBOX), T::ITEM_BOMB);
    EXPECT_EQ(Item::GetMedBombBreaker(T::ITEM_ROW), T::ITEM_MEDBOMB);
    EXPECT_EQ(Item::GetXBreaker(T::ITEM_BOMB), T::NONE);
    // Orange is colour 3 and gives hunter 3. A column piece has no colour to pass on, so the next
    // line expects NONE even though other conversions accept rockets.
    EXPECT_EQ(Item::GetHunterBreaker(T::ORANGEBOX), T::ITEM_COLORHUNTER3);
    EXPECT_EQ(Item::GetHunterBreaker(T::ITEM_COLUMN), T::NONE);
    EXPECT_EQ(Item::GetCookie(T::ROCKET_2), T::NONE);

    // The row/column draw happens even when the answer is NONE.
    platform::seedRandom(7);
    EXPECT_EQ(Item::GetColRowBreaker(T::COLLECTIBLE_2, 0), T::NONE);
    // The next number after the call above. Reseeding and making one draw by hand must lead to the
    // same number, which shows that the call used up exactly one draw; skipping it for NONE would
    // shift every later random result.
    const int afterOneDraw = platform::gameplayRandom().range(0, 1000);
    platform::seedRandom(7);
    platform::gameplayRandom().range(0, 2);
    EXPECT_EQ(platform::gameplayRandom().range(0, 1000), afterOneDraw);

    int rows = 0;
    // An even split would give about 200 rows in 400 draws. The bounds lie 50 away, five standard
    // deviations, and the fixed seed makes the result repeat from run to run.
    for (int n = 0; n < 400; ++n) rows += Item::GetColRowBreaker(T::GreenBox, 1) == T::ITEM_ROW;
    EXPECT_GT(rows, 150);
    EXPECT_LT(rows, 250);
}

class ItemCell : public BoardFixture {};

// Either kind of cage stops the piece below it from moving. A waffle does not, yet IsCageWaffle is
// true for all three cells and false only for the bare one.
TEST_F(ItemCell, CagesHoldEveryKindAndWafflesCount) {
    fill(1, 4, T::BlueBox);
    cage(0, 0, tussle::LOCK_TYPE::LOCK_1);
    cage(0, 1, tussle::LOCK_TYPE::NONE, tussle::BADLOCK_TYPE::BADLOCK_1);
    waffle(0, 2, tussle::WAFFLE_TYPE::WAFFLE_3);
    EXPECT_FALSE(at(0, 0)->Movable());
    EXPECT_FALSE(at(0, 1)->Movable());
    EXPECT_TRUE(at(0, 2)->Movable());
    EXPECT_TRUE(at(0, 0)->IsCageWaffle());
    EXPECT_TRUE(at(0, 2)->IsCageWaffle());
    EXPECT_FALSE(at(0, 3)->IsCageWaffle());
}

// Each predicate looks at its own goal slot: the mine fits slot 1 but not slot 2. Slot 4 wants
// waffles, so there the cell decides and an ordinary blue piece counts.
TEST_F(ItemCell, SlotObstaclesFollowTheGoalKinds) {
    build(1, 4, {T::MINE_2_LAYER, T::ROCK_CANDY_4, T::BREAKABLE, T::BlueBox});
    goal(1, tussle::TARGET_TYPE::TOYMINE, 3);
    goal(2, tussle::TARGET_TYPE::ROCK_CANDY, 3);
    goal(3, tussle::TARGET_TYPE::BREAKABLE, 3);
    goal(4, tussle::TARGET_TYPE::WAFFLE, 3);
    waffle(0, 3, tussle::WAFFLE_TYPE::WAFFLE_1);
    EXPECT_TRUE(at(0, 0)->Target1Obstacle());
    EXPECT_FALSE(at(0, 0)->Target2Obstacle());
    EXPECT_TRUE(at(0, 1)->Target2Obstacle());
    EXPECT_TRUE(at(0, 2)->Target3Obstacle());
    EXPECT_TRUE(at(0, 3)->Target4Obstacle());
    EXPECT_FALSE(at(0, 2)->Target4Obstacle());
}

TEST_F(ItemCell, NeighbourPredicatesLookAtTheFourSidesOnly) {
    fill(3, 3, T::BlueBox);
    Item* centre = at(1, 1);
    // The neighbour links are set by hand. The bomb sits on the diagonal, so it must not be
    // noticed while the left and top neighbours are blue.
    centre->komsuNodeTopLeft = at(0, 0);
    at(0, 0)->type = T::ITEM_BOMB;
    centre->komsuNodeLeft = at(1, 0);
    centre->komsuNodeTop = at(0, 1);
    EXPECT_FALSE(centre->KomsularIsBooster());
    EXPECT_FALSE(centre->KomsularAnyBomb());
    // Now a side neighbour is special. KomsularBomb stays false because this is a MEDBOMB, and the
    // ITEM_BOMB on the diagonal still does not count.
    at(0, 1)->type = T::ITEM_MEDBOMB;
    EXPECT_TRUE(centre->KomsularIsBooster());
    EXPECT_TRUE(centre->KomsularAnyBomb());
    EXPECT_TRUE(centre->KomsularMedBomb());
    EXPECT_FALSE(centre->KomsularBomb());
}

TEST_F(ItemCell, OriginKindComesFromTheLevelsItemLayer) {
    fill(2, 2, T::BlueBox);
    // One entry short for a 2 by 2 board. Cells map to row * 2 + column, so (0, 1) reads entry 1,
    // (1, 0) reads entry 2, and (1, 1) would need the absent entry 3.
    level->itemLayerData = {T::BlueBox, T::REDBOX, T::ITEM_BOMB};
    EXPECT_EQ(at(0, 1)->OriginCookieType(), T::REDBOX);
    EXPECT_EQ(at(1, 0)->OriginCookieType(), T::ITEM_BOMB);
    // Starts after the two good lookups, so the single line counted below belongs to the lookup
    // beyond the end.
    platform::LogCapture log;
    EXPECT_EQ(at(1, 1)->OriginCookieType(), T::NONE) << "a layer too short is reported, not read past";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ItemCell, TheContractTemplateLoadsWithoutUnknownFields) {
    // Has to be in place before fill, because the messages of interest appear while the piece is
    // being created.
    platform::LogCapture log;
    fill(1, 1, T::YELLOWBOX);
    Item* p = at(0, 0);
    ASSERT_NE(p->ShapeSprite.get(), nullptr);
    EXPECT_EQ(p->ShapeSprite->gameObject().name(), "Shape");
    ASSERT_TRUE(p->MergeBoosterEffect);
    EXPECT_FALSE(p->MergeBoosterEffect->activeSelf());
    EXPECT_EQ(p->Shape.size(), 1u);
    // Any line that mentions a field counts as a failure, and the whole line is printed to show
    // which one it was.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("field"), std::string::npos) << line;
}

}  // namespace
}  // namespace boardtest
