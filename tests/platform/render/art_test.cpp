/*
 * Checks how the pixel size of a picture is read from SVG text or from the first bytes of a PNG,
 * and how an art name leads to a file and its size. The two size readers get strings built in
 * memory, so they need no files. The tests of names work on a small temporary art folder, where a
 * lookup goes from the name to a path and from there to a size. Those sizes are kept in a cache
 * that outlives a single test, so the fixture clears it before and after each one.
 */
#include "platform/render/art.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/services/temp_folder.hpp"

namespace {

using platform::Vec2;
using services_test::TempFolder;
using services_test::writeFile;

// Builds the first 33 bytes of a PNG: 8 of signature, 4 of chunk length, 4 of chunk name, 13 of
// data and 4 of checksum. The width therefore sits at bytes 16 to 19 and the height at bytes 20 to
// 23, which the tests with damaged headers rely on.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the zero bytes, where a plain C string would end. The value 13
    // counts the chunk's data: two sizes of 4 bytes and the 5 bytes after them.
    b += std::string("\0\0\0\x0d", 4);
    b += "IHDR";
    for (uint32_t v : {w, h}) {
        // PNG stores numbers with the high byte first, so 300 becomes 00 00 01 2c.
        for (int shift = 24; shift >= 0; shift -= 8) b += char((v >> shift) & 0xff);
    }
    b += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA
    b += std::string(4, '\0');              // CRC (not checked by the size reader)
    return b;
}

// Lengths are converted at 96 pixels per inch, so 72pt, 1in, 25.4mm and 2.54cm all give 96. The
// last two numbers of a viewBox stand in for a missing width or height, and percentages are taken
// of them: 50% of 60 is 30. A width of 50 with a viewBox of 100 by 200 keeps the height 200; it is
// not scaled to the width's proportion.
TEST(ArtSize, SvgRootSizeInAllItsForms) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<Vec2> size;
    };
    const Case cases[] = {
        {"plain pixels", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)", Vec2(64, 32)},
        {"px unit and single quotes", "<svg width='10.5px' height='20px'></svg>", Vec2(10.5f, 20)},
        {"points, inches and millimetres", R"(<svg width="72pt" height="1in">)", Vec2(96, 96)},
        {"millimetres", R"(<svg width="25.4mm" height="2.54cm">)", Vec2(96, 96)},
        {"viewBox only", R"(<svg viewBox="0 0 120 80">)", Vec2(120, 80)},
        {"viewBox with commas", R"(<svg viewBox="-5,-5,40,30">)", Vec2(40, 30)},
        {"width only takes height from viewBox", R"(<svg width="50" viewBox="0 0 100 200">)", Vec2(50, 200)},
        {"percent is of the viewBox", R"(<svg width="100%" height="50%" viewBox="0 0 80 60">)", Vec2(80, 30)},
        {"prolog, comment and doctype first",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
         "<!DOCTYPE svg [ <!ENTITY a \"b\"> ]>\n<svg\n  width=\"7\"\n  height = \"9\">",
         Vec2(7, 9)},
        {"namespace prefix", R"(<svg:svg width="3" height="4">)", Vec2(3, 4)},
        {"attributes of children do not count", R"(<svg viewBox="0 0 5 6"><rect width="99" height="99"/></svg>)",
         Vec2(5, 6)},
        {"no size at all", R"(<svg><rect width="10" height="10"/></svg>)", std::nullopt},
        {"root is not svg", R"(<html width="10" height="10">)", std::nullopt},
        {"unknown unit", R"(<svg width="10furlong" height="10">)", std::nullopt},
        {"zero size", R"(<svg width="0" height="0">)", std::nullopt},
        {"unterminated attribute", R"(<svg width="10 height="10)", std::nullopt},
        {"unterminated comment", "<!-- <svg width=\"1\" height=\"1\">", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = platform::svgPixelSize(c.text);
        // Stops here on a mismatch, since the lines below read both optionals.
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.what;
        if (got) {
            EXPECT_NEAR(got->x, c.size->x, 1e-3f) << c.what;
            EXPECT_NEAR(got->y, c.size->y, 1e-3f) << c.what;
        }
    }
}

