/*
 * Checks and parses JSON from outside, and builds the compact save text by hand. Input passes the
 * size, NUL and nesting checks first, then optionally has its overflowing numbers rewritten, and
 * only then reaches the nlohmann parser. In the other direction SaveTextWriter collects pairs in
 * body_, and its keys and strings go through jsonEscape, which decodes UTF-8 one character at a
 * time and re-encodes it as ASCII. Saved integers come back through jsonReadInt, which hands
 * string values to parseInt32. Bad input is reported by an empty optional, and the functions share
 * no state between calls.
 */
#include "platform/services/json.hpp"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

namespace platform {

namespace {

// Deepest nesting of arrays/objects outside strings. Stops counting once past
// `limit`, so very deep input is refused before the parser builds anything.
bool nestingWithin(std::string_view text, int limit) {
    // Brackets are only counted, not matched. An extra closer takes depth below zero, which does
    // no harm because the parser refuses the text at that closer.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string and
                // brackets after it are still seen as string content.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > limit) {
                return false;
            }
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return true;
}

// The text with every number outside strings that overflows a double
// replaced by null; none when there is no such number.
std::optional<std::string> hugeNumbersAsNull(std::string_view text) {
    // Stays empty until the first overflowing number turns up, so ordinary text is scanned without
    // being copied. `copied` marks how far the input has already been moved to `out`.
    std::optional<std::string> out;
    size_t copied = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            continue;
        }
        // Takes the longest run of number characters without checking its grammar. A malformed run
        // that does not overflow is left in the text for the parser to refuse.
        size_t end = i + 1;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' || text[end] == 'e' ||
                                     text[end] == 'E' || text[end] == '+' || text[end] == '-')) {
            ++end;
        }
        const std::string token(text.substr(i, end - i));
        const double value = std::strtod(token.c_str(), nullptr);
        if (std::isinf(value)) {
            if (!out) {
                out.emplace();
            }
            // For {"a":1e400,"b":2} the number spans offsets 5 to 10: {"a": is copied, null is
            // added and copied becomes 10. The tail ,"b":2} follows after the loop.
            out->append(text.substr(copied, i - copied));
            out->append("null");
            copied = end;
        }
        // The loop's own ++i then lands on the first character after the number.
        i = end - 1;
    }
    if (out) {
        out->append(text.substr(copied));
    }
    return out;
}

void appendUnit(std::string& out, uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    out.push_back(kHex[(unit >> 12) & 0xF]);
    out.push_back(kHex[(unit >> 8) & 0xF]);
    out.push_back(kHex[(unit >> 4) & 0xF]);
    out.push_back(kHex[unit & 0xF]);
}

// Decodes one UTF-8 character at `i` and advances past it. An invalid
// sequence yields U+FFFD and advances past its maximal valid prefix (at
// least one byte), as the Unicode standard recommends.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    // Needs i < s.size() on entry. For E2 82 AC, cp starts as 0x2, becomes 0x82 after the second
    // byte and 0x20AC after the third.
    constexpr uint32_t kReplacement = 0xFFFD;
    const auto byteAt = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byteAt(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    uint32_t cp = 0;
    // lo and hi bound the next continuation byte. The lead byte can narrow them for the second
    // byte only, so the loop resets them to 80..BF once that byte has passed.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0Fu;
        if (b0 == 0xE0) {
            lo = 0xA0;  // no overlong forms
        } else if (b0 == 0xED) {
            hi = 0x9F;  // no surrogates
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07u;
        if (b0 == 0xF0) {
            lo = 0x90;
        } else if (b0 == 0xF4) {
            hi = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        // Reached by a lone continuation byte (80..BF), by C0 and C1, which could only start
        // overlong forms, and by F5 and above, which would exceed U+10FFFF.
        ++i;
        return kReplacement;
    }
    ++i;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) {
            return kReplacement;
        }
        const unsigned char b = byteAt(i);
        if (b < lo || b > hi) {
            // i stays on the offending byte, which the next call decodes as a fresh start: E2 82
            // 41 yields U+FFFD and then "A", so the letter is not lost.
            return kReplacement;
        }
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3Fu);
        ++i;
    }
    return cp;
}

}  // namespace

