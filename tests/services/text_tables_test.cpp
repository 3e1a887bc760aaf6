// The twelve shipped text tables, and the reader that refuses what would show
// the wrong text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/services/log.hpp"
#include "services/text_table_reader.hpp"
#include "services/text_tables.hpp"

namespace {

using tussle::kLanguageCodes;
using tussle::kTextRows;

// Checks the text tables at three levels: the shipped files row by row, the reader on made-up
// damaged tables, and the loader on a whole folder. Texts are addressed by row number, so the
// literal row numbers in these tests are part of what is checked, and a moved row fails them.
// English is read first because its texts are the keys the other languages are held to. The tests
// on shipped content share one cached read, while the loader tests read from disk themselves and
// watch the log.
const std::filesystem::path kTexts = std::filesystem::path(TUSSLE_ASSETS_DIR) / "texts";
// The zero-width space cannot be seen in an editor, so it is written as an escape.
const std::string kZwsp = "\u200b";

// Gives the raw bytes of a shipped table. A file that cannot be opened gives an empty string,
// which the reader refuses as no table.
std::string fileText(const std::string& code) {
    std::ifstream in(kTexts / (code + ".json"), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every shipped table read as the game reads it: the English key list first.
struct Shipped {
    // In the order of kLanguageCodes, so index 0 is English and a language's index is the same in
    // both.
    std::vector<std::vector<std::string>> tables;
    Shipped() {
        // Null for the first read: English has no earlier key list to be compared with.
        const std::vector<std::string>* keys = nullptr;
        for (const auto code : kLanguageCodes) {
            tussle::TextTableRead read = tussle::readTextTable(fileText(std::string(code)), code, keys);
            EXPECT_TRUE(read.readable) << code;
            // Problems are added as non-fatal failures, because gtest's fatal assertions cannot be
            // used in a constructor. The table is stored even then, which keeps the later
            // languages at their own index.
            for (const auto& p : read.problems) ADD_FAILURE() << code << ": " << p;
            tables.push_back(std::move(read.texts));
            // Taken anew after each push, since a growing vector moves its elements and the old
            // pointer would dangle.
            keys = &tables.front();
        }
    }
    // The checked at() throws on an index outside the tables instead of reading past them.
    const std::vector<std::string>& of(const std::string& code) const {
        return tables.at(static_cast<std::size_t>(tussle::languageIndex(code)));
    }
};

// The static is built on first use, so a damaged shipped file is reported under whichever test
// asks first.
const Shipped& shipped() {
    static const Shipped s;
    return s;
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". The part must not be empty,
// or the search would stay at the same place forever.
long count(const std::string& text, const std::string& part) {
    long n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(TextTables, EveryTableHasEveryRowWithTheEnglishKeyOfItsRow) {
    const Shipped& s = shipped();
    ASSERT_EQ(s.tables.size(), kLanguageCodes.size());
    for (std::size_t t = 0; t < s.tables.size(); ++t) {
        // Fatal, because the loop below indexes up to kTextRows.
        ASSERT_EQ(s.tables[t].size(), static_cast<std::size_t>(kTextRows)) << kLanguageCodes[t];
        for (int i = 0; i < kTextRows; ++i) EXPECT_FALSE(s.tables[t][i].empty()) << kLanguageCodes[t] << " " << i;
    }
    // Two known rows pin the numbering, which equal row counts alone would not show.
    EXPECT_EQ(s.of("EN")[49], "Level ");
    EXPECT_EQ(s.of("EN")[7], "RANDOM PLAY");
}

TEST(TextTables, TheKeysAreAsciiWithTheirSpacesLineBreaksAndDuplicates) {
    const auto& en = shipped().of("EN");
    std::vector<int> trailing, breaks;
    std::set<std::string> distinct;
    for (int i = 0; i < kTextRows; ++i) {
        const std::string& key = en[i];
        // The cast matters where char is signed: a byte from 0x80 up would be negative there and
        // pass as ASCII.
        EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << i;
        if (key.back() == ' ') trailing.push_back(i);
        if (key.find('\n') != std::string::npos) {
            breaks.push_back(i);
            // A break in a key has a space on both sides, as in "SINGLE BREAKER! \n Destroys a
            // cube!". Lookups compare the whole key, so these spaces count.
            EXPECT_NE(key.find(" \n "), std::string::npos) << i;
        }
        // Lower-cased because lookups are, so keys that differ in case alone count as the same
        // key.
        distinct.insert(tussle::lowerText(key));
    }
    EXPECT_EQ(trailing, (std::vector<int>{3, 24, 29, 47, 49, 112, 142, 144, 146, 155, 156, 157, 161, 163, 376, 377}));
    EXPECT_EQ(breaks, (std::vector<int>{214, 216, 217, 220, 221}));
    // The first 249 rows hold three keys twice; every row added after them is a new key.
    EXPECT_EQ(distinct.size(), 246u + static_cast<size_t>(kTextRows - 249));
    for (auto [a, b] : {std::pair{25, 141}, std::pair{120, 198}, std::pair{226, 230}}) EXPECT_EQ(en[a], en[b]);
}

// The rows whose translation is fixed, exactly as the game must show them.
TEST(TextTables, TheFixedTranslationsStandAsTheyAre) {
    struct Row {
        int row;
        // Eleven texts without English, so the text of language t stands at t - 1.
        std::vector<std::string> texts;  // FR IT DE KO ZH JA PL RU TR BR ES
    };
    const std::vector<Row> rows = {
        {7,
         {"jeu aléatoire", "gioco casuale", "zufälliges Spiel", "임의 재생", "随机游戏", "ランダムプレイ",
          "losowe odtwarzanie", "случайная игра", "Rastgele Oyna", "jogada aleatória", "Reproducción aleatoria"}},
        {8, {"jouer", "giocare", "abspielen", "놀이", "玩", "遊びます", "grać", "играть", "OYNA", "Toque", "jugar"}},
        {49,
         {"niveau ", "livello", "Niveau ", "수준", "水平", "レベル", "poziom", "уровень", "Seviye", "nível ",
          "nivel "}},
        {120,
         {"cadeaux quotidiens", "regali quotidiani", "tägliche Geschenke", "일일 선물", "每日礼物", "毎日の贈り物",
          "codzienne prezenty", "ежедневные подарки", "Günlük Bonus", "presentes diários", "regalos diarios"}},
        {198,
         {"Cadeau quotidien", "Regalo giornaliero", "Tägliches Geschenk", "매일 선물", "每日礼物", "デイリーギフト",
          "Prezent codzienny", "Ежедневный подарок", "Günlük Hediye", "Presentes diários", "Regalo diario"}},
        {163,
         {"temps restant ", "tempo rimanente ", "verbleibende Zeit ", "남은 시간 ", "剩余时间 ", "残り時間 ",
          "pozostały czas ", "оставшееся время ", "Kalan Zaman ", "tempo restante ", "tiempo restante "}},
        {214,
         {"SINGLE BREAKER! Détruit un cube!", "SINGLE BREAKER! Distrugge un cubo!",
          "SINGLE BREAKER! Zerstört einen Würfel!", "단일 차단기! 큐브를 파괴하십시오!",
          "唯一的破坏者！摧毁一个立方体！", "シングルブレーカー！キューブを破壊する！",
          "POJEDYNCZY ŁAMACZ! Niszczy sześcian!", "ОДИНОЧНЫЙ ВЫКЛЮЧАТЕЛЬ! Уничтожает куб!",
          "TEK KIRICI! Bir küpü yok eder!", "ÚNICO DISJUNTOR! Destrói um cubo!",
          "¡INTERRUPTOR SIMPLE! ¡Destruye un cubo!"}},
    };
    const Shipped& s = shipped();
    for (const Row& r : rows) {
        for (std::size_t t = 1; t < kLanguageCodes.size(); ++t) {
            EXPECT_EQ(s.tables[t][r.row], r.texts[t - 1]) << kLanguageCodes[t] << " row " << r.row;
        }
    }
    // The English text keeps its line break, while the translations of this row have none.
    EXPECT_EQ(s.of("EN")[214], "SINGLE BREAKER! \n Destroys a cube!");
    EXPECT_EQ(s.of("EN")[163], "Remaining Time ");
    EXPECT_EQ(s.of("FR")[25], "pour");
    EXPECT_EQ(s.of("FR")[141], "pour");
    EXPECT_EQ(s.of("TR")[230], "Hangi hediye kutusunu istersiniz?");
    // Rows 226 and 230 share one English key but not one Turkish text, so the two rows cannot be
    // merged.
    EXPECT_NE(s.of("TR")[226], s.of("TR")[230]);
    // In these four languages the shipped text of this row is the English one.
    for (const char* code : {"FR", "IT", "PL", "BR"}) EXPECT_EQ(s.of(code)[182], "Open Treasure Box") << code;
    int differing = 0;
    for (std::size_t t = 1; t < kLanguageCodes.size(); ++t) differing += s.tables[t][120] != s.tables[t][198];
    // Ten of the eleven translations differ between the two "daily gifts" rows. Chinese has the
    // same text in both, and Portuguese differs just in its capital letter.
    EXPECT_EQ(differing, 10);
}

TEST(TextTables, TheInvisibleCharactersAndSpacesSitWhereTheyBelong) {
    const Shipped& s = shipped();
    for (std::size_t t = 0; t < kLanguageCodes.size(); ++t) {
        const std::string code(kLanguageCodes[t]);
        for (int i = 0; i < kTextRows; ++i) {
            const std::string& text = s.tables[t][i];
            // The listed rows hold exactly two zero-width spaces, and any other row must hold
            // none.
            const bool zwsp = (code == "DE" && (i == 11 || i == 95 || i == 96)) || (code == "TR" && i == 17);
            EXPECT_EQ(count(text, kZwsp), zwsp ? 2 : 0) << code << " " << i;
            EXPECT_EQ(text.front() == ' ', code == "ZH" && i == 236) << code << " " << i;
            // English is left out, as five of its keys do contain line breaks.
            if (t > 0) {
                EXPECT_EQ(text.find('\n'), std::string::npos) << code << " " << i;
            }
        }
        EXPECT_EQ(s.tables[t][163].back(), ' ') << code;
    }
}

// A translation keeps every number of its key, and a key that ends in a space
// (it is joined to a value) keeps it too.
TEST(TextTables, TranslationsKeepTheNumbersAndTrailingSpacesOfTheirKeys) {
    const Shipped& s = shipped();
    const std::regex number("[0-9]+");
    const auto& en = s.of("EN");
    for (int i = 0; i < kTextRows; ++i) {
        std::vector<std::string> numbers;
        // Collects the runs of digits in the key: "10 of 25" would give "10" and "25". Each must
        // occur somewhere in the translation, in any order.
        for (std::sregex_iterator it(en[i].begin(), en[i].end(), number), end; it != end; ++it) {
            numbers.push_back(it->str());
        }
        for (std::size_t t = 1; t < kLanguageCodes.size(); ++t) {
            const std::string& text = s.tables[t][i];
            for (const auto& n : numbers) {
                EXPECT_NE(text.find(n), std::string::npos) << kLanguageCodes[t] << " " << i << ": " << n;
            }
            // Row 49 is exempt because its translations disagree: French has "niveau " with the
            // space, Italian "livello" without. For the other rows the comparison works both ways,
            // so an added trailing space fails too.
            if (i != 49) {
                EXPECT_EQ(text.back() == ' ', en[i].back() == ' ') << kLanguageCodes[t] << " " << i;
            }
        }
    }
}

TEST(TextTables, TheLoaderReadsTheShippedTablesWithoutAProblem) {
    // Must exist before the load, or the loader's messages would be missed.
    platform::LogCapture log;
    const tussle::TextTables tables = tussle::TextTables::load(kTexts);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Of two rows with the same key the later one is found: 198 rather than 120, and below 141
    // rather than 25 and 230 rather than 226.
    EXPECT_EQ(tables.findRow("daily gifts"), 198);
    EXPECT_EQ(tables.findRow("for"), 141);
    EXPECT_EQ(tables.findRow("which gift box would you like?"), 230);
    EXPECT_EQ(tables.findRow("Daily Gifts"), -1);  // callers lower-case first
    EXPECT_EQ(tussle::FR::listLine().size(), static_cast<std::size_t>(kTextRows));
    EXPECT_EQ(tussle::EN::listLine()[49], "Level ");
}

// ---- the reader on damaged tables

std::string table(const std::string& code, const std::vector<std::string>& rows) {
    // Builds the JSON by hand so that rows can be malformed on purpose. The rows go in as they are
    // and must already be JSON text.
    std::string out = "{\"language\":\"" + code + "\",\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
    return out + "]}";
}

std::vector<std::string> pairsOf(const std::vector<std::string>& keys, const std::string& suffix) {
    std::vector<std::string> rows;
    // With the suffix " fr", "key 5" becomes ["key 5","key 5 fr"]. Nothing is escaped, so the keys
    // must be free of quotes and backslashes.
    for (const auto& k : keys) rows.push_back("[\"" + k + "\",\"" + k + suffix + "\"]");
    return rows;
}

std::vector<std::string> someKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kTextRows; ++i) keys.push_back("key " + std::to_string(i));
    return keys;
}

TEST(TextTableReader, RefusesWhatIsNoTableOfTheLanguage) {
    const auto keys = someKeys();
    for (const std::string& text :
         {std::string(""), std::string("[]"), std::string("{\"rows\":[]}"), table("DE", pairsOf(keys, " fr")),
          std::string("{\"language\":\"FR\"}"), std::string("{\"language\":\"FR\",\"rows\":{}}"),
          std::string("{\"language\":\"FR\",\"rows\":[[\"a\",\"b\"]]} trailing")}) {
        // The German table in the list is complete and has the right keys, so its language code
        // alone gets it refused here.
        const auto read = tussle::readTextTable(text, "FR", &keys);
        EXPECT_FALSE(read.readable) << text.substr(0, 40);
        // A refusal is a single problem, not one for each row.
        EXPECT_EQ(read.problems.size(), 1u) << text.substr(0, 40);
    }
}

TEST(TextTableReader, AnUnusableRowIsEmptyAndNamedWhileTheOthersStay) {
    const auto keys = someKeys();
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> damage;
        // The rows expected to come back empty, in ascending order, as the check below gathers
        // them.
        std::vector<int> unusable;
    };
    const std::vector<Case> cases =
        {
            {"a row left out shifts every later key", [](auto& r) { r.erase(r.begin() + 200); },
             [] {
        // With row 200 erased, place 200 holds "key 201" and so on, and the last place holds
        // nothing. All rows from 200 to the end are therefore unusable.
        std::vector<int> v;
        for (int i = 200; i < kTextRows; ++i) v.push_back(i);
        return v;
             }()},
            {"an empty text", [](auto& r) { r[5] = "[\"key 5\",\"\"]"; }, {5}},
            {"a key of another row", [](auto& r) { r[7] = "[\"key 8\",\"x\"]"; }, {7}},
            {"not a pair", [](auto& r) { r[9] = "[\"key 9\",\"x\",\"y\"]"; }, {9}},
            {"a number", [](auto& r) { r[10] = "[\"key 10\",3]"; }, {10}},
            {"a control character", [](auto& r) { r[11] = "[\"key 11\",\"a\\u0000b\"]"; }, {11}},
            {"too long", [](auto& r) { r[12] = "[\"key 12\",\"" + std::string(2000, 'x') + "\"]"; }, {12}},
            {"rows beyond the last are ignored", [](auto& r) { r.push_back("[\"extra\",\"extra\"]"); }, {}},
    };
    for (const Case& c : cases) {
        // Built anew for each case so that one damage does not carry into the next.
        auto rows = pairsOf(keys, " fr");
        c.damage(rows);
        const auto read = tussle::readTextTable(table("FR", rows), "FR", &keys);
        ASSERT_TRUE(read.readable) << c.what;
        ASSERT_EQ(read.texts.size(), static_cast<std::size_t>(kTextRows)) << c.what;
        std::vector<int> empty;
        for (int i = 0; i < kTextRows; ++i) {
            if (read.texts[i].empty()) empty.push_back(i);
        }
        EXPECT_EQ(empty, c.unusable) << c.what;
        // Holds for the extra row as well: it spoils no text but is still reported.
        EXPECT_FALSE(read.problems.empty()) << c.what;
        EXPECT_EQ(read.texts[0], "key 0 fr") << c.what;
    }
}

TEST(TextTableReader, TheEnglishTableMustShowItsKeys) {
    // An empty suffix makes each text equal to its key, which is what the English table must have.
    auto rows = pairsOf(someKeys(), "");
    rows[3] = "[\"key 3\",\"other\"]";
    // Without a key list the reader compares the row with itself: "other" is not "key 3", so row 3
    // comes back empty and row 4 stays.
    const auto read = tussle::readTextTable(table("EN", rows), "EN", nullptr);
    ASSERT_TRUE(read.readable);
    EXPECT_TRUE(read.texts[3].empty());
    EXPECT_EQ(read.texts[4], "key 4");
    EXPECT_EQ(read.problems.size(), 1u);
}

TEST(TextTables, AMissingOrDamagedTableShowsEnglishAndIsLogged) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tussle-texts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto code : kLanguageCodes) {
        if (code == "DE") continue;  // missing
        std::string text = fileText(std::string(code));
        // Empties the French text of row 0 and leaves its English key, so the file still parses
        // and a single row is unusable. If the shipped wording changes, find() gives npos and
        // replace() throws.
        if (code == "FR") text.replace(text.find("COFFRE ÉTOILES"), std::string("COFFRE ÉTOILES").size(), "");
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before the load.
        std::ofstream(dir / (std::string(code) + ".json"), std::ios::binary) << text;
    }
    platform::LogCapture log;
    const tussle::TextTables tables = tussle::TextTables::load(dir);
    EXPECT_EQ(tables.text(tussle::languageIndex("FR"), 0), "STAR BOX");
    // The neighbouring row stays French: the fallback works row by row.
    EXPECT_EQ(tables.text(tussle::languageIndex("FR"), 1), "COFFRE NIVEAU");
    // With the whole file missing, German falls back to English.
    EXPECT_EQ(tables.text(tussle::languageIndex("DE"), 8), "PLAY");
    EXPECT_TRUE(log.contains("texts: FR.json: row 0: empty text"));
    EXPECT_TRUE(log.contains("texts: 1 rows of FR.json show English"));
    EXPECT_TRUE(log.contains("texts: " + (dir / "DE.json").string() + " is missing"));
    std::filesystem::remove_all(dir);
}

}  // namespace
