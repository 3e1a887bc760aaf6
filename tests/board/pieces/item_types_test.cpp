// The stored numbers of the piece kinds and board codes, and the colour
// arithmetic built on them. A wrong number here would only show much later as
// a wrong piece from a level file or a goal that never counts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/pieces/item_types.hpp"

using namespace tussle;

namespace {

// Scoped enums do not convert to int by themselves; this short cast lets the tables mix enums with
// plain numbers.
template <class E>
int n(E e) {
    return static_cast<int>(e);
}

TEST(ItemTypes, KindsKeepTheirStoredNumbers) {
    // Numbered families are mostly pinned at their two ends, such as ROCKET_1 at 28 and ROCKET_6
    // at 33. A kind inserted anywhere shifts all that follow it and breaks the rows after it.
    const std::vector<std::pair<ITEM_TYPE, int>> table = {
        {ITEM_TYPE::NONE, 0},
        {ITEM_TYPE::ITEM_RAMDOM, 1},
        {ITEM_TYPE::ITEM_COLORCONE, 2},
        {ITEM_TYPE::ITEM_BOMB, 3},
        {ITEM_TYPE::ITEM_MINIBOMB, 4},
        {ITEM_TYPE::ITEM_BIGBOMB, 5},
        {ITEM_TYPE::ITEM_MEDBOMB, 6},
        {ITEM_TYPE::ITEM_COLORHUNTER, 7},
        {ITEM_TYPE::ITEM_COLORHUNTER1, 8},
        {ITEM_TYPE::ITEM_COLORHUNTER6, 13},
        {ITEM_TYPE::ITEM_CROSS, 14},
        {ITEM_TYPE::ITEM_COLUMN, 15},
        {ITEM_TYPE::ITEM_ROW, 16},
        {ITEM_TYPE::ITEM_HROCKET, 17},
        {ITEM_TYPE::BlueBox, 18},
        {ITEM_TYPE::GreenBox, 19},
        {ITEM_TYPE::ORANGEBOX, 20},
        {ITEM_TYPE::PURPLEBOX, 21},
        {ITEM_TYPE::REDBOX, 22},
        {ITEM_TYPE::YELLOWBOX, 23},
        {ITEM_TYPE::BREAKABLE, 24},
        {ITEM_TYPE::BADBREAKABLE, 25},
        {ITEM_TYPE::BAD2BREAKABLE, 26},
        {ITEM_TYPE::ROCKET_RANDOM, 27},
        {ITEM_TYPE::ROCKET_1, 28},
        {ITEM_TYPE::ROCKET_6, 33},
        {ITEM_TYPE::BADROCKET_RANDOM, 34},
        {ITEM_TYPE::BADROCKET_1, 35},
        {ITEM_TYPE::BADROCKET_6, 40},
        {ITEM_TYPE::MINE_1_LAYER, 41},
        {ITEM_TYPE::MINE_6_LAYER, 46},
        {ITEM_TYPE::BADMINE_1_LAYER, 47},
        {ITEM_TYPE::BADMINE_3_LAYER, 49},
        {ITEM_TYPE::ROCK_CANDY_RANDOM, 50},
        {ITEM_TYPE::ROCK_CANDY_1, 51},
        {ITEM_TYPE::ROCK_CANDY_6, 56},
        {ITEM_TYPE::BADROCK_CANDY_RANDOM, 57},
        {ITEM_TYPE::BADROCK_CANDY_1, 58},
        {ITEM_TYPE::BADROCK_CANDY_6, 63},
        {ITEM_TYPE::BAD2ROCK_CANDY_RANDOM, 64},
        {ITEM_TYPE::BAD2ROCK_CANDY_1, 65},
        {ITEM_TYPE::BAD2ROCK_CANDY_6, 70},
        {ITEM_TYPE::COLLECTIBLE_1, 71},
        {ITEM_TYPE::COLLECTIBLE_12, 82},
        {ITEM_TYPE::COLLECTIBLE_20, 90},
        {ITEM_TYPE::ITEM_BOOSTER, 91},
        {ITEM_TYPE::ITEM_BADITEM, 92},
        {ITEM_TYPE::ITEM_ROTOR, 93},
    };
    for (const auto& [kind, value] : table) EXPECT_EQ(n(kind), value);
    // ITEM_ROTOR is the last kind at 93, so the count is 94. A kind added at the end has to move
    // this check along with it.
    EXPECT_EQ(kItemTypeCount, n(ITEM_TYPE::ITEM_ROTOR) + 1);
}

TEST(ItemTypes, CellAndGoalKindsKeepTheirStoredNumbers) {
    // NONE is 0 in each of these enums except BREAKER_EFFECT, where 0 is NORMAL and NONE is 11. A
    // zeroed effect therefore means a normal one, not the absence of one.
    const std::vector<std::pair<int, int>> table = {
        {n(TILE_TYPE::NONE), 0},
        {n(TILE_TYPE::PASS_THROUGH), 1},
        {n(TILE_TYPE::LIGHT_TILE), 2},
        {n(TILE_TYPE::DARD_TILE), 3},
        {n(WAFFLE_TYPE::NONE), 0},
        {n(WAFFLE_TYPE::WAFFLE_1), 1},
        {n(WAFFLE_TYPE::WAFFLE_2), 2},
        {n(WAFFLE_TYPE::WAFFLE_3), 3},
        {n(LOCK_TYPE::NONE), 0},
        {n(LOCK_TYPE::LOCK_1), 1},
        {n(BADLOCK_TYPE::NONE), 0},
        {n(BADLOCK_TYPE::BADLOCK_1), 1},
        {n(BADLOCK_TYPE::BADLOCK_2), 2},
        {n(TARGET_TYPE::NONE), 0},
        {n(TARGET_TYPE::SCORE), 1},
        {n(TARGET_TYPE::ITEM), 2},
        {n(TARGET_TYPE::BREAKABLE), 3},
        {n(TARGET_TYPE::WAFFLE), 4},
        {n(TARGET_TYPE::COLLECTIBLE), 5},
        {n(TARGET_TYPE::COLUMN_ROW_BREAKER), 6},
        {n(TARGET_TYPE::BOMB_BREAKER), 7},
        {n(TARGET_TYPE::X_BREAKER), 8},
        {n(TARGET_TYPE::LOCK), 9},
        {n(TARGET_TYPE::COLORCONE), 10},
        {n(TARGET_TYPE::BIGBOMB), 11},
        {n(TARGET_TYPE::MEDBOMB), 12},
        {n(TARGET_TYPE::ROCKET), 13},
        {n(TARGET_TYPE::TOYMINE), 14},
        {n(TARGET_TYPE::ROCK_CANDY), 15},
        {n(TARGET_TYPE::BAD_FRIEND), 16},
        {n(TARGET_TYPE::ROTOR_BREAKER), 17},
        {n(BREAKER_EFFECT::NORMAL), 0},
        {n(BREAKER_EFFECT::BIG_ROW_BREAKER), 1},
        {n(BREAKER_EFFECT::BIG_COLUMN_BREAKER), 2},
        {n(BREAKER_EFFECT::CROSS), 3},
        {n(BREAKER_EFFECT::CROSS_X_BREAKER), 4},
        {n(BREAKER_EFFECT::BOMB_X_BREAKER), 5},
        {n(BREAKER_EFFECT::MINIBOMB_X_BREAKER), 6},
        {n(BREAKER_EFFECT::BIG_BOMB_X_BREAKER), 7},
        {n(BREAKER_EFFECT::MED_BOMB_X_BREAKER), 8},
        {n(BREAKER_EFFECT::COLUMN_EFFECT), 9},
        {n(BREAKER_EFFECT::ROW_EFFECT), 10},
        {n(BREAKER_EFFECT::NONE), 11},
    };
    // The entries are plain ints by now and several share the same value, so the row number is
    // what identifies a failing line.
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].first, table[i].second) << "row " << i;
}