TEST(ArtSize, PngHeader) {
    EXPECT_EQ(platform::pngPixelSize(pngHeader(300, 20)), Vec2(300, 20));
    // 70000 does not fit in 16 bits, so a reader that used only the two low bytes would fail here.
    EXPECT_EQ(platform::pngPixelSize(pngHeader(1, 70000)), Vec2(1, 70000));
    EXPECT_FALSE(platform::pngPixelSize(pngHeader(0, 5)));
    // One more than the largest size PNG allows, and negative if read as a signed 32-bit number.
    EXPECT_FALSE(platform::pngPixelSize(pngHeader(0x80000000u, 5)));
    // With 23 bytes the last byte of the height is missing.
    EXPECT_FALSE(platform::pngPixelSize(pngHeader(5, 5).substr(0, 23)));
    std::string wrongSignature = pngHeader(5, 5);
    wrongSignature[1] = 'Q';
    EXPECT_FALSE(platform::pngPixelSize(wrongSignature));
    std::string wrongChunk = pngHeader(5, 5);
    // Byte 12 is the first letter of the chunk name IHDR.
    wrongChunk[12] = 'X';
    EXPECT_FALSE(platform::pngPixelSize(wrongChunk));
}

class ArtFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Sizes left by an earlier test must not answer for this one's files.
        platform::clearArtSizeCache();
        std::filesystem::create_directories(dir.path() / "art" / "pieces");
        writeFile(dir.path() / "art" / "pieces" / "blue.svg", R"(<svg width="48" height="40"/>)");
        // A size unlike the SVG's, so that picking the wrong one of the two files shows in the
        // result.
        writeFile(dir.path() / "art" / "pieces" / "blue.png", pngHeader(1, 1));
        writeFile(dir.path() / "art" / "pieces" / "red.png", pngHeader(30, 31));
        writeFile(dir.path() / "art" / "broken.svg", "<svg width=");
        // Lies beside the art folder, exactly where "../secret" would lead. The refusal is then
        // due to the name and not to a missing file.
        writeFile(dir.path() / "secret.svg", R"(<svg width="1" height="1"/>)");
    }
    void TearDown() override { platform::clearArtSizeCache(); }
    TempFolder dir;
};

// A missing file gives an empty path and no size. The broken SVG does exist, but gives no size
// either.
TEST_F(ArtFiles, FindsSvgBeforePngAndReadsSizes) {
    EXPECT_EQ(platform::artPath(dir.path(), "pieces/blue"), dir.path() / "art" / "pieces" / "blue.svg");
    EXPECT_EQ(platform::artPath(dir.path(), "pieces/red"), dir.path() / "art" / "pieces" / "red.png");
    EXPECT_TRUE(platform::artPath(dir.path(), "pieces/green").empty());
    EXPECT_EQ(platform::artPixelSize(dir.path(), "pieces/blue"), Vec2(48, 40));
    EXPECT_EQ(platform::artPixelSize(dir.path(), "pieces/red"), Vec2(30, 31));
    EXPECT_FALSE(platform::artPixelSize(dir.path(), "pieces/green"));
    EXPECT_FALSE(platform::artPixelSize(dir.path(), "broken"));
}

// Some of these, such as "pieces//blue" and "./pieces/blue", would lead to a real file if simply
// joined to the folder. They are refused all the same, by the name check and by both lookups.
TEST_F(ArtFiles, RefusesNamesThatLeaveTheArtFolder) {
    const char* names[] = {"../secret",    "pieces/../../secret", "/tmp/x",       "", "pieces//blue", "./pieces/blue",
                           "pieces/blue/", "pieces\\blue",        "c:pieces/blue"};
    for (const char* name : names) {
        EXPECT_FALSE(platform::isValidArtName(name)) << name;
        EXPECT_TRUE(platform::artPath(dir.path(), name).empty()) << name;
        EXPECT_FALSE(platform::artPixelSize(dir.path(), name)) << name;
    }
    EXPECT_TRUE(platform::isValidArtName("pieces/blue"));
    // A dot inside a part of the name is allowed.
    EXPECT_TRUE(platform::isValidArtName("ui/btn.play"));
}

// A file that changes on disk keeps its old size until the cache is cleared.
TEST_F(ArtFiles, SizesAreCachedUntilCleared) {
    ASSERT_EQ(platform::artPixelSize(dir.path(), "pieces/red"), Vec2(30, 31));
    writeFile(dir.path() / "art" / "pieces" / "red.png", pngHeader(5, 6));
    EXPECT_EQ(platform::artPixelSize(dir.path(), "pieces/red"), Vec2(30, 31));
    platform::clearArtSizeCache();
    EXPECT_EQ(platform::artPixelSize(dir.path(), "pieces/red"), Vec2(5, 6));
}

}  // namespace
