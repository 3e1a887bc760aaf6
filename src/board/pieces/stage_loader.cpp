/*
 * Turns the JSON text of a level into a LevelModel and keeps the level in play in one StageLoader
 * that survives scene changes. LoadLevel fetches the text for a stage number, readLevelText hands
 * it to LevelReader, and the finished model replaces the old one only if the whole text was
 * accepted. The reader works in a fixed order, because layer cells are looked up in the tile names
 * and measured against the board size read before them. The first fault ends the reading with a
 * message, while doubtful but usable input only adds a warning. Once filled, the model answers
 * weighted random draws, and the stage number also picks which skin of an obstacle is shown.
 */
#include "board/pieces/stage_loader.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "shell/manager.hpp"

namespace tussle {

using nlohmann::json;

// ---- tile-name tables -------------------------------------------------------

std::string tileNameFromImage(std::string_view imagePath) {
    // The folder part is cut first, so a dot in a folder name does no harm. The name then ends at
    // its first dot, not its last: "art/blue_row.png" gives "blue_row", and "a/rotor.big.png"
    // gives "rotor".
    const size_t slash = imagePath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? imagePath : imagePath.substr(slash + 1);
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

// An unknown name gives NONE, the same answer as "none_tile". A caller that must tell a hole from
// a misspelt name has to test for "none_tile" itself, as knownTileName does.
TILE_TYPE tileTypeFromName(std::string_view name) {
    if (name == "none_tile") return TILE_TYPE::NONE;
    if (name == "pass_through_tile") return TILE_TYPE::PASS_THROUGH;
    if (name == "light_tile") return TILE_TYPE::LIGHT_TILE;
    if (name == "dark_tile") return TILE_TYPE::DARD_TILE;
    return TILE_TYPE::NONE;
}

// The match is exact and case-sensitive. NONE comes back only for a name that is no waffle, so
// knownWaffleName can use it as the sign of an unknown name.
WAFFLE_TYPE waffleTypeFromName(std::string_view name) {
    if (name == "waffle_1") return WAFFLE_TYPE::WAFFLE_1;
    if (name == "waffle_2") return WAFFLE_TYPE::WAFFLE_2;
    if (name == "waffle_3") return WAFFLE_TYPE::WAFFLE_3;
    return WAFFLE_TYPE::NONE;
}

LOCK_TYPE lockTypeFromName(std::string_view name) { return name == "Lock" ? LOCK_TYPE::LOCK_1 : LOCK_TYPE::NONE; }

namespace {

// The table is built on the first call and shared read-only afterwards, so each later lookup costs
// one hash search. Its keys are the names tileNameFromImage produces, without folder or extension.
const std::unordered_map<std::string, ITEM_TYPE>& itemNameTable() {
    static const std::unordered_map<std::string, ITEM_TYPE> table = [] {
        std::unordered_map<std::string, ITEM_TYPE> t;
        // The colour word of bombs, X-breakers and rockets is ignored: the
        // cell factory gives special pieces their own marker colours.
        static const char* const colours[kColorCount] = {"blue", "green", "orange", "purple", "red", "yellow"};
        // These names carry no colour or number. The two "generic" ones give the random kinds 27
        // and 50, for which colorOfType returns 0, so the colour has to be settled after loading.
        t["random_item"] = ITEM_TYPE::ITEM_RAMDOM;
        t["colorcone"] = ITEM_TYPE::ITEM_COLORCONE;
        t["breakable"] = ITEM_TYPE::BREAKABLE;
        t["generic_CollectableToy"] = ITEM_TYPE::ROCKET_RANDOM;
        t["generic_lego_box"] = ITEM_TYPE::ROCK_CANDY_RANDOM;
        t["rotor"] = ITEM_TYPE::ITEM_ROTOR;
        // The order of `colours` must follow the colour codes, because position i stands for
        // colour i + 1. For i = 4 the word is "red" and the colour 5, so "redbox" becomes kind 17
        // + 5 = 22 and "red_lego_box" kind 50 + 5 = 55. Toy mines share the loop only because they
        // too run from 1 to 6; there the number means layers, so "toymine_5" is kind 45.
        for (int i = 0; i < kColorCount; ++i) {
            const std::string c = colours[i];
            const int colour = i + 1;
            t[c + "_bomb"] = ITEM_TYPE::ITEM_BOMB;
            t[c + "_cross"] = ITEM_TYPE::ITEM_CROSS;
            t[c + "_column"] = ITEM_TYPE::ITEM_COLUMN;
            t[c + "_row"] = ITEM_TYPE::ITEM_ROW;
            t[c + "box"] = coloredPieceType(colour);
            t[c + "_CollectableToy"] = rocketToyType(colour);
            t[c + "_lego_box"] = legoBoxType(colour);
            t["toymine_" + std::to_string(colour)] = toyMineType(colour);
        }
        for (int n = 1; n <= kCollectibleCount; ++n) t["collectible_" + std::to_string(n)] = collectibleType(n);
        return t;
    }();
    return table;
}

}  // namespace

// The name is copied into a std::string because the map is keyed by that type. An unknown name
// gives NONE, and no entry of the table maps to NONE, so that answer always means "not an item
// name".
ITEM_TYPE itemTypeFromName(std::string_view name) {
    const auto& table = itemNameTable();
    auto it = table.find(std::string(name));
    return it == table.end() ? ITEM_TYPE::NONE : it->second;
}

// ---- the model --------------------------------------------------------------

void LevelModel::Clear() {
    // Empties the lists, the tile names, the spawn limits and goal slots 1 to 4. The board size,
    // moves, star scores, doll, label and the kind of slot 5 keep their values, so a cleared model
    // is not the same as a new one.
    tileLayerData.clear();
    breakableLayerData.clear();
    itemLayerData.clear();
    lockLayerData.clear();
    usingItems.clear();
    usingColors.clear();
    itemWeight.clear();
    rocketToys.clear();
    rockettoysWeight.clear();
    rocketToysMarkers.clear();
    collectibleCollectColumnMarkers.clear();
    collectibleCollectNodeMarkers.clear();
    collectibleGenerateMarkers.clear();
    names.clear();
    maxRockettoys = 0;
    collectibleMaxOnBoard = 0;
    marshmallowMoreThanTarget = 0;
    target1Type = target2Type = target3Type = target4Type = TARGET_TYPE::NONE;
    target1Amount = target2Amount = target3Amount = target4Amount = 0;
    target1Color = target2Color = target3Color = target4Color = 0;
}

namespace {

// The tile name of a layer cell value, or none for an empty cell or a tile
// id that `names` lacks.
const std::string* cellTileName(const std::map<std::string, std::string>& names, int key) {
    // Layer cells store the tile id plus one, which leaves 0 free for an empty cell: value 5 looks
    // up the name under "4". The pointer leads into `names` and holds only as long as that entry
    // stays in the map.
    if (key <= 0) return nullptr;
    auto it = names.find(std::to_string(key - 1));
    return it == names.end() ? nullptr : &it->second;
}

}  // namespace

// This and the three conversions below depend on `names`, so the tileset must be read before a
// layer is converted. An empty cell, a missing tile id and a name of another family all give NONE
// here; layerCells tells these cases apart before it converts.
TILE_TYPE LevelModel::DataToTileType(int key) const {
    const std::string* n = cellTileName(names, key);
    return n ? tileTypeFromName(*n) : TILE_TYPE::NONE;
}

ITEM_TYPE LevelModel::DataToItemType(int key) const {
    const std::string* n = cellTileName(names, key);
    return n ? itemTypeFromName(*n) : ITEM_TYPE::NONE;
}

WAFFLE_TYPE LevelModel::DataToWaffleType(int key) const {
    const std::string* n = cellTileName(names, key);
    return n ? waffleTypeFromName(*n) : WAFFLE_TYPE::NONE;
}

LOCK_TYPE LevelModel::DataToLockType(int key) const {
    const std::string* n = cellTileName(names, key);
    return n ? lockTypeFromName(*n) : LOCK_TYPE::NONE;
}

// Goal codes in level files match TARGET_TYPE only up to 10. The enum has BIGBOMB and MEDBOMB at
// 11 and 12, which files cannot name, so the file's 11 means ROCKET (13), 12 means TOYMINE (14)
// and 13 means ROCK_CANDY (15). Casting those codes directly would pick the wrong goal.
TARGET_TYPE LevelModel::DataToTargetType(int data) {
    if (data >= 1 && data <= 10) return static_cast<TARGET_TYPE>(data);
    switch (data) {
    case 11: return TARGET_TYPE::ROCKET;
    case 12: return TARGET_TYPE::TOYMINE;
    case 13: return TARGET_TYPE::ROCK_CANDY;
    default: return TARGET_TYPE::NONE;
    }
}

namespace {

// A uniform draw in [0, total). Totals past the int range (only possible with
// absurd weights) are drawn on a scale of 2^31 - 1 steps.
int64_t drawBelow(int64_t total) {
    // `total` must be above 0, which weightedDraw checks before it calls.
    auto& rng = platform::gameplayRandom();
    if (total <= INT_MAX) return rng.range(0, static_cast<int>(total));
    // x is at most INT_MAX - 1, so x * total / INT_MAX stays below `total`. The product can
    // outgrow 64 bits, hence the 128-bit step. On this scale some values cannot come up: with a
    // total of twice INT_MAX, x = 10 gives 20 and odd results never occur.
    const int64_t x = rng.range(0, INT_MAX);
    return static_cast<int64_t>(static_cast<__int128>(x) * total / INT_MAX);
}

// One draw by weight: entry i counts weights[i] times when it passes `keep`
// and its weight is positive. NONE when nothing counts.
template <class Keep>
ITEM_TYPE weightedDraw(const std::vector<ITEM_TYPE>& kinds, const std::vector<int>& weights, Keep keep) {
    // The sum is 64 bits wide because several int weights together can pass the int range. Both
    // loops stop at the shorter list, so an entry without a partner is ignored.
    int64_t total = 0;
    for (size_t i = 0; i < kinds.size() && i < weights.size(); ++i)
        if (keep(kinds[i]) && weights[i] > 0) total += weights[i];
    // Returning here also means that no random number is used up when nothing can be drawn, so the
    // gameplay sequence does not advance.
    if (total <= 0) return ITEM_TYPE::NONE;
    int64_t r = drawBelow(total);
    // Walks the entries and takes each weight off r until r falls inside one. With weights 20, 0,
    // 30 and r = 25, the first entry leaves r = 5, the second is skipped and the third is chosen
    // since 5 < 30. The skip test must match the one used for the sum; otherwise the odds shift or
    // the walk runs off the end.
    for (size_t i = 0; i < kinds.size() && i < weights.size(); ++i) {
        if (!keep(kinds[i]) || weights[i] <= 0) continue;
        if (r < weights[i]) return kinds[i];
        r -= weights[i];
    }
    return ITEM_TYPE::NONE;  // not reached
}

}  // namespace

ITEM_TYPE LevelModel::RandomItems() const {
    // After a successful read this draw finds a colour, because the reader refuses a level without
    // a positive item weight. The steps below serve a model that was filled in some other way or
    // not at all.
    const ITEM_TYPE drawn = weightedDraw(usingItems, itemWeight, isColoredPieceType);
    if (drawn != ITEM_TYPE::NONE) return drawn;
    // Nothing to draw by weight: every colour in play alike, or all six.
    std::vector<ITEM_TYPE> pool;
    for (ITEM_TYPE t : usingItems)
        if (isColoredPieceType(t)) pool.push_back(t);
    // Keeps the pool from being empty, so the uniform draw below has at least one entry to index
    // and the method always returns a coloured piece.
    if (pool.empty())
        for (int c = 1; c <= kColorCount; ++c) pool.push_back(coloredPieceType(c));
    return pool[static_cast<size_t>(platform::gameplayRandom().range(0, static_cast<int>(pool.size())))];
}

// Makes one full draw, so it uses up a random number just as RandomItems does. Coloured kinds
// start at 18, so GREENBOX (19) gives 19 - 17 = 2.
int LevelModel::RandomColor() const {
    const ITEM_TYPE t = RandomItems();
    return isColoredPieceType(t) ? toInt(t) - 17 : 0;
}

// Has no fallback, unlike RandomItems: a level without rocket kinds, or with only zero weights,
// yields NONE, and the caller must be ready for it.
ITEM_TYPE LevelModel::RandomRockets() const { return weightedDraw(rocketToys, rockettoysWeight, isRocketToyType); }

// ---- reading a level file ---------------------------------------------------

namespace {

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Empty entries are kept: "1,,2" gives three parts and "" gives one empty part, so the result is
// never an empty list. Whether a blank entry is allowed is left to the caller. The parts are views
// into `text`.
std::vector<std::string_view> splitList(std::string_view text) {
    std::vector<std::string_view> out;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        out.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return out;
}

// Serves one read into one model. Most lists are filled by appending, so the model should come in
// blank; leftover entries would put the cell lists and weights out of step. Each step returns
// false after its own fault and the callers stop at once, which is how the first message survives.
class LevelReader {
public:
    LevelReader(LevelModel& m, std::string& error, std::vector<std::string>* warnings)
        : m_(m), error_(error), warnings_(warnings) {}

    bool read(std::string_view text) {
        auto doc = platform::parseJsonBounded(text);
        if (!doc) return fail("not a JSON document (or too large or too deep)");
        if (!doc->is_object()) return fail("the document is not a JSON object");
        const json& root = *doc;
        // The order matters: the cell count and the limits for columns come from the board size,
        // and a layer cell makes sense only once the tile names are known.
        if (!boardSize(root)) return false;
        if (!tileset(root)) return false;
        if (!layers(root)) return false;
        auto props = root.find("properties");
        if (props == root.end() || !props->is_object()) return fail("\"properties\" is missing or not an object");
        return properties(*props);
    }

private:
    // Always returns false, so a check can record its message and leave in one statement.
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }
    // Without a warnings list the remark is dropped and reading goes on; a warning never changes
    // the result.
    void warn(std::string what) {
        if (warnings_) warnings_->push_back(std::move(what));
    }

    bool boardSize(const json& root) {
        auto w = platform::jsonReadInt(root, "width");
        auto h = platform::jsonReadInt(root, "height");
        if (!w) return fail("\"width\" is missing or not an integer");
        if (!h) return fail("\"height\" is missing or not an integer");
        // The messages spell the limits out, so they have to change together with kMinBoardSide
        // and kMaxBoardSide. The bound also keeps width times height small enough for the int
        // product used in properties().
        if (*w < kMinBoardSide || *w > kMaxBoardSide)
            return fail("\"width\" " + std::to_string(*w) + " is outside 1..32");
        if (*h < kMinBoardSide || *h > kMaxBoardSide)
            return fail("\"height\" " + std::to_string(*h) + " is outside 1..32");
        m_.column = *w;
        m_.row = *h;
        return true;
    }

    bool tileset(const json& root) {
        auto sets = root.find("tilesets");
        if (sets == root.end() || !sets->is_array()) return fail("\"tilesets\" is missing or not an array");
        // A level without tiles is accepted at this point. `names` then stays empty, and the first
        // layer cell above 0 is refused as naming a missing tile id.
        if (sets->empty()) return true;
        const json& first = (*sets)[0];
        if (!first.is_object()) return fail("the first tileset is not an object");
        auto tiles = first.find("tiles");
        if (tiles == first.end()) return true;
        if (!tiles->is_object()) return fail("the first tileset's \"tiles\" is not an object");
        for (auto it = tiles->begin(); it != tiles->end(); ++it) {
            const json& tile = it.value();
            auto image = tile.is_object() ? tile.find("image") : tile.end();
            if (!tile.is_object() || image == tile.end() || !image->is_string())
                return fail("tile " + it.key() + " of the first tileset has no \"image\" text");
            // The key stays the id text from the file, such as "4", because cellTileName searches
            // for the decimal text of the cell value minus one. Only the first tileset is read, so
            // its ids are the only ones a layer can use.
            m_.names[it.key()] = tileNameFromImage(image->get<std::string>());
        }
        return true;
    }

    // Reads one recognised layer's cells through `toKind` into `out`.
    template <class Kind, class ToKind>
    bool layerCells(const json& layer, const std::string& name, std::vector<Kind>& out, ToKind toKind,
                    bool (*known)(std::string_view)) {
        auto data = layer.find("data");
        if (data == layer.end() || !data->is_array()) return fail("layer \"" + name + "\" has no \"data\" array");
        // The count must match exactly, because readers of these lists find row i, column j at i *
        // column + j. A short or long layer would shift or cut off cells.
        const size_t cells = static_cast<size_t>(m_.column) * static_cast<size_t>(m_.row);
        if (data->size() != cells)
            return fail("layer \"" + name + "\" has " + std::to_string(data->size()) +
                        " cells, not width x height = " + std::to_string(cells));
        std::set<std::string> unknown;
        out.reserve(cells);
        for (size_t i = 0; i < cells; ++i) {
            const json& v = (*data)[i];
            // The type test comes first so that the number is read only from an integer. The upper
            // bound makes the cast to int below exact.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > INT_MAX)
                return fail("layer \"" + name + "\" cell " + std::to_string(i) + " is not a tile number");
            const int key = static_cast<int>(v.get<int64_t>());
            if (key > 0) {
                // A positive cell without a tile entry is a fault, while a tile whose name has no
                // meaning in this layer only warns and reads as empty. `known` draws that line,
                // since the conversion itself returns NONE in both cases.
                const std::string* tile = cellTileName(m_.names, key);
                if (!tile)
                    return fail("layer \"" + name + "\" cell " + std::to_string(i) + " names tile id " +
                                std::to_string(key - 1) + ", which the first tileset lacks");
                // The set holds the unknown names already reported for this layer, so forty cells
                // with the same stray tile give one warning, not forty.
                if (!known(*tile) && unknown.insert(*tile).second)
                    warn("layer \"" + name + "\": tile name \"" + *tile + "\" means nothing here and reads as empty");
            }
            out.push_back((m_.*toKind)(key));
        }
        return true;
    }

    bool layers(const json& root) {
        auto list = root.find("layers");
        if (list == root.end() || !list->is_array()) return fail("\"layers\" is missing or not an array");
        std::set<std::string> seen;
        for (const json& layer : *list) {
            if (!layer.is_object()) return fail("a layer is not an object");
            auto nameIt = layer.find("name");
            if (nameIt == layer.end() || !nameIt->is_string()) return fail("a layer has no \"name\" text");
            const std::string name = nameIt->get<std::string>();
            const bool recognised = name == "Tiles" || name == "items" || name == "breakable" || name == "Lock";
            // Other layers are skipped before their data is looked at, so a level may carry
            // additional layers of whatever shape, and several of the same name.
            if (!recognised) continue;
            // A second layer of the same name would append its cells after the first and leave the
            // list twice as long as the board.
            if (!seen.insert(name).second) return fail("layer \"" + name + "\" is given twice");
            bool ok = true;
            if (name == "Tiles")
                ok = layerCells(layer, name, m_.tileLayerData, &LevelModel::DataToTileType, knownTileName);
            else if (name == "items")
                ok = layerCells(layer, name, m_.itemLayerData, &LevelModel::DataToItemType, knownItemName);
            else if (name == "breakable")
                ok = layerCells(layer, name, m_.breakableLayerData, &LevelModel::DataToWaffleType, knownWaffleName);
            else ok = layerCells(layer, name, m_.lockLayerData, &LevelModel::DataToLockType, knownLockName);
            if (!ok) return false;
        }
        // Without floor or pieces there is no board to build, so these two layers must be present;
        // the order of the layers in the file does not matter.
        if (!seen.count("Tiles")) return fail("layer \"Tiles\" is missing");
        if (!seen.count("items")) return fail("layer \"items\" is missing");
        // Levels without waffles or cages may leave those layers out; the
        // board still gets one entry per cell.
        const size_t cells = static_cast<size_t>(m_.column) * static_cast<size_t>(m_.row);
        if (!seen.count("breakable")) m_.breakableLayerData.assign(cells, WAFFLE_TYPE::NONE);
        if (!seen.count("Lock")) m_.lockLayerData.assign(cells, LOCK_TYPE::NONE);
        // Holes and pass-through cells hold no piece, so a board made only of them cannot be
        // played. It still loads, with a warning.
        if (std::none_of(m_.tileLayerData.begin(), m_.tileLayerData.end(),
                         [](TILE_TYPE t) { return t == TILE_TYPE::LIGHT_TILE || t == TILE_TYPE::DARD_TILE; }))
            warn("the \"Tiles\" layer has no playable cell");
        return true;
    }

    // "none_tile" needs a test of its own, because it is a proper name whose kind happens to be
    // NONE. In the three tests below NONE can only mean an unknown name.
    static bool knownTileName(std::string_view n) { return n == "none_tile" || tileTypeFromName(n) != TILE_TYPE::NONE; }
    static bool knownItemName(std::string_view n) { return itemTypeFromName(n) != ITEM_TYPE::NONE; }
    static bool knownWaffleName(std::string_view n) { return waffleTypeFromName(n) != WAFFLE_TYPE::NONE; }
    static bool knownLockName(std::string_view n) { return lockTypeFromName(n) != LOCK_TYPE::NONE; }

    // ---- properties

    // A property as text: a JSON text as is, a JSON integer in decimal; none
    // for anything else.
    static std::optional<std::string> asText(const json& v) {
        if (v.is_string()) return v.get<std::string>();
        if (v.is_number_integer()) return platform::jsonValueText(v);
        return std::nullopt;
    }

    // The pointer leads into the parsed document and must not outlive it. A key whose value is
    // JSON null counts as present, so asText later refuses it as the wrong type instead of taking
    // it for absent.
    const json* find(const json& props, const char* key) {
        auto it = props.find(key);
        return it == props.end() ? nullptr : &*it;
    }

    // Only presence and type are required: a blank text passes, and the caller decides what it
    // means. For goal() it is an unused slot.
    bool requiredText(const json& props, const char* key, std::string& out) {
        const json* v = find(props, key);
        if (!v) return fail(std::string("property \"") + key + "\" is missing");
        auto t = asText(*v);
        if (!t) return fail(std::string("property \"") + key + "\" is neither a text nor an integer");
        out = *t;
        return true;
    }

    // Refuses a number outside lo..hi, naming what it is.
    bool inRange(const std::string& what, int value, int lo, int hi) {
        if (value >= lo && value <= hi) return true;
        return fail(what + " is " + std::to_string(value) + ", outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
    }

    // Presence is tested apart from the conversion so that the message can tell a missing property
    // from a malformed one. `out` is written only after the range check.
    bool requiredInt(const json& props, const char* key, int& out, int lo, int hi) {
        if (!find(props, key)) return fail(std::string("property \"") + key + "\" is missing");
        auto v = platform::jsonReadInt(props, key);
        if (!v) return fail(std::string("property \"") + key + "\" is not an integer");
        if (!inRange(std::string("\"") + key + "\"", *v, lo, hi)) return false;
        out = *v;
        return true;
    }

    // An integer that may be absent or the empty text (out stays as it is).
    bool optionalInt(const json& props, const char* key, int& out, int lo, int hi) {
        // A blank text is treated like an absent key, which leaves the model's own value standing.
        // A text with something else in it must still be an integer in range.
        const json* v = find(props, key);
        if (!v || (v->is_string() && trim(v->get_ref<const std::string&>()).empty())) return true;
        auto n = platform::jsonReadInt(props, key);
        if (!n) return fail(std::string("property \"") + key + "\" is not an integer");
        if (!inRange(std::string("\"") + key + "\"", *n, lo, hi)) return false;
        out = *n;
        return true;
    }

    // Every entry of a comma-separated list as an integer.
    bool intList(const std::string& text, const char* key, std::vector<int>& out) {
        // No blank entry is skipped here, unlike in markerList, because position carries meaning
        // in these lists: dropping one would move a flag to the next colour. On a fault `out`
        // keeps the entries read before it.
        for (std::string_view entry : splitList(text)) {
            auto n = platform::parseInt32(entry);
            if (!n)
                return fail(std::string("property \"") + key + "\" entry \"" + std::string(trim(entry)) +
                            "\" is not an integer");
            out.push_back(*n);
        }
        return true;
    }

    // A list of columns or cell indices below `limit`; empty entries are skipped.
    bool markerList(const json& props, const char* key, int limit, std::vector<int>& out) {
        const json* v = find(props, key);
        if (!v) return true;
        auto text = asText(*v);
        if (!text) return fail(std::string("property \"") + key + "\" is neither a text nor an integer");
        // Positions mean nothing in a marker list, so "2,,5" simply gives 2 and 5. Order and
        // repeats are kept as written. On a board 8 columns wide a column list accepts 0 to 7.
        for (std::string_view entry : splitList(*text)) {
            if (trim(entry).empty()) continue;
            auto n = platform::parseInt32(entry);
            if (!n)
                return fail(std::string("property \"") + key + "\" entry \"" + std::string(trim(entry)) +
                            "\" is not an integer");
            if (*n < 0 || *n >= limit)
                return fail(std::string("property \"") + key + "\" entry " + std::to_string(*n) +
                            " lies outside the board (0.." + std::to_string(limit - 1) + ")");
            out.push_back(*n);
        }
        return true;
    }

    // Flags for the six colours with their weights: flag 1 on entry i (i < 6)
    // enables colour i + 1 with weight entry i. Weight entries past the
    // flags are not read.
    bool colourFlags(const std::string& flagsText, const std::string& weightsText, const char* flagsKey,
                     const char* weightsKey, std::vector<int>& enabled, std::vector<int>& weightsOut) {
        std::vector<int> flags, weights;
        if (!intList(flagsText, flagsKey, flags)) return false;
        const std::vector<std::string_view> weightEntries = splitList(weightsText);
        // The weight list may be longer than the flags but not shorter, because the loops below
        // read weight i for each flag i.
        if (weightEntries.size() < flags.size())
            return fail(std::string("property \"") + weightsKey + "\" has fewer entries than \"" + flagsKey + "\"");
        // Weights are checked for switched-off colours as well, so a bad number is reported even
        // where it would have no effect. Nothing is enabled until this loop has passed.
        for (size_t i = 0; i < flags.size(); ++i) {
            auto w = platform::parseInt32(weightEntries[i]);
            if (!w)
                return fail(std::string("property \"") + weightsKey + "\" entry \"" +
                            std::string(trim(weightEntries[i])) + "\" is not an integer");
            if (!inRange(std::string("property \"") + weightsKey + "\" entry " + std::to_string(i + 1), *w, 0,
                         kMaxSpawnWeight))
                return false;
            weights.push_back(*w);
        }
        // The two results grow together, and weightedDraw pairs them by index. Flags "1,0,1" with
        // weights "5,9,2" give colours {1, 3} and weights {5, 2}: the 9 is dropped along with its
        // colour.
        for (size_t i = 0; i < flags.size(); ++i) {
            if (flags[i] != 0 && flags[i] != 1)
                warn(std::string("property \"") + flagsKey + "\" entry " + std::to_string(i + 1) + " is " +
                     std::to_string(flags[i]) + ", neither 0 nor 1: the colour stays off");
            // The bound keeps colour numbers within 1..6; a seventh would turn into kind NONE
            // while its weight stayed in the list.
            if (flags[i] == 1 && i < static_cast<size_t>(kColorCount)) {
                enabled.push_back(static_cast<int>(i) + 1);
                weightsOut.push_back(weights[i]);
            } else if (flags[i] == 1) {
                warn(std::string("property \"") + flagsKey + "\" entry " + std::to_string(i + 1) +
                     " lies past the six colours and is ignored");
            }
        }
        return true;
    }

    bool goal(const json& props, int slot, TARGET_TYPE& type, int& amount, int& colour) {
        const std::string key = "target_" + std::to_string(slot);
        std::string text;
        if (!requiredText(props, key.c_str(), text)) return false;
        // The key itself must exist, but a blank text leaves the slot as the model had it, which
        // is how a level has fewer than four goals.
        if (trim(text).empty()) return true;
        std::vector<int> entries;
        if (!intList(text, key.c_str(), entries)) return false;
        if (entries.size() < 2) {
            warn("goal \"" + key + "\" has a code but no amount: the slot stays empty");
            return true;
        }
        if (!inRange("goal \"" + key + "\" amount", entries[1], 0, kMaxGoalAmount)) return false;
        // The entries are code, amount and colour: "2,20,5" asks for 20 pieces of colour 5, and
        // "11,8" for 8 rocket toys with no colour given.
        type = LevelModel::DataToTargetType(entries[0]);
        amount = entries[1];
        // Only a list of exactly three sets the colour. With two entries it stays as the model had
        // it, so an ITEM or COLLECTIBLE goal without a colour in a blank model runs into the
        // warnings below.
        if (entries.size() == 3) colour = entries[2];
        if (entries.size() > 3) warn("goal \"" + key + "\" has more than three entries: its colour is left 0");
        if (type == TARGET_TYPE::NONE)
            warn("goal \"" + key + "\" code " + std::to_string(entries[0]) + " is not a goal code: the slot is empty");
        if (type == TARGET_TYPE::SCORE && amount > 0)
            warn("goal \"" + key + "\" is a SCORE goal of " + std::to_string(amount) +
                 ": nothing counts it down, so the level can never be won");
        if (type == TARGET_TYPE::ITEM && !isColor(colour))
            warn("goal \"" + key + "\" collects pieces of colour " + std::to_string(colour) +
                 ", which is not a colour 1..6");
        if (type == TARGET_TYPE::COLLECTIBLE && (colour < 1 || colour > kCollectibleCount))
            warn("goal \"" + key + "\" names collectible " + std::to_string(colour) + ", which is not 1..20");
        return true;
    }

    // Sections run in the order of their numbers, which decides the fault that is reported when a
    // file has several. The goal checks at the end compare goals with spawn settings and markers,
    // so they have to stay after those sections.
    bool properties(const json& props) {
        // 1. spawn colours
        std::string items, itemsWeight;
        if (!requiredText(props, "items", items)) return false;
        if (!requiredText(props, "items_weight", itemsWeight)) return false;
        std::vector<int> colours;
        if (!colourFlags(items, itemsWeight, "items", "items_weight", colours, m_.itemWeight)) return false;
        // usingItems must keep the order of itemWeight, which colourFlags has just filled, because
        // RandomItems matches the two by index.
        for (int c : colours) {
            m_.usingItems.push_back(coloredPieceType(c));
            m_.usingColors.push_back(c);
        }
        // A single enabled colour may have weight 0 and then never comes from a weighted draw, but
        // at least one must be positive so that RandomItems has something to draw.
        if (std::none_of(m_.itemWeight.begin(), m_.itemWeight.end(), [](int w) { return w > 0; }))
            return fail("\"items\" enables no colour with a positive weight");

        // 2. rocket toys
        if (const json* rocket = find(props, "rocket")) {
            auto rocketText = asText(*rocket);
            if (!rocketText) return fail("property \"rocket\" is neither a text nor an integer");
            // With a blank "rocket" text the weights are not looked at, so "rocket_weight" may
            // then be missing or malformed.
            if (!trim(*rocketText).empty()) {
                std::string rocketWeight;
                if (!find(props, "rocket_weight"))
                    return fail("property \"rocket_weight\" is missing while \"rocket\" is given");
                if (!requiredText(props, "rocket_weight", rocketWeight)) return false;
                if (trim(rocketWeight).empty()) {
                    warn("\"rocket_weight\" is empty: no rocket toys spawn");
                } else {
                    std::vector<int> rocketColours;
                    if (!colourFlags(*rocketText, rocketWeight, "rocket", "rocket_weight", rocketColours,
                                     m_.rockettoysWeight))
                        return false;
                    // Runs parallel to rockettoysWeight, as the item lists do. No positive weight
                    // is demanded here, so a level can enable rocket toys that RandomRockets never
                    // returns.
                    for (int c : rocketColours) m_.rocketToys.push_back(rocketToyType(c));
                }
            }
        }
        // 3., 4.
        const int cells = m_.column * m_.row;
        // The cap cannot exceed the number of cells: a board of 9 by 9 accepts 0 to 81.
        if (!optionalInt(props, "rocket_max", m_.maxRockettoys, 0, cells)) return false;
        if (!markerList(props, "rocket_maker", m_.column, m_.rocketToysMarkers)) return false;
        // 5. moves
        if (!requiredInt(props, "moves", m_.moves, 1, kMaxLevelMoves)) return false;
        // 6., 7. goals
        if (!goal(props, 1, m_.target1Type, m_.target1Amount, m_.target1Color)) return false;
        if (!goal(props, 2, m_.target2Type, m_.target2Amount, m_.target2Color)) return false;
        if (!goal(props, 3, m_.target3Type, m_.target3Amount, m_.target3Color)) return false;
        if (!goal(props, 4, m_.target4Type, m_.target4Amount, m_.target4Color)) return false;
        m_.target5Type = TARGET_TYPE::BAD_FRIEND;
        // 8. stars, doll, label
        if (!requiredInt(props, "score_star_1", m_.score_Star_1, 0, kMaxStarScore)) return false;
        if (!requiredInt(props, "score_star_2", m_.score_Star_2, 0, kMaxStarScore)) return false;
        if (!requiredInt(props, "score_star_3", m_.score_Star_3, 0, kMaxStarScore)) return false;
        if (!requiredInt(props, "doll", m_.doll, 0, kMaxGoalAmount)) return false;
        // The label must be present, but its type is not tested: whatever value it has is turned
        // into text.
        const json* label = find(props, "target_lbl");
        if (!label) return fail("property \"target_lbl\" is missing");
        m_.targetlbl = platform::jsonValueText(*label);
        // 9. collectible markers
        if (!markerList(props, "collectible_signs", m_.column, m_.collectibleCollectColumnMarkers)) return false;
        // This list holds cell indices, while its two neighbours hold columns. On a board of 8
        // columns and 9 rows it accepts 0 to 71 and the others 0 to 7; swapping the limits would
        // refuse good files or admit columns off the board.
        if (!markerList(props, "collectible_node", cells, m_.collectibleCollectNodeMarkers)) return false;
        if (!markerList(props, "collectible_maker", m_.column, m_.collectibleGenerateMarkers)) return false;
        // 10.
        if (!optionalInt(props, "collectible_max", m_.collectibleMaxOnBoard, 0, cells)) return false;
        if (!optionalInt(props, "color_toy", m_.marshmallowMoreThanTarget, 0, cells)) return false;
        // Goals the board can never bring in.
        const TARGET_TYPE types[4] = {m_.target1Type, m_.target2Type, m_.target3Type, m_.target4Type};
        const int amounts[4] = {m_.target1Amount, m_.target2Amount, m_.target3Amount, m_.target4Amount};
        for (int k = 0; k < 4; ++k) {
            // A goal with amount 0 asks for nothing, so it cannot be out of reach and gets no
            // warning.
            if (amounts[k] <= 0) continue;
            const std::string key = "target_" + std::to_string(k + 1);
            // Rocket toys need a column to enter by, a limit of at least 1 and a kind to draw;
            // lacking just one is enough for the warning. For collectibles below, either kind of
            // collecting marker will do, so both lists must be empty.
            if (types[k] == TARGET_TYPE::ROCKET &&
                (m_.rocketToysMarkers.empty() || m_.maxRockettoys < 1 || m_.rocketToys.empty()))
                warn("goal \"" + key +
                     "\" wants rocket toys, but none can enter (no \"rocket_maker\" column, "
                     "\"rocket_max\" below 1 or no rocket kind)");
            if (types[k] == TARGET_TYPE::COLLECTIBLE && m_.collectibleCollectColumnMarkers.empty() &&
                m_.collectibleCollectNodeMarkers.empty())
                warn("goal \"" + key +
                     "\" wants collectibles, but no cell collects them (no \"collectible_signs\" "
                     "or \"collectible_node\")");
        }
        return true;
    }

    // The reader owns none of these: the model, the error text and the optional warnings list
    // belong to the caller and must outlive it.
    LevelModel& m_;
    std::string& error_;
    std::vector<std::string>* warnings_;
};

}  // namespace

// Writes straight into `out`, so after a false result the model may be partly filled and should be
// thrown away. `error` is cleared first and stays empty on success. validateLevelFile goes through
// this function too, so a changed rule takes effect in the tools and in the game alike.
bool readLevelText(std::string_view text, LevelModel& out, std::string& error, std::vector<std::string>* warnings) {
    error.clear();
    return LevelReader(out, error, warnings).read(text);
}

// ---- skins ------------------------------------------------------------------

int skinIndex(int stage, int period, int skins) {
    // Raising both values to at least 1 avoids dividing by zero, and the 64-bit product cannot
    // overflow. With period 20 and 5 skins the cycle is 100: stage 45 gives 45 / 20 = 2, and stage
    // 120 wraps to 20 and gives 1.
    const int64_t p = std::max(period, 1);
    const int64_t cycle = p * std::max(skins, 1);
    int64_t s = static_cast<int64_t>(stage) % cycle;
    // The remainder of a negative stage is negative in C++, so it is moved into the cycle: with
    // the same numbers stage -5 becomes 95 and gives skin 4, not an index below 0.
    if (s < 0) s += cycle;
    return static_cast<int>(s / p);
}

namespace {

// Skin k of each family, in cycle order, from the resource path table.
using PathGetter = std::string_view (*)();
// Order and length both count. Adding a skin lengthens the cycle, so stages beyond the old cycle
// change their look: with period 20, stage 190 shows skin 0 out of nine but skin 9 out of ten.
constexpr PathGetter kBreakableSkins[] = {
    Manager::Breakable,  Manager::Breakable1, Manager::Breakable2, Manager::Breakable3, Manager::Breakable4,
    Manager::Breakable5, Manager::Breakable6, Manager::Breakable7, Manager::Breakable8,
};
constexpr PathGetter kToyMineSkins[] = {
    Manager::ToyMine1,  Manager::ToyMine1a, Manager::ToyMine1b,
    Manager::ToyMine1c, Manager::ToyMine1d, Manager::ToyMine1e,
};
constexpr PathGetter kLegoSkins[] = {
    Manager::LegoBoxGeneric,  Manager::LegoBoxGenerica, Manager::LegoBoxGenericb,
    Manager::LegoBoxGenericc, Manager::LegoBoxGenericd,
};

// N is taken from the table itself, so the index always fits it and a table can grow without a
// separate count to update.
template <size_t N>
std::string skinPath(const PathGetter (&skins)[N], int stage, int period) {
    return std::string(skins[skinIndex(stage, period, static_cast<int>(N))]());
}

}  // namespace

// The path is worked out from Stage on each call and not stored, so it follows a change of Stage
// at once, even before that level has been loaded.
std::string StageLoader::prefabIcePath() const { return skinPath(kBreakableSkins, Stage, BreakableChangeLevels); }
std::string StageLoader::prefabCiko1Path() const { return skinPath(kToyMineSkins, Stage, ChocolateChangeLevels); }
std::string StageLoader::prefabLegoPath() const { return skinPath(kLegoSkins, Stage, LegoChangeLevels); }

// Each call looks the template up again by its current path, so a pointer kept from an earlier
// stage may be for another skin.
platform::GameObject* StageLoader::prefabIce() const { return platform::world().templateObject(prefabIcePath()); }
platform::GameObject* StageLoader::prefabCiko1() const { return platform::world().templateObject(prefabCiko1Path()); }
platform::GameObject* StageLoader::prefabLego() const { return platform::world().templateObject(prefabLegoPath()); }

// ---- the singleton ----------------------------------------------------------

platform::ComponentRef<StageLoader> StageLoader::instance;

void StageLoader::awake() {
    // If a live loader is already registered, this one removes its own game object and returns
    // before it can take over `instance` or load a level.
    if (StageLoader* first = instance.get(); first && first != this) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
    // Outside debug mode nothing is loaded here; Stage has to be set before LoadLevel is called.
    if (debug) LoadLevel();
}

void StageLoader::onDestroy() {
    // A surplus loader that awake removed also ends up here and must not clear the reference to
    // the one that stays. The reference is reset only if it names this object or no longer leads
    // to a live one.
    if (instance.get() == this || !instance.get()) instance = platform::ComponentRef<StageLoader>();
}

bool StageLoader::LoadLevel() {
    // In debug mode each call overwrites Stage, so a stage set beforehand has no effect. The
    // random choice is drawn anew each time from 25 up to 499, as the upper bound is exclusive.
    if (debug) Stage = random ? platform::gameplayRandom().range(25, 500) : debuglevel;
    const std::string path = "Levels/" + std::to_string(Stage);
    auto text = platform::world().loadTextResource(path);
    if (!text) {
        platform::logInfo("Can not load level data");
        platform::logInfo(path + ": no such level file");
        return false;
    }
    // Reading into a separate model means that a refused file leaves the loaded level untouched,
    // although Stage already holds the new number. On success only the LevelModel part is
    // assigned, so what StageLoader adds to it keeps its values.
    LevelModel fresh;
    std::string error;
    if (!readLevelText(*text, fresh, error)) {
        platform::logInfo("Can not load level data");
        platform::logInfo(path + ": " + error);
        return false;
    }
    // Assigning member by member keeps every list object in place, so
    // holders of a list see the new level's entries.
    static_cast<LevelModel&>(*this) = std::move(fresh);
    return true;
}

void registerStageLoader() {
    // Only the scene-facing values are fields: the level model comes from
    // level files through LoadLevel, which checks it, and never from scene data.
    platform::registry()
        .add<StageLoader>("StageLoader")
        .field("Stage", &StageLoader::Stage)
        .field("BreakableChangeLevels", &StageLoader::BreakableChangeLevels)
        .field("ChocolateChangeLevels", &StageLoader::ChocolateChangeLevels)
        .field("LegoChangeLevels", &StageLoader::LegoChangeLevels)
        .field("BubblesChangeLevels", &StageLoader::BubblesChangeLevels)
        .field("FriendBlockColorNumber", &StageLoader::FriendBlockColorNumber)
        .field("debug", &StageLoader::debug)
        .field("random", &StageLoader::random)
        .field("debuglevel", &StageLoader::debuglevel);
}

}  // namespace tussle
