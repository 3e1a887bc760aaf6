#pragma once
// The numbered kinds and codes shared by level files, pieces, cells and goal
// tables. Every number here is a stored value: level files, the colour
// arithmetic (a coloured piece's kind is its colour + 17, and so on) and the
// goal tables depend on it, so never renumber a member.

#include <cstdint>

namespace tussle {

// Piece kinds, 0..93.
enum class ITEM_TYPE : int {
    NONE = 0,
    ITEM_RAMDOM = 1,  // a coloured piece whose colour is drawn when it is made

    ITEM_COLORCONE = 2,

    ITEM_BOMB = 3,
    ITEM_MINIBOMB = 4,
    ITEM_BIGBOMB = 5,
    ITEM_MEDBOMB = 6,

    ITEM_COLORHUNTER = 7,  // a name only: no piece has it
    ITEM_COLORHUNTER1 = 8,
    ITEM_COLORHUNTER2 = 9,
    ITEM_COLORHUNTER3 = 10,
    ITEM_COLORHUNTER4 = 11,
    ITEM_COLORHUNTER5 = 12,
    ITEM_COLORHUNTER6 = 13,

    ITEM_CROSS = 14,
    ITEM_COLUMN = 15,
    ITEM_ROW = 16,
    ITEM_HROCKET = 17,  // a change request; the piece itself becomes 15 or 16 with `hrocket` set

    BlueBox = 18,
    GreenBox = 19,
    ORANGEBOX = 20,
    PURPLEBOX = 21,
    REDBOX = 22,
    YELLOWBOX = 23,

    BREAKABLE = 24,
    BADBREAKABLE = 25,
    BAD2BREAKABLE = 26,

    ROCKET_RANDOM = 27,
    ROCKET_1 = 28,
    ROCKET_2 = 29,
    ROCKET_3 = 30,
    ROCKET_4 = 31,
    ROCKET_5 = 32,
    ROCKET_6 = 33,

    BADROCKET_RANDOM = 34,
    BADROCKET_1 = 35,
    BADROCKET_2 = 36,
    BADROCKET_3 = 37,
    BADROCKET_4 = 38,
    BADROCKET_5 = 39,
    BADROCKET_6 = 40,

    MINE_1_LAYER = 41,
    MINE_2_LAYER = 42,
    MINE_3_LAYER = 43,
    MINE_4_LAYER = 44,
    MINE_5_LAYER = 45,
    MINE_6_LAYER = 46,

    BADMINE_1_LAYER = 47,
    BADMINE_2_LAYER = 48,
    BADMINE_3_LAYER = 49,

    ROCK_CANDY_RANDOM = 50,
    ROCK_CANDY_1 = 51,
    ROCK_CANDY_2 = 52,
    ROCK_CANDY_3 = 53,
    ROCK_CANDY_4 = 54,
    ROCK_CANDY_5 = 55,
    ROCK_CANDY_6 = 56,

    BADROCK_CANDY_RANDOM = 57,
    BADROCK_CANDY_1 = 58,
    BADROCK_CANDY_2 = 59,
    BADROCK_CANDY_3 = 60,
    BADROCK_CANDY_4 = 61,
    BADROCK_CANDY_5 = 62,
    BADROCK_CANDY_6 = 63,

    BAD2ROCK_CANDY_RANDOM = 64,
    BAD2ROCK_CANDY_1 = 65,
    BAD2ROCK_CANDY_2 = 66,
    BAD2ROCK_CANDY_3 = 67,
    BAD2ROCK_CANDY_4 = 68,
    BAD2ROCK_CANDY_5 = 69,
    BAD2ROCK_CANDY_6 = 70,

    COLLECTIBLE_1 = 71,
    COLLECTIBLE_2 = 72,
    COLLECTIBLE_3 = 73,
    COLLECTIBLE_4 = 74,
    COLLECTIBLE_5 = 75,
    COLLECTIBLE_6 = 76,
    COLLECTIBLE_7 = 77,
    COLLECTIBLE_8 = 78,
    COLLECTIBLE_9 = 79,
    COLLECTIBLE_10 = 80,
    COLLECTIBLE_11 = 81,
    COLLECTIBLE_12 = 82,
    COLLECTIBLE_13 = 83,
    COLLECTIBLE_14 = 84,
    COLLECTIBLE_15 = 85,
    COLLECTIBLE_16 = 86,
    COLLECTIBLE_17 = 87,
    COLLECTIBLE_18 = 88,
    COLLECTIBLE_19 = 89,
    COLLECTIBLE_20 = 90,

