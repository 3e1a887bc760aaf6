/*
 * Checks the JSON helpers for saved text: escaping strings, building an object by hand, reading
 * 32-bit integers strictly, turning values into plain text, and parsing within limits of size and
 * depth. Most tests are tables of an input and its expected result, where nullopt stands for a
 * refusal. The parts also check each other: escaped text and the writer's output go back through
 * parseJsonBounded, which has to accept them.
 */
#include "platform/services/json.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using platform::jsonEscape;
using platform::jsonReadInt;
using platform::parseInt32;
using platform::parseJsonBounded;

// Both sides are std::string and not char pointers, so that an input may hold a zero byte.
struct EscapeCase {
    std::string in;
    std::string out;
};

TEST(JsonEscape, WritesTheSaveTextEscapes) {
    const std::vector<EscapeCase> cases = {
        {"plain text 0-9 ~", "plain text 0-9 ~"},
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {"/", "/"},
        {"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
        {std::string("\0", 1), "\\u0000"},
        {"\x01", "\\u0001"},
        {"\x0b", "\\u000b"},
        {"\x1f", "\\u001f"},
        {"\x7f", "\\u007f"},
        {"\xc2\x80", "\\u0080"},
        {"\xc3\xa9", "\\u00e9"},      // é
        {"\xe6\x97\xa5", "\\u65e5"},  // 日
        {"\xef\xbf\xbf", "\\uffff"},
        {"\xf0\x9f\x98\x80", "\\ud83d\\ude00"},  // 😀 as a surrogate pair
        {"\xf4\x8f\xbf\xbf", "\\udbff\\udfff"},  // U+10FFFF
        {"Ay\xc5\x9f"
         "e \"Q\"",
         "Ay\\u015fe \\\"Q\\\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonEscape(c.in), c.out) << testing::PrintToString(c.in);
    }
}

TEST(JsonEscape, EachMaximalInvalidSequenceBecomesOneReplacementCharacter) {
    // A sequence counts as one error for as long as its bytes could still begin a valid character.
    // So e6 97, cut short, gives one replacement, and a "z" after it is kept. c0 can never begin a
    // character, and e0 80, ed a0 and f4 90 already break the rules at the second byte, so there
    // each byte gives its own replacement.
    const std::vector<EscapeCase> cases = {
        {"\xff", "\\ufffd"},
        {"a\x80z", "a\\ufffdz"},
        {"\xe6\x97", "\\ufffd"},  // cut short
        {"\xe6\x97z", "\\ufffdz"},
        {"\xc0\xaf", "\\ufffd\\ufffd"},                        // overlong "/"
        {"\xe0\x80\xaf", "\\ufffd\\ufffd\\ufffd"},             // overlong
        {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},             // an encoded surrogate
        {"\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},  // above U+10FFFF
        {"\xf0\x9f\x98", "\\ufffd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonEscape(c.in), c.out) << testing::PrintToString(c.in);
    }
}

TEST(JsonEscape, EscapedTextParsesBackToTheOriginal) {
    const std::vector<std::string> texts = {"", "ok", "\"\\/\b\f\n\r\t", std::string("\0\x1f\x7f", 3),
                                            "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80"};
    for (const auto& text : texts) {
        // The quotes make the escaped text a complete JSON document of one string, so the parser
        // can undo the escapes.
        const auto back = parseJsonBounded("\"" + jsonEscape(text) + "\"");
        ASSERT_TRUE(back && back->is_string());
        EXPECT_EQ(back->get<std::string>(), text);
    }
}

TEST(SaveTextWriter, WritesKeysInCallOrderWithoutWhitespace) {
    platform::SaveTextWriter w;
    // str() can be called before the object is finished: it gives a closed object here, and the
    // additions below still work.
    EXPECT_EQ(w.str(), "{}");
    w.addInt("Player_gems", 0);
    w.addInt("opened_level", 1);
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // sign would have a wider type.
    w.addInt("neg", -2147483647 - 1);
    w.addEmptyList("level_statistics");
    w.addNull("Player_name");
    w.addString("name", "A \"b\"\n\xc3\xa9");
    w.addString("k\"ey", "");
    // addRaw puts its text in as it is, without quotes or escapes, so the caller has to pass valid
    // JSON.
    w.addRaw("raw", "[1,\"x\"]");
    EXPECT_EQ(w.str(),
              "{\"Player_gems\":0,\"opened_level\":1,\"neg\":-2147483648,\"level_statistics\":[],"
              "\"Player_name\":null,\"name\":\"A \\\"b\\\"\\n\\u00e9\",\"k\\\"ey\":\"\",\"raw\":[1,\"x\"]}");
    EXPECT_TRUE(parseJsonBounded(w.str()).has_value());
}

TEST(ParseInt32, FollowsTheSavedNumberRule) {
    struct Case {
        std::string text;
        std::optional<int32_t> value;
    };
    // The rule is optional ASCII whitespace around one optional sign and decimal digits, with a
    // value that fits 32 bits. The value decides and not the number of digits: many leading zeros
    // are fine, while 99999999999999999999, too big even for 64 bits, must be refused and not wrap
    // round.
    const std::vector<Case> cases = {
        {"42", 42},
        {" 42 ", 42},
        {"\t\n42\r\n", 42},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000000000000002147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
        {"0x10", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // Arabic-Indic digit three
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInt32(c.text), c.value) << testing::PrintToString(c.text);
    }
}

TEST(JsonReadInt, AcceptsIntegersAndIntegerStringsOnly) {
    // The way a number is written matters: 3.0 and 1e2 are whole but parse as floating point, so
    // they are refused. The integers just outside the 32-bit range and the largest unsigned 64-bit
    // one check that nothing is narrowed by a plain cast, which would turn 18446744073709551615
    // into -1.
    const json doc = json::parse(R"({
        "int": 12, "negative": -5, "max": 2147483647, "min": -2147483648,
        "string": " 34 ", "signed string": "-6",
        "float": 3.0, "fraction": 1.5, "exponent": 1e2,
        "true": true, "false": false, "null": null,
        "too big": 2147483648, "too small": -2147483649, "huge": 18446744073709551615,
        "string too big": "2147483648", "text": "abc", "fraction string": "1.5",
        "list": [1], "object": {"a": 1}
    })");
    struct Case {
        const char* key;
        std::optional<int32_t> value;
    };
    const std::vector<Case> cases = {
        {"int", 12},
        {"negative", -5},
        {"max", 2147483647},
        {"min", -2147483647 - 1},
        {"string", 34},
        {"signed string", -6},
        {"float", std::nullopt},
        {"fraction", std::nullopt},
        {"exponent", std::nullopt},
        {"true", std::nullopt},
        {"false", std::nullopt},
        {"null", std::nullopt},
        {"too big", std::nullopt},
        {"too small", std::nullopt},
        {"huge", std::nullopt},
        {"string too big", std::nullopt},
        {"text", std::nullopt},
        {"fraction string", std::nullopt},
        {"list", std::nullopt},
        {"object", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonReadInt(doc, c.key), c.value) << c.key;
    }
}

TEST(JsonReadInt, NonObjectsHaveNoKeys) {
    // The key "0" must not be taken as an index, or "[12]" would give 12.
    for (const char* text : {"[12]", "12", "\"12\"", "null"}) {
        EXPECT_EQ(jsonReadInt(json::parse(text), "0"), std::nullopt) << text;
    }
}

TEST(JsonValueText, GivesEachKindItsTextForm) {
    // A string gives its content without quotes, null gives an empty text, and lists and objects
    // give JSON without whitespace. The large number is above the signed 64-bit range and must
    // keep all its digits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("Ali")", "Ali"}, {"-12", "-12"},      {"18446744073709551615", "18446744073709551615"},
        {"1.5", "1.5"},      {"true", "true"},    {"false", "false"},
        {"null", ""},        {"[1, 2]", "[1,2]"}, {R"({"a": 1})", R"({"a":1})"},
    };
    for (const auto& [text, form] : cases) {
        EXPECT_EQ(platform::jsonValueText(json::parse(text)), form) << text;
    }
}

TEST(ParseJsonBounded, RefusesInputOverTheSizeLimit) {
    const std::string text = "[\"" + std::string(90, 'x') + "\"]";  // 94 bytes
    // The limit is inclusive: 94 bytes pass with a limit of 94 and fail with 93.
    EXPECT_TRUE(parseJsonBounded(text, text.size()).has_value());
    EXPECT_FALSE(parseJsonBounded(text, text.size() - 1).has_value());
    // Spaces before a value are valid JSON, so size is the only reason to refuse this text. It
    // also shows that a limit holds when the caller gives none.
    EXPECT_FALSE(parseJsonBounded(std::string((1 << 20) + 1, ' ') + "1").has_value());
}

TEST(ParseJsonBounded, RefusesNestingBeyondTheDepthLimit) {
    // Lists and objects take turns, so both kinds must count towards the depth: nested(3) gives
    // [{"k":[0]}]. The second loop closes them from the innermost outwards, which keeps the text
    // valid and leaves depth as the only reason for a refusal.
    const auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) {
            s += i % 2 == 0 ? "[" : "{\"k\":";
        }
        s += "0";
        for (int i = depth - 1; i >= 0; --i) {
            s += i % 2 == 0 ? "]" : "}";
        }
        return s;
    };
    // With no depth given, 64 levels are the most that is accepted.
    EXPECT_TRUE(parseJsonBounded(nested(64)).has_value());
    EXPECT_FALSE(parseJsonBounded(nested(65)).has_value());
    EXPECT_TRUE(parseJsonBounded(nested(3), 1 << 20, 3).has_value());
    EXPECT_FALSE(parseJsonBounded(nested(4), 1 << 20, 3).has_value());
    EXPECT_FALSE(parseJsonBounded(std::string(500000, '[')).has_value());
    // Brackets inside strings, also after escaped quotes, are not nesting.
    EXPECT_TRUE(parseJsonBounded(R"(["[[[[\"[[[[", "{{{{"])", 1 << 20, 1).has_value());
}

// Asked to, a number past the double range reads as null, wherever it is;
// the same digits inside a string stay as they are.
TEST(ParseJsonBounded, HugeNumbersCanReadAsNull) {
    using platform::JsonHugeNumbers;
    // The largest double is about 1.8e308, so 1e400, -1.5e+309 and the integer of 330 digits are
    // out of range. 1e-400 is too small instead of too large and reads as 0.0, not as null.
    const std::string text =
        R"({"a": 1e400, "b": [-1.5e+309, 2], "c": "1e400", "d": 1e-400, "e": )" + std::string(330, '7') + "}";
    EXPECT_FALSE(parseJsonBounded(text).has_value());
    const auto doc = parseJsonBounded(text, 1 << 20, 64, JsonHugeNumbers::AsNull);
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE((*doc)["a"].is_null());
    EXPECT_TRUE((*doc)["b"][0].is_null());
    EXPECT_EQ((*doc)["b"][1], 2);
    EXPECT_EQ((*doc)["c"], "1e400");
    EXPECT_EQ((*doc)["d"], 0.0);
    EXPECT_TRUE((*doc)["e"].is_null());
    // Invalid text stays invalid.
    EXPECT_FALSE(parseJsonBounded("{\"a\": 1e400", 1 << 20, 64, JsonHugeNumbers::AsNull).has_value());
    // Replacing a huge number must not hide what follows it: the stray "x" still makes the whole
    // text invalid.
    EXPECT_FALSE(parseJsonBounded("1e400x", 1 << 20, 64, JsonHugeNumbers::AsNull).has_value());
}

TEST(ParseJsonBounded, GivesNothingForInvalidText) {
    // The texts with a zero byte are given with their lengths, so the bytes after it reach the
    // parser. One that stopped at the zero would see only "{}" in two of them and accept it. A
    // lone surrogate escape, a raw control character in a string, a comment and a second document
    // after the first are refused too.
    const std::vector<std::string> bad = {"",
                                          " ",
                                          "{",
                                          "{\"a\":1",
                                          "{\"a\":1}x",
                                          "{a:1}",
                                          "[1,]",
                                          "{\"a\" 1}",
                                          "nul",
                                          "1e400",
                                          "\"\xff\"",
                                          "\"\\ud800\"",
                                          "// c\n{}",
                                          "{\"a\":1}{}",
                                          "\"\x01\"",
                                          std::string("{}\0", 3),
                                          std::string("{}\0garbage", 10),
                                          std::string("\"a\0b\"", 5)};
    for (const auto& text : bad) {
        EXPECT_FALSE(parseJsonBounded(text).has_value()) << testing::PrintToString(text);
    }
    // Whitespace around the document is allowed, unlike the other trailing text above.
    const auto ok = parseJsonBounded(" {\"a\": [1, \"b\", null]} \n");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)["a"][1], "b");
}

}  // namespace
