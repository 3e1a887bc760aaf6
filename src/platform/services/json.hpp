#pragma once

// JSON helpers for the save files: a bounded parser for text from disk, an
// exact writer for the compact save text, and the integer rule the readers
// apply to every saved number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// What a number too large for a double (1e400, or hundreds of digits) does
// to a parse: refuse the whole document, or read as null, so a reader that
// takes its values one by one drops just that value as it drops any other
// value of the wrong kind.
enum class JsonHugeNumbers { Refuse, AsNull };

// Parses text from outside. Refuses (nullopt) input longer than `maxBytes`,
// arrays/objects nested deeper than `maxDepth` (a top-level object is depth 1),
// and anything that is not exactly one JSON value. Never throws.
std::optional<nlohmann::json> parseJsonBounded(std::string_view text, size_t maxBytes = size_t{1} << 20,
                                               int maxDepth = 64, JsonHugeNumbers huge = JsonHugeNumbers::Refuse);

// The string escaping of the save text: \" and \\, the short forms \b \f \n
// \r \t, printable ASCII 32..126 as is ("/" included), and every other
// character as \u + four lower-case hex digits of its UTF-16 code unit(s);
// characters above U+FFFF become a surrogate pair. The input is decoded as
// UTF-8; each maximal invalid byte sequence becomes \ufffd.
std::string jsonEscape(std::string_view utf8);

// Builds one JSON object with no whitespace: "{", then "key":value pairs in
// the order added separated by ",", then "}". Keys are escaped like strings.
class SaveTextWriter {
public:
    void addInt(std::string_view key, int32_t value);
    void addString(std::string_view key, std::string_view value);
    void addNull(std::string_view key);
    void addEmptyList(std::string_view key);
    // `jsonText` must already be one valid JSON value; it is copied unchanged.
    void addRaw(std::string_view key, std::string_view jsonText);

    std::string str() const;

private:
    void addKey(std::string_view key);

    std::string body_;
};

// A value's text form, as the save readers see it: a string's content, an
// integer in decimal, a float as nlohmann prints it, "true"/"false", "" for
// null, and the compact JSON text of an array or object.
std::string jsonValueText(const nlohmann::json& value);

// The saved-number rule: optional white space, one optional sign (+ or -),
// one or more ASCII digits, optional white space, and a value that fits in
// int32. Fractions, exponents, other text and empty input fail.
std::optional<int32_t> parseInt32(std::string_view text);

// Reads obj[key] under the saved-number rule: a JSON integer in range, or a
// string that parseInt32 accepts. A missing key, a non-object `obj`, null,
// booleans, floats (even 3.0), arrays and objects fail.
std::optional<int32_t> jsonReadInt(const nlohmann::json& obj, std::string_view key);

}  // namespace platform