    ITEM_BOOSTER = 91,
    ITEM_BADITEM = 92,
    ITEM_ROTOR = 93,
};

constexpr int kItemTypeCount = 94;

// The blast variant held in a piece's `effect`. In play only NORMAL and NONE
// occur; NONE means the piece leaves with the plain crush, without a blast.
enum class BREAKER_EFFECT : int {
    NORMAL = 0,
    BIG_ROW_BREAKER = 1,
    BIG_COLUMN_BREAKER = 2,
    CROSS = 3,
    CROSS_X_BREAKER = 4,
    BOMB_X_BREAKER = 5,
    MINIBOMB_X_BREAKER = 6,
    BIG_BOMB_X_BREAKER = 7,
    MED_BOMB_X_BREAKER = 8,
    COLUMN_EFFECT = 9,
    ROW_EFFECT = 10,
    NONE = 11,
};

// A cell's floor.
enum class TILE_TYPE : int {
    NONE = 0,          // no cell: a hole in the board
    PASS_THROUGH = 1,  // holds no piece but lets pieces fall through
    LIGHT_TILE = 2,
    DARD_TILE = 3,
};

// Waffle layers under a cell's piece.
enum class WAFFLE_TYPE : int {
    NONE = 0,
    WAFFLE_1 = 1,
    WAFFLE_2 = 2,
    WAFFLE_3 = 3,
};

// A level cage over a cell's piece.
enum class LOCK_TYPE : int {
    NONE = 0,
    LOCK_1 = 1,
};

// A cage grown by the bad friend (kept apart from LOCK_TYPE on the cage).
enum class BADLOCK_TYPE : int {
    NONE = 0,
    BADLOCK_1 = 1,
    BADLOCK_2 = 2,
};

// Goal kinds. Level files name only SCORE..COLORCONE, ROCKET, TOYMINE and
// ROCK_CANDY (through their own goal codes); BAD_FRIEND is always slot 5.
enum class TARGET_TYPE : int {
    NONE = 0,
    SCORE = 1,
    ITEM = 2,
    BREAKABLE = 3,
    WAFFLE = 4,
    COLLECTIBLE = 5,
    COLUMN_ROW_BREAKER = 6,
    BOMB_BREAKER = 7,
    X_BREAKER = 8,
    LOCK = 9,
    COLORCONE = 10,
    BIGBOMB = 11,
    MEDBOMB = 12,
    ROCKET = 13,
    TOYMINE = 14,
    ROCK_CANDY = 15,
    BAD_FRIEND = 16,
    ROTOR_BREAKER = 17,
};

// ---- colours ---------------------------------------------------------------
// Colours 1..6 in the order of the coloured pieces. Two pieces join one
// colour group only when their `color` codes are equal, which is why special
// pieces and obstacles carry marker codes outside 1..6 (MarkerColor below).
constexpr int kColorBlue = 1;
constexpr int kColorGreen = 2;
constexpr int kColorOrange = 3;
constexpr int kColorPurple = 4;
constexpr int kColorRed = 5;
constexpr int kColorYellow = 6;
constexpr int kColorCount = 6;
constexpr int kCollectibleCount = 20;

constexpr int toInt(ITEM_TYPE t) { return static_cast<int>(t); }
constexpr bool isColor(int color) { return color >= 1 && color <= kColorCount; }

namespace detail {
constexpr ITEM_TYPE offsetKind(int base, int n, int count) {
    return n >= 1 && n <= count ? static_cast<ITEM_TYPE>(base + n) : ITEM_TYPE::NONE;
}
constexpr bool inKinds(ITEM_TYPE t, int first, int last) { return toInt(t) >= first && toInt(t) <= last; }
}  // namespace detail

// Kind from colour (or collectible number); NONE outside 1..6 (1..20).
constexpr ITEM_TYPE coloredPieceType(int color) { return detail::offsetKind(17, color, kColorCount); }
constexpr ITEM_TYPE colorHunterType(int color) { return detail::offsetKind(7, color, kColorCount); }
constexpr ITEM_TYPE rocketToyType(int color) { return detail::offsetKind(27, color, kColorCount); }
constexpr ITEM_TYPE badRocketToyType(int color) { return detail::offsetKind(34, color, kColorCount); }
constexpr ITEM_TYPE legoBoxType(int color) { return detail::offsetKind(50, color, kColorCount); }
constexpr ITEM_TYPE badLegoBoxType(int color) { return detail::offsetKind(57, color, kColorCount); }
constexpr ITEM_TYPE bad2LegoBoxType(int color) { return detail::offsetKind(64, color, kColorCount); }
constexpr ITEM_TYPE collectibleType(int number) { return detail::offsetKind(70, number, kCollectibleCount); }
constexpr ITEM_TYPE toyMineType(int layers) { return detail::offsetKind(40, layers, 6); }

// Kind groups.
constexpr bool isColoredPieceType(ITEM_TYPE t) { return detail::inKinds(t, 18, 23); }
constexpr bool isColorHunterType(ITEM_TYPE t) { return detail::inKinds(t, 8, 13); }
constexpr bool isRocketToyType(ITEM_TYPE t) { return detail::inKinds(t, 28, 33); }
constexpr bool isBadRocketToyType(ITEM_TYPE t) { return detail::inKinds(t, 35, 40); }
constexpr bool isToyMineType(ITEM_TYPE t) { return detail::inKinds(t, 41, 46); }
constexpr bool isBadToyMineType(ITEM_TYPE t) { return detail::inKinds(t, 47, 49); }
constexpr bool isLegoBoxType(ITEM_TYPE t) { return detail::inKinds(t, 51, 56); }
constexpr bool isBadLegoBoxType(ITEM_TYPE t) { return detail::inKinds(t, 58, 63); }
constexpr bool isBad2LegoBoxType(ITEM_TYPE t) { return detail::inKinds(t, 65, 70); }
constexpr bool isCollectibleType(ITEM_TYPE t) { return detail::inKinds(t, 71, 90); }

// The colour 1..6 a coloured piece, colour hunter, rocket toy or lego box kind
// (bad variants included) stands for, the number 1..20 of a collectible, 0 for
// every other kind (the "random" kinds included).
constexpr int colorOfType(ITEM_TYPE t) {
    const int v = toInt(t);
    if (isColoredPieceType(t)) return v - 17;
    if (isColorHunterType(t)) return v - 7;
    if (isRocketToyType(t)) return v - 27;
    if (isBadRocketToyType(t)) return v - 34;
    if (isLegoBoxType(t)) return v - 50;
    if (isBadLegoBoxType(t)) return v - 57;
    if (isBad2LegoBoxType(t)) return v - 64;
    if (isCollectibleType(t)) return v - 70;
    return 0;
}

// Layers of a toy mine (1..6, bad mines 1..3); 0 for other kinds.
constexpr int mineLayers(ITEM_TYPE t) {
    if (isToyMineType(t)) return toInt(t) - 40;
    if (isBadToyMineType(t)) return toInt(t) - 46;
    return 0;
}

// Marker colour codes of special pieces and obstacles.
struct MarkerColor {
    // Given by the cell factory when it makes the piece.
    static constexpr int Unmarked = 0;  // colour cone, big bomb, med bomb, breakable, toy mine
    static constexpr int Bomb = 71;
    static constexpr int MiniBomb = 73;
    static constexpr int Rotor = 72;
    static constexpr int XBreaker = 81;
    static constexpr int Column = 51;
    static constexpr int Row = 61;
    static constexpr int HunterBase = 200;  // hunter of colour n: 200 + n