// Each family's colour n (or number n) sits at base + n, and colorOfType
// undoes it; outside the family's range the builders give NONE.
TEST(ItemTypes, ColourArithmeticOfEveryFamily) {
    struct Family {
        const char* name;
        // The builder under test, held as a plain function pointer so that one loop can run every
        // family.
        ITEM_TYPE (*make)(int);
        // The number just before the family's first member, not the member itself: blue is colour
        // 1 and kind 18, so the base is 17.
        int base;
        int count;
    };
    const Family families[] = {
        {"coloured piece", coloredPieceType, 17, 6},
        {"colour hunter", colorHunterType, 7, 6},
        {"rocket toy", rocketToyType, 27, 6},
        {"bad rocket toy", badRocketToyType, 34, 6},
        {"lego box", legoBoxType, 50, 6},
        {"bad lego box", badLegoBoxType, 57, 6},
        {"bad2 lego box", bad2LegoBoxType, 64, 6},
        {"collectible", collectibleType, 70, 20},
    };
    for (const Family& f : families) {
        // Goes both ways for each member: rocket toy 3 must be kind 27 + 3 = 30, and kind 30 must
        // give colour 3 again.
        for (int i = 1; i <= f.count; ++i) {
            const ITEM_TYPE t = f.make(i);
            EXPECT_EQ(n(t), f.base + i) << f.name << " " << i;
            EXPECT_EQ(colorOfType(t), i) << f.name << " " << i;
        }
        // The numbers just outside a family belong to other kinds. Without the range check rocket
        // toy 0 would be 27, ROCKET_RANDOM, and coloured piece 7 would be 24, BREAKABLE.
        EXPECT_EQ(f.make(0), ITEM_TYPE::NONE) << f.name;
        EXPECT_EQ(f.make(f.count + 1), ITEM_TYPE::NONE) << f.name;
    }
    // The named members line up with the arithmetic.
    EXPECT_EQ(coloredPieceType(kColorBlue), ITEM_TYPE::BlueBox);
    EXPECT_EQ(coloredPieceType(kColorYellow), ITEM_TYPE::YELLOWBOX);
    // Red is 5, so the hunter is 7 + 5 = 12. This ties the named colour constants to the positions
    // checked in the loop above.
    EXPECT_EQ(colorHunterType(kColorRed), ITEM_TYPE::ITEM_COLORHUNTER5);
    EXPECT_EQ(rocketToyType(kColorYellow), ITEM_TYPE::ROCKET_6);
    EXPECT_EQ(legoBoxType(kColorOrange), ITEM_TYPE::ROCK_CANDY_3);
    // The random kinds and the hunter name carry no colour.
    for (ITEM_TYPE t : {ITEM_TYPE::ITEM_RAMDOM, ITEM_TYPE::ROCKET_RANDOM, ITEM_TYPE::ROCK_CANDY_RANDOM,
                        ITEM_TYPE::ITEM_COLORHUNTER, ITEM_TYPE::BREAKABLE, ITEM_TYPE::MINE_3_LAYER})
        EXPECT_EQ(colorOfType(t), 0) << n(t);
}

