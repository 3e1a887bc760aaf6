// The SDL backend drawn hidden (software renderer, no display needed) and
// read back through a saved PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/backend/backend.hpp"
#include "platform/services/log.hpp"
#include "tests/platform/services/temp_folder.hpp"

namespace {

using namespace platform;
using services_test::TempFolder;
using services_test::writeFile;

struct Rgb {
    int r = 0, g = 0, b = 0;
    // Compares channel by channel, since scaling and edge smoothing can shift a colour slightly.
    // The default of 40 still tells the colours used here apart: the dark blue background differs
    // from black by 102 in blue.
    bool near(Rgb o, int tolerance = 40) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// A decoded screenshot, stored row by row from the top left. Lookups are not bounds checked, and a
// failed load leaves it empty, so tests assert the size before they read a pixel.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[size_t(y * w + x)]; }
};

// Fields not set here keep the defaults of DrawCmd, so a plain rect has no rotation, clip or
// partial fill unless a test adds one.
DrawCmd rect(float x, float y, float w, float h, Color c) {
    DrawCmd d;
    d.kind = DrawKind::Rect;
    d.x = x, d.y = y, d.w = w, d.h = h;
    d.color = c;
    return d;
}

// The tint multiplies the picture's own colours: white leaves them as they are, while green turns
// white art green and keeps black art black.
DrawCmd image(const std::string& name, float x, float y, float w, float h, Color tint = Color::white()) {
    DrawCmd d = rect(x, y, w, h, tint);
    d.kind = DrawKind::Image;
    d.image = name;
    return d;
}

DrawCmd text(const std::string& s, float x, float y, float w, float h, TextAlign align = TextAlign::Center) {
    DrawCmd d = rect(x, y, w, h, Color::white());
    d.kind = DrawKind::Text;
    d.text = s;
    d.fontSize = 28;
    d.align = align;
    return d;
}

// Gives each test its own temporary assets folder and a hidden 200x200 backend that reads from it.
// Tests build a DrawList, pass it to shoot and look at the pixels that come back. The folder is
// declared before the backend, so it is destroyed after it.
class SdlBackendHidden : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "assets" / "art" / "tiles");
        // A white square with a black dot in the middle.
        writeFile(
            dir.path() / "assets" / "art" / "tiles" / "dot.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
            R"(<rect width="32" height="32" fill="#ffffff"/><circle cx="16" cy="16" r="8" fill="#000000"/></svg>)");
        writeFile(
            dir.path() / "assets" / "art" / "white.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#fff"/></svg>)");
        BackendOptions options;
        options.hidden = true;
        options.width = 200;
        options.height = 200;
        options.assetsDir = dir.path() / "assets";
        backend = makeSdlBackend();
        ASSERT_TRUE(backend->open(options));
    }
    void TearDown() override {
        // TearDown also runs when SetUp has failed, so the backend may not be there.
        if (backend) backend->close();
    }

    // Takes the long way round on purpose: the backend writes a PNG, SDL_image decodes it, and the
    // pixels are copied out without alpha. What the tests see is therefore what ends up in the
    // file. On a failed load it records the failure and returns an empty picture.
    Picture shoot(const DrawList& list) {
        // Nothing in the fixture creates the shots folder, so savePng is expected to make it.
        const auto file = dir.path() / "shots" / "shot.png";
        EXPECT_TRUE(backend->savePng(list, file));
        Picture pic;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded) return pic;
        // RGBA32 means the bytes lie as R, G, B, A in memory on either byte order, which the fixed
        // offsets 0, 1 and 2 below depend on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        pic.w = rgba->w;
        pic.h = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch because a surface may pad them beyond 4 bytes per pixel.
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) pic.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2]});
        }
        SDL_FreeSurface(rgba);
        return pic;
    }

    DrawList blackList(int w = 100, int h = 100) {
        DrawList list;
        list.width = w;
        list.height = h;
        list.clearColor = Color::black();
        return list;
    }

    TempFolder dir;
    std::unique_ptr<Backend> backend;
};

