// Every level file the game ships must load, and load clean: a warning there
// (a goal nobody can complete, a tile name that reads as empty) is a fault
// in the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/pieces/item_types.hpp"
#include "board/pieces/level_validator.hpp"
#include "board/pieces/stage_loader.hpp"

namespace {

TEST(ShippedLevels, EveryLevelFileLoadsClean) {
    const std::filesystem::path dir = std::filesystem::path(TUSSLE_ASSETS_DIR) / "resources" / "Levels";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no level files yet";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        // The loader finds levels by number only.
        const bool digits = !stem.empty() && stem.size() <= 9 &&
                            std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
        ASSERT_TRUE(digits) << entry.path() << " is not named by a level number";
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const tussle::LevelCheck check = tussle::validateLevelFile(text.str(), std::stoi(stem));
        for (const auto& e : check.errors) ADD_FAILURE() << e;
        for (const auto& w : check.warnings) ADD_FAILURE() << w;
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no level files yet";
}

}  // namespace

// ---- rules over the whole shipped set ---------------------------------------
// (tools/make_levels.py writes the files; these cases hold them to the rules
// the tutorials, the goal panel and the refill depend on.)

namespace {

using tussle::ITEM_TYPE;
using tussle::LOCK_TYPE;
using tussle::TARGET_TYPE;
using tussle::TILE_TYPE;
using tussle::WAFFLE_TYPE;

constexpr int kShippedLevelCount = 200;

std::filesystem::path levelDir() { return std::filesystem::path(TUSSLE_ASSETS_DIR) / "resources" / "Levels"; }

struct Goal {
    TARGET_TYPE type;
    int amount;
    int colour;
};

// One shipped level as the loader reads it, plus the tile name of every
// "items" cell ("" for an empty cell), which the model does not keep.
struct Shipped {
    int number = 0;
    tussle::LevelModel model;
    std::vector<std::string> itemNames;

    int cell(int i, int j) const { return i * model.column + j; }
    TILE_TYPE floor(int i, int j) const { return model.tileLayerData[static_cast<size_t>(cell(i, j))]; }
    ITEM_TYPE item(int i, int j) const { return model.itemLayerData[static_cast<size_t>(cell(i, j))]; }
    bool caged(int i, int j) const { return model.lockLayerData[static_cast<size_t>(cell(i, j))] != LOCK_TYPE::NONE; }

