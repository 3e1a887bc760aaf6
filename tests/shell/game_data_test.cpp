// The saved player state and its file "gamedata.dat": exact bytes, the
// tolerant reader, damaged files, when the file is written, seasons and
// tiers, and the claim operations.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/nrbf.hpp"
#include "shell/game_data.hpp"
#include "support/engine_fixture.hpp"

using tussle::GameData;
namespace fs = std::filesystem;

namespace {

// Header record (type 0, RootId 1, HeaderId -1, version 1.0), then the
// string record's type 6 and ObjectId 1. The count, the text and MessageEnd
// (11) follow.
const std::string kContainerHead(
    "\x00"
    "\x01\x00\x00\x00"
    "\xff\xff\xff\xff"
    "\x01\x00\x00\x00"
    "\x00\x00\x00\x00"
    "\x06"
    "\x01\x00\x00\x00",
    22);
// Constants in one source file are initialised in the order they are defined, so this has to stand
// above kFreshFile, which is joined from it.
const std::string kMessageEnd("\x0b", 1);

// Season 1 with one tier on each road.
const char* const kSmall = R"("_SeasonId":1,"StarPassMaxTier":1,"TrophyRoadMaxTier":1)";

// A star pass claim key ends in the tier followed by the season, so Claim01 is tier 0 of season 1.
// A maximum tier of 1 gives two entries, 0 and 1. The trophy road keys carry the tier alone. Key
// order matters because the file is compared byte for byte.
const std::string kFreshText =
    R"({"Player_gems":0,"Player_puan":0,"toplam_score":0,"Player_gold":0,"Player_Token":0,"Player_xp":0,)"
    R"("Player_level":0,"Player_crown":0,"Player_Stars1":0,"Star_Pass_Purchased1":0,)"
    R"("Star_Pass_Reward_Claim01":0,"Star_Pass_Free_Reward_Claim01":0,)"
    R"("Star_Pass_Reward_Claim11":0,"Star_Pass_Free_Reward_Claim11":0,"Star_Pass_Tier":0,"Player_Total_Stars":0,)"
    R"("Player_Total_Hard_Level_Win":0,"Player_Trophy":0,"Player_Total_Trophy":0,"Trophy_Road_Tier":0,)"
    R"("Trophy_Road_Reward_Claim0":0,"Trophy_Road_Reward_Claim1":0,"opened_level":1,"single_breaker":0,)"
    R"("row_breaker":0,"column_breaker":0,)"
    R"("level_statistics":[],"Player_name":null})";
// 609 bytes: 0x261 -> 7-bit groups 0xe1, 0x04.
const std::string kFreshFile = kContainerHead + "\xe1\x04" + kFreshText + kMessageEnd;

// Every integer key of the small layout with how to read its field.
struct IntKey {
    const char* key;
    std::function<int(const GameData&)> get;
};
// The order here must be the order in which the file is written. allSevens() builds its text from
// this list, and the "final form" case expects a file built that way to need no rewrite.
const std::vector<IntKey>& smallKeys() {
    static const std::vector<IntKey> keys = {
        {"Player_gems", [](const GameData& g) { return g.PlayerGems(); }},
        {"Player_puan", [](const GameData& g) { return g.PlayerPuan(); }},
        {"toplam_score", [](const GameData& g) { return g.toplamScore(); }},
        {"Player_gold", [](const GameData& g) { return g.PlayerGold(); }},
        {"Player_Token", [](const GameData& g) { return g.PlayerToken(); }},
        {"Player_xp", [](const GameData& g) { return g.PlayerXp(); }},
        {"Player_level", [](const GameData& g) { return g.PlayerRank(); }},
        {"Player_crown", [](const GameData& g) { return g.PlayerCrown(); }},
        {"Player_Stars1", [](const GameData& g) { return g.PlayerStars(); }},
        {"Star_Pass_Purchased1", [](const GameData& g) { return g.StarPassPurchased(); }},
        {"Star_Pass_Reward_Claim01", [](const GameData& g) { return g.StarPassRewardClaim.at(0); }},
        {"Star_Pass_Free_Reward_Claim01", [](const GameData& g) { return g.StarPassFreeRewardClaim.at(0); }},
        {"Star_Pass_Reward_Claim11", [](const GameData& g) { return g.StarPassRewardClaim.at(1); }},
        {"Star_Pass_Free_Reward_Claim11", [](const GameData& g) { return g.StarPassFreeRewardClaim.at(1); }},
        {"Star_Pass_Tier", [](const GameData& g) { return g.StarPassTier(); }},
        {"Player_Total_Stars", [](const GameData& g) { return g.PlayerTotalStars(); }},
        {"Player_Total_Hard_Level_Win", [](const GameData& g) { return g.PlayerTotalHardLevelWin(); }},
        {"Player_Trophy", [](const GameData& g) { return g.PlayerTrophy(); }},
        {"Player_Total_Trophy", [](const GameData& g) { return g.PlayerTotalTrophy(); }},
        {"Trophy_Road_Tier", [](const GameData& g) { return g.TrophyRoadTier(); }},
        {"Trophy_Road_Reward_Claim0", [](const GameData& g) { return g.TrophyRoadRewardClaim.at(0); }},
        {"Trophy_Road_Reward_Claim1", [](const GameData& g) { return g.TrophyRoadRewardClaim.at(1); }},
        {"opened_level", [](const GameData& g) { return g.openedLevel(); }},
        {"single_breaker", [](const GameData& g) { return g.singleBreaker(); }},
        {"row_breaker", [](const GameData& g) { return g.rowBreaker(); }},
        {"column_breaker", [](const GameData& g) { return g.columnBreaker(); }},
    };
    return keys;
}

// Each test gets its own data folder and drives GameData through a sequence of runs: create()
// loads or writes the file, end() destroys the object, and the next create() reads what was left
// behind.
class GameDataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tussle::registerGameData();
        data = testsupport::freshDir("gamedata");
        // The folder has to be set before the first create(), because GameData reads and writes
        // its file while it is being instantiated.
        platform::setDataFolder(data);
    }
    void TearDown() override {
        // The engine goes first, so that its objects are finished before their folder is deleted.
        EngineTest::TearDown();
        std::filesystem::remove_all(data);
    }

    // A GameData whose settings arrive as data before awake, as from a scene.
    GameData* create(const std::string& settings = kSmall) {
        // A new path for each call keeps the settings of one run apart from those of an earlier
        // one within the same test.
        const std::string path = "Prefabs/GameData" + std::to_string(++made);
        // The settings are pasted in as bare JSON members after "type", so they must be a
        // comma-separated list without outer braces.
        resource(path, R"({"name":"GameData","components":[{"type":"GameData",)" + settings + "}]}");
        platform::GameObject* obj = w().instantiate(path);
        return obj ? obj->getComponent<GameData>() : nullptr;
    }
    // Ends the run of one GameData, as quitting the game would.
    void end(GameData* g) { w().destroyImmediate(&g->gameObject()); }

    fs::path file() const { return data / "gamedata.dat"; }
    std::string bytes() const {
        // Binary mode keeps line-ending translation away from the bytes. A missing file reads as
        // an empty string.
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    nlohmann::json saved() const {
        // An unreadable container gives a null JSON value, so comparing one of its keys with a
        // number fails the expectation instead of ending the test early. Text that is readable but
        // not JSON makes parse throw.
        const auto text = platform::nrbfReadString(bytes());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    void writeBytes(const std::string& b) const { testsupport::writeFile(file(), b); }
    // This wraps the text in a valid container, whereas writeBytes() stores its argument as it is
    // and so can also produce a damaged one.
    void writeText(const std::string& text) const { writeBytes(platform::nrbfWriteString(text)); }

    // A complete small file with 7 in every integer.
    static nlohmann::ordered_json allSevens() {
        // An ordered object keeps insertion order on output. The plain json type would sort the
        // keys, and the file would no longer be in final form.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const IntKey& k : smallKeys()) j[k.key] = 7;
        j["level_statistics"] = nlohmann::ordered_json::array();
        j["Player_name"] = nullptr;
        return j;
    }

    fs::path data;
    int made = 0;
};

TEST_F(GameDataTest, FreshFileHasTheExactBytes) {
    // The length prefix in kFreshFile is written by hand for 609 bytes. If the text changes, this
    // check fails first and points at the prefix instead of at a long byte difference.
    ASSERT_EQ(kFreshText.size(), 609u);
    GameData* g = create();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(GameData::instance, g);
    // Nothing has been set yet, so creating the object on an empty folder is itself enough to
    // write the file.
    EXPECT_EQ(bytes(), kFreshFile);
    EXPECT_EQ(g->openedLevel(), 1);
    EXPECT_EQ(g->PrepareGameData(), kFreshText);
}

TEST_F(GameDataTest, SeasonKeysCarryTierAndSeasonInTheExactBytes) {
    // A maximum star pass tier of 2 gives three entries for each claim list, tiers 0 to 2, each
    // key ending in season 3. The free claim saved for tier 1 therefore appears as Claim13.
    GameData* g = create(R"("_SeasonId":3,"StarPassMaxTier":2,"TrophyRoadMaxTier":1)");
    g->PlayerStars(7);
    g->SaveStarPassFreeRewardClaim(1, 1);
    g->SaveTrophyRoadRewardClaim(0, 1);
    const std::string text =
        R"({"Player_gems":0,"Player_puan":0,"toplam_score":0,"Player_gold":0,"Player_Token":0,"Player_xp":0,)"
        R"("Player_level":0,"Player_crown":0,"Player_Stars3":7,"Star_Pass_Purchased3":0,)"
        R"("Star_Pass_Reward_Claim03":0,"Star_Pass_Free_Reward_Claim03":0,)"
        R"("Star_Pass_Reward_Claim13":0,"Star_Pass_Free_Reward_Claim13":1,)"
        R"("Star_Pass_Reward_Claim23":0,"Star_Pass_Free_Reward_Claim23":0,)"
        R"("Star_Pass_Tier":0,"Player_Total_Stars":0,"Player_Total_Hard_Level_Win":0,"Player_Trophy":0,)"
        R"("Player_Total_Trophy":0,"Trophy_Road_Tier":0,"Trophy_Road_Reward_Claim0":1,)"
        R"("Trophy_Road_Reward_Claim1":0,"opened_level":1,)"
        R"("single_breaker":0,"row_breaker":0,"column_breaker":0,"level_statistics":[],"Player_name":null})";
    // 672 = 5 * 128 + 32. The low group comes first with its high bit set to mark that more
    // follows, giving 0xa0, and then 5.
    ASSERT_EQ(text.size(), 672u);  // 0x2a0 -> 0xa0, 0x05
    EXPECT_EQ(bytes(), kContainerHead + "\xa0\x05" + text + kMessageEnd);
}

TEST_F(GameDataTest, NameIsEscapedInTheFile) {
    const struct {
        std::string name;
        std::string written;
    } cases[] = {
        {"Ann", R"("Ann")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {"Zo\xc3\xab \xe2\x82\xac", R"("Zo\u00eb \u20ac")"},
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        {"", R"("")"},
    };
    GameData* g = create();
    for (const auto& c : cases) {
        g->PlayerName(c.name);
        const auto text = platform::nrbfReadString(bytes());
        ASSERT_TRUE(text.has_value());
        // Player_name is the last key, so the end of the text is enough to check it.
        const std::string tail = R"(,"Player_name":)" + c.written + "}";
        // Without this check a text shorter than the tail would make the unsigned subtraction
        // below wrap around.
        ASSERT_GE(text->size(), tail.size());
        EXPECT_EQ(text->substr(text->size() - tail.size()), tail) << c.written;
    }
}

TEST_F(GameDataTest, EverySetRewritesTheFileAndANewRunLoadsIt) {
    struct Setter {
        const char* key;  // nullptr: a derived value, not in the file
        std::function<void(GameData&, int)> set;
        std::function<int(const GameData&)> get;
    };
    // The last four entries have no key. Their setters trigger a write as well, but the value
    // itself never reaches the file.
    const std::vector<Setter> setters = {
        {"Player_gems", [](GameData& g, int v) { g.PlayerGems(v); }, [](const GameData& g) { return g.PlayerGems(); }},
        {"Player_puan", [](GameData& g, int v) { g.PlayerPuan(v); }, [](const GameData& g) { return g.PlayerPuan(); }},
        {"toplam_score", [](GameData& g, int v) { g.toplamScore(v); },
         [](const GameData& g) { return g.toplamScore(); }},
        {"Player_gold", [](GameData& g, int v) { g.PlayerGold(v); }, [](const GameData& g) { return g.PlayerGold(); }},
        {"Player_Token", [](GameData& g, int v) { g.PlayerToken(v); },
         [](const GameData& g) { return g.PlayerToken(); }},
        {"Player_xp", [](GameData& g, int v) { g.PlayerXp(v); }, [](const GameData& g) { return g.PlayerXp(); }},
        {"Player_level", [](GameData& g, int v) { g.PlayerRank(v); }, [](const GameData& g) { return g.PlayerRank(); }},
        {"Player_crown", [](GameData& g, int v) { g.PlayerCrown(v); },
         [](const GameData& g) { return g.PlayerCrown(); }},
        {"Player_Stars1", [](GameData& g, int v) { g.PlayerStars(v); },
         [](const GameData& g) { return g.PlayerStars(); }},
        {"Star_Pass_Purchased1", [](GameData& g, int v) { g.StarPassPurchased(v); },
         [](const GameData& g) { return g.StarPassPurchased(); }},
        {"Star_Pass_Tier", [](GameData& g, int v) { g.StarPassTier(v); },
         [](const GameData& g) { return g.StarPassTier(); }},
        {"Player_Total_Stars", [](GameData& g, int v) { g.PlayerTotalStars(v); },
         [](const GameData& g) { return g.PlayerTotalStars(); }},
        {"Player_Total_Hard_Level_Win", [](GameData& g, int v) { g.PlayerTotalHardLevelWin(v); },
         [](const GameData& g) { return g.PlayerTotalHardLevelWin(); }},
        {"Player_Trophy", [](GameData& g, int v) { g.PlayerTrophy(v); },
         [](const GameData& g) { return g.PlayerTrophy(); }},
        {"Player_Total_Trophy", [](GameData& g, int v) { g.PlayerTotalTrophy(v); },
         [](const GameData& g) { return g.PlayerTotalTrophy(); }},
        {"Trophy_Road_Tier", [](GameData& g, int v) { g.TrophyRoadTier(v); },
         [](const GameData& g) { return g.TrophyRoadTier(); }},
        {"opened_level", [](GameData& g, int v) { g.openedLevel(v); },
         [](const GameData& g) { return g.openedLevel(); }},
        {"single_breaker", [](GameData& g, int v) { g.singleBreaker(v); },
         [](const GameData& g) { return g.singleBreaker(); }},
        {"row_breaker", [](GameData& g, int v) { g.rowBreaker(v); }, [](const GameData& g) { return g.rowBreaker(); }},
        {"column_breaker", [](GameData& g, int v) { g.columnBreaker(v); },
         [](const GameData& g) { return g.columnBreaker(); }},
        {nullptr, [](GameData& g, int v) { g.PlayerCurruentStars(v); },
         [](const GameData& g) { return g.PlayerCurruentStars(); }},
        {nullptr, [](GameData& g, int v) { g.PlayerCurruentTrophy(v); },
         [](const GameData& g) { return g.PlayerCurruentTrophy(); }},
        {nullptr, [](GameData& g, int v) { g.PlayerCurruentTotalTrophy(v); },
         [](const GameData& g) { return g.PlayerCurruentTotalTrophy(); }},
        {nullptr, [](GameData& g, int v) { g.TrophyRoadEpisodeTier(v); },
         [](const GameData& g) { return g.TrophyRoadEpisodeTier(); }},
    };
    GameData* g = create();
    // Each setter gets a different value, from 101 for Player_gems to 120 for column_breaker and
    // on through the derived ones, so two fields or keys that were mixed up would not match.
    int value = 100;
    for (const Setter& s : setters) {
        ++value;
        // Both snapshots are taken before the set, so the checks below see the effect of this one
        // call.
        const std::string before = bytes();
        const int writes = g->fileWrites();
        s.set(*g, value);
        EXPECT_EQ(s.get(*g), value);
        EXPECT_EQ(g->fileWrites(), writes + 1) << (s.key ? s.key : "derived value");
        if (s.key) {
            EXPECT_EQ(saved()[s.key], value) << s.key;
        } else {
            EXPECT_EQ(bytes(), before) << "a derived value is not in the file";
        }
        // The same value again is written again.
        s.set(*g, value);
        // Setters do not compare with the old value: setting the same number a second time still
        // counts as a write.
        EXPECT_EQ(g->fileWrites(), writes + 2) << (s.key ? s.key : "derived value");
    }
    g->PlayerName(std::string("Kim"));
    const std::string written = bytes();
    // The first object has to go before the next is created, because a later copy destroys itself
    // while another instance is registered.
    end(g);

    GameData* next = create();
    ASSERT_EQ(GameData::instance, next);
    // The expected values come from the file and not from the counter, so this compares what was
    // loaded with what is stored.
    for (const Setter& s : setters) {
        if (s.key) EXPECT_EQ(s.get(*next), saved()[s.key].get<int>()) << s.key;
        else EXPECT_EQ(s.get(*next), 0) << "derived values are not saved";
    }
    EXPECT_EQ(next->PlayerName(), std::optional<std::string>("Kim"));
    // The counter belongs to the object and starts at zero, so this looks at the load of the new
    // run alone.
    EXPECT_EQ(next->fileWrites(), 0) << "a file in final form is not rewritten";
    EXPECT_EQ(bytes(), written);
}

TEST_F(GameDataTest, ABadOrMissingKeyLeavesOnlyItsField) {
    // A string is accepted when it holds a whole number, also with spaces around it or a sign.
    // Fractions, even 3.0, and numbers outside the 32-bit int range are rejected: 2147483647
    // loads, 2147483648 gives 0. A rejected or missing key gives the field's default, and
    // opened_level is also raised to at least 1.
    const struct {
        const char* key;
        const char* value;  // JSON text; nullptr: the key is missing
        int loaded;         // the field after loading
    } cases[] = {
        {"Player_gems", nullptr, 0},
        {"Player_gold", R"(" 42 ")", 42},
        {"Player_xp", R"("-3")", -3},
        {"Player_Stars1", R"("2147483647")", 2147483647},
        {"Player_puan", "3.5", 0},
        {"Player_Token", "3.0", 0},
        {"toplam_score", "true", 0},
        {"Player_crown", "null", 0},
        {"Player_Trophy", "2147483648", 0},
        {"Player_Total_Trophy", "-2147483649", 0},
        {"Trophy_Road_Tier", R"("abc")", 0},
        {"single_breaker", R"("12abc")", 0},
        {"Star_Pass_Tier", "[]", 0},
        {"Player_Total_Stars", "{}", 0},
        {"Trophy_Road_Reward_Claim0", R"("x")", 0},
        {"Star_Pass_Free_Reward_Claim01", R"("")", 0},
        {"opened_level", "0", 1},
        {"opened_level", "1", 1},
        {"opened_level", "-5", 1},
        {"opened_level", nullptr, 1},
        {"opened_level", R"("abc")", 1},
        {"opened_level", "9", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "(missing)"));
        // 7 is not the default of any of these fields, so a neighbour that was reset along with
        // the bad key would be noticed.
        nlohmann::ordered_json j = allSevens();
        if (c.value) j[c.key] = nlohmann::ordered_json::parse(c.value);
        else j.erase(c.key);
        writeText(j.dump());

        GameData* g = create();
        for (const IntKey& k : smallKeys()) {
            // Only the edited key may differ from 7; one bad value must not stop the keys after it
            // from loading.
            EXPECT_EQ(k.get(*g), std::string(k.key) == c.key ? c.loaded : 7) << k.key;
        }
        // The file now holds a JSON number even where the input was a string, so " 42 " comes back
        // as 42.
        EXPECT_EQ(saved()[c.key], c.loaded) << "written back as loaded";
        // The object has to be destroyed in each round, or the next create() would produce a
        // second copy that removes itself.
        end(g);
    }
}

TEST_F(GameDataTest, NameLoadsAsItsTextAndNullLeavesNone) {
    // An empty name and no name are different states: "" loads as a present but empty string,
    // while null and a missing key leave the optional empty. A number is taken over as its text.
    const struct {
        const char* value;  // nullptr: missing
        std::optional<std::string> loaded;
    } cases[] = {
        {R"("Ann \"A\"")", "Ann \"A\""}, {R"("")", ""}, {"42", "42"}, {"null", std::nullopt}, {nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        nlohmann::ordered_json j = allSevens();
        if (c.value) j["Player_name"] = nlohmann::ordered_json::parse(c.value);
        else j.erase("Player_name");
        writeText(j.dump());
        GameData* g = create();
        EXPECT_EQ(g->PlayerName(), c.loaded);
        // The other fields still load whatever the name holds.
        EXPECT_EQ(g->PlayerGems(), 7);
        end(g);
    }
}

TEST_F(GameDataTest, DamagedFileIsKeptAsideAndDefaultsAreWritten) {
    const std::string good = platform::nrbfWriteString(R"({"Player_gems":5})");
    std::string badType = good;
    // The header record takes 1 + 4 * 4 = 17 bytes, so index 17 is the first byte after it.
    // Changing 6 to 7 there leaves the rest of the container intact.
    badType[17] = 7;  // the string record's type
    // The first four cases break the container itself. The other three are sound containers whose
    // text is cut short or is JSON but not an object, and they must be treated the same way.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty file", ""},
        {"truncated container", good.substr(0, good.size() - 3)},
        {"bad record type", badType},
        {"trailing bytes", good + "x"},
        {"text not JSON", platform::nrbfWriteString(R"({"Player_gems":5)")},
        {"JSON array", platform::nrbfWriteString(R"([{"Player_gems":5}])")},
        {"JSON number", platform::nrbfWriteString("5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy from the previous round is removed, so the comparison below cannot pass on an
        // old file. Removing a file that does not exist is not an error.
        fs::remove(data / "gamedata.dat.corrupt");
        writeBytes(c.content);
        // The capture has to exist before create(), because the messages are logged during
        // loading.
        platform::LogCapture log;
        GameData* g = create();
        EXPECT_EQ(bytes(), kFreshFile);
        EXPECT_EQ(g->PlayerGems(), 0);
        EXPECT_EQ(g->openedLevel(), 1);
        std::ifstream aside(data / "gamedata.dat.corrupt", std::ios::binary);
        // The copy must match the damaged input byte for byte, and even an empty file is kept.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), c.content);
        EXPECT_TRUE(log.contains("gamedata.dat was damaged and kept aside as gamedata.dat.corrupt"));
        EXPECT_TRUE(log.contains("the saved state starts from the defaults"));
        end(g);
    }
}

TEST_F(GameDataTest, LoadWritesOnceAndOnlyWhenTheFileIsNotInFinalForm) {
    using Edit = std::function<void(nlohmann::ordered_json&)>;
    // Each case starts from a complete file of sevens. One edit makes the input and the other
    // makes the expected result, and an empty second edit means that loading must restore the
    // plain file of sevens.
    const struct {
        const char* what;
        Edit input;   // applied to a complete file of sevens
        Edit loaded;  // applied to the same to give what the file must hold after loading
        int writes;
    } cases[] =
        {
            {"final form", [](auto&) {}, [](auto&) {}, 0},
            {"opened_level 0", [](auto& j) { j["opened_level"] = 0; }, [](auto& j) { j["opened_level"] = 1; }, 1},
            {"number as string", [](auto& j) { j["Player_gold"] = " 7"; }, [](auto&) {}, 1},
            {"missing key", [](auto& j) { j.erase("Player_xp"); }, [](auto& j) { j["Player_xp"] = 0; }, 1},
            {"bad value", [](auto& j) { j["Player_xp"] = 1.5; }, [](auto& j) { j["Player_xp"] = 0; }, 1},
            {"extra key", [](auto& j) { j["Player_Stars0"] = 1; }, [](auto&) {}, 1},
            {"other key order",
             [](auto& j) {
        // Erasing and adding the key again moves it to the end of the ordered object. The values
        // are unchanged, so order alone is what causes the rewrite here.
        j.erase("Player_gems");
        j["Player_gems"] = 7;
             },
             [](auto&) {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::ordered_json input = allSevens();
        c.input(input);
        nlohmann::ordered_json loaded = allSevens();
        c.loaded(loaded);
        writeText(input.dump());
        // With the time stamp set a day back, a rewrite shows clearly even on a file system with
        // coarse time stamps.
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
        fs::last_write_time(file(), past);

        GameData* g = create();
        EXPECT_EQ(g->fileWrites(), c.writes);
        // This checks the write counter against the file system: the old time stamp survives
        // exactly when no write was counted.
        EXPECT_EQ(fs::last_write_time(file()) == past, c.writes == 0);
        EXPECT_EQ(bytes(), platform::nrbfWriteString(loaded.dump())) << "the file holds the loaded state";
        end(g);
    }
}

TEST_F(GameDataTest, NewSeasonIgnoresOldSeasonKeysAndDropsThem) {
    GameData* old = create(R"("_SeasonId":2,"StarPassMaxTier":1,"TrophyRoadMaxTier":1)");
    // Each field checked after the season change gets a non-zero value first, so a reset to 0 can
    // be told apart from a field that was never set.
    old->PlayerGems(11);
    old->PlayerStars(9);
    old->StarPassPurchased(1);
    old->SaveStarPassRewardClaim(0, 1);
    old->SaveStarPassFreeRewardClaim(0, 1);
    old->SaveTrophyRoadRewardClaim(0, 1);
    end(old);

    GameData* g = create(R"("_SeasonId":3,"StarPassMaxTier":1,"TrophyRoadMaxTier":1)");
    // Keys without a season suffix, such as the gems, carry over to the new season.
    EXPECT_EQ(g->PlayerGems(), 11);
    EXPECT_EQ(g->PlayerStars(), 0);
    EXPECT_EQ(g->StarPassPurchased(), 0);
    EXPECT_EQ(g->StarPassRewardClaim, (std::vector<int>{0, 0}));
    EXPECT_EQ(g->StarPassFreeRewardClaim, (std::vector<int>{0, 0}));
    EXPECT_EQ(g->TrophyRoadRewardClaim, (std::vector<int>{1, 0})) << "the trophy road is not seasonal";
    const nlohmann::json j = saved();
    for (const char* gone :
         {"Player_Stars2", "Star_Pass_Purchased2", "Star_Pass_Reward_Claim02", "Star_Pass_Free_Reward_Claim02"}) {
        // The old keys are gone because loading rewrites the file from the fields of the current
        // season, not by editing the old text.
        EXPECT_FALSE(j.contains(gone)) << gone;
    }
    EXPECT_EQ(j["Player_Stars3"], 0);
    EXPECT_EQ(j["Star_Pass_Reward_Claim03"], 0);
}

TEST_F(GameDataTest, TierCountChangesLoadExtraTiersAsZeroAndDropMissingOnes) {
    // The three claims get the values 1, 2 and 3, so a value loaded into the wrong list would be
    // seen.
    GameData* few = create(R"("_SeasonId":1,"StarPassMaxTier":1,"TrophyRoadMaxTier":1)");
    few->SaveStarPassRewardClaim(0, 1);
    few->SaveStarPassFreeRewardClaim(0, 2);
    few->SaveTrophyRoadRewardClaim(0, 3);
    end(few);

    GameData* more = create(R"("_SeasonId":1,"StarPassMaxTier":3,"TrophyRoadMaxTier":2)");
    // A maximum tier of 3 means four entries. Tier 0 keeps its saved value, and the tiers the file
    // did not know start at 0.
    EXPECT_EQ(more->StarPassRewardClaim, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(more->StarPassFreeRewardClaim, (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(more->TrophyRoadRewardClaim, (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(saved()["Star_Pass_Free_Reward_Claim21"], 0);
    EXPECT_EQ(saved()["Trophy_Road_Reward_Claim1"], 0);
    // Tier 2 is valid in this run but lies beyond the maximum of the next one, so its key has to
    // vanish there.
    more->SaveStarPassRewardClaim(2, 5);
    end(more);

    GameData* fewer = create(R"("_SeasonId":1,"StarPassMaxTier":1,"TrophyRoadMaxTier":1)");
    // The list is sized by the setting and not by the file: tiers 0 and 1 remain and the 5 saved
    // for tier 2 is dropped.
    EXPECT_EQ(fewer->StarPassRewardClaim, (std::vector<int>{1, 0}));
    EXPECT_FALSE(saved().contains("Star_Pass_Reward_Claim21"));
    EXPECT_FALSE(saved().contains("Trophy_Road_Reward_Claim2"));
}

TEST_F(GameDataTest, ClaimTierOutsideTheArrayIsIgnoredAndLogged) {
    using Save = void (GameData::*)(int, int);
    // Pairing a member function with the list it changes lets one loop put all three claim
    // operations through the same steps.
    const struct {
        const char* name;
        Save save;
        std::vector<int> GameData::*claims;
        const char* firstKey;
        const char* lastKey;
    } ops[] = {
        {"SaveStarPassRewardClaim", &GameData::SaveStarPassRewardClaim, &GameData::StarPassRewardClaim,
         "Star_Pass_Reward_Claim01", "Star_Pass_Reward_Claim11"},
        {"SaveStarPassFreeRewardClaim", &GameData::SaveStarPassFreeRewardClaim, &GameData::StarPassFreeRewardClaim,
         "Star_Pass_Free_Reward_Claim01", "Star_Pass_Free_Reward_Claim11"},
        {"SaveTrophyRoadRewardClaim", &GameData::SaveTrophyRoadRewardClaim, &GameData::TrophyRoadRewardClaim,
         "Trophy_Road_Reward_Claim0", "Trophy_Road_Reward_Claim1"},
    };
    GameData* g = create(R"("_SeasonId":1,"StarPassMaxTier":1,"TrophyRoadMaxTier":1)");
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        // With a maximum tier of 1 the valid tiers are 0 and 1. These values lie just below, just
        // above and far beyond that range.
        for (int tier : {-1, 2, 1000000}) {
            platform::LogCapture log;
            const int writes = g->fileWrites();
            (g->*op.save)(tier, 1);
            EXPECT_EQ(g->*op.claims, (std::vector<int>{0, 0}));
            // An ignored call must not write, unlike a setter given an unchanged value, which
            // does.
            EXPECT_EQ(g->fileWrites(), writes) << "nothing to write";
            EXPECT_TRUE(log.contains(std::string(op.name) + " tier " + std::to_string(tier) +
                                     " is outside 0..1 and was ignored"));
        }
        // The last element, the last tier's node, is saved like every other.
        (g->*op.save)(1, 4);
        EXPECT_EQ(g->*op.claims, (std::vector<int>{0, 4}));
        EXPECT_EQ(saved()[op.lastKey], 4);
        (g->*op.save)(0, 1);
        EXPECT_EQ(saved()[op.firstKey], 1);
    }
    // Destroying the object and creating another shows that the claims come back from the file and
    // not from memory.
    end(g);
    GameData* next = create(R"("_SeasonId":1,"StarPassMaxTier":1,"TrophyRoadMaxTier":1)");
    for (const auto& op : ops) EXPECT_EQ(next->*op.claims, (std::vector<int>{1, 4})) << op.name << " after a restart";
}

TEST_F(GameDataTest, FailedWriteKeepsTheStateAndTheNextChangeWritesAgain) {
    // A regular file stands where a folder would be needed, so the data folder below it cannot be
    // created and writes fail.
    testsupport::writeFile(data / "blocker", "not a folder");
    platform::setDataFolder(data / "blocker" / "save");
    platform::LogCapture log;
    GameData* g = create();
    // The first write is attempted while the object is created, so the failure is already logged
    // before a setter is called.
    EXPECT_TRUE(log.contains("gamedata.dat could not be written"));
    EXPECT_EQ(g->openedLevel(), 1);
    g->PlayerGold(30);
    // The write for this change fails too, but the new value stays in memory.
    EXPECT_EQ(g->PlayerGold(), 30);

    platform::setDataFolder(data);
    g->PlayerGems(4);
    // The gold was never written on its own. It reaches the file now because each write stores the
    // complete state, not only the field that changed.
    EXPECT_EQ(saved()["Player_gold"], 30);
    EXPECT_EQ(saved()["Player_gems"], 4);
}

TEST_F(GameDataTest, SettingsOutOfRangeFallBackToDefaults) {
    platform::LogCapture log;
    // Three settings are out of range, while the season and TrophyRankUpAmount are valid. One bad
    // setting must not take the good ones with it.
    GameData* g = create(R"("_SeasonId":4,"StarPassMaxTier":0,"TrophyRoadMaxTier":-2,"PlayerRankUpAmount":0,)"
                         R"("TrophyRankUpAmount":25)");
    // A plain local object supplies the built-in defaults, so the test does not repeat their
    // numbers.
    const GameData defaults;
    EXPECT_EQ(g->StarPassMaxTier, defaults.StarPassMaxTier);
    EXPECT_EQ(g->TrophyRoadMaxTier, defaults.TrophyRoadMaxTier);
    EXPECT_EQ(g->PlayerRankUpAmount, defaults.PlayerRankUpAmount);
    EXPECT_EQ(g->TrophyRankUpAmount, 25);
    EXPECT_EQ(g->_SeasonId, 4);
    // The claim lists are sized after the settings have been corrected: one entry for each tier
    // from 0 to the default maximum.
    EXPECT_EQ(g->StarPassRewardClaim.size(), static_cast<size_t>(defaults.StarPassMaxTier) + 1);
    EXPECT_TRUE(log.contains("GameData setting StarPassMaxTier = 0 is out of range and was ignored"));
    EXPECT_TRUE(log.contains("GameData setting TrophyRoadMaxTier = -2 is out of range and was ignored"));
    EXPECT_TRUE(log.contains("GameData setting PlayerRankUpAmount = 0 is out of range and was ignored"));
}

TEST_F(GameDataTest, LaterCopyDestroysItsOwnObject) {
    GameData* first = create();
    resource("Prefabs/Second", R"({"name":"Second","components":[{"type":"GameData"}]})");
    // The later copy is destroyed while it is being instantiated, so a raw pointer would be left
    // dangling. The reference turns null instead.
    const platform::ObjectRef second(w().instantiate("Prefabs/Second"));
    EXPECT_EQ(GameData::instance, first);
    EXPECT_EQ(second.get(), nullptr) << "the later copy is gone";
    // The first object is persistent, so it stays alive when scenes change.
    EXPECT_TRUE(first->gameObject().isPersistent());
    frames(1);
    EXPECT_EQ(GameData::instance, first);
}

TEST_F(GameDataTest, LevelStarComesFromTheRecords) {
    GameData* g = create();
    EXPECT_EQ(g->GetLevelStar(1), 0);
    // The records hold their numbers as text. One has a star value that is not a number and one
    // has no level number, and the lookups must get past both.
    g->levelStatistics = {{{"level_number", "2"}, {"level_star", "3"}},
                          {{"level_number", " 5 "}, {"level_star", "x"}},
                          {{"level_star", "1"}}};
    EXPECT_EQ(g->GetLevelStar(2), 3);
    // Zero is the answer for a level without a usable star value and also for a level without a
    // record, as with 7 below.
    EXPECT_EQ(g->GetLevelStar(5), 0);
    EXPECT_EQ(g->GetLevelStar(7), 0);
    // Three records are in memory, yet the saved text still has an empty list, so the records do
    // not survive a restart through this file.
    EXPECT_NE(g->PrepareGameData().find(R"("level_statistics":[])"), std::string::npos);
}

}  // namespace
