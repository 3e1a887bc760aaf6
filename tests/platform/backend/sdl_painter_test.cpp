// The SDL backend's painter on a software renderer: drawing only what
// changed leaves exactly the picture a whole draw makes, and leaves the rest
// of the target alone.
#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl_painter.hpp"
#include "platform/services/log.hpp"
#include "tests/platform/services/temp_folder.hpp"

namespace {

using namespace platform;
using services_test::TempFolder;
using services_test::writeFile;

constexpr int kW = 160, kH = 120;

// A software renderer drawing into a surface of its own.
struct Target {
    SDL_Surface* surface = sdl::makeSurface(kW, kH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> out(size_t(kW * kH));
        for (int y = 0; y < kH; ++y)
            std::memcpy(&out[size_t(y * kW)], static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                        size_t(kW) * 4);
        return out;
    }
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
};

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n + int(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

DrawCmd image(const std::string& name, float x, float y, float w, float h) {
    DrawCmd d;
    d.kind = DrawKind::Image;
    d.image = name;
    d.x = x, d.y = y, d.w = w, d.h = h;
    d.color = Color::white();
    return d;
}

class SdlPainter : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        std::filesystem::create_directories(dir.path() / "assets" / "art");
        // A soft round piece with a see-through edge, and an opaque tile.
        writeFile(dir.path() / "assets" / "art" / "ball.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><circle cx="20" cy="20" r="17" )"
                  R"(fill="#e03050" stroke="#601020" stroke-width="3" opacity="0.85"/></svg>)");
        writeFile(dir.path() / "assets" / "art" / "tile.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" )"
                  R"(fill="#3050a0"/><rect x="4" y="4" width="12" height="12" fill="#6080d0"/></svg>)");
        ASSERT_EQ(TTF_Init(), 0);
        shared = std::make_unique<sdl::PainterShared>(dir.path() / "assets");
    }
    void TearDown() override {
        shared.reset();  // closes the fonts
        TTF_Quit();
        setLogToStderr(true);
    }

    DrawList board() const {
        DrawList list;
        list.width = kW;
        list.height = kH;
        list.clearColor = Color(0.1f, 0.1f, 0.2f);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                list.cmds.push_back(image("tile", 10.3f + c * 20.1f, 8.6f + r * 20.1f, 20.1f, 20.1f));
        for (int c = 0; c < 3; ++c) list.cmds.push_back(image("ball", 12.f + c * 41.f, 20.f, 38.5f, 38.5f));
        DrawCmd label;
        label.kind = DrawKind::Text;
        label.text = "12";
        label.fontSize = 18;
        label.x = 100, label.y = 90, label.w = 50, label.h = 24;
        label.color = Color::white();
        list.cmds.push_back(label);
        return list;
    }

    TempFolder dir;
    std::unique_ptr<sdl::PainterShared> shared;
};

// Each step changes the list shown before. Two painters get the same lists:
// one draws only the changes, the other everything, every time; their
// pictures must be the same pixel for pixel.
TEST_F(SdlPainter, DrawingOnlyTheChangesGivesTheWholePicture) {
    struct Step {
        const char* what;
        std::function<void(DrawList&)> change;
    };
    const size_t firstBall = 24;
    const std::vector<Step> steps =
        {
            {"nothing changes", [](DrawList&) {}},
            {"a piece falls", [&](DrawList& l) { l.cmds[firstBall].y += 12.4f; }},
            {"a piece moves aside by a fraction of a pixel", [&](DrawList& l) { l.cmds[firstBall + 1].x -= 0.3f; }},
            {"a piece fades", [&](DrawList& l) { l.cmds[firstBall + 1].color.a = 0.5f; }},
            {"a piece turns",
             [&](DrawList& l) {
        l.cmds[firstBall + 2].rotation = 12;
        l.cmds[firstBall + 2].pivotX = l.cmds[firstBall + 2].pivotY = 19;
             }},
            {"a tile turns by its corner",
             [](DrawList& l) {
        l.cmds[7].rotation = 45;
        l.cmds[7].pivotX = l.cmds[7].pivotY = 10;
             }},
                            {"a piece grows between raster sizes",
                             [&](DrawList& l) { l.cmds[firstBall].w = l.cmds[firstBall].h = 44.7f; }},
                            {"a turned piece grows between raster sizes, then stands still",
                             [&](DrawList& l) { l.cmds[firstBall + 2].w = l.cmds[firstBall + 2].h = 41.3f; }},
                            {"a piece goes", [&](DrawList& l) { l.cmds.erase(l.cmds.begin() + long(firstBall + 1)); }},
                            {"a piece comes in front",
                             [&](DrawList& l) { l.cmds.push_back(image("ball", 60, 50, 30, 30)); }},
                            {"the label changes",
                             [&](DrawList& l) {
        for (DrawCmd& c : l.cmds)
            if (c.kind == DrawKind::Text) c.text = "11";
                             }},
        {"a clipped piece",
         [&](DrawList& l) {
        DrawCmd& c = l.cmds[firstBall];
        c.clipX = c.x, c.clipY = c.y, c.clipW = 20, c.clipH = 20;
         }},
        {"two far apart pieces move",
         [&](DrawList& l) {
        l.cmds.front().x += 7;
        l.cmds.back().x -= 9;
         }},
        {"the clear colour changes", [](DrawList& l) { l.clearColor = Color(0.3f, 0.1f, 0.1f); }},
        };
    LogCapture log;
    Target kept, full;
    sdl::Painter changes(kept.renderer, *shared), whole(full.renderer, *shared);
    DrawList list = board();
    auto frame = [&] {
        changes.drawChanges(list, false);
        whole.drawChanges(list, true);
        SDL_RenderFlush(kept.renderer);
        SDL_RenderFlush(full.renderer);
    };
    frame();
    ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_NE(kept.at(30, 40), kept.at(10, 115)) << "the pieces are drawn over the clear colour";
    ASSERT_EQ(differing(kept.pixels(), full.pixels()), 0);
    for (const Step& step : steps) {
        step.change(list);
        // Frames enough for a new size to get its own raster.
        for (int pass = 0; pass < 10; ++pass) {
            frame();
            ASSERT_EQ(differing(kept.pixels(), full.pixels()), 0) << step.what << ", frame " << pass;
        }
    }
}

TEST_F(SdlPainter, WhatDidNotChangeIsNotDrawnAgain) {
    Target kept;
    sdl::Painter painter(kept.renderer, *shared);
    DrawList list = board();
    painter.drawChanges(list, true);
    SDL_RenderFlush(kept.renderer);
    // A mark the painter did not make, far from the piece that moves next.
    const SDL_Rect mark{150, 2, 4, 4};
    SDL_FillRect(kept.surface, &mark, SDL_MapRGB(kept.surface->format, 0, 255, 0));
    const uint32_t green = kept.at(151, 3);

    list.cmds[24].y += 2;  // the first piece, at the left
    painter.drawChanges(list, false);
    SDL_RenderFlush(kept.renderer);
    EXPECT_EQ(kept.at(151, 3), green) << "the whole target was drawn again";

    painter.drawChanges(list, true);
    SDL_RenderFlush(kept.renderer);
    EXPECT_NE(kept.at(151, 3), green) << "a whole draw covers everything";

    // After forgetShown the next frame is whole, changed or not.
    SDL_FillRect(kept.surface, &mark, SDL_MapRGB(kept.surface->format, 0, 255, 0));
    painter.forgetShown();
    painter.drawChanges(list, false);
    SDL_RenderFlush(kept.renderer);
    EXPECT_NE(kept.at(151, 3), green);
}

// A see-through rect over an opaque backdrop (no clearing under it) dims
// what is beneath: a popup's shade over the map.
TEST_F(SdlPainter, SeeThroughRectsBlendOverAnOpaqueBackdrop) {
    DrawList list;
    list.width = kW;
    list.height = kH;
    list.clearColor = Color(0.1f, 0.1f, 0.2f);
    list.cmds.push_back(image("tile", 0, 0, float(kW), float(kH)));
    DrawCmd shade;
    shade.kind = DrawKind::Rect;
    shade.x = 0, shade.y = 0, shade.w = float(kW), shade.h = float(kH);
    shade.color = Color(0, 0, 0, 0.5f);
    auto colourAt = [&](const DrawList& l, bool whole) {
        Target target;  // a fresh renderer each time: it starts without blending
        sdl::Painter painter(target.renderer, *shared);
        painter.drawChanges(l, whole);
        SDL_RenderFlush(target.renderer);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(target.at(2, 2), target.surface->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    const auto bare = colourAt(list, true);
    list.cmds.push_back(shade);
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        const auto dimmed = colourAt(list, whole);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(dimmed[size_t(k)], bare[size_t(k)] / 2, 2) << "channel " << k;
    }
}

// A turned picture that keeps turning a little each frame (a breathing
// figure) is drawn again once a corner has moved half a pixel, and then
// exactly where it stands; a change that reaches it draws it at once.
TEST_F(SdlPainter, ATurnedPictureIsDrawnAgainOnceItVisiblyMoves) {
    Target kept, full;
    sdl::Painter changes(kept.renderer, *shared), whole(full.renderer, *shared);
    DrawList list = board();
    DrawCmd& figure = list.cmds[24];
    figure.rotation = 3;
    figure.pivotX = 19, figure.pivotY = 38;
    auto frame = [&](const DrawList& shown) {
        changes.drawChanges(list, false);
        whole.drawChanges(shown, true);
        SDL_RenderFlush(kept.renderer);
        SDL_RenderFlush(full.renderer);
    };
    changes.drawChanges(list, true);
    DrawList drawn = list;  // the list as last drawn
    int draws = 0;
    // 0.05 degrees a frame moves the far corner (about 43 pixels from the pivot) by 0.04 pixels.
    for (int f = 1; f <= 60; ++f) {
        figure.rotation += 0.05f;
        changes.drawChanges(list, false);
        const bool drew = !changes.lastDrawn().empty();
        if (drew) {
            ++draws;
            drawn = list;
        }
        whole.drawChanges(drawn, true);
        SDL_RenderFlush(kept.renderer);
        SDL_RenderFlush(full.renderer);
        ASSERT_EQ(differing(kept.pixels(), full.pixels()), 0) << "frame " << f;
        const float moved = (figure.rotation - drawn.cmds[24].rotation) * kDegToRad * 43.f;
        ASSERT_LT(moved, 0.5f) << "frame " << f << ": the figure stays behind by more than half a pixel";
    }
    EXPECT_GE(draws, 3);
    EXPECT_LE(draws, 8) << "a turn too small to see is drawn every frame";

    // A tiny turn and a change over it in the same frame: drawn where it stands.
    figure.rotation += 0.05f;
    list.cmds[25].x -= 3;  // the next piece, overlapping the figure
    frame(list);
    EXPECT_EQ(differing(kept.pixels(), full.pixels()), 0);
    // Drawn whole, the figure is exact.
    figure.rotation += 0.05f;
    changes.drawChanges(list, true);
    whole.drawChanges(list, true);
    SDL_RenderFlush(kept.renderer);
    SDL_RenderFlush(full.renderer);
    EXPECT_EQ(differing(kept.pixels(), full.pixels()), 0);
}

// The window's frames copy a turned picture from a pose kept from before
// (the turn rounded to a fifth of a degree, the pivot to whole pixels).
// On a whole pose that is SDL's own turn but for the rounding of copying a
// see-through picture twice (at most 2 of 255 in a channel); between poses
// it is off by at most a tenth of a degree. A pose follows the art and its size
// and is never shown for another; the poses kept stay within their budget.
TEST_F(SdlPainter, TurnedPicturesAreCopiedFromKeptPoses) {
    writeFile(dir.path() / "assets" / "art" / "figure.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="80"><ellipse cx="30" cy="30" rx="26" )"
              R"(ry="24" fill="#40b060" stroke="#205030" stroke-width="3"/><rect x="12" y="50" width="36" )"
              R"(height="28" rx="6" fill="#d0a040" opacity="0.8"/></svg>)");
    writeFile(dir.path() / "assets" / "art" / "other.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="80"><rect x="4" y="4" width="52" )"
              R"(height="72" fill="#a03090"/></svg>)");
    DrawList list = board();
    list.cmds.push_back(image("figure", 40.f, 20.f, 60.f, 80.f));
    DrawCmd& figure = list.cmds.back();
    figure.pivotX = 30, figure.pivotY = 80;  // its feet
    // Each pose once as a window frame (kept poses) and once as a picture (SDL's own turn).
    Target kept, exact;
    sdl::Painter window(kept.renderer, *shared), picture(exact.renderer, *shared);
    // The largest difference in a channel, and the pixels that differ by more than 2.
    auto compare = [&](const DrawList& l) {
        window.drawChanges(l, true);
        picture.draw(l);
        SDL_RenderFlush(kept.renderer);
        SDL_RenderFlush(exact.renderer);
        const std::vector<uint32_t> a = kept.pixels(), b = exact.pixels();
        int most = 0, differ = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
            most = std::max(most, d);
            differ += d > 2;
        }
        return std::pair{most, differ};
    };
    const auto near = [](std::pair<int, int> d) { return d.first <= 2 && d.second == 0; };
    for (float turn : {0.2f, -2.2f, 1.f, 12.4f}) {
        figure.rotation = turn;
        EXPECT_TRUE(near(compare(list))) << "a whole pose, turned " << turn;
    }
    const size_t poses = window.turnedCount();
    EXPECT_GE(poses, 4u);
    // Between poses: 0.09 degrees off moves the far corner (85 pixels from
    // the feet) by 0.13 pixels; only edge pixels change (the figure covers
    // 4,800 pixels, its outlines about 600), and only a little.
    for (float turn : {2.09f, -1.11f}) {
        figure.rotation = turn;
        figure.pivotX = 30.4f;
        const auto [most, differ] = compare(list);
        EXPECT_LE(most, 64) << turn;
        EXPECT_LT(differ, 480) << turn << ": more than the figure's outlines differ";
        EXPECT_GT(differ, 0) << turn << ": the pose kept is not a rounded one";
    }
    figure.pivotX = 30;
    figure.rotation = 1.f;
    window.drawChanges(list, true);
    const size_t before = window.turnedCount();
    window.drawChanges(list, true);
    EXPECT_EQ(window.turnedCount(), before) << "a pose seen before is kept, not turned again";

    // The same pose of other art, or of the art at another size, is its own.
    figure.image = "other";
    EXPECT_TRUE(near(compare(list))) << "another art at a kept pose";
    figure.image = "figure";
    figure.w = 66, figure.h = 88, figure.pivotX = 33, figure.pivotY = 88;
    for (int pass = 0; pass < 10; ++pass) EXPECT_TRUE(near(compare(list))) << "grown, frame " << pass;

    // A change that cuts through a kept pose: the area drawn again gets its part.
    Target full;
    sdl::Painter whole(full.renderer, *shared);
    window.drawChanges(list, true);
    list.cmds[24].x += 30;  // a ball moves into the figure
    window.drawChanges(list, false);
    ASSERT_FALSE(window.lastDrawn().empty());
    ASSERT_LT(window.lastDrawn().front().w, kW);
    whole.drawChanges(list, true);
    SDL_RenderFlush(kept.renderer);
    SDL_RenderFlush(full.renderer);
    EXPECT_EQ(differing(kept.pixels(), full.pixels()), 0);

    // A breath's worth of poses of big art stays within the budget, and the
    // poses in use are not pushed out by the next ones.
    writeFile(dir.path() / "assets" / "art" / "big.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="260" height="260"><circle cx="130" cy="130" r="120" )"
              R"(fill="#3080c0"/></svg>)");
    DrawList big = board();
    big.cmds.push_back(image("big", -50, -70, 260, 260));
    big.cmds.back().pivotX = big.cmds.back().pivotY = 130;
    size_t most = 0;
    for (int loop = 0; loop < 3; ++loop)
        for (int step = 1; step <= 60; ++step) {
            big.cmds.back().rotation = float(step) * 0.2f;
            window.drawChanges(big, true);
            most = std::max(most, window.turnedBytes());
        }
    EXPECT_GT(most, size_t(6) << 20);
    EXPECT_LE(most, size_t(8) << 20);
    for (int step = 1; step <= 60; ++step) {
        big.cmds.back().rotation = float(step) * 0.2f;
        EXPECT_TRUE(near(compare(big))) << "beyond the budget a pose is turned as usual, step " << step;
    }
}

// Two figures turning slowly out of step: a frame that draws one takes the
// other along once it has gone half a step, and the painter tells the frames
// until the next step, so the loop can sleep through them. Any other change
// tells nothing.
TEST_F(SdlPainter, SlowTurnsTellWhenTheyWillNextShow) {
    Target kept;
    sdl::Painter painter(kept.renderer, *shared);
    DrawList list = board();
    DrawCmd* a = &list.cmds[24];
    DrawCmd* b = &list.cmds[26];
    for (DrawCmd* f : {a, b}) f->rotation = 1, f->pivotX = 19, f->pivotY = 38;
    painter.drawChanges(list, true);
    // About 43 pixels from the pivot, 0.1 degree moves a corner 0.075 pixels.
    a->rotation += 0.1f;
    painter.drawChanges(list, false);
    EXPECT_TRUE(painter.lastDrawn().empty());
    EXPECT_NEAR(painter.quietFrames(), (0.5 - 0.075) / 0.075, 0.3) << "a's corner has gone 0.075 of 0.5 pixels";
    b->rotation += 0.4f;  // b: 0.3 pixels
    painter.drawChanges(list, false);
    EXPECT_TRUE(painter.lastDrawn().empty());
    a->rotation += 0.5f;  // a: 0.45 pixels in all, then a step
    painter.drawChanges(list, false);
    EXPECT_TRUE(painter.lastDrawn().empty());
    a->rotation += 0.1f;
    painter.drawChanges(list, false);
    ASSERT_FALSE(painter.lastDrawn().empty()) << "a has gone a step";
    const SDL_Rect bBox{int(b->x), int(b->y), int(b->w), int(b->h)};
    bool bDrawn = false;
    for (const SDL_Rect& r : painter.lastDrawn()) bDrawn = bDrawn || SDL_HasIntersection(&r, &bBox);
    EXPECT_TRUE(bDrawn) << "b, half a step on, is drawn along with a";
    EXPECT_GT(painter.quietFrames(), 0) << "only turns moved";

    list.cmds[0].x += 1;  // a tile moves too
    a->rotation += 0.1f;
    painter.drawChanges(list, false);
    EXPECT_LT(painter.quietFrames(), 0);
}

// What the painter reports having drawn decides what reaches the screen.
TEST_F(SdlPainter, ReportsTheAreasItDrew) {
    Target kept;
    sdl::Painter painter(kept.renderer, *shared);
    DrawList list = board();
    painter.drawChanges(list, false);
    ASSERT_EQ(painter.lastDrawn().size(), 1u) << "the first frame is whole";
    EXPECT_EQ(painter.lastDrawn().front().w, kW);
    EXPECT_EQ(painter.lastDrawn().front().h, kH);
    painter.drawChanges(list, false);
    EXPECT_TRUE(painter.lastDrawn().empty()) << "nothing changed";
    list.cmds[24].x += 1;  // one pixel
    painter.drawChanges(list, false);
    const std::vector<SDL_Rect> areas = painter.lastDrawn();
    ASSERT_EQ(areas.size(), 1u);
    const SDL_Rect piece{12, 20, 40, 39};  // the first ball, where it was and where it is
    SDL_Rect both{};
    EXPECT_TRUE(SDL_IntersectRect(&areas.front(), &piece, &both) && both.w == piece.w && both.h == piece.h)
        << "the area drawn covers the piece's old and new place";
    EXPECT_LT(areas.front().w * areas.front().h, kW * kH / 4);
}

}  // namespace