    std::vector<Goal> goals() const {
        const tussle::LevelModel& m = model;
        std::vector<Goal> all = {{m.target1Type, m.target1Amount, m.target1Color},
                                 {m.target2Type, m.target2Amount, m.target2Color},
                                 {m.target3Type, m.target3Amount, m.target3Color},
                                 {m.target4Type, m.target4Amount, m.target4Color}};
        std::vector<Goal> out;
        for (const Goal& g : all)
            if (g.type != TARGET_TYPE::NONE) out.push_back(g);
        return out;
    }
    int goalAmount(TARGET_TYPE t) const {
        int sum = 0;
        for (const Goal& g : goals())
            if (g.type == t) sum += g.amount;
        return sum;
    }
    bool hasGoal(TARGET_TYPE t) const {
        for (const Goal& g : goals())
            if (g.type == t) return true;
        return false;
    }
    template <class Pred>
    int countItems(Pred pred) const {
        int n = 0;
        for (ITEM_TYPE t : model.itemLayerData) n += pred(t) ? 1 : 0;
        return n;
    }
    int waffleLayers() const {
        int n = 0;
        for (WAFFLE_TYPE w : model.breakableLayerData) n += static_cast<int>(w);
        return n;
    }
    int cages() const {
        int n = 0;
        for (LOCK_TYPE l : model.lockLayerData) n += l != LOCK_TYPE::NONE ? 1 : 0;
        return n;
    }
};

// Every shipped level file, in level order; read once.
const std::vector<Shipped>& shipped() {
    static const std::vector<Shipped> levels = [] {
        std::vector<Shipped> out;
        if (!std::filesystem::is_directory(levelDir())) return out;
        for (int n = 1; n <= kShippedLevelCount; ++n) {
            const auto path = levelDir() / (std::to_string(n) + ".json");
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            std::stringstream text;
            text << in.rdbuf();
            Shipped s;
            s.number = n;
            std::string error;
            if (!tussle::readLevelText(text.str(), s.model, error)) continue;  // EveryLevelFileLoadsClean reports it
            const nlohmann::json doc = nlohmann::json::parse(text.str());
            for (const auto& layer : doc["layers"]) {
                if (layer["name"] != "items") continue;
                for (const auto& v : layer["data"]) {
                    const int key = v.get<int>();
                    auto it = s.model.names.find(std::to_string(key - 1));
                    s.itemNames.push_back(key > 0 && it != s.model.names.end() ? it->second : "");
                }
            }
            out.push_back(std::move(s));
        }
        return out;
    }();
    return levels;
}

const Shipped* level(int n) {
    for (const Shipped& s : shipped())
        if (s.number == n) return &s;
    return nullptr;
}

bool playable(TILE_TYPE t) { return t == TILE_TYPE::LIGHT_TILE || t == TILE_TYPE::DARD_TILE; }
bool immovable(ITEM_TYPE t) { return tussle::isToyMineType(t) || tussle::isLegoBoxType(t); }
bool specialPiece(ITEM_TYPE t) {
    return t == ITEM_TYPE::ITEM_COLORCONE || t == ITEM_TYPE::ITEM_BOMB || t == ITEM_TYPE::ITEM_CROSS ||
           t == ITEM_TYPE::ITEM_COLUMN || t == ITEM_TYPE::ITEM_ROW || t == ITEM_TYPE::ITEM_ROTOR;
}
bool plainPiece(ITEM_TYPE t) { return t == ITEM_TYPE::ITEM_RAMDOM || tussle::isColoredPieceType(t); }
bool inPlay(const Shipped& s, int colour) {
    return std::find(s.model.usingColors.begin(), s.model.usingColors.end(), colour) != s.model.usingColors.end();
}

TEST(ShippedLevels, AreNumberedOneToTwoHundredWithoutGaps) {
    ASSERT_TRUE(std::filesystem::is_directory(levelDir()));
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(levelDir()))
        if (entry.path().extension() == ".json") found.insert(entry.path().stem().string());
    std::string missing, extra;
    for (int n = 1; n <= kShippedLevelCount; ++n)
        if (!found.erase(std::to_string(n))) missing += " " + std::to_string(n);
    for (const std::string& name : found) extra += " " + name;
    EXPECT_EQ(missing, "") << "levels missing";
    EXPECT_EQ(extra, "") << "level files outside 1.." << kShippedLevelCount;
    EXPECT_EQ(shipped().size(), static_cast<size_t>(kShippedLevelCount)) << "some level files do not load";
}

TEST(ShippedLevels, BoardsFitAPhoneHeldUpright) {
    for (const Shipped& s : shipped()) {
        EXPECT_GE(s.model.column, 7) << "level " << s.number;
        EXPECT_LE(s.model.column, 9) << "level " << s.number << ": more columns make the pieces too small";
        EXPECT_GE(s.model.row, 7) << "level " << s.number;
        EXPECT_LE(s.model.row, 11) << "level " << s.number;
    }
}

TEST(ShippedLevels, EveryGoalKindIsUsedAndNoScoreGoalIsSet) {
    std::set<TARGET_TYPE> used;
    for (const Shipped& s : shipped())
        for (const Goal& g : s.goals()) {
            used.insert(g.type);
            EXPECT_FALSE(g.type == TARGET_TYPE::SCORE && g.amount > 0)
                << "level " << s.number << ": nothing counts a SCORE goal down";
            EXPECT_GT(g.amount, 0) << "level " << s.number;
        }
    for (int code = 2; code <= 13; ++code)
        EXPECT_TRUE(used.count(tussle::LevelModel::DataToTargetType(code))) << "no level has goal code " << code;
}

