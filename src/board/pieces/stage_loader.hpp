#pragma once
// The level model and its loader.
//
// A level is one JSON text resource, "Levels/" + level number (the format is
// written up in docs/level-format.md). `StageLoader` is the persistent
// singleton that holds the level number `Stage` and the model of the last
// level that loaded. A file is read into a fresh model first and takes the
// place of the current one only when the whole file is valid, so a missing
// or damaged file leaves the previous level in place and `LoadLevel` says so.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/pieces/item_types.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"

namespace tussle {

// Board size limits a level file must keep, each way.
constexpr int kMinBoardSide = 1;
constexpr int kMaxBoardSide = 32;

// The largest numbers a level file may give. A file beyond any of them is
// refused as damaged: the board sizes work and lists by these counts, so an
// absurd value must never reach it.
constexpr int kMaxLevelMoves = 999;
constexpr int kMaxGoalAmount = 9999;      // each goal slot, and "doll"
constexpr int kMaxStarScore = 100000000;  // each of the three star scores
constexpr int kMaxSpawnWeight = 10000;    // each spawn weight of pieces and rocket toys
// "rocket_max", "collectible_max" and "color_toy" count pieces on the board,
// so they may not pass its cell count.

// Everything one level file holds. The four layers have one entry per cell,
// row-major from the top-left cell: cell (i, j) is entry i * column + j.
struct LevelModel {
    int column = 0;
    int row = 0;
    int moves = 0;

    std::vector<TILE_TYPE> tileLayerData;
    std::vector<ITEM_TYPE> itemLayerData;
    std::vector<WAFFLE_TYPE> breakableLayerData;
    std::vector<LOCK_TYPE> lockLayerData;

    // Tile id (decimal text) -> tile name, for the level that was read.
    std::map<std::string, std::string> names;

    // Spawn colours in play, their colours 1..6 and weights, same order. The
    // balancer may rewrite these at level start; the draws read them as they stand.
    std::vector<ITEM_TYPE> usingItems;
    std::vector<int> usingColors;
    std::vector<int> itemWeight;

    std::vector<ITEM_TYPE> rocketToys;
    std::vector<int> rockettoysWeight;
    std::vector<int> rocketToysMarkers;  // columns where new rocket toys appear
    int maxRockettoys = 0;

    TARGET_TYPE target1Type = TARGET_TYPE::NONE;
    TARGET_TYPE target2Type = TARGET_TYPE::NONE;
    TARGET_TYPE target3Type = TARGET_TYPE::NONE;
    TARGET_TYPE target4Type = TARGET_TYPE::NONE;
    TARGET_TYPE target5Type = TARGET_TYPE::NONE;  // BAD_FRIEND after every load
    int target1Amount = 0;
    int target2Amount = 0;
    int target3Amount = 0;
    int target4Amount = 0;
    // Colour 1..6 of an ITEM goal, number 1..20 of a COLLECTIBLE goal, else 0.
    int target1Color = 0;
    int target2Color = 0;
    int target3Color = 0;
    int target4Color = 0;

    int score_Star_1 = 0;
    int score_Star_2 = 0;
    int score_Star_3 = 0;
    std::string targetlbl;
    int doll = 0;

    std::vector<int> collectibleCollectColumnMarkers;  // columns whose bottom cell collects
    std::vector<int> collectibleCollectNodeMarkers;    // cell indices that collect
    std::vector<int> collectibleGenerateMarkers;       // columns where collectibles may appear
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;

    // Empties the lists, the names and the goal slots 1..4, and zeroes the
    // three spawn maxima. Size, moves, star scores, doll, target label and
    // slot 5 are left: every successful load writes them.
    void Clear();

    // One layer cell value -> kind, through `names` and the tile-name tables;
    // 0 (an empty cell) and unknown tiles or names give NONE.
    TILE_TYPE DataToTileType(int key) const;
    ITEM_TYPE DataToItemType(int key) const;
    WAFFLE_TYPE DataToWaffleType(int key) const;
    LOCK_TYPE DataToLockType(int key) const;
    // Goal code of a level file -> goal kind (codes 1..13; others NONE).
    static TARGET_TYPE DataToTargetType(int data);

