// The level file reader, the loader singleton, the weighted spawn draws and
// the skins by level number.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/pieces/level_validator.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "support/engine_fixture.hpp"

using namespace tussle;
using nlohmann::json;

namespace {

// The example level: 6 x 4 cells; layers Tiles, items, breakable, Lock and a
// skipped object layer.
const std::string& exampleText() {
    // The function-local static reads the file once, on the first call, and later calls share the
    // string. If the file cannot be opened the string is empty, and the parse in example() then
    // throws.
    static const std::string text = [] {
        std::ifstream in(std::string(TUSSLE_SOURCE_DIR) + "/tests/board/pieces/data/level_small.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }();
    return text;
}

// Parses afresh on each call, so a test may edit its document without touching the text the other
// tests start from.
json example() { return json::parse(exampleText()); }

// Applies the change to a fresh parse and dumps it back to text, so an altered level goes through
// the same text reader as a real file.
std::string exampleWith(const std::function<void(json&)>& change) {
    json j = example();
    change(j);
    return j.dump();
}

// Returns a reference into j, so assignments edit the document itself. Indexing a key that is
// absent inserts it.
json& props(json& j) { return j["properties"]; }
// Finds a layer by its exact name and returns it by reference. Throwing on no match makes a
// misspelt name fail the test instead of leaving the level silently unedited.
json& layer(json& j, const char* name) {
    for (json& l : j["layers"])
        if (l["name"] == name) return l;
    throw std::runtime_error("no layer");
}

// Reads text that is expected to load. It returns a value, so it cannot use the fatal ASSERT
// macros: on a refusal the test is marked failed with the loader's reason and carries on with
// whatever m holds.
LevelModel read(const std::string& text, std::vector<std::string>* warnings = nullptr) {
    LevelModel m;
    std::string error;
    EXPECT_TRUE(readLevelText(text, m, error, warnings)) << error;
    return m;
}

// Turns a vector of enum values into plain numbers, so that the cell lists below can be written as
// literals and print readably when they differ.
template <class E>
std::vector<int> ints(const std::vector<E>& v) {
    std::vector<int> out;
    for (E e : v) out.push_back(static_cast<int>(e));
    return out;
}

// ---- reading a level file ---------------------------------------------------

TEST(LevelFile, ReadsEveryPartOfTheExampleLevel) {
    // Cells are stored row by row, six to a row: index 9 is row 1, column 3, and index 22 is row
    // 3, column 4.
    const LevelModel m = read(exampleText());
    EXPECT_EQ(m.column, 6);
    EXPECT_EQ(m.row, 4);
    EXPECT_EQ(m.moves, 25);
    EXPECT_EQ(ints(m.tileLayerData),
              (std::vector<int>{2, 3, 2, 3, 2, 3, 3, 2, 3, 2, 3, 2, 2, 3, 1, 1, 3, 2, 0, 2, 3, 2, 3, 2}));
    // Tiles/blue_bomb.png and red_bomb.png are both bombs; yellow toy 33,
    // toymine_4 44, collectible_12 82, rotor 93, breakable 24.
    EXPECT_EQ(ints(m.itemLayerData),
              (std::vector<int>{1, 1, 3, 3, 1, 1, 22, 1, 33, 1, 44, 1, 1, 82, 0, 0, 93, 24, 0, 1, 1, 1, 1, 1}));
    // Both expected layers start empty, so the comparison also proves that no cell other than 7,
    // 22 and 9 was filled.
    std::vector<int> waffles(24, 0), locks(24, 0);
    waffles[7] = waffles[22] = 2;
    locks[9] = 1;
    EXPECT_EQ(ints(m.breakableLayerData), waffles);
    EXPECT_EQ(ints(m.lockLayerData), locks);
    // The map goes from a tile's key in the tileset to its image name. A layer cell holds that key
    // plus one, since 0 means empty: a cell of 7 shows tile "6", the blue bomb.
    EXPECT_EQ(m.names.size(), 15u);
    EXPECT_EQ(m.names.at("6"), "blue_bomb");
    EXPECT_EQ(m.names.at("11"), "Lock");

    // items 1,0,1,0,0,1 with weights 30,10,20,0,5,40.
    EXPECT_EQ(ints(m.usingItems), (std::vector<int>{18, 20, 23}));
    // Flags are on at positions 0, 2 and 5. Each gives colour position + 1 and kind 18 + position,
    // and the three lists stay parallel: entry 1 is kind 20, colour 3, weight 20.
    EXPECT_EQ(m.usingColors, (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(m.itemWeight, (std::vector<int>{30, 20, 40}));
    // Toy kinds start at 28 for the first colour, so the flag at position 5 gives 33. Its weight
    // is taken from the same position.
    EXPECT_EQ(ints(m.rocketToys), (std::vector<int>{33}));
    EXPECT_EQ(m.rockettoysWeight, (std::vector<int>{10}));
    EXPECT_EQ(m.maxRockettoys, 2);
    // Marker lists skip empty entries, unlike the "items" flags, where a trailing comma is
    // refused.
    EXPECT_EQ(m.rocketToysMarkers, (std::vector<int>{2, 5}));  // "2,,5"

    // A goal text is a code, an amount and an optional colour, so slot 1 is item code 2, amount
    // 30, colour 3.
    EXPECT_EQ(m.target1Type, TARGET_TYPE::ITEM);
    EXPECT_EQ(m.target1Amount, 30);
    EXPECT_EQ(m.target1Color, 3);
    EXPECT_EQ(m.target2Type, TARGET_TYPE::NONE);
    EXPECT_EQ(m.target3Type, TARGET_TYPE::COLLECTIBLE);
    EXPECT_EQ(m.target3Color, 12);
    EXPECT_EQ(m.target4Type, TARGET_TYPE::ROCKET);
    EXPECT_EQ(m.target4Amount, 5);
    // Slot 5 holds BAD_FRIEND although no goal code maps to that type; GoalCodes below shows its
    // own number, 16, giving NONE.
    EXPECT_EQ(m.target5Type, TARGET_TYPE::BAD_FRIEND);

    EXPECT_EQ(m.score_Star_1, 1000);
    EXPECT_EQ(m.score_Star_2, 2000);
    EXPECT_EQ(m.score_Star_3, 3000);
    EXPECT_EQ(m.doll, 0);
    EXPECT_EQ(m.targetlbl, "Collect the toys!");
    EXPECT_EQ(m.collectibleCollectColumnMarkers, (std::vector<int>{5}));
    EXPECT_EQ(m.collectibleCollectNodeMarkers, (std::vector<int>{22}));
    EXPECT_EQ(m.collectibleGenerateMarkers, (std::vector<int>{1}));
    EXPECT_EQ(m.collectibleMaxOnBoard, 2);
    EXPECT_EQ(m.marshmallowMoreThanTarget, 1);

    const LevelCheck check = validateLevelFile(exampleText(), 3);
    // The message picks the first entry of each list only if there is one, because the check can
    // fail while one of the lists is empty.
    EXPECT_TRUE(check.clean()) << (check.errors.empty() ? "" : check.errors[0])
                               << (check.warnings.empty() ? "" : check.warnings[0]);
}

// Only slot 2 is rewritten in each case, so slot 5 must come out unchanged whatever the text says.
TEST(LevelFile, GoalTexts) {
    struct Case {
        json text;
        TARGET_TYPE type;
        int amount;
        int colour;
    };
    // The amount and the type are judged apart. "14,5" keeps amount 5 although its code is
    // unknown, while "7" has a valid code but no amount and leaves the whole slot empty.
    const std::vector<Case> cases = {
        {"", TARGET_TYPE::NONE, 0, 0},
        {"  ", TARGET_TYPE::NONE, 0, 0},
        {"2,30,4", TARGET_TYPE::ITEM, 30, 4},
        {"11,5", TARGET_TYPE::ROCKET, 5, 0},
        {"5,3,12", TARGET_TYPE::COLLECTIBLE, 3, 12},
        {"14,5", TARGET_TYPE::NONE, 5, 0},         // not a goal code
        {"2,30,4,9", TARGET_TYPE::ITEM, 30, 0},    // four entries: no colour
        {"7", TARGET_TYPE::NONE, 0, 0},            // no amount: slot stays empty
        {" 12 , 7 ", TARGET_TYPE::TOYMINE, 7, 0},  // blanks around entries
        {"13,2", TARGET_TYPE::ROCK_CANDY, 2, 0},
        {"9,4", TARGET_TYPE::LOCK, 4, 0},
        {"1,0", TARGET_TYPE::SCORE, 0, 0},
    };
    for (const Case& c : cases) {
        const LevelModel m = read(exampleWith([&](json& j) { props(j)["target_2"] = c.text; }));
        EXPECT_EQ(m.target2Type, c.type) << c.text;
        EXPECT_EQ(m.target2Amount, c.amount) << c.text;
        EXPECT_EQ(m.target2Color, c.colour) << c.text;
        EXPECT_EQ(m.target5Type, TARGET_TYPE::BAD_FRIEND);
    }
}

TEST(LevelFile, GoalCodes) {
    // The codes 1 to 13 are the full range with a meaning; the entries on either side check that
    // other numbers become NONE instead of being cast to whatever type has that value.
    const std::map<int, TARGET_TYPE> table = {
        {-1, TARGET_TYPE::NONE},        {0, TARGET_TYPE::NONE},
        {1, TARGET_TYPE::SCORE},        {2, TARGET_TYPE::ITEM},
        {3, TARGET_TYPE::BREAKABLE},    {4, TARGET_TYPE::WAFFLE},
        {5, TARGET_TYPE::COLLECTIBLE},  {6, TARGET_TYPE::COLUMN_ROW_BREAKER},
        {7, TARGET_TYPE::BOMB_BREAKER}, {8, TARGET_TYPE::X_BREAKER},
        {9, TARGET_TYPE::LOCK},         {10, TARGET_TYPE::COLORCONE},
        {11, TARGET_TYPE::ROCKET},      {12, TARGET_TYPE::TOYMINE},
        {13, TARGET_TYPE::ROCK_CANDY},  {14, TARGET_TYPE::NONE},
        {16, TARGET_TYPE::NONE},  // BAD_FRIEND's own number is no goal code
    };
    for (const auto& [code, type] : table) EXPECT_EQ(LevelModel::DataToTargetType(code), type) << code;
}

TEST(LevelFile, SpawnColourFlags) {
    // Kinds, colours and weights are parallel lists, one entry for each enabled colour and none
    // for a disabled one.
    struct Case {
        const char* items;
        const char* weights;
        std::vector<int> kinds;
        std::vector<int> colours;
        std::vector<int> weightsOut;
    };
    // Weights are parsed only as far as there are flags. With five flags the sixth weight, "not
    // read", does no harm, while a bad weight within the flags makes the file malformed.
    const std::vector<Case> cases = {
        {"1,1", "0,5", {18, 19}, {1, 2}, {0, 5}},             // weight 0 stays in play
        {"2,1", "9,9", {19}, {2}, {9}},                       // only 1 enables
        {"1,0,0,0,0,0,1", "5,0,0,0,0,0,5", {18}, {1}, {5}},   // only six colours
        {"0,0,0,0,1", "0,0,0,0,7,not read", {22}, {5}, {7}},  // weights past the flags
        {" 1 , 0 , 1 ", "3, 4 ,5", {18, 20}, {1, 3}, {3, 5}},
    };
    for (const Case& c : cases) {
        // Both properties are set together because the weights are matched to the flags by
        // position.
        const LevelModel m = read(exampleWith([&](json& j) {
            props(j)["items"] = c.items;
            props(j)["items_weight"] = c.weights;
        }));
        EXPECT_EQ(ints(m.usingItems), c.kinds) << c.items;
        EXPECT_EQ(m.usingColors, c.colours) << c.items;
        EXPECT_EQ(m.itemWeight, c.weightsOut) << c.items;
    }
}

TEST(LevelFile, RocketToySettings) {
    // Each change starts from the example's settings, so whatever it leaves alone keeps its value:
    // one toy of kind 33, weight 10, at most 2 on the board.
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        std::vector<int> toys;
        std::vector<int> weights;
        int max;
    };
    // An empty "rocket_weight" switches the toys off, but leaving the key out while "rocket" is
    // present is an error, tested among the malformed files. Leaving out all three keys is allowed
    // and gives a maximum of 0.
    const std::vector<Case> cases =
        {
            {"rocket empty",
             [](json& p) {
        p["rocket"] = "";
        p["rocket_max"] = "3";
             },
             {},
             {},
             3},
            {"rocket_weight empty", [](json& p) { p["rocket_weight"] = ""; }, {}, {}, 2},
            {"no rocket keys",
             [](json& p) {
        p.erase("rocket");
        p.erase("rocket_weight");
        p.erase("rocket_max");
             },
             {},
             {},
             0},
                            {"two colours",
                             [](json& p) {
        // Flags at positions 0 and 2 give kinds 28 and 30 with weights 5 and 0. The 9 belongs to a
        // colour that is off and is dropped.
        p["rocket"] = "1,0,1";
        p["rocket_weight"] = "5,9,0";
                             },
                             {28, 30},
                             {5, 0},
                             2},
        {"empty max", [](json& p) { p["rocket_max"] = ""; }, {33}, {10}, 0},
        };
    for (const Case& c : cases) {
        const LevelModel m = read(exampleWith([&](json& j) { c.change(props(j)); }));
        EXPECT_EQ(ints(m.rocketToys), c.toys) << c.name;
        EXPECT_EQ(m.rockettoysWeight, c.weights) << c.name;
        EXPECT_EQ(m.maxRockettoys, c.max) << c.name;
    }
}

TEST(LevelFile, TileNameOfAnImagePath) {
    // The name is what follows the last slash, cut at the first dot after it: "a/b/c.d.e" leaves
    // "c.d.e" and then "c". A path ending in a slash gives an empty name.
    const std::vector<std::pair<const char*, const char*>> table = {
        {"../tiles/red_bomb.png", "red_bomb"},
        {"red_bomb.png", "red_bomb"},
        {"Tiles/blue_bomb.png", "blue_bomb"},
        {"a/b/c.d.e", "c"},
        {"plain", "plain"},
        {"folder/", ""},
    };
    for (const auto& [path, name] : table) EXPECT_EQ(tileNameFromImage(path), name) << path;
}

TEST(LevelFile, ItemTileNamesGiveTheirKinds) {
    // The kinds are written as numbers, not enum names, so the test also fails if ITEM_TYPE is
    // ever renumbered.
    std::map<std::string, int> expected = {
        {"random_item", 1},       {"colorcone", 2}, {"breakable", 24}, {"generic_CollectableToy", 27},
        {"generic_lego_box", 50}, {"rotor", 93},
    };
    // The order matters: the index is added to the first kind of each family. Red is index 4, so
    // redbox is 22, its toy 32 and its lego box 55.
    const char* colours[] = {"blue", "green", "orange", "purple", "red", "yellow"};
    for (int i = 0; i < 6; ++i) {
        const std::string c = colours[i];
        // Bombs, crosses, columns and rows map to one kind whatever their colour, whereas boxes,
        // toys and lego boxes get a kind for each colour.
        expected[c + "_bomb"] = 3;
        expected[c + "_cross"] = 14;
        expected[c + "_column"] = 15;
        expected[c + "_row"] = 16;
        expected[c + "box"] = 18 + i;
        expected[c + "_CollectableToy"] = 28 + i;
        expected[c + "_lego_box"] = 51 + i;
        expected["toymine_" + std::to_string(i + 1)] = 41 + i;
    }
    for (int k = 1; k <= 20; ++k) expected["collectible_" + std::to_string(k)] = 70 + k;
    // 6 single names, 6 x 8 from the colour loop and 20 collectibles make 74. A smaller size would
    // mean that two names had collided in the map.
    EXPECT_EQ(expected.size(), 74u);
    for (const auto& [name, value] : expected) EXPECT_EQ(static_cast<int>(itemTypeFromName(name)), value) << name;

    // Case-sensitive, no leading zeros, no kinds that only play makes.
    for (const char* name : {"Redbox", "RED_BOMB", "collectible_01", "collectible_21", "toymine_7", "mini_bomb",
                             "big_bomb", "colorhunter1", "hrocket_row", "BADbreakable", "none_tile", ""})
        EXPECT_EQ(itemTypeFromName(name), ITEM_TYPE::NONE) << name;

    // Floor, waffle and lock names have their own lookups, and these too are case-sensitive and
    // answer NONE for an unknown name.
    EXPECT_EQ(tileTypeFromName("light_tile"), TILE_TYPE::LIGHT_TILE);
    EXPECT_EQ(tileTypeFromName("dark_tile"), TILE_TYPE::DARD_TILE);
    EXPECT_EQ(tileTypeFromName("pass_through_tile"), TILE_TYPE::PASS_THROUGH);
    EXPECT_EQ(tileTypeFromName("Light_tile"), TILE_TYPE::NONE);
    EXPECT_EQ(waffleTypeFromName("waffle_3"), WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(waffleTypeFromName("waffle_4"), WAFFLE_TYPE::NONE);
    EXPECT_EQ(lockTypeFromName("Lock"), LOCK_TYPE::LOCK_1);
    EXPECT_EQ(lockTypeFromName("lock"), LOCK_TYPE::NONE);
}

TEST(LevelFile, LayerNamesAreExactAndForeignTilesReadEmpty) {
    std::vector<std::string> warnings;
    // The added "tiles" layer has only two cells. A layer the reader uses would be refused at that
    // length, so loading at all shows that it is skipped.
    const LevelModel m = read(exampleWith([](json& j) {
                                  // A lower-case "tiles" layer is not the floor layer.
                                  j["layers"].push_back({{"name", "tiles"}, {"data", {1, 2}}});
                                  // A "Lock" cell showing a red box is no cage.
                                  layer(j, "Lock")["data"][9] = 6;
                              }),
                              &warnings);
    // The expected model is the plain example with cell 9 emptied, so the comparison proves that
    // the two edits changed nothing else.
    EXPECT_EQ(m, [&] {
        LevelModel e = read(exampleText());
        e.lockLayerData[9] = LOCK_TYPE::NONE;
        return e;
    }());
    // One warning in total: the Lock cell is reported and the skipped layer is not. Cell value 6
    // is tile "5", hence the name redbox.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"redbox\""), std::string::npos) << warnings[0];
}

TEST(LevelFile, LevelsWithoutWafflesOrCagesMayLeaveThoseLayersOut) {
    // This holds for "breakable" and "Lock" only; a level without "Tiles" or "items" is refused.
    const LevelModel m = read(exampleWith([](json& j) {
        json kept = json::array();
        for (json& l : j["layers"])
            if (l["name"] != "breakable" && l["name"] != "Lock") kept.push_back(l);
        j["layers"] = kept;
    }));
    // The layers still get one entry for each of the 24 cells, so code that indexes them by cell
    // needs no special case.
    EXPECT_EQ(m.breakableLayerData, std::vector<WAFFLE_TYPE>(24, WAFFLE_TYPE::NONE));
    EXPECT_EQ(m.lockLayerData, std::vector<LOCK_TYPE>(24, LOCK_TYPE::NONE));
}

// ---- the validator ----------------------------------------------------------

// A colour cone in items cell `cell` of the example (whose bomb stands at
// row 0, column 2), with a cone goal in slot 2 when `goal`.
void coneAt(json& j, int cell, bool goal) {
    // The example's tiles are numbered 0 to 14, so this assignment creates tile 15, and a cell
    // shows it with the value 16.
    j["tilesets"][0]["tiles"]["15"]["image"] = "../tiles/colorcone.png";
    layer(j, "items")["data"][cell] = 16;
    // Code 10 is the colour cone goal. It replaces the example's empty slot 2 and leaves its other
    // goals alone.
    if (goal) props(j)["target_2"] = "10,1";
}

// These levels load but have something wrong with them, so each must give a warning and no
// refusal.
TEST(LevelValidator, WarnsOfLoadableMistakes) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* warning;  // nullptr: no warning
    };
    // Each change is chosen to set off at most one warning, since the loop checks the exact count.
    // The nullptr rows are near misses that mark where a warning must stop.
    const std::vector<Case> cases =
        {
            {"score goal above 0", [](json& j) { props(j)["target_2"] = "1,500"; }, "can never be won"},
            {"score goal of 0", [](json& j) { props(j)["target_2"] = "1,0"; }, nullptr},
            {"unknown goal code", [](json& j) { props(j)["target_2"] = "14,5"; }, "not a goal code"},
            {"goal without amount", [](json& j) { props(j)["target_2"] = "3"; }, "no amount"},
            {"item goal without colour", [](json& j) { props(j)["target_2"] = "2,30"; }, "not a colour"},
            {"collectible goal 21", [](json& j) { props(j)["target_2"] = "5,1,21"; }, "not 1..20"},
            {"unknown item tile", [](json& j) { j["tilesets"][0]["tiles"]["5"]["image"] = "x/purple_thing.png"; },
             "\"purple_thing\""},
            {"flag 2", [](json& j) { props(j)["items"] = "1,2,1,0,0,1"; }, "neither 0 nor 1"},
            {"no playable cell",
             [](json& j) {
        // The loop variable is a reference, so the value is written into the document. Every floor
        // cell then shows tile "3".
        for (json& v : layer(j, "Tiles")["data"]) v = 4;
             },
             "no playable cell"},
            // Goals the board could never bring in (the example's fourth goal
            // wants rocket toys, its third a collectible): the level could never end.
            {"rocket goal, no marker column", [](json& j) { props(j)["rocket_maker"] = ""; }, "none can enter"},
            {"rocket goal, no room", [](json& j) { props(j)["rocket_max"] = "0"; }, "none can enter"},
            {"rocket goal met by what enters", [](json& j) { props(j)["target_2"] = "11,4"; }, nullptr},
            // Cones never enter the board: a goal cone beside another special
            // piece goes into the first combination, which counts no cone.
            {"goal cone beside a bomb", [](json& j) { coneAt(j, 1, true); },
             "touches a special piece at row 0, column 2"},
            {"cone beside a bomb, no cone goal", [](json& j) { coneAt(j, 1, false); }, nullptr},
            {"goal cone only diagonal to a bomb", [](json& j) { coneAt(j, 7, true); }, nullptr},
            {"collectible goal, no collect cell",
             [](json& j) {
        // Both lists must be emptied: the example collects in column 5 and at cell 22, and either
        // one alone would still give the collectible a way out.
        props(j)["collectible_signs"] = "";
        props(j)["collectible_node"] = "";
             },
             "no cell collects them"},
                            };
    for (const Case& c : cases) {
        const std::string text = exampleWith(c.change);
        const LevelCheck check = validateLevelFile(text, 12);
        EXPECT_TRUE(check.loads()) << c.name;
        if (!c.warning) {
            // A streamed message is evaluated only when the check fails, so front() is reached
            // only when there is a warning to show.
            EXPECT_TRUE(check.warnings.empty()) << c.name << ": " << check.warnings.front();
            continue;
        }
        // This has to be fatal, because the lines below read entry 0.
        ASSERT_EQ(check.warnings.size(), 1u) << c.name;
        // rfind with position 0 can match only at the start, so this tests the prefix. The number
        // is the one handed to the validator; the file itself does not carry it.
        EXPECT_EQ(check.warnings[0].rfind("level 12: ", 0), 0u) << check.warnings[0];
        EXPECT_NE(check.warnings[0].find(c.warning), std::string::npos) << c.name << ": " << check.warnings[0];
    }
}

// Files the loader refuses. Each is the example level with one fault.
struct Malformed {
    const char* name;
    // A function instead of a finished string, so each faulty text is built when a test asks for
    // it.
    std::function<std::string()> text;
};

// Shared by the validator test and the loader test, so a fault added here is checked against both.
std::vector<Malformed> malformedFiles() {
    // The returned function outlives this call, so f, and key and value in the helpers below, must
    // be captured by copy; a reference would dangle by the time the text is built.
    auto edit = [](std::function<void(json&)> f) { return [f] { return exampleWith(f); }; };
    auto prop = [edit](const char* key, json value) { return edit([key, value](json& j) { props(j)[key] = value; }); };
    auto noProp = [edit](const char* key) { return edit([key](json& j) { props(j).erase(key); }); };
    // Several rows sit just past an edge. On a 6 x 4 board columns run 0 to 5 and cells 0 to 23,
    // so column 6 and cell 24 are refused. The width 3.0 is refused for being a fraction type,
    // though its value is whole. In "enabled colours weigh 0" the weights 10 and 5 belong to
    // colours that are off and cannot help.
    return {
        {"not JSON",
         [] {
        return std::string("{\"width\": 6,");
         }},
        {"empty text",
         [] {
        return std::string();
         }},
        {"array document", [] { return std::string("[]"); }}, {"width 0", edit([](json& j) { j["width"] = 0; })},
        {"width 33", edit([](json& j) { j["width"] = 33; })}, {"width 3.0", edit([](json& j) { j["width"] = 3.0; })},
        {"height missing", edit([](json& j) { j.erase("height"); })},
        {"height text", edit([](json& j) { j["height"] = "four"; })},
        {"tilesets missing", edit([](json& j) { j.erase("tilesets"); })},
        {"tile without image", edit([](json& j) { j["tilesets"][0]["tiles"]["3"] = json::object(); })},
        {"layers missing", edit([](json& j) { j.erase("layers"); })}, {"layer without name", edit([](json& j) {
                                                                           // The nameless layer is added after the good ones,
                                                                           // so the level is complete apart from it and the
                                                                           // refusal can come only from the absent name.
                                                                           j["layers"].push_back({{"data", {1}}});
                                                                       })},
        {"Tiles twice", edit([](json& j) { j["layers"].push_back(layer(j, "Tiles")); })},
        {"Tiles missing", edit([](json& j) { layer(j, "Tiles")["name"] = "Floor"; })},
        {"items missing", edit([](json& j) { layer(j, "items")["name"] = "pieces"; })},
        {"layer one cell short", edit([](json& j) { layer(j, "items")["data"].erase(0); })},
        {"layer one cell long", edit([](json& j) { layer(j, "Lock")["data"].push_back(0); })},
        {"layer data missing", edit([](json& j) { layer(j, "breakable").erase("data"); })},
        {"layer data as text", edit([](json& j) { layer(j, "Tiles")["data"] = "AQAAAA=="; })},
        {"cell -1", edit([](json& j) { layer(j, "items")["data"][3] = -1; })},
        {"cell as text", edit([](json& j) { layer(j, "items")["data"][3] = "1"; })},
        {"cell names a missing tile", edit([](json& j) { layer(j, "items")["data"][3] = 99; })},
        {"cell with flip bits", edit([](json& j) { layer(j, "Tiles")["data"][0] = 2147483649u; })},
        {"properties missing", edit([](json& j) { j.erase("properties"); })}, {"items missing", noProp("items")},
        {"items_weight missing", noProp("items_weight")}, {"items entry not a number", prop("items", "1,x,1,0,0,1")},
        {"items trailing comma", prop("items", "1,0,1,0,0,1,")},
        {"items_weight short", prop("items_weight", "30,10,20")},
        {"items_weight entry bad", prop("items_weight", "30,10,2o,0,5,40")},
        {"no colour enabled", prop("items", "0,0,0,0,0,0")},
        {"enabled colours weigh 0", prop("items_weight", "0,10,0,0,5,-4")},
        {"rocket without rocket_weight", noProp("rocket_weight")},
        {"rocket_weight short", prop("rocket_weight", "0,0")}, {"rocket entry bad", prop("rocket", "0,0,0,0,0,one")},
        {"rocket_max not a number", prop("rocket_max", "many")},
        {"rocket_maker outside the board", prop("rocket_maker", "2,6")},
        {"rocket_maker negative", prop("rocket_maker", "-1")}, {"moves missing", noProp("moves")},
        {"moves 0", prop("moves", 0)}, {"moves text", prop("moves", "ten")}, {"target_3 missing", noProp("target_3")},
        {"target entry bad", prop("target_1", "2,x")}, {"target empty colour", prop("target_1", "2,30,")},
        {"target as object", prop("target_1", json::object())}, {"score_star_2 missing", noProp("score_star_2")},
        {"score_star_1 fraction", prop("score_star_1", 10.5)}, {"doll missing", noProp("doll")},
        {"target_lbl missing", noProp("target_lbl")}, {"collectible_signs outside", prop("collectible_signs", "6")},
        {"collectible_node outside", prop("collectible_node", "24")},
        {"collectible_maker bad", prop("collectible_maker", "1,a")},
        {"collectible_max bad", prop("collectible_max", "x")}, {"color_toy bad", prop("color_toy", true)},
        // Counts out of range (the board is 6 x 4 = 24 cells).
        {"moves 1000", prop("moves", 1000)}, {"collectible goal near 2^31", prop("target_3", "5,2147483647,12")},
        {"goal amount negative", prop("target_1", "2,-1,3")}, {"goal amount 10000", prop("target_4", "11,10000")},
        {"score_star_3 too high", prop("score_star_3", "100000001")},
        {"score_star_1 negative", prop("score_star_1", -5)}, {"doll negative", prop("doll", -1)},
        {"items_weight negative", prop("items_weight", "30,10,-20,0,5,40")},
        {"rocket_weight too high", prop("rocket_weight", "0,0,0,0,0,10001")},
        {"rocket_max above the cells", prop("rocket_max", "25")},
        {"collectible_max above the cells", prop("collectible_max", 2147483647)},
        {"color_toy negative", prop("color_toy", "-1")},
        };
}

// Every count at its largest allowed value still loads.
TEST(LevelFile, CountsAtTheirLimitsLoad) {
    // The malformed files hold the matching values one step further: 1000 moves, a goal amount of
    // 10000, a star score of 100000001, a weight of 10001 and 25 rocket toys. Changing a limit
    // means changing both places.
    const LevelModel m = read(exampleWith([](json& j) {
        props(j)["moves"] = 999;
        props(j)["target_1"] = "2,9999,3";
        props(j)["score_star_3"] = 100000000;
        props(j)["items_weight"] = "10000,0,0,0,0,0";
        props(j)["rocket_max"] = 24;
        // Counts may be written as a number or as text; these two lines use one form each.
        props(j)["collectible_max"] = "24";
        props(j)["color_toy"] = 0;
        props(j)["doll"] = 9999;
    }));
    EXPECT_EQ(m.moves, 999);
    EXPECT_EQ(m.target1Amount, 9999);
    // The enabled colours are 1, 3 and 6, so the weights read are 10000, 0 and 0. One positive
    // weight is enough for the level to load.
    EXPECT_EQ(m.itemWeight.front(), 10000);
    EXPECT_EQ(m.collectibleMaxOnBoard, 24);
}

// The refusal names the value and its bounds, so the log line says what to mend.
TEST(LevelValidator, AnAbsurdCountIsNamedWithItsBounds) {
    const LevelCheck check = validateLevelFile(exampleWith([](json& j) {
                                                   // 2147483647 is the largest 32-bit int, so the
                                                   // number itself still parses and the refusal comes
                                                   // from the range check.
                                                   props(j)["target_3"] = "5,2147483647,12";
                                                   props(j)["collectible_max"] = "1";
                                               }),
                                               7);
    ASSERT_EQ(check.errors.size(), 1u);
    // The whole line is compared, so rewording the message, or changing the bound of 9999, must be
    // followed here.
    EXPECT_EQ(check.errors[0], "level 7: goal \"target_3\" amount is 2147483647, outside 0..9999");
}

TEST(LevelValidator, RefusesWhatTheLoaderRefuses) {
    for (const Malformed& c : malformedFiles()) {
        const LevelCheck check = validateLevelFile(c.text(), 4);
        // Exactly one error each: the reader reports a single reason for refusing a file. A second
        // entry would mean that the row holds more than the one fault it names.
        ASSERT_EQ(check.errors.size(), 1u) << c.name;
        EXPECT_EQ(check.errors[0].rfind("level 4: ", 0), 0u) << c.name << ": " << check.errors[0];
    }
}

// ---- the draws ----------------------------------------------------------------

std::map<ITEM_TYPE, int> drawMany(const std::function<ITEM_TYPE()>& draw, int count) {
    // The map gains an entry only for a kind that was drawn, so its size is the number of
    // different kinds seen.
    std::map<ITEM_TYPE, int> seen;
    for (int i = 0; i < count; ++i) ++seen[draw()];
    return seen;
}

TEST(SpawnDraws, ColoursComeInProportionToTheirWeights) {
    // The fixed seed makes the sequence repeatable, so the tolerances below cannot fail by chance
    // from one run to the next.
    platform::seedRandom(20240611);
    LevelModel m;
    m.usingItems = {ITEM_TYPE::BlueBox,   ITEM_TYPE::GreenBox, ITEM_TYPE::ORANGEBOX,
                    ITEM_TYPE::YELLOWBOX, ITEM_TYPE::REDBOX,   ITEM_TYPE::ROCKET_1};
    m.itemWeight = {30, 0, 20, 40, -5, 50};  // 0, negative and non-colour entries never come
    const int draws = 10000;
    auto seen = drawMany([&] { return m.RandomItems(); }, draws);
    // The size is checked before any lookup, because operator[] would add a zero entry for a kind
    // that was not drawn and falsify the count.
    EXPECT_EQ(seen.size(), 3u);
    // Only 30, 20 and 40 count, 90 in all, so the shares are 30/90, 20/90 and 40/90.
    EXPECT_NEAR(seen[ITEM_TYPE::BlueBox] / double(draws), 1.0 / 3, 0.02);
    EXPECT_NEAR(seen[ITEM_TYPE::ORANGEBOX] / double(draws), 2.0 / 9, 0.02);
    EXPECT_NEAR(seen[ITEM_TYPE::YELLOWBOX] / double(draws), 4.0 / 9, 0.02);

    std::map<int, int> colours;
    for (int i = 0; i < draws; ++i) ++colours[m.RandomColor()];
    EXPECT_EQ(colours.size(), 3u);
    // Yellow is fourth in the list but must come out as colour 6, so the colour follows from the
    // kind drawn and not from its position. It shares the weight of 40, hence 4/9.
    EXPECT_NEAR(colours[6] / double(draws), 4.0 / 9, 0.02);

    // Weights whose sum passes the int range are still drawn by proportion.
    m.usingItems = {ITEM_TYPE::GreenBox, ITEM_TYPE::REDBOX};
    // The two add up to 4294967294, which an int cannot hold, so the sum needs a wider type.
    m.itemWeight = {INT_MAX, INT_MAX};
    seen = drawMany([&] { return m.RandomItems(); }, 2000);
    EXPECT_NEAR(seen[ITEM_TYPE::GreenBox] / 2000.0, 0.5, 0.05);
    EXPECT_EQ(seen[ITEM_TYPE::GreenBox] + seen[ITEM_TYPE::REDBOX], 2000);
}

TEST(SpawnDraws, NothingToWeighFallsBackToUniformColours) {
    using T = ITEM_TYPE;
    struct Case {
        const char* name;
        std::vector<T> items;
        std::vector<int> weights;
        std::vector<T> expected;
    };
    const std::vector<T> allSix = {T::BlueBox, T::GreenBox, T::ORANGEBOX, T::PURPLEBOX, T::REDBOX, T::YELLOWBOX};
    // The fallback has two steps: with colours listed but no usable weight, it draws evenly among
    // those; with no colour listed, among all six. A rocket toy does not count as a colour, even
    // with weight 100.
    const std::vector<Case> cases = {
        {"weights all 0", {T::GreenBox, T::REDBOX}, {0, 0}, {T::GreenBox, T::REDBOX}},
        {"weights missing", {T::GreenBox, T::REDBOX}, {}, {T::GreenBox, T::REDBOX}},
        {"no colours", {}, {}, allSix},
        {"only a non-colour kind", {T::ROCKET_1}, {100}, allSix},
    };
    platform::seedRandom(7);
    for (const Case& c : cases) {
        LevelModel m;
        m.usingItems = c.items;
        m.itemWeight = c.weights;
        // The number of draws grows with the number of kinds, 600 for each, so a single tolerance
        // suits both two and six outcomes.
        const int draws = 600 * static_cast<int>(c.expected.size());
        auto seen = drawMany([&] { return m.RandomItems(); }, draws);
        ASSERT_EQ(seen.size(), c.expected.size()) << c.name;
        for (T t : c.expected)
            EXPECT_NEAR(seen[t] / double(draws), 1.0 / double(c.expected.size()), 0.06)
                << c.name << " " << static_cast<int>(t);
        // RandomColor has to stay within 1 to 6 in the fallback cases too, including the empty
        // list.
        for (int i = 0; i < 200; ++i) {
            const int colour = m.RandomColor();
            EXPECT_TRUE(colour >= 1 && colour <= 6) << c.name << " " << colour;
        }
    }
}

TEST(SpawnDraws, RocketToys) {
    using T = ITEM_TYPE;
    struct Case {
        std::vector<T> toys;
        std::vector<int> weights;
    };
    // Unlike the colours, toys have no uniform fallback: without a usable weight the answer is
    // NONE. Kinds outside the six coloured toys are passed over even when they have a weight.
    const std::vector<Case> nothing = {
        {{}, {}},
        {{T::ROCKET_2}, {0}},
        {{T::ROCKET_2}, {}},
        {{T::ROCKET_RANDOM, T::BADROCKET_1}, {5, 5}},
    };
    for (const Case& c : nothing) {
        LevelModel m;
        m.rocketToys = c.toys;
        m.rockettoysWeight = c.weights;
        EXPECT_EQ(m.RandomRockets(), T::NONE);
    }
    platform::seedRandom(99);
    LevelModel m;
    m.rocketToys = {T::ROCKET_2, T::ROCKET_5};
    // The weights 1 and 3 give the second toy 3/4 of the draws.
    m.rockettoysWeight = {1, 3};
    auto seen = drawMany([&] { return m.RandomRockets(); }, 4000);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[T::ROCKET_5] / 4000.0, 0.75, 0.03);
}

// ---- skins ------------------------------------------------------------------

TEST(Skins, IndexByLevelNumber) {
    struct Case {
        int stage, period, skins, expected;
    };
    // The index is the level divided by the period, rounded down, then wrapped to the number of
    // skins: 57 / 10 is 5, and 5 of 5 skins wraps to 0. Rounding down matters below zero: -11 / 10
    // becomes -2, which wraps to 7 of 9, where cutting towards zero would give 8.
    const std::vector<Case> cases = {
        {57, 10, 9, 5},     {57, 10, 6, 5},           {57, 10, 5, 0},  // the worked example
        {89, 10, 9, 8},     {90, 10, 9, 0},           {0, 10, 9, 0},  {3, 0, 9, 3}, {3, -4, 5, 3},
        {12, 0, 5, 2},                                 // a period below 1 counts as 1
        {-1, 1, 9, 8},      {-11, 10, 9, 7},           // below 0 still lands in the cycle
        {5, INT_MAX, 9, 0}, {INT_MAX, INT_MAX, 9, 1},  // no overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(skinIndex(c.stage, c.period, c.skins), c.expected) << c.stage << " " << c.period << " " << c.skins;
}

TEST(Skins, TemplatePathsFollowTheLevel) {
    struct Case {
        int stage, period;
        const char* ice;
        const char* mine;
        const char* lego;
    };
    // The three families wrap at 9, 6 and 5 skins. Level 44 with period 5 gives 8: breakable 8,
    // mine 8 - 6 = 2, letter b, and lego 8 - 5 = 3, letter c. Index 0 uses the plain template
    // outside the newitemprefab folder.
    const std::vector<Case> cases = {
        {57, 10, "Prefabs/Collectable Items/newitemprefab/breakable5",
         "Prefabs/Collectable Items/newitemprefab/toymine_1e", "Prefabs/Collectable Items/lego_box_generic"},
        {3, 10, "Prefabs/Collectable Items/breakable", "Prefabs/Collectable Items/toymine_1",
         "Prefabs/Collectable Items/lego_box_generic"},
        {3, 0, "Prefabs/Collectable Items/newitemprefab/breakable3",
         "Prefabs/Collectable Items/newitemprefab/toymine_1c",
         "Prefabs/Collectable Items/newitemprefab/lego_box_genericc"},
        {44, 5, "Prefabs/Collectable Items/newitemprefab/breakable8",
         "Prefabs/Collectable Items/newitemprefab/toymine_1b",
         "Prefabs/Collectable Items/newitemprefab/lego_box_genericc"},
    };
    for (const Case& c : cases) {
        // The paths depend only on the level number and the periods, so the loader can stand alone
        // here without a world.
        StageLoader s;
        s.Stage = c.stage;
        s.BreakableChangeLevels = s.ChocolateChangeLevels = s.LegoChangeLevels = c.period;
        EXPECT_EQ(s.prefabIcePath(), c.ice) << c.stage;
        EXPECT_EQ(s.prefabCiko1Path(), c.mine) << c.stage;
        EXPECT_EQ(s.prefabLegoPath(), c.lego) << c.stage;
    }
}

// ---- the loader singleton -----------------------------------------------------

class StageLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the fixture's own, so it must be called explicitly, and before
        // anything that relies on the engine.
        EngineTest::SetUp();
        registerStageLoader();
    }
    StageLoader* makeLoader(const char* name = "StageLoader") {
        return w().createObject(name)->addComponent<StageLoader>();
    }
    // Stores the text as the resource for that level, then loads it through Stage, the way the
    // loader finds its file. Using a number again supplies a new text for it.
    bool load(StageLoader* l, int level, const std::string& text) {
        resource("Levels/" + std::to_string(level), text);
        l->Stage = level;
        return l->LoadLevel();
    }
};

TEST_F(StageLoaderTest, LoadsALevelFileByNumber) {
    StageLoader* l = makeLoader();
    EXPECT_EQ(StageLoader::Get(), l);
    EXPECT_TRUE(load(l, 12, exampleText()));
    // The cast compares only the LevelModel part, so the loader's own settings, such as Stage, do
    // not enter into it.
    EXPECT_EQ(static_cast<const LevelModel&>(*l), read(exampleText()));
    EXPECT_EQ(l->Stage, 12);
}

TEST_F(StageLoaderTest, MissingFileKeepsThePreviousLevel) {
    StageLoader* l = makeLoader();
    ASSERT_TRUE(load(l, 1, exampleText()));
    // Copies just the level data out of the loader, as a snapshot that later loads cannot change.
    const LevelModel before = *l;
    platform::LogCapture log;
    l->Stage = 999;
    EXPECT_FALSE(l->LoadLevel());
    EXPECT_TRUE(log.contains("Can not load level data"));
    EXPECT_EQ(static_cast<const LevelModel&>(*l), before);
    // Stage keeps the number that was asked for, so after a failure it no longer tells which
    // level's data is held.
    EXPECT_EQ(l->Stage, 999);
}

TEST_F(StageLoaderTest, MalformedFilesKeepThePreviousLevel) {
    StageLoader* l = makeLoader();
    ASSERT_TRUE(load(l, 1, exampleText()));
    const LevelModel before = *l;
    // The same loader goes through all the faulty files in turn, so a partly read level left
    // behind by one of them would show up at once.
    for (const Malformed& c : malformedFiles()) {
        // A new capture for each file, so that the line count below covers this one load.
        platform::LogCapture log;
        EXPECT_FALSE(load(l, 2, c.text())) << c.name;
        EXPECT_TRUE(log.contains("Can not load level data")) << c.name;
        EXPECT_EQ(log.lines().size(), 2u) << c.name;  // and one line with the reason
        EXPECT_TRUE(static_cast<const LevelModel&>(*l) == before) << c.name;
    }
}

TEST_F(StageLoaderTest, EachLevelReadsItsOwnTileset) {
    StageLoader* l = makeLoader();
    ASSERT_TRUE(load(l, 1, exampleText()));
    // Level 2 gives tile 5 another image and has no tile 14.
    ASSERT_TRUE(load(l, 2, exampleWith([](json& j) {
                         // Tile 5 is the red box of the first level and is shown by item cell 6,
                         // so that cell must change kind with the image.
                         j["tilesets"][0]["tiles"]["5"]["image"] = "../tiles/greenbox.png";
                         j["tilesets"][0]["tiles"].erase("14");
                         // Cell 17 shows tile 14, which was just removed. It has to be emptied,
                         // since a cell naming an absent tile makes the whole file refused.
                         layer(j, "items")["data"][17] = 0;
                     })));
    EXPECT_EQ(l->itemLayerData[6], ITEM_TYPE::GreenBox);
    EXPECT_EQ(l->itemLayerData[17], ITEM_TYPE::NONE);
    // The names are replaced on each load, not merged, or tile 14 would linger from level 1.
    EXPECT_EQ(l->names.count("14"), 0u);
    EXPECT_EQ(l->names.at("5"), "greenbox");
}

TEST_F(StageLoaderTest, FirstLoaderWinsAndSurvivesScenes) {
    StageLoader* first = makeLoader("First");
    makeLoader("Second");
    // The second loader's object is looked for only after a frame has run.
    frames(1);
    EXPECT_EQ(StageLoader::Get(), first);
    EXPECT_EQ(w().find("Second"), nullptr);
    EXPECT_TRUE(first->gameObject().isPersistent());
    w().destroy(&first->gameObject());
    // No frame runs between the destroy call and this check, so Get() must stop returning the
    // loader at once.
    EXPECT_EQ(StageLoader::Get(), nullptr);
}

TEST_F(StageLoaderTest, SceneValuesAndTheDeveloperLevel) {
    // The level must be in place before the scene loads, because with "debug" set the loader reads
    // it on creation.
    resource("Levels/7", exampleText());
    scene("Start", R"({"objects":[{"name":"StageLoader","components":[{"type":"StageLoader",
        "BreakableChangeLevels":3,"ChocolateChangeLevels":4,"LegoChangeLevels":5,"BubblesChangeLevels":6,
        "debug":true,"debuglevel":7}]}]})");
    w().loadScene("Start");
    frames(1);
    StageLoader* l = StageLoader::Get();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->BreakableChangeLevels, 3);
    EXPECT_EQ(l->ChocolateChangeLevels, 4);
    EXPECT_EQ(l->LegoChangeLevels, 5);
    EXPECT_EQ(l->BubblesChangeLevels, 6);
    // Loaded at once on creation, whatever Stage said.
    EXPECT_EQ(l->Stage, 7);
    EXPECT_EQ(l->column, 6);
    // A random developer level lies in 25..499; with no such file it fails cleanly.
    l->random = true;
    // The level is picked anew on each call, so many rounds are needed to test the range. Only
    // level 7 exists here, hence each load fails.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(l->LoadLevel());
        EXPECT_GE(l->Stage, 25);
        EXPECT_LE(l->Stage, 499);
    }
    // Fifty failed loads later the board of level 7 is still held.
    EXPECT_EQ(l->column, 6);
}

TEST_F(StageLoaderTest, DefaultsAreShippable) {
    StageLoader* l = makeLoader();
    // With debug on, the loader picks the level itself and overwrites Stage, so neither switch may
    // be on by default.
    EXPECT_FALSE(l->debug);
    EXPECT_FALSE(l->random);
    for (int period : {l->BreakableChangeLevels, l->ChocolateChangeLevels, l->LegoChangeLevels, l->BubblesChangeLevels})
        EXPECT_GE(period, 1);
}

TEST_F(StageLoaderTest, SkinTemplatesLoadWhenPresent) {
    StageLoader* l = makeLoader();
    l->Stage = 57;
    l->BreakableChangeLevels = 10;
    // Level 57 with period 10 gives skin 5, so this is the one path prefabIce() must ask for. No
    // lego template is created, and that lookup returns null.
    platform::GameObject* t = w().createTemplate("Prefabs/Collectable Items/newitemprefab/breakable5", "breakable5");
    EXPECT_EQ(l->prefabIce(), t);
    EXPECT_EQ(l->prefabLego(), nullptr);
}

}  // namespace