// An obstacle goal asks for exactly what the board holds (growth raises the
// counter by itself), and obstacles sit where a blast can reach them.
TEST(ShippedLevels, ObstacleGoalsCountWhatTheBoardHolds) {
    for (const Shipped& s : shipped()) {
        const int n = s.number;
        EXPECT_EQ(s.goalAmount(TARGET_TYPE::BREAKABLE), s.countItems([](ITEM_TYPE t) {
            return t == ITEM_TYPE::BREAKABLE;
        })) << "level "
            << n;
        EXPECT_EQ(s.goalAmount(TARGET_TYPE::WAFFLE), s.waffleLayers()) << "level " << n;
        EXPECT_EQ(s.goalAmount(TARGET_TYPE::LOCK), s.cages()) << "level " << n;
        EXPECT_EQ(
            s.goalAmount(TARGET_TYPE::TOYMINE),
            [&] {
            int layers = 0;
            for (ITEM_TYPE t : s.model.itemLayerData) layers += tussle::isToyMineType(t) ? tussle::mineLayers(t) : 0;
            return layers;
            }())
            << "level " << n;
        EXPECT_EQ(s.goalAmount(TARGET_TYPE::ROCK_CANDY), s.countItems(tussle::isLegoBoxType)) << "level " << n;
        EXPECT_EQ(s.goalAmount(TARGET_TYPE::COLORCONE), s.countItems([](ITEM_TYPE t) {
            return t == ITEM_TYPE::ITEM_COLORCONE;
        })) << "level "
            << n;
        // Special-piece goals: at least that many placed on the board.
        EXPECT_LE(s.goalAmount(TARGET_TYPE::COLUMN_ROW_BREAKER), s.countItems([](ITEM_TYPE t) {
            return t == ITEM_TYPE::ITEM_COLUMN || t == ITEM_TYPE::ITEM_ROW;
        })) << "level "
            << n;
        EXPECT_LE(s.goalAmount(TARGET_TYPE::BOMB_BREAKER), s.countItems([](ITEM_TYPE t) {
            return t == ITEM_TYPE::ITEM_BOMB;
        })) << "level "
            << n;
        EXPECT_LE(s.goalAmount(TARGET_TYPE::X_BREAKER), s.countItems([](ITEM_TYPE t) {
            return t == ITEM_TYPE::ITEM_CROSS;
        })) << "level "
            << n;
        for (int i = 0; i < s.model.row; ++i)
            for (int j = 0; j < s.model.column; ++j) {
                const size_t c = static_cast<size_t>(s.cell(i, j));
                // Only a coloured or special piece blasting on a waffle peels it.
                if (s.model.breakableLayerData[c] != WAFFLE_TYPE::NONE || s.caged(i, j)) {
                    EXPECT_TRUE(playable(s.floor(i, j)) && plainPiece(s.item(i, j)))
                        << "level " << n << " cell " << c << ": a waffle or cage on no plain piece";
                }
                // A lego box breaks only beside a piece of its own colour.
                if (tussle::isLegoBoxType(s.item(i, j))) {
                    EXPECT_TRUE(inPlay(s, tussle::colorOfType(s.item(i, j)))) << "level " << n << " cell " << c;
                }
            }
    }
}