TEST_F(SdlBackendHidden, ScreenshotShowsRectsArtAndText) {
    EXPECT_FALSE(backend->isHeadless());
    EXPECT_EQ(backend->screenWidth(), 200);
    EXPECT_EQ(backend->screenHeight(), 200);

    DrawList list;
    list.width = 200;
    list.height = 200;
    list.clearColor = Color(0.1f, 0.1f, 0.4f);
    list.cmds.push_back(rect(10, 10, 60, 60, Color(1, 0, 0)));
    list.cmds.push_back(image("tiles/dot", 100, 10, 80, 80, Color(0, 1, 0)));  // tinted green
    list.cmds.push_back(text("Tussle 점수", 10, 120, 180, 60));
    const Picture pic = shoot(list);
    ASSERT_EQ(pic.w, 200);
    ASSERT_EQ(pic.h, 200);

    // The clear colour in bytes: 0.1 * 255 = 25.5, rounded to 26, and 0.4 * 255 = 102.
    const Rgb background{26, 26, 102};
    EXPECT_TRUE(pic.at(190, 190).near(background)) << pic.at(190, 190);
    EXPECT_TRUE(pic.at(40, 40).near(kRed)) << pic.at(40, 40);
    // The 32 unit art is drawn 80 pixels wide, a scale of 2.5, so the dot has a radius of 20
    // around (140, 50) and this corner lies well outside it.
    EXPECT_TRUE(pic.at(104, 14).near(kGreen)) << pic.at(104, 14);  // tinted white corner
    EXPECT_TRUE(pic.at(140, 50).near(kBlack)) << pic.at(140, 50);  // the dot stays black
    EXPECT_TRUE(pic.at(95, 50).near(background)) << pic.at(95, 50);

    int bright = 0, brightOutside = 0;
    std::set<int> colours;
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            const Rgb c = pic.at(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
            // White appears only in the label, as the art's white is tinted green, so bright
            // pixels outside the label's rows 120 to 179 would mean misplaced text.
            if (c.near(kWhite, 30)) (y >= 120 && y < 180 ? bright : brightOutside)++;
        }
    }
    EXPECT_GT(bright, 100) << "the label was not drawn";
    EXPECT_EQ(brightOutside, 0);
    EXPECT_GE(colours.size(), 4u);
}

// One white rect or white image over a black 100x100 screen, with the point
// that must be white and the point that must stay black.
TEST_F(SdlBackendHidden, FillsRotationsAndClipsCoverTheRightPart) {
    // An inX of -1 means that no point has to be white, as for the empty fill.
    struct Case {
        const char* what;
        DrawCmd cmd;
        int inX, inY, outX, outY;
    };
    auto box = [](FillMethod fill, float amount, bool fromEnd = false, bool flipX = false, bool flipY = false) {
        DrawCmd d = rect(0, 0, 100, 100, Color::white());
        d.fill = fill;
        d.fillAmount = amount;
        d.fillFromEnd = fromEnd;
        d.flipX = flipX;
        d.flipY = flipY;
        return d;
    };
    // Turns a prepared rect into the white picture with the same geometry, so art and rects can be
    // held to the same expected points.
    auto art = [&](DrawCmd d) {
        d.kind = DrawKind::Image;
        d.image = "white";
        return d;
    };
    // The pivot counts from the rect's own corner: (50, 5) in a rect at (0, 45) is the screen's
    // centre. A quarter turn makes the flat bar an upright one covering x 45 to 55, so (50, 10) is
    // white and (10, 50) black.
    DrawCmd rotated = rect(0, 45, 100, 10, Color::white());
    rotated.rotation = 90;
    rotated.pivotX = 50;
    rotated.pivotY = 5;
    DrawCmd clipped = rect(0, 0, 100, 100, Color::white());
    clipped.clipX = 0, clipped.clipY = 0, clipped.clipW = 50, clipped.clipH = 100;
    DrawCmd rotatedArt = art(rotated);

    // Radial fills start at the bottom and run clockwise: a quarter covers the lower left, and
    // three quarters leave only the lower right empty. A flip mirrors the filled part as well, so
    // a vertical fill of 0.3, normally the lowest 30 rows, ends up as the top 30; y 10 is inside
    // and y 60 outside.
    const Case cases[] = {
        {"horizontal from the left", box(FillMethod::Horizontal, 0.5f), 25, 50, 75, 50},
        {"horizontal from the right", box(FillMethod::Horizontal, 0.5f, true), 75, 50, 25, 50},
        {"horizontal flipped", box(FillMethod::Horizontal, 0.5f, false, true), 75, 50, 25, 50},
        {"vertical from the bottom", box(FillMethod::Vertical, 0.5f), 50, 75, 50, 25},
        {"vertical from the top", box(FillMethod::Vertical, 0.5f, true), 50, 25, 50, 75},
        {"vertical flipped", box(FillMethod::Vertical, 0.3f, false, false, true), 50, 10, 50, 60},
        {"radial quarter clockwise from the bottom", box(FillMethod::Radial360, 0.25f), 25, 75, 75, 75},
        {"radial quarter counter-clockwise", box(FillMethod::Radial360, 0.25f, true), 75, 75, 25, 75},
        {"radial three quarters", box(FillMethod::Radial360, 0.75f), 75, 25, 75, 75},
        {"empty fill draws nothing", box(FillMethod::Horizontal, 0.f), -1, -1, 50, 50},
        {"rect rotated about its pivot", rotated, 50, 10, 10, 50},
        {"rect clipped", clipped, 25, 50, 75, 50},
        {"art horizontal fill", art(box(FillMethod::Horizontal, 0.5f)), 25, 50, 75, 50},
        {"art flipped horizontal fill", art(box(FillMethod::Horizontal, 0.5f, false, true)), 75, 50, 25, 50},
        {"art vertical fill", art(box(FillMethod::Vertical, 0.5f)), 50, 75, 50, 25},
        {"art radial quarter", art(box(FillMethod::Radial360, 0.25f)), 25, 75, 75, 75},
        {"art rotated", rotatedArt, 50, 10, 10, 50},
    };
    for (const Case& c : cases) {
        DrawList list = blackList();
        list.cmds.push_back(c.cmd);
        const Picture pic = shoot(list);
        // Stops before a pixel lookup if the picture could not be loaded.
        ASSERT_EQ(pic.w, 100) << c.what;
        if (c.inX >= 0) {
            EXPECT_TRUE(pic.at(c.inX, c.inY).near(kWhite)) << c.what << " " << pic.at(c.inX, c.inY);
        }
        EXPECT_TRUE(pic.at(c.outX, c.outY).near(kBlack)) << c.what << " " << pic.at(c.outX, c.outY);
    }
}