std::optional<nlohmann::json> parseJsonBounded(std::string_view text, size_t maxBytes, int maxDepth,
                                               JsonHugeNumbers huge) {
    // A NUL byte is never valid JSON, but the parser would take it as the end
    // of the input and accept whatever came before.
    if (text.size() > maxBytes || text.find('\0') != std::string_view::npos || !nestingWithin(text, maxDepth)) {
        return std::nullopt;
    }
    // Declared outside the if because `text` may become a view into it and must stay valid through
    // the parse. The shortest overflowing number, such as 9e308, has five characters, so putting
    // null in its place cannot push the text past maxBytes.
    std::optional<std::string> tamed;
    if (huge == JsonHugeNumbers::AsNull && (tamed = hugeNumbersAsNull(text))) {
        text = *tamed;
    }
    try {
        // With exceptions switched off, a syntax error or a refused huge number comes back as a
        // discarded value. The catch is for what can still be thrown, such as a failed allocation.
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded()) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string jsonEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    size_t i = 0;
    while (i < utf8.size()) {
        const uint32_t cp = decodeUtf8(utf8, i);
        // Each short form uses continue to go straight to the next character; falling out of the
        // switch would write the character a second time.
        switch (cp) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (cp >= 32 && cp <= 126) {
            out.push_back(static_cast<char>(cp));
        } else if (cp > 0xFFFF) {
            const uint32_t v = cp - 0x10000;
            appendUnit(out, 0xD800 + (v >> 10));
            appendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            appendUnit(out, cp);
        }
    }
    return out;
}

// An empty body_ means this is the first pair, so no comma is due. The text is left ending in a
// colon, so each caller must append exactly one value. Repeated keys are not detected; both pairs
// are written.
void SaveTextWriter::addKey(std::string_view key) {
    if (!body_.empty()) {
        body_.push_back(',');
    }
    body_.push_back('"');
    body_ += jsonEscape(key);
    body_ += "\":";
}

void SaveTextWriter::addInt(std::string_view key, int32_t value) {
    addKey(key);
    body_ += std::to_string(value);
}

void SaveTextWriter::addString(std::string_view key, std::string_view value) {
    addKey(key);
    body_.push_back('"');
    body_ += jsonEscape(value);
    body_.push_back('"');
}

void SaveTextWriter::addNull(std::string_view key) {
    addKey(key);
    body_ += "null";
}

void SaveTextWriter::addEmptyList(std::string_view key) {
    addKey(key);
    body_ += "[]";
}

void SaveTextWriter::addRaw(std::string_view key, std::string_view jsonText) {
    addKey(key);
    body_ += jsonText;
}

// The braces are added here and not stored, so pairs can still be added after a call. With no
// pairs the result is {}.
std::string SaveTextWriter::str() const { return "{" + body_ + "}"; }

std::string jsonValueText(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string: return value.get_ref<const std::string&>();
    case nlohmann::json::value_t::number_integer: return std::to_string(value.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: return {};
    // The replace handler turns invalid UTF-8 inside nested strings into U+FFFD; the default
    // handler would throw.
    default: return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::optional<int32_t> parseInt32(std::string_view text) {
    // The range from \t to \r is codes 9 to 13. Comparing characters directly keeps the result
    // independent of the locale.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // Catches empty input, blanks only and a lone sign. A second sign or a space after the sign
    // fails in the digit loop instead.
    if (begin == end) {
        return std::nullopt;
    }
    // Accumulate the magnitude; 2^31 is the largest one allowed (for -2^31).
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The limit is tested after each digit, so magnitude is at most 2^31 before the next
        // multiplication and cannot overflow int64, however many digits follow. Leading zeros are
        // accepted.
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // 2147483648 gets through the loop because its magnitude equals kLimit, and is refused here;
    // -2147483648 passes.
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<int32_t> jsonReadInt(const nlohmann::json& obj, std::string_view key) {
    if (!obj.is_object()) {
        return std::nullopt;
    }
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return std::nullopt;
    }
    const nlohmann::json& value = *it;
    switch (value.type()) {
    case nlohmann::json::value_t::number_integer: {
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed, so both
    // cases are needed to cover the int32 range.
    case nlohmann::json::value_t::number_unsigned: {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    case nlohmann::json::value_t::string: return parseInt32(value.get_ref<const std::string&>());
    default: return std::nullopt;
    }
}

}  // namespace platform