// Rocket toys must spawn and be collectable, collectibles must come in and
// fall to a collect cell.
TEST(ShippedLevels, RocketToyAndCollectibleGoalsCanBeReached) {
    for (const Shipped& s : shipped()) {
        const int n = s.number;
        const tussle::LevelModel& m = s.model;
        for (ITEM_TYPE t : m.itemLayerData) {
            if (tussle::isRocketToyType(t)) {
                EXPECT_TRUE(inPlay(s, tussle::colorOfType(t))) << "level " << n << ": a rocket toy no group can take";
            }
        }
        if (s.hasGoal(TARGET_TYPE::ROCKET)) {
            EXPECT_GE(m.maxRockettoys, 1) << "level " << n;
            EXPECT_FALSE(m.rocketToysMarkers.empty()) << "level " << n;
            for (int c : m.rocketToysMarkers)
                EXPECT_TRUE(playable(s.floor(m.row - 1, c)) && plainPiece(s.item(m.row - 1, c)))
                    << "level " << n << ": rocket toys appear in the bottom cell of column " << c;
            bool spawns = false;
            for (size_t k = 0; k < m.rocketToys.size(); ++k) {
                if (m.rockettoysWeight[k] <= 0) continue;
                spawns = true;
                EXPECT_TRUE(inPlay(s, tussle::colorOfType(m.rocketToys[k]))) << "level " << n;
            }
            EXPECT_TRUE(spawns) << "level " << n << ": no rocket toy colour has a weight";
        }
        if (!s.hasGoal(TARGET_TYPE::COLLECTIBLE)) continue;
        const int wanted = s.goalAmount(TARGET_TYPE::COLLECTIBLE);
        EXPECT_GE(wanted, 1) << "level " << n;
        EXPECT_LE(wanted, 4) << "level " << n;
        EXPECT_GE(m.collectibleMaxOnBoard, 1) << "level " << n;
        ASSERT_FALSE(m.collectibleGenerateMarkers.empty()) << "level " << n;
        for (int c : m.collectibleGenerateMarkers) {
            // New collectibles enter in the top cell and fall straight down
            // to the lowest cell before a hole; that cell must collect.
            ASSERT_TRUE(playable(s.floor(0, c))) << "level " << n << " column " << c;
            int i = 0;
            while (i + 1 < m.row && s.floor(i + 1, c) != TILE_TYPE::NONE) ++i;
            while (!playable(s.floor(i, c))) --i;
            for (int k = 0; k <= i; ++k)
                EXPECT_FALSE(immovable(s.item(k, c)) || s.caged(k, c))
                    << "level " << n << ": column " << c << " is blocked at row " << k;
            // A cell under a hole beside the path is refilled only by pieces
            // sliding in from above left or right: a collectible could slide
            // off its column there and come to rest where nothing collects it.
            for (int k = 0; k < i; ++k)
                for (int b : {c - 1, c + 1})
                    if (b >= 0 && b < m.column)
                        EXPECT_FALSE(s.floor(k, b) == TILE_TYPE::NONE && s.floor(k + 1, b) != TILE_TYPE::NONE)
                            << "level " << n << ": a collectible can slide off column " << c
                            << " under the hole at row " << k << ", column " << b;
            const auto& signs = m.collectibleCollectColumnMarkers;
            const auto& nodes = m.collectibleCollectNodeMarkers;
            const bool bySign = i == m.row - 1 && std::find(signs.begin(), signs.end(), c) != signs.end();
            const bool byNode = std::find(nodes.begin(), nodes.end(), s.cell(i, c)) != nodes.end();
            EXPECT_TRUE(bySign || byNode) << "level " << n << ": column " << c << " leads to no collect cell";
        }
    }
}

TEST(ShippedLevels, ItemGoalsAndStarsFitTheLevel) {
    for (const Shipped& s : shipped()) {
        int items = 0;
        for (const Goal& g : s.goals())
            if (g.type == TARGET_TYPE::ITEM) {
                items += g.amount;
                EXPECT_TRUE(inPlay(s, g.colour)) << "level " << s.number << ": ITEM goal of a colour not in play";
            }
        // A tap blasts about three pieces.
        EXPECT_LE(items, 3 * s.model.moves) << "level " << s.number;
        EXPECT_LT(0, s.model.score_Star_1) << "level " << s.number;
        EXPECT_LT(s.model.score_Star_1, s.model.score_Star_2) << "level " << s.number;
        EXPECT_LT(s.model.score_Star_2, s.model.score_Star_3) << "level " << s.number;
    }
}

// The scripted tutorials lift the pieces of fixed cells of a 9-column board
// and expect them to form one group of one colour, exactly those cells.
struct TutorialGroup {
    int level;
    const char* tile;
    std::vector<int> cells;
};