    // A coloured piece kind drawn by `itemWeight`. With no positive weight on a
    // coloured kind, a uniform draw over the coloured kinds of `usingItems`,
    // or over all six colours when it has none. Missing weights count as 0.
    ITEM_TYPE RandomItems() const;
    // The colour 1..6 of a RandomItems() draw; 0 if the draw is not a coloured kind.
    int RandomColor() const;
    // A rocket toy kind (ROCKET_1..ROCKET_6) drawn by `rockettoysWeight`;
    // NONE when no rocket toy has a positive weight.
    ITEM_TYPE RandomRockets() const;

    bool operator==(const LevelModel&) const = default;
};

// Tile name of an image path: the part after the last "/", cut before its
// first "." ("../tiles/red_bomb.png" -> "red_bomb").
std::string tileNameFromImage(std::string_view imagePath);

// The tile-name tables of the four layers ("Tiles", "items", "breakable",
// "Lock"); names are case-sensitive, unknown names give NONE.
TILE_TYPE tileTypeFromName(std::string_view name);
ITEM_TYPE itemTypeFromName(std::string_view name);
WAFFLE_TYPE waffleTypeFromName(std::string_view name);
LOCK_TYPE lockTypeFromName(std::string_view name);

// Reads a level file's text into `out`, which should be a fresh model. On a
// fault returns false with the reason in `error`; `out` is then partly filled
// and must be dropped. `warnings` (optional) collects what is valid but
// probably a mistake (unknown tile names or goal codes, a goal that can never
// be completed, ...).
bool readLevelText(std::string_view text, LevelModel& out, std::string& error,
                   std::vector<std::string>* warnings = nullptr);

// Skin k = (stage mod (skins * period)) div period, with a period below 1
// counted as 1 and the remainder taken non-negative, so k is in 0..skins-1.
int skinIndex(int stage, int period, int skins);

// The level loader singleton. The first StageLoader becomes `instance` and
// survives scene changes; a later copy destroys its own object. `instance` is
// a weak handle, so it reads as none from the moment its object is destroyed;
// onDestroy also clears it.
//
// Developer switches: `debug`, `random` and `debuglevel` are plain fields set
// from scene data or code only. Nothing reads them from level files, saves or
// preferences, and they are off in the shipped scene, so a player cannot turn
// them on.
class StageLoader : public platform::Component, public LevelModel {
public:
    static platform::ComponentRef<StageLoader> instance;
    static StageLoader* Get() { return instance.get(); }

    // The level to load or being played; callers set it before LoadLevel.
    int Stage = 1;

    // Skin periods in levels (scene values); a value below 1 counts as 1.
    int BreakableChangeLevels = 10;
    int ChocolateChangeLevels = 10;
    int LegoChangeLevels = 10;
    int BubblesChangeLevels = 10;

    // The friend colour 1..6 of the running level; written by the friend, never by the loader.
    int FriendBlockColorNumber = 0;

    // Developer switches (see above): with `debug`, LoadLevel first replaces
    // `Stage` by a random level 25..499 (`random`) or by `debuglevel`, and the
    // loader loads at once when it is created.
    bool debug = false;
    bool random = false;
    int debuglevel = 1;

    void awake() override;
    void onDestroy() override;

    // Reads "Levels/<Stage>" into the model. Returns false, logs "Can not load
    // level data" and a line with the reason, and keeps the previous model
    // when the file is missing or invalid. Callers must not enter a level for
    // which this returned false.
    bool LoadLevel();

    // Template paths of the level's skins (by `Stage` and the periods), and
    // the templates themselves (none when missing).
    std::string prefabIcePath() const;    // breakable, 9 skins
    std::string prefabCiko1Path() const;  // one-layer toy mine, 6 skins
    std::string prefabLegoPath() const;   // generic lego box, 5 skins
    platform::GameObject* prefabIce() const;
    platform::GameObject* prefabCiko1() const;
    platform::GameObject* prefabLego() const;
};

void registerStageLoader();

}  // namespace tussle