    // Given by a transformation into the piece.
    static constexpr int ChangedBreakable = 2000;
    static constexpr int ChangedToyMine = 3000;
    static constexpr int ChangedBadBreakable = 800;
    static constexpr int ChangedBad2Breakable = 900;
    static constexpr int ChangedBadToyMine = 902;
    static constexpr int ChangedColorCone = 401;
    static constexpr int ChangedBomb = 271;
    static constexpr int ChangedMiniBomb = 903;
    static constexpr int ChangedBigBomb = 500;
    static constexpr int ChangedMedBomb = 501;
    static constexpr int ChangedHunter = 906;
    static constexpr int ChangedXBreaker = 905;
    static constexpr int XBreakerBlasting = 910;  // an X-breaker whose own blast has started
    static constexpr int ChangedColumn = 908;
    static constexpr int ChangedRow = 909;
    static constexpr int ChangedColumnOrRow = 907;  // the change picked column or row at random
    static constexpr int ChangedDirectionalRocket = 251;
    static constexpr int ChangedRotor = 600;
};

// The `color` the cell factory gives a piece of kind `t`: the colour of a
// coloured piece, rocket toy or lego box, the number of a collectible, the
// marker code of a special piece, 0 for the rest.
constexpr int factoryColor(ITEM_TYPE t) {
    switch (t) {
    case ITEM_TYPE::ITEM_BOMB: return MarkerColor::Bomb;
    case ITEM_TYPE::ITEM_MINIBOMB: return MarkerColor::MiniBomb;
    case ITEM_TYPE::ITEM_ROTOR: return MarkerColor::Rotor;
    case ITEM_TYPE::ITEM_CROSS: return MarkerColor::XBreaker;
    case ITEM_TYPE::ITEM_COLUMN: return MarkerColor::Column;
    case ITEM_TYPE::ITEM_ROW: return MarkerColor::Row;
    default: break;
    }
    if (isColorHunterType(t)) return MarkerColor::HunterBase + colorOfType(t);
    return colorOfType(t);
}

}  // namespace tussle