const TutorialGroup kTutorialGroups[] = {
    {1, "bluebox", {39, 40}},
    {2, "redbox", {31, 39, 40, 48, 49}},
    {3, "greenbox", {30, 31, 39, 40, 48, 49, 50}},
    {4, "yellowbox", {30, 31, 32, 38, 39, 40, 41, 42}},
    {5, "purplebox", {30, 31, 32, 39, 40, 41, 48, 49, 50}},
    {6, "orangebox", {29, 30, 31, 32, 33, 38, 39, 40, 41, 42}},
    {7, "bluebox", {40, 41}},  // become a colour hunter and a rotor
};

TEST(ShippedLevels, TutorialGroupsSitOnTheirCells) {
    for (const TutorialGroup& t : kTutorialGroups) {
        const Shipped* s = level(t.level);
        ASSERT_NE(s, nullptr) << "level " << t.level;
        ASSERT_EQ(s->model.column, 9) << "level " << t.level;
        const int cells = s->model.column * s->model.row;
        for (int c : t.cells) {
            ASSERT_LT(c, cells) << "level " << t.level;
            EXPECT_EQ(s->itemNames[static_cast<size_t>(c)], t.tile) << "level " << t.level << " cell " << c;
        }
        // The group of the first cell is exactly the listed cells: no piece of
        // its colour touches it (and no random piece could).
        std::set<int> group = {t.cells.front()};
        std::vector<int> todo = {t.cells.front()};
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            const int i = c / 9, j = c % 9;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& nb : next) {
                if (nb[0] < 0 || nb[0] >= s->model.row || nb[1] < 0 || nb[1] >= 9) continue;
                const int k = nb[0] * 9 + nb[1];
                const std::string& name = s->itemNames[static_cast<size_t>(k)];
                EXPECT_NE(name, "random_item") << "level " << t.level << " cell " << k << " beside the group";
                if (name == t.tile && group.insert(k).second) todo.push_back(k);
            }
        }
        EXPECT_EQ(group, std::set<int>(t.cells.begin(), t.cells.end())) << "level " << t.level;
        // The second lesson looks for the first special piece of its kind on
        // the board: none may be there before the player makes it.
        EXPECT_EQ(s->countItems(specialPiece), 0) << "level " << t.level;
    }
}

// Levels 15, 18, 27, 29 and 40 point at one obstacle kind each: the level
// holds that kind with its goal, none of the other four, and no earlier
// level shows the kind.
TEST(ShippedLevels, ObstacleTutorialLevelsShowExactlyTheirObstacle) {
    enum Kind { Waffle, ToyMine, RocketToy, Lego, Cage, KindCount };
    const struct {
        int level;
        Kind kind;
        TARGET_TYPE goal;
    } table[] = {
        {15, Waffle, TARGET_TYPE::WAFFLE},   {18, ToyMine, TARGET_TYPE::TOYMINE}, {27, RocketToy, TARGET_TYPE::ROCKET},
        {29, Lego, TARGET_TYPE::ROCK_CANDY}, {40, Cage, TARGET_TYPE::LOCK},
    };
    const auto count = [](const Shipped& s, Kind k) {
        switch (k) {
        case Waffle: return s.waffleLayers();
        case ToyMine: return s.countItems(tussle::isToyMineType);
        case RocketToy: return s.countItems(tussle::isRocketToyType);
        case Lego: return s.countItems(tussle::isLegoBoxType);
        default: return s.cages();
        }
    };
    for (const auto& row : table) {
        const Shipped* s = level(row.level);
        ASSERT_NE(s, nullptr) << "level " << row.level;
        EXPECT_GT(count(*s, row.kind), 0) << "level " << row.level;
        EXPECT_TRUE(s->hasGoal(row.goal)) << "level " << row.level;
        for (int k = 0; k < KindCount; ++k) {
            if (k != row.kind) {
                EXPECT_EQ(count(*s, static_cast<Kind>(k)), 0) << "level " << row.level << " kind " << k;
            }
        }
        for (const Shipped& earlier : shipped()) {
            if (earlier.number < row.level) {
                EXPECT_EQ(count(earlier, row.kind), 0) << "level " << earlier.number << " shows the obstacle of level "
                                                       << row.level << " before its tutorial";
            }
        }
    }
}

}  // namespace
