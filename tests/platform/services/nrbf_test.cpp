/*
 * Pins down the byte format that nrbfWriteString produces and nrbfReadString accepts: a header,
 * one string record and an end byte. The helpers build these parts by hand, so the tests can
 * compare the writer with independent bytes and feed the reader streams the writer would not
 * produce. The reader is strict: it returns nullopt for a stream that deviates in any of the ways
 * tried here, and the text itself is treated as plain bytes.
 */
#include "platform/services/nrbf.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::nrbfReadString;
using platform::nrbfWriteString;

// Takes unsigned values so that bytes above 0x7F can be listed without narrowing errors; each
// value is cut to its low eight bits.
std::string bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (unsigned v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// Header with the given ids and version, as raw bytes.
std::string header(unsigned rootId = 1, unsigned headerId = 0xFFFFFFFFu, unsigned major = 1, unsigned minor = 0) {
    // One record type byte and four little-endian 32-bit fields make 17 bytes, so the string
    // record starts at offset 17.
    std::string out = bytes({0});
    for (unsigned v : {rootId, headerId, major, minor}) {
        out += bytes({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24});
    }
    return out;
}

// The count comes in already encoded, which lets a test pair a text with a wrong, padded or
// oversized count.
std::string stringRecord(unsigned objectId, const std::string& count, const std::string& text) {
    return bytes({6, objectId & 0xFF, (objectId >> 8) & 0xFF, (objectId >> 16) & 0xFF, objectId >> 24}) + count + text;
}

const std::string kEnd = bytes({11});

TEST(Nrbf, WritesTheExactBytesOfAShortString) {
    const std::string expected = bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x02, '{',  '}',  0x0B});
    EXPECT_EQ(nrbfWriteString("{}"), expected);
    EXPECT_EQ(nrbfReadString(expected), "{}");
}

// The length is stored seven bits per byte, lowest group first, with the high bit set while more
// follow. For 200 the low group is 72, written as 0xC8 with the high bit, and the rest is 1,
// giving C8 01. The sizes sit on both sides of the steps to two and three bytes.
TEST(Nrbf, CountUsesSevenBitGroupsLowFirst) {
    struct Case {
        size_t size;
        std::string count;
    };
    const std::vector<Case> cases = {
        {0, bytes({0x00})},
        {1, bytes({0x01})},
        {127, bytes({0x7F})},
        {128, bytes({0x80, 0x01})},
        {200, bytes({0xC8, 0x01})},
        {16383, bytes({0xFF, 0x7F})},
        {16384, bytes({0x80, 0x80, 0x01})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string text(c.size, 'x');
        const std::string written = nrbfWriteString(text);
        EXPECT_EQ(written, header() + stringRecord(1, c.count, text) + kEnd);
        EXPECT_EQ(nrbfReadString(written), text);
    }
}

TEST(Nrbf, TextBytesPassThroughUnchanged) {
    // The explicit length 3 keeps the leading NUL, which would otherwise end the literal. The two
    // bytes after it equal the end and string record types, so the reader must go by the count and
    // not search for markers.
    const std::vector<std::string> texts = {"", std::string("\0\x0b\x06", 3), "\xc3\xa9\xe6\x97\xa5",
                                            "\xff\xfe not utf-8"};
    for (const auto& text : texts) {
        EXPECT_EQ(nrbfReadString(nrbfWriteString(text)), text);
    }
}

TEST(Nrbf, AcceptsAnyPositiveRootIdThatTheStringCarries) {
    EXPECT_EQ(nrbfReadString(header(7) + stringRecord(7, bytes({2}), "ab") + kEnd), "ab");
    // 0x7FFFFFFF is the largest positive id in a signed 32-bit field.
    EXPECT_EQ(nrbfReadString(header(0x7FFFFFFF) + stringRecord(0x7FFFFFFF, bytes({0}), "") + kEnd), "");
}

TEST(Nrbf, RefusesEveryTruncation) {
    // The 200-byte text has a two-byte count, so one of the cuts falls inside the count itself.
    for (const std::string& text : {std::string("{}"), std::string(200, 'y')}) {
        const std::string full = nrbfWriteString(text);
        for (size_t n = 0; n < full.size(); ++n) {
            EXPECT_EQ(nrbfReadString(full.substr(0, n)), std::nullopt) << "cut at " << n << " of " << full.size();
        }
    }
}

TEST(Nrbf, RefusesAnyOtherRecordTypeByte) {
    const std::string full = nrbfWriteString("{}");
    // These offsets hold the three record type bytes: header, string record and end. For "{}" the
    // stream is 26 bytes long, so the last one is at 25.
    for (size_t pos : {size_t{0}, size_t{17}, full.size() - 1}) {
        for (unsigned type = 0; type < 256; ++type) {
            if (type == static_cast<unsigned char>(full[pos])) {
                continue;
            }
            std::string altered = full;
            altered[pos] = static_cast<char>(type);
            EXPECT_EQ(nrbfReadString(altered), std::nullopt) << "type " << type << " at " << pos;
        }
    }
}

TEST(Nrbf, RefusesMalformedStreams) {
    struct Case {
        const char* what;
        std::string stream;
    };
    const std::string ab = stringRecord(1, bytes({2}), "ab");
    // Apart from the empty input, each case breaks a stream in one place, so a wrong acceptance
    // points at a single check. The padded count 82 00 would decode to 2, the true length, and is
    // still refused because 02 is the shortest form. In the count of 2^31 the fifth byte
    // contributes 8 << 28, one more than a signed 32-bit length can hold.
    const std::vector<Case> cases = {
        {"empty input", ""},
        {"byte after MessageEnd", nrbfWriteString("ab") + bytes({0})},
        {"second MessageEnd", nrbfWriteString("ab") + kEnd},
        {"RootId 0", header(0) + stringRecord(0, bytes({2}), "ab") + kEnd},
        {"negative RootId", header(0xFFFFFFFFu) + stringRecord(0xFFFFFFFFu, bytes({2}), "ab") + kEnd},
        {"ObjectId differs from RootId", header(1) + stringRecord(2, bytes({2}), "ab") + kEnd},
        {"HeaderId 0", header(1, 0) + ab + kEnd},
        {"HeaderId 1", header(1, 1) + ab + kEnd},
        {"major version 2", header(1, 0xFFFFFFFFu, 2) + ab + kEnd},
        {"minor version 1", header(1, 0xFFFFFFFFu, 1, 1) + ab + kEnd},
        {"no string record", header() + kEnd},
        {"no MessageEnd", header() + ab},
        {"two string records", header() + ab + stringRecord(2, bytes({2}), "cd") + kEnd},
        {"count longer than the data", header() + stringRecord(1, bytes({3}), "ab") + kEnd},
        {"count needs more bytes than follow", header() + stringRecord(1, bytes({0x80}), "")},
        {"count in a padded form", header() + stringRecord(1, bytes({0x82, 0x00}), "ab") + kEnd},
        {"count of 2^31", header() + stringRecord(1, bytes({0x80, 0x80, 0x80, 0x80, 0x08}), "") + kEnd},
        {"count of 2^32-1", header() + stringRecord(1, bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "") + kEnd},
        {"count of six groups", header() + stringRecord(1, bytes({0x82, 0x80, 0x80, 0x80, 0x80, 0x00}), "ab") + kEnd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nrbfReadString(c.stream), std::nullopt) << c.what;
    }
}

}  // namespace