TEST(ItemTypes, ToyMineLayers) {
    // Building a mine from a layer count and reading the count back has to give the same number
    // over the whole range.
    for (int layers = 1; layers <= 6; ++layers) EXPECT_EQ(mineLayers(toyMineType(layers)), layers);
    EXPECT_EQ(n(toyMineType(4)), 44);
    // Bad mines start again at one layer from kind 47, so they need a base of their own; counting
    // on from the ordinary mines would give 7 here.
    EXPECT_EQ(mineLayers(ITEM_TYPE::BADMINE_1_LAYER), 1);
    EXPECT_EQ(mineLayers(ITEM_TYPE::BADMINE_3_LAYER), 3);
    EXPECT_EQ(mineLayers(ITEM_TYPE::BREAKABLE), 0);
    // Seven layers would land on 47, which is BADMINE_1_LAYER, so the builder has to refuse.
    EXPECT_EQ(toyMineType(7), ITEM_TYPE::NONE);
}

// Special pieces must never share a code with a colour 1..6, or they would
// join colour groups.
TEST(ItemTypes, FactoryColoursOfEveryMadeKind) {
    // Coloured pieces, rocket toys and lego boxes keep their colour and collectibles their own
    // number. Hunters get 200 plus their colour, so hunter 4 is 204 and cannot join the orange or
    // purple groups. A code of 0 is shared by kinds with no colour, from blockers to the big bomb.
    const std::vector<std::pair<ITEM_TYPE, int>> table = {
        {ITEM_TYPE::BlueBox, 1},
        {ITEM_TYPE::YELLOWBOX, 6},
        {ITEM_TYPE::ROCKET_3, 3},
        {ITEM_TYPE::ROCK_CANDY_5, 5},
        {ITEM_TYPE::COLLECTIBLE_17, 17},
        {ITEM_TYPE::BREAKABLE, 0},
        {ITEM_TYPE::MINE_2_LAYER, 0},
        {ITEM_TYPE::ITEM_COLORCONE, 0},
        {ITEM_TYPE::ITEM_BIGBOMB, 0},
        {ITEM_TYPE::ITEM_MEDBOMB, 0},
        {ITEM_TYPE::ITEM_BOMB, 71},
        {ITEM_TYPE::ITEM_MINIBOMB, 73},
        {ITEM_TYPE::ITEM_ROTOR, 72},
        {ITEM_TYPE::ITEM_CROSS, 81},
        {ITEM_TYPE::ITEM_COLUMN, 51},
        {ITEM_TYPE::ITEM_ROW, 61},
        {ITEM_TYPE::ITEM_COLORHUNTER1, 201},
        {ITEM_TYPE::ITEM_COLORHUNTER4, 204},
        {ITEM_TYPE::ITEM_COLORHUNTER6, 206},
    };
    for (const auto& [kind, code] : table) EXPECT_EQ(factoryColor(kind), code) << n(kind);
}