TEST_F(SdlBackendHidden, TextFollowsItsAlignment) {
    // Returns the average x of the lit pixels, which shows where the text sits without depending
    // on glyph shapes. The text is white on black, so the red channel alone decides.
    auto meanBrightX = [&](TextAlign align) {
        DrawList list = blackList(300, 60);
        list.cmds.push_back(text("Hi", 0, 0, 300, 60, align));
        const Picture pic = shoot(list);
        long sum = 0, n = 0;
        for (int y = 0; y < pic.h; ++y) {
            for (int x = 0; x < pic.w; ++x) {
                if (pic.at(x, y).r > 128) sum += x, ++n;
            }
        }
        EXPECT_GT(n, 20);
        // With nothing drawn the expectation above has already failed; this only avoids dividing
        // by zero.
        return n ? double(sum) / double(n) : 0.0;
    };
    const double left = meanBrightX(TextAlign::Left);
    const double centre = meanBrightX(TextAlign::Center);
    const double right = meanBrightX(TextAlign::Right);
    EXPECT_LT(left, 60);
    // The box is 300 wide, so its middle is 150; the slack of 20 leaves room for uneven glyph
    // widths.
    EXPECT_NEAR(centre, 150, 20);
    EXPECT_GT(right, 240);
}

TEST_F(SdlBackendHidden, MissingArtIsSkippedWithOneLogLine) {
    LogCapture log;
    DrawList list = blackList();
    // Both missing pictures would cover the same top left corner, so one black pixel there shows
    // that neither was drawn.
    list.cmds.push_back(image("tiles/none", 0, 0, 50, 50));
    list.cmds.push_back(image("../escape", 0, 0, 50, 50));
    list.cmds.push_back(rect(50, 50, 50, 50, Color::white()));
    // The same list is drawn three times, so logging on each draw would give three lines per name
    // instead of the one expected below.
    for (int i = 0; i < 3; ++i) {
        const Picture pic = shoot(list);
        ASSERT_EQ(pic.w, 100);
        EXPECT_TRUE(pic.at(25, 25).near(kBlack));
        EXPECT_TRUE(pic.at(75, 75).near(kWhite));  // later commands still draw
    }
    int none = 0, escape = 0;
    for (const std::string& line : log.lines()) {
        none += line.find("tiles/none") != std::string::npos;
        escape += line.find("../escape") != std::string::npos;
    }
    EXPECT_EQ(none, 1);
    EXPECT_EQ(escape, 1);
}

TEST_F(SdlBackendHidden, ScreenshotOfADifferentSizeThanTheScreen) {
    // The picture is taller than the 200 pixel screen, and the red rect starts at y 250. It shows
    // up only if the picture is drawn at its own size and not cut to the screen's.
    DrawList list = blackList(64, 300);
    list.cmds.push_back(rect(0, 250, 64, 50, Color(1, 0, 0)));
    const Picture pic = shoot(list);
    ASSERT_EQ(pic.w, 64);
    ASSERT_EQ(pic.h, 300);
    EXPECT_TRUE(pic.at(30, 280).near(kRed));
    EXPECT_TRUE(pic.at(30, 10).near(kBlack));

    // A list without width has no pixels to save, so savePng must report failure.
    DrawList empty = blackList(0, 10);
    EXPECT_FALSE(backend->savePng(empty, dir.path() / "none.png"));
}

TEST_F(SdlBackendHidden, DeviceEventsBecomeRawInput) {
    // SDL_PushEvent returns 1 only when the event was queued; 0 means it was filtered out. A
    // failed assertion leaves just this lambda, and the test goes on.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    // SDL_Event is a union, so motion and button events have to fill in their own members.
    auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    };
    // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    auto key = [&](SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        push(e);
    };

    mouse(SDL_MOUSEMOTION, 5, 5);                             // not held: no pointer event
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT);  // only the left button taps
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 15, 25);
    mouse(SDL_MOUSEBUTTONUP, 16, 26);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // a touch's mouse echo
    finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 778, 0.1f, 0.1f);
    finger(SDL_FINGERMOTION, 777, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 777, 1.0f, 1.0f);
    finger(SDL_FINGERMOTION, 999, 0.2f, 0.2f);  // never went down here
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed-size buffer, so the text is copied with its size as the limit and
    // stays terminated.
    SDL_strlcpy(text.text.text, "ü", sizeof(text.text.text));
    push(text);

    RawInput in;
    backend->pollInput(in);
    struct Want {
        PointerPhase phase;
        int id;
        float x, y;
    };
    // Seven of the eleven pointer events pushed come through, in order. The mouse is id 0, and
    // fingers get small ids in the order they touch, so 777 becomes 1 and 778 becomes 2. Positions
    // are scaled to the 200x200 screen: (0.5, 0.25) becomes (100, 50).
    const Want want[] = {
        {PointerPhase::Down, 0, 10, 20},  {PointerPhase::Move, 0, 15, 25}, {PointerPhase::Up, 0, 16, 26},
        {PointerPhase::Down, 1, 100, 50}, {PointerPhase::Down, 2, 20, 20}, {PointerPhase::Move, 1, 150, 100},
        {PointerPhase::Up, 1, 200, 200},
    };
    ASSERT_EQ(in.pointer.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(in.pointer[i].phase, want[i].phase) << i;
        EXPECT_EQ(in.pointer[i].id, want[i].id) << i;
        EXPECT_FLOAT_EQ(in.pointer[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(in.pointer[i].y, want[i].y) << i;
    }
    EXPECT_TRUE(in.backPressed);
    EXPECT_TRUE(in.backspace);
    EXPECT_TRUE(in.enter);
    EXPECT_EQ(in.textInput, std::vector<std::string>{"ü"});
    EXPECT_FALSE(in.quit);

    // A fresh input keeps the flags of the first poll out of these checks. Finger 778 is still
    // down, but without a new event it adds no pointer entry.
    RawInput next;
    key(SDLK_ESCAPE, 1);  // held key repeating is not another back press
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    backend->pollInput(next);
    EXPECT_FALSE(next.backPressed);
    EXPECT_TRUE(next.quit);
    EXPECT_TRUE(next.pointer.empty());
}

TEST_F(SdlBackendHidden, WithoutAnAudioDeviceFrameTimeRunsTheMixer) {
    Mixer mixer;
    const int src = mixer.createSource();
    AudioClip blip;
    blip.name = "blip";
    blip.samples.assign(4, 0.5f);  // about 0.1 ms
    mixer.playOneShot(src, mixer.addClip(blip), 1);
    backend->attachMixer(&mixer);
    // The wait is many times longer than the blip, so a single frameDelta that advances the mixer
    // by the time passed must finish it.
    SDL_Delay(5);
    const double dt = backend->frameDelta();
    EXPECT_GT(dt, 0.0);
    EXPECT_LE(dt, 0.1);
    EXPECT_FALSE(mixer.isPlaying(src));
    // The mixer is a local that is gone before TearDown closes the backend, so it must be detached
    // here.
    backend->attachMixer(nullptr);
}

TEST_F(SdlBackendHidden, LanguageIsTwoCapitalLetters) {
    struct Case {
        const char* locales;
        const char* language;
    };
    // The first locale in the list decides, and its first two letters are returned in capitals.
    // The backend stays open throughout, so the hint has to be read on each call and not just once
    // in open.
    for (const Case& c : {Case{"de_DE", "DE"}, Case{"ko", "KO"}, Case{"pt_BR,en_US", "PT"}, Case{"zh-Hans", "ZH"}}) {
        SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, c.locales);
        EXPECT_EQ(backend->systemLanguage(), c.language) << c.locales;
    }
    // Hints belong to the whole process, so the override is removed before other tests run.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
}

}  // namespace