TEST(ItemTypes, TransformationMarkerCodes) {
    // The codes follow no common formula, so each is written out; a changed constant shows up as a
    // failing row.
    const std::vector<std::pair<int, int>> table = {
        {MarkerColor::ChangedBreakable, 2000},
        {MarkerColor::ChangedToyMine, 3000},
        {MarkerColor::ChangedBadBreakable, 800},
        {MarkerColor::ChangedBad2Breakable, 900},
        {MarkerColor::ChangedBadToyMine, 902},
        {MarkerColor::ChangedColorCone, 401},
        {MarkerColor::ChangedBomb, 271},
        {MarkerColor::ChangedMiniBomb, 903},
        {MarkerColor::ChangedBigBomb, 500},
        {MarkerColor::ChangedMedBomb, 501},
        {MarkerColor::ChangedHunter, 906},
        {MarkerColor::ChangedXBreaker, 905},
        {MarkerColor::XBreakerBlasting, 910},
        {MarkerColor::ChangedColumn, 908},
        {MarkerColor::ChangedRow, 909},
        {MarkerColor::ChangedColumnOrRow, 907},
        {MarkerColor::ChangedDirectionalRocket, 251},
        {MarkerColor::ChangedRotor, 600},
    };
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].first, table[i].second) << "row " << i;
        // A changed piece must not pass for one of the colours 1 to 6 while it carries its marker.
        EXPECT_FALSE(isColor(table[i].first)) << "row " << i;
    }
}

}  // namespace
