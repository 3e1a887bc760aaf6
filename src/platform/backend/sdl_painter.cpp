// The SDL backend's painter: DrawLists through one SDL_Renderer (see sdl_painter.hpp).
#include "platform/backend/sdl_painter.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/art.hpp"
#include "platform/services/log.hpp"

namespace platform::sdl {

std::string sdlError() {
    const char* e = SDL_GetError();
    return e && *e ? std::string(e) : std::string("unknown error");
}

SDL_Surface* makeSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

namespace {

constexpr size_t kTextCacheSize = 256;
constexpr int kMaxFontPixels = 400;
constexpr int kMaxRasterSide = 4096;
// Rasters kept per art: a breathing figure passes through a dozen sizes a
// breath, each worth keeping; big art is held to a few by the byte budget.
constexpr size_t kMaxRastersPerArt = 24;
constexpr size_t kMaxRasterBytesPerArt = size_t(8) << 20;
constexpr uint64_t kRasterSweepFrames = 600;  // drawn frames a raster may go unused
constexpr size_t kMaxDirtyAreas = 8;          // separate areas drawn again before the whole is
constexpr float kPixelSlack = 0.02f;          // a box this much over a whole size still takes that size
constexpr int kSteadyFrames = 8;              // drawn frames a new size holds before it gets its own raster
// A turned picture (a breathing figure) is drawn again once a corner has
// moved this far from where it was drawn; smaller steps show no difference.
constexpr float kTurnedStepPixels = 0.5f;
// Turned pictures, software renderer: SDL turns a picture through a fresh
// surface on every copy. A breathing figure passes through the same poses
// every breath, so each pose is turned once into a picture of its own and
// copied 1:1 after. A pose is the turn rounded to this step (at most
// 0.1 degree off: under 0.3 pixels at a figure's far corner) and the pivot
// rounded to whole pixels (which moves the turned picture by under 0.03
// pixels at these small turns).
constexpr float kTurnStepDegrees = 0.2f;
constexpr size_t kMaxTurnedBytes = size_t(8) << 20;   // all turned pictures together
constexpr size_t kMaxTurnedPictureBytes = 512 << 10;  // bigger art (a spinning burst of rays) is turned each time
// A turned picture unused this many drawn frames may give its place to a
// new one; younger ones stay (a loop larger than the budget is served in
// part, instead of every picture pushing out the next one it needs).
constexpr uint64_t kTurnedReclaimFrames = 300;

Uint8 to8(float v) { return Uint8(std::lround(clamp01(v) * 255.f)); }
SDL_Color toSdl(Color c) { return SDL_Color{to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }

// Which face a text needs. DejaVu covers Latin, Greek and Cyrillic; the CJK
// collection holds regional faces, picked by the script that appears.
enum class Face { Latin, CjkJapanese, CjkKorean, CjkChinese };

Face faceFor(std::string_view text, Face hanFace) {
    bool hangul = false, kana = false, han = false;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = uint8_t(text[i]);
        uint32_t cp = 0;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1Fu;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0Fu;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07u;
            len = 4;
        } else {
            ++i;  // stray continuation byte
            continue;
        }
        if (i + len > text.size()) {
            break;
        }
        for (size_t k = 1; k < len; ++k) {
            cp = (cp << 6) | (uint8_t(text[i + k]) & 0x3Fu);
        }
        i += len;
        if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF)) {
            hangul = true;
        } else if (cp >= 0x3040 && cp <= 0x30FF) {
            kana = true;
        } else if ((cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                   (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF)) {
            han = true;
        }
    }
    if (hangul) return Face::CjkKorean;
    if (kana) return Face::CjkJapanese;
    if (han) return hanFace;
    return Face::Latin;
}

// Logs a message once per key for the life of the backend.
class LogOnce {
public:
    void info(const std::string& key, const std::string& message) {
        if (seen_.insert(key).second) {
            logInfo(message);
        }
    }

private:
    std::unordered_set<std::string> seen_;
};

// System fonts, opened lazily per face, weight, pixel size and outline.
class Fonts {
public:
    explicit Fonts(LogOnce& log) : log_(log) {}
    ~Fonts() {
        for (auto& [key, font] : fonts_) {
            if (font) TTF_CloseFont(font);
        }
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* get(Face face, bool bold, int px, int outline) {
        const auto key = std::make_tuple(int(face), bold, px, outline);
        if (const auto it = fonts_.find(key); it != fonts_.end()) {
            return it->second;
        }
        // Every size of every face stays open; a runaway set of sizes is
        // closed wholesale rather than growing without bound.
        if (fonts_.size() > 128) {
            for (auto& [k, f] : fonts_) {
                if (f) TTF_CloseFont(f);
            }
            fonts_.clear();
        }
        TTF_Font* font = open(face, bold, px);
        if (font && outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
        fonts_.emplace(key, font);
        return font;
    }

private:
    TTF_Font* open(Face face, bool bold, int px) {
        const bool cjk = face != Face::Latin;
        const char* regular = cjk ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        const char* heavy = cjk ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        // Face order inside the Noto CJK collection: JP, KR, SC, TC, HK.
        long index = 0;
        if (face == Face::CjkKorean) index = 1;
        if (face == Face::CjkChinese) index = 2;
        std::vector<const char*> candidates{regular};
        if (bold) candidates.insert(candidates.begin(), heavy);  // bold, else the regular face
        for (const char* path : candidates) {
            if (TTF_Font* f = TTF_OpenFontIndex(path, px, index)) {
                return f;
            }
            log_.info(path, std::string("text: cannot open font ") + path + " (" + sdlError() +
                                "); text needing it is not drawn");
        }
        return nullptr;
    }

    LogOnce& log_;
    std::map<std::tuple<int, bool, int, int>, TTF_Font*> fonts_;
};

// The part of a DrawCmd's box that a partial fill leaves visible, in 0..1
// of the box (u across, v down), both in the art's own space and on screen.
struct Region {
    float tu0 = 0, tv0 = 0, tu1 = 1, tv1 = 1;  // art space
    float du0 = 0, dv0 = 0, du1 = 1, dv1 = 1;  // screen box space (after flips)
};

Region fillRegion(const DrawCmd& cmd) {
    Region r;
    const float a = clamp01(cmd.fillAmount);
    if (cmd.fill == FillMethod::Horizontal) {
        // From the left, or from the right when filling from the end.
        if (cmd.fillFromEnd) r.tu0 = 1 - a;
        else r.tu1 = a;
    } else if (cmd.fill == FillMethod::Vertical) {
        // From the bottom, or from the top when filling from the end.
        if (cmd.fillFromEnd) r.tv1 = a;
        else r.tv0 = 1 - a;
    }
    r.du0 = cmd.flipX ? 1 - r.tu1 : r.tu0;
    r.du1 = cmd.flipX ? 1 - r.tu0 : r.tu1;
    r.dv0 = cmd.flipY ? 1 - r.tv1 : r.tv0;
    r.dv1 = cmd.flipY ? 1 - r.tv0 : r.tv1;
    return r;
}

// Maps a point of the box (0..1, art space) to the screen, with flips and rotation.
struct BoxMapper {
    const DrawCmd& cmd;
    float cosA, sinA;
    explicit BoxMapper(const DrawCmd& c)
        : cmd(c), cosA(std::cos(c.rotation * kDegToRad)), sinA(std::sin(c.rotation * kDegToRad)) {}
    SDL_FPoint operator()(float tu, float tv) const {
        const float du = cmd.flipX ? 1 - tu : tu;
        const float dv = cmd.flipY ? 1 - tv : tv;
        // Clockwise on a y-down screen.
        const float dx = du * cmd.w - cmd.pivotX;
        const float dy = dv * cmd.h - cmd.pivotY;
        return SDL_FPoint{cmd.x + cmd.pivotX + dx * cosA - dy * sinA, cmd.y + cmd.pivotY + dx * sinA + dy * cosA};
    }
};

// Triangle fan of a radial fill in art space: from the bottom centre,
// clockwise (counter-clockwise when filling from the end).
void radialFan(const DrawCmd& cmd, std::vector<SDL_FPoint>& points) {
    points.clear();
    const float sweep = clamp01(cmd.fillAmount) * 360.f;
    const float dir = cmd.fillFromEnd ? -1.f : 1.f;
    points.push_back({0.5f, 0.5f});
    auto edgePoint = [&](float deg) {
        const float rad = deg * kDegToRad;
        const float x = -std::sin(rad) * dir;
        const float y = std::cos(rad);
        const float t = 0.5f / std::max(std::abs(x), std::abs(y));
        points.push_back({0.5f + x * t, 0.5f + y * t});
    };
    edgePoint(0);
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        if (corner < sweep) edgePoint(corner);
    }
    edgePoint(sweep);
}

}  // namespace

// What every painter of a backend shares: fonts, the art folder and the log-once set.
struct PainterShared::State {
    std::filesystem::path assetsDir;
    LogOnce log;
    Fonts fonts{log};
    Face hanFace = Face::CjkChinese;  // the face of a text of Han characters only
};

PainterShared::PainterShared(std::filesystem::path assetsDir) : state_(std::make_unique<State>()) {
    state_->assetsDir = std::move(assetsDir);
}
PainterShared::~PainterShared() = default;

void PainterShared::setTextLanguage(const std::string& language) {
    state_->hanFace = language == "JA" ? Face::CjkJapanese : language == "KO" ? Face::CjkKorean : Face::CjkChinese;
}

// Draws DrawLists on one SDL_Renderer and keeps that renderer's textures.
class Painter::Impl {
public:
    // `opaqueFormat`: the pixel format opaque art is kept in (the format of
    // the surface a software renderer draws into; 0 keeps it as rasterised).
    Impl(SDL_Renderer* renderer, PainterShared::State& shared, Uint32 opaqueFormat)
        : r_(renderer), shared_(shared), opaqueFormat_(opaqueFormat) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r_, &info) == 0) {
            software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            if (info.max_texture_width > 0) maxTexture_ = std::min(maxTexture_, info.max_texture_width);
            if (info.max_texture_height > 0) maxTexture_ = std::min(maxTexture_, info.max_texture_height);
        }
    }
    ~Impl() {
        for (auto& [name, art] : art_) {
            for (Raster& r : art.rasters) SDL_DestroyTexture(r.tex);
        }
        for (auto& entry : text_) {
            if (entry.tex) SDL_DestroyTexture(entry.tex);
        }
        for (auto& [key, pic] : turned_) SDL_DestroyTexture(pic.tex);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Draws the whole list (pictures, and the window whenever it must be whole).
    void draw(const DrawList& list) { drawWhole(list, nullptr); }

    // Draws `list` over what the target still holds from the list drawn by
    // the call before: only the regions where the two differ are drawn again,
    // each wholly (clear colour, then every command that reaches into it, in
    // order), so the picture is the same as a whole draw. `whole` (or a list
    // that differs nearly everywhere) draws everything.
    void drawChanges(const DrawList& list, bool whole) {
        // The window's frames copy turned poses kept from before; pictures
        // (draw) always turn exactly.
        posesKept_ = software_;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{posesKept_};
        std::vector<Sig>& sigs = nextSigs_;
        sigs.clear();
        sigs.reserve(list.cmds.size());
        for (const DrawCmd& cmd : list.cmds) sigs.push_back(sigOf(cmd));
        whole = whole || !shownValid_ || list.width != shownW_ || list.height != shownH_ ||
                !(list.clearColor == shownClear_);
        dirty_.clear();
        quietFrames_ = -1;
        if (!whole) whole = !findChanges(shownSigs_, sigs, list.width, list.height);
        drewWhole_ = whole;
        if (whole) {
            drawWhole(list, &sigs);
        } else {
            ++frame_;
            for (const SDL_Rect& area : dirty_) {
                region_ = &area;
                clipped_ = false;
                if (list.cmds.empty() || !coversOpaquely(list.cmds.front(), area)) clearWith(list.clearColor, &area);
                for (size_t i = 0; i < list.cmds.size(); ++i)
                    if (SDL_HasIntersection(&sigs[i].box, &area)) drawNoting(list.cmds[i], sigs[i]);
            }
            region_ = nullptr;
            SDL_RenderSetClipRect(r_, nullptr);
            clipped_ = false;
        }
        shownSigs_.swap(nextSigs_);
        shownValid_ = true;
        shownW_ = list.width;
        shownH_ = list.height;
        shownClear_ = list.clearColor;
    }

    // What the target holds is no longer the last list drawn (a picture drawn
    // in between on another target does not count).
    void forgetShown() { shownValid_ = false; }

    // The areas of the target the last drawChanges drew: the whole target, some areas, or none.
    std::vector<SDL_Rect> lastDrawn() const {
        if (drewWhole_) return {SDL_Rect{0, 0, shownW_, shownH_}};
        return dirty_;
    }

    double quietFrames() const { return drewWhole_ ? -1 : quietFrames_; }

    size_t turnedBytes() const { return turnedBytes_; }
    size_t turnedCount() const { return turned_.size(); }

private:
    // What a command looks like, in brief: equal hashes draw the same, and
    // it touches no pixel outside its box.
    struct Sig {
        uint64_t hash = 0;
        SDL_Rect box{};
        // A turned picture: its hash but for where it stands (0 for any
        // other command), and its corners on screen.
        uint64_t look = 0;
        std::array<SDL_FPoint, 4> corners{};
        // Held: where its corners stood in the frame before (else as drawn).
        std::array<SDL_FPoint, 4> latest{};
        bool inexact = false;  // drawn from a raster of another size
    };

    Sig sigOf(const DrawCmd& cmd) {
        Sig sig{hashOf(cmd, true), boundsOf(cmd)};
        if (cmd.rotation != 0 && cmd.kind != DrawKind::Text) {
            sig.look = hashOf(cmd, false) | 1;
            const BoxMapper map(cmd);
            const float flipU = cmd.flipX ? 1.f : 0.f, flipV = cmd.flipY ? 1.f : 0.f;
            // The mapper flips; unflipped corners keep their order whatever the flips.
            sig.corners = {map(flipU, flipV), map(1 - flipU, flipV), map(1 - flipU, 1 - flipV), map(flipU, 1 - flipV)};
            sig.latest = sig.corners;
        }
        return sig;
    }

    // Whether a turned picture may stay as drawn: only where it stands
    // changed, and by less than a step. One drawn from a raster of another
    // size is drawn again once it stands still, to be drawn exactly.
    static bool holds(const Sig& shown, const Sig& now) {
        if (shown.look == 0 || shown.look != now.look) return false;
        bool moved = false;
        for (size_t k = 0; k < 4; ++k) {
            const float dx = shown.corners[k].x - now.corners[k].x, dy = shown.corners[k].y - now.corners[k].y;
            if (!(dx * dx + dy * dy < kTurnedStepPixels * kTurnedStepPixels)) return false;
            moved = moved || dx != 0 || dy != 0;
        }
        return moved || !shown.inexact;
    }

    void drawWhole(const DrawList& list, std::vector<Sig>* sigs) {
        ++frame_;
        region_ = nullptr;
        const SDL_Rect all{0, 0, list.width, list.height};
        if (list.cmds.empty() || !coversOpaquely(list.cmds.front(), all)) clearWith(list.clearColor, nullptr);
        for (size_t i = 0; i < list.cmds.size(); ++i) {
            if (sigs) drawNoting(list.cmds[i], (*sigs)[i]);
            else drawCmd(list.cmds[i]);
        }
        SDL_RenderSetClipRect(r_, nullptr);
        clipped_ = false;
        dropUnusedRasters();
    }

    // Draws a command; one drawn from a raster of another size (a size that
    // has not held yet) is marked to be drawn again next time.
    void drawNoting(const DrawCmd& cmd, Sig& sig) {
        inexact_ = false;
        drawCmd(cmd);
        if (inexact_) {
            sig.hash ^= 1;
            sig.inexact = true;
        }
    }

    void drawCmd(const DrawCmd& cmd) {
        if (!setClip(cmd)) return;
        switch (cmd.kind) {
        case DrawKind::Rect: drawRect(cmd); break;
        case DrawKind::Image: drawImage(cmd); break;
        case DrawKind::Text: drawText(cmd); break;
        }
    }

    // Whether the command paints every pixel of the area opaquely (the
    // clearing under it can go).
    bool coversOpaquely(const DrawCmd& cmd, const SDL_Rect& area) {
        if (cmd.kind != DrawKind::Image || cmd.rotation != 0 || hidden(cmd) || toSdl(cmd.color).a != 255 ||
            (cmd.fill != FillMethod::None && cmd.fillAmount < 1) || cmd.clipW > 0)
            return false;
        const int pw = std::clamp(int(std::ceil(cmd.w - kPixelSlack)), 1, rasterCap());
        const int ph = std::clamp(int(std::ceil(cmd.h - kPixelSlack)), 1, rasterCap());
        const Raster* ras = rasterFor(cmd.image, pw, ph);
        if (!ras || !ras->opaque) return false;
        if (ras->w != pw || ras->h != ph) {
            // Scaled: a pixel to spare on each side for the renderer's rounding.
            return cmd.x <= float(area.x - 1) && cmd.y <= float(area.y - 1) &&
                   cmd.x + cmd.w >= float(area.x + area.w + 1) && cmd.y + cmd.h >= float(area.y + area.h + 1);
        }
        const int x = int(std::round(cmd.x + (cmd.w - float(pw)) * 0.5f));
        const int y = int(std::round(cmd.y + (cmd.h - float(ph)) * 0.5f));
        return x <= area.x && y <= area.y && x + pw >= area.x + area.w && y + ph >= area.y + area.h;
    }

    void clearWith(Color color, const SDL_Rect* area) {
        const SDL_Color c = toSdl(color);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        if (area) {
            SDL_RenderSetClipRect(r_, area);
            SDL_RenderFillRect(r_, area);
        } else {
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_RenderClear(r_);
        }
        clipped_ = false;
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }

    // `withPlace` false leaves out where the command stands: its box, turn and pivot.
    static uint64_t hashOf(const DrawCmd& c, bool withPlace) {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t v) {
            h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h *= 1099511628211ull;
        };
        auto f = [&mix](float v) {
            uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            mix(bits);
        };
        mix(uint64_t(c.kind) | uint64_t(c.flipX) << 8 | uint64_t(c.flipY) << 9 | uint64_t(c.fill) << 10 |
            uint64_t(c.fillFromEnd) << 14 | uint64_t(c.align) << 15 | uint64_t(c.valign) << 18 |
            uint64_t(c.wrap) << 21 | uint64_t(c.bold) << 22);
        if (withPlace)
            for (float v : {c.x, c.y, c.w, c.h, c.rotation, c.pivotX, c.pivotY}) f(v);
        for (float v : {c.color.r, c.color.g, c.color.b, c.color.a, c.fillAmount, c.fontSize, c.outline.r, c.outline.g,
                        c.outline.b, c.outline.a, c.clipX, c.clipY, c.clipW, c.clipH})
            f(v);
        mix(std::hash<std::string>{}(c.image));
        mix(std::hash<std::string>{}(c.text));
        return h;
    }

    // The pixels a command may touch: its box turned about its pivot (a text
    // its rendered lines), within its clip, two pixels to spare for rounding
    // and smoothing. Empty when it draws nothing.
    SDL_Rect boundsOf(const DrawCmd& cmd) {
        float x = cmd.x, y = cmd.y, w = cmd.w, h = cmd.h, px = cmd.pivotX, py = cmd.pivotY;
        if (cmd.kind == DrawKind::Text) {
            const auto place = placeText(cmd);
            if (!place) return {};
            x = place->dst.x;
            y = place->dst.y;
            w = place->dst.w;
            h = place->dst.h;
            px = place->center.x;
            py = place->center.y;
        } else if (hidden(cmd)) {
            return {};
        }
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return {};
        float x0 = x, y0 = y, x1 = x + w, y1 = y + h;
        if (cmd.rotation != 0) {
            const float r = cmd.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
            const float cx = x + px, cy = y + py;
            const float dx[4] = {-px, w - px, w - px, -px}, dy[4] = {-py, -py, h - py, h - py};
            for (int i = 0; i < 4; ++i) {
                const float qx = cx + dx[i] * cs - dy[i] * sn, qy = cy + dx[i] * sn + dy[i] * cs;
                x0 = i == 0 ? qx : std::min(x0, qx);
                x1 = i == 0 ? qx : std::max(x1, qx);
                y0 = i == 0 ? qy : std::min(y0, qy);
                y1 = i == 0 ? qy : std::max(y1, qy);
            }
        }
        if (cmd.clipW > 0 && cmd.clipH > 0) {
            x0 = std::max(x0, std::floor(cmd.clipX));
            y0 = std::max(y0, std::floor(cmd.clipY));
            x1 = std::min(x1, std::ceil(cmd.clipX + cmd.clipW));
            y1 = std::min(y1, std::ceil(cmd.clipY + cmd.clipH));
        }
        constexpr float kLimit = 1 << 20;
        const int ix0 = int(std::floor(std::clamp(x0, -kLimit, kLimit))) - 2;
        const int iy0 = int(std::floor(std::clamp(y0, -kLimit, kLimit))) - 2;
        const int ix1 = int(std::ceil(std::clamp(x1, -kLimit, kLimit))) + 2;
        const int iy1 = int(std::ceil(std::clamp(y1, -kLimit, kLimit))) + 2;
        if (ix1 <= ix0 || iy1 <= iy0) return {};
        return {ix0, iy0, ix1 - ix0, iy1 - iy0};
    }

    // The areas where two lists' pictures may differ, into dirty_ (within the
    // screen, overlapping areas merged); false when drawing everything is
    // simpler (the changes cover much of the screen). A turned picture that
    // only moved by less than a step keeps its shown signature in `after`
    // and is not drawn, unless an area drawn again reaches it.
    bool findChanges(const std::vector<Sig>& before, std::vector<Sig>& after, int w, int h) {
        const SDL_Rect screen{0, 0, w, h};
        std::vector<SDL_Rect> areas;
        auto add = [&](SDL_Rect r) {
            if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &screen, &r)) return;
            // Merge with every area it touches, until none is left to merge.
            for (bool merged = true; merged;) {
                merged = false;
                for (size_t k = 0; k < areas.size(); ++k) {
                    if (!SDL_HasIntersection(&areas[k], &r)) continue;
                    SDL_UnionRect(&areas[k], &r, &r);
                    areas.erase(areas.begin() + long(k));
                    merged = true;
                    break;
                }
            }
            areas.push_back(r);
        };
        std::vector<size_t>& held = held_;
        held.clear();
        bool others = false;  // a change other than where a turned picture stands
        std::vector<size_t>& turning = turning_;
        turning.clear();
        if (before.size() == after.size()) {
            for (size_t i = 0; i < after.size(); ++i) {
                if (before[i].hash == after[i].hash) continue;
                if (before[i].look != 0 && before[i].look == after[i].look) turning.push_back(i);
                else others = true;
                if (holds(before[i], after[i])) {
                    held.push_back(i);
                    continue;
                }
                add(before[i].box);
                add(after[i].box);
            }
        } else {
            others = true;
            // Commands came or went: everything between the common head and tail.
            size_t head = 0;
            while (head < before.size() && head < after.size() && before[head].hash == after[head].hash) ++head;
            size_t tail = 0;
            while (tail < before.size() - head && tail < after.size() - head &&
                   before[before.size() - 1 - tail].hash == after[after.size() - 1 - tail].hash)
                ++tail;
            for (size_t i = head; i < before.size() - tail; ++i) add(before[i].box);
            for (size_t i = head; i < after.size() - tail; ++i) add(after[i].box);
        }
        // A held picture inside an area drawn again would be drawn there where
        // it stands now and left elsewhere where it stood: it is drawn whole.
        for (bool released = true; released && !held.empty();) {
            released = false;
            for (size_t k = 0; k < held.size(); ++k) {
                const size_t i = held[k];
                const bool reached = std::any_of(areas.begin(), areas.end(), [&](const SDL_Rect& a) {
                    return SDL_HasIntersection(&a, &before[i].box) || SDL_HasIntersection(&a, &after[i].box);
                });
                if (!reached) continue;
                add(before[i].box);
                add(after[i].box);
                held.erase(held.begin() + long(k));
                released = true;
                break;
            }
        }
        // A frame that draws anyway takes along the held pictures that have
        // gone half a step: two figures breathing out of step are then drawn
        // in the same frames, and the frames between can be slept through.
        if (!areas.empty())
            std::erase_if(held, [&](size_t i) {
                for (size_t k = 0; k < 4; ++k) {
                    const SDL_FPoint now = after[i].corners[k], drawn = before[i].corners[k];
                    if (std::hypot(now.x - drawn.x, now.y - drawn.y) >= kTurnedStepPixels * 0.5f) {
                        add(before[i].box);
                        add(after[i].box);
                        return true;
                    }
                }
                return false;
            });
        if (!others && !turning.empty()) {
            // Only turned pictures moved: at the pace they moved this frame,
            // the frames until the first of them will have moved a step from
            // where it is shown.
            quietFrames_ = std::numeric_limits<double>::infinity();
            for (size_t i : turning) {
                const bool stays = std::find(held.begin(), held.end(), i) != held.end();
                float moved = 0, pace = 0;
                for (size_t k = 0; k < 4; ++k) {
                    const SDL_FPoint now = after[i].corners[k], drawn = before[i].corners[k],
                                     last = before[i].latest[k];
                    if (stays) moved = std::max(moved, std::hypot(now.x - drawn.x, now.y - drawn.y));
                    pace = std::max(pace, std::hypot(now.x - last.x, now.y - last.y));
                }
                if (pace > 0) quietFrames_ = std::min(quietFrames_, double(kTurnedStepPixels - moved) / double(pace));
            }
        }
        for (size_t i : held) {
            const auto latest = after[i].corners;
            after[i] = before[i];
            after[i].latest = latest;
        }
        long area = 0;
        for (const SDL_Rect& r : areas) area += long(r.w) * long(r.h);
        dirty_ = std::move(areas);
        return dirty_.size() <= kMaxDirtyAreas && area * 2 < long(w) * long(h);
    }

    // Art as a texture of one pixel size. SVG art is rasterised at the whole
    // pixel size it is drawn at, so a frame copies it 1:1 instead of scaling it.
    struct Raster {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool opaque = false;  // every pixel opaque: copied without blending
        uint64_t used = 0;    // frame it was last drawn in
        uint64_t id = 0;      // names it in the turned pictures made from it
    };
    struct Art {
        bool svg = false;
        bool failed = false;
        Vec2 size;  // intrinsic size
        std::filesystem::path file;
        std::vector<Raster> rasters;  // PNG: the decoded image; SVG: by size
        // The sizes asked for lately and for how many drawn frames running,
        // to tell a size that stays from one an animation passes through.
        struct Ask {
            int w = 0, h = 0;
            uint64_t last = 0;
            int streak = 0;
        };
        std::array<Ask, 6> asks;
        // Notes a request for w x h in `frame`; the drawn frames running it came in.
        int ask(int w, int h, uint64_t frame) {
            Ask* slot = &asks[0];
            for (Ask& a : asks) {
                if (a.w == w && a.h == h) {
                    slot = &a;
                    break;
                }
                if (a.last < slot->last) slot = &a;
            }
            if (slot->w != w || slot->h != h) *slot = Ask{w, h, 0, 0};
            if (slot->last != frame) slot->streak = slot->last + 1 == frame ? slot->streak + 1 : 1;
            slot->last = frame;
            return slot->streak;
        }
    };
    struct TextEntry {
        std::string key;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };

    // The command's clip within the area being drawn; false when nothing of it is left.
    bool setClip(const DrawCmd& cmd) {
        SDL_Rect rect{};
        bool clip = false;
        if (cmd.clipW > 0 && cmd.clipH > 0) {
            const int x0 = int(std::floor(cmd.clipX)), y0 = int(std::floor(cmd.clipY));
            const int x1 = int(std::ceil(cmd.clipX + cmd.clipW)), y1 = int(std::ceil(cmd.clipY + cmd.clipH));
            rect = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
            clip = true;
        }
        if (region_) {
            if (clip && !SDL_IntersectRect(&rect, region_, &rect)) return false;
            if (!clip) rect = *region_;
            clip = true;
        }
        if (clip) {
            if (!clipped_ || rect.x != clip_.x || rect.y != clip_.y || rect.w != clip_.w || rect.h != clip_.h) {
                SDL_RenderSetClipRect(r_, &rect);
                clip_ = rect;
                clipped_ = true;
            }
        } else if (clipped_) {
            SDL_RenderSetClipRect(r_, nullptr);
            clipped_ = false;
        }
        return true;
    }

    static bool hidden(const DrawCmd& cmd) {
        return !(cmd.w > 0) || !(cmd.h > 0) || cmd.color.a <= 0 ||
               (cmd.fill != FillMethod::None && cmd.fillAmount <= 0);
    }

    // Geometry path: rotated rectangles and radial fills, with or without art.
    void drawGeometry(const DrawCmd& cmd, SDL_Texture* tex) {
        const BoxMapper map(cmd);
        const SDL_Color color = toSdl(cmd.color);
        verts_.clear();
        indices_.clear();
        if (cmd.fill == FillMethod::Radial360 && cmd.fillAmount < 1) {
            radialFan(cmd, fan_);
            for (const SDL_FPoint& p : fan_) {
                verts_.push_back(SDL_Vertex{map(p.x, p.y), color, p});
            }
            for (int i = 1; i + 1 < int(fan_.size()); ++i) {
                indices_.insert(indices_.end(), {0, i, i + 1});
            }
        } else {
            const Region reg = fillRegion(cmd);
            const std::array<SDL_FPoint, 4> corners{SDL_FPoint{reg.tu0, reg.tv0}, SDL_FPoint{reg.tu1, reg.tv0},
                                                    SDL_FPoint{reg.tu1, reg.tv1}, SDL_FPoint{reg.tu0, reg.tv1}};
            for (const SDL_FPoint& p : corners) {
                verts_.push_back(SDL_Vertex{map(p.x, p.y), color, p});
            }
            indices_ = {0, 1, 2, 0, 2, 3};
        }
        SDL_RenderGeometry(r_, tex, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    }

    void drawRect(const DrawCmd& cmd) {
        if (hidden(cmd)) return;
        if (cmd.rotation != 0 || cmd.fill == FillMethod::Radial360) {
            drawGeometry(cmd, nullptr);
            return;
        }
        const Region reg = fillRegion(cmd);
        const SDL_Color c = toSdl(cmd.color);
        // Set on every rect: the clear that left blending on can be skipped
        // under an opaque backdrop, and a renderer starts without blending.
        SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{cmd.x + reg.du0 * cmd.w, cmd.y + reg.dv0 * cmd.h, (reg.du1 - reg.du0) * cmd.w,
                             (reg.dv1 - reg.dv0) * cmd.h};
        SDL_RenderFillRectF(r_, &rect);
    }

    void drawImage(const DrawCmd& cmd) {
        if (hidden(cmd)) return;
        // The fewest whole pixels that cover the box, centred on it on whole
        // pixels: the size holds while the box moves (one raster serves a
        // falling piece), and boxes that meet on screen leave no gap.
        const int pw = std::clamp(int(std::ceil(cmd.w - kPixelSlack)), 1, rasterCap());
        const int ph = std::clamp(int(std::ceil(cmd.h - kPixelSlack)), 1, rasterCap());
        const float ix0 = std::round(cmd.x + (cmd.w - float(pw)) * 0.5f);
        const float iy0 = std::round(cmd.y + (cmd.h - float(ph)) * 0.5f);
        const Raster* ras = rasterFor(cmd.image, pw, ph);
        if (!ras) return;
        const SDL_Color c = toSdl(cmd.color);
        SDL_SetTextureColorMod(ras->tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(ras->tex, c.a);
        SDL_SetTextureBlendMode(ras->tex, ras->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (cmd.fill == FillMethod::Radial360 && cmd.fillAmount < 1) {
            drawGeometry(cmd, ras->tex);
            return;
        }
        // A raster of exactly those pixels is copied 1:1 onto them.
        float x = cmd.x, y = cmd.y, w = cmd.w, h = cmd.h, pivotX = cmd.pivotX, pivotY = cmd.pivotY;
        const bool exact = ras->w == pw && ras->h == ph;
        // Scaled in software (a zoom's few frames) by the nearest pixel:
        // smoothing would cost several times as much. Turned art is smoothed.
        SDL_SetTextureScaleMode(ras->tex,
                                software_ && !exact && cmd.rotation == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (!exact) {
            inexact_ = art_.at(cmd.image).svg;
        } else {
            x = ix0;
            y = iy0;
            pivotX -= x - cmd.x;
            pivotY -= y - cmd.y;
            w = float(pw);
            h = float(ph);
        }
        const Region reg = fillRegion(cmd);
        const int sx0 = int(std::lround(reg.tu0 * float(ras->w)));
        const int sx1 = int(std::lround(reg.tu1 * float(ras->w)));
        const int sy0 = int(std::lround(reg.tv0 * float(ras->h)));
        const int sy1 = int(std::lround(reg.tv1 * float(ras->h)));
        if (sx1 <= sx0 || sy1 <= sy0) return;
        const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        const SDL_FRect dst{x + reg.du0 * w, y + reg.dv0 * h, (reg.du1 - reg.du0) * w, (reg.dv1 - reg.dv0) * h};
        if (cmd.rotation == 0 && !cmd.flipX && !cmd.flipY) {
            // The plain copy: the software renderer blits it without its rotation path.
            SDL_RenderCopyF(r_, ras->tex, &src, &dst);
            return;
        }
        const SDL_FPoint center{pivotX - reg.du0 * w, pivotY - reg.dv0 * h};
        const int flip = (cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0);
        if (posesKept_ && !ras->opaque && src.w == ras->w && src.h == ras->h &&
            copyTurned(*ras, dst, center, cmd.rotation, flip, c))
            return;
        SDL_RenderCopyExF(r_, ras->tex, &src, &dst, cmd.rotation, &center, SDL_RendererFlip(flip));
    }

    // A turned pose of a raster: the raster at a whole pixel size, turned
    // by a multiple of kTurnStepDegrees about a whole pixel, flipped or not.
    struct TurnKey {
        uint64_t raster = 0;
        int w = 0, h = 0, step = 0, pivotX = 0, pivotY = 0, flip = 0;
        bool operator==(const TurnKey&) const = default;
    };
    struct TurnKeyHash {
        size_t operator()(const TurnKey& k) const {
            uint64_t h = k.raster * 0x9e3779b97f4a7c15ull;
            for (int v : {k.w, k.h, k.step, k.pivotX, k.pivotY, k.flip}) h = (h ^ uint32_t(v)) * 1099511628211ull;
            return size_t(h);
        }
    };
    // The pose turned into a picture of its own (transparent around it) and
    // where the box's top-left corner lies in it.
    struct Turned {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0, originX = 0, originY = 0;
        size_t bytes = 0;
        uint64_t used = 0;
    };

    // Copies the raster turned as SDL would turn it at `dst` (whose place
    // and size SDL takes in whole pixels), from the pose's kept picture,
    // turning it first if it is new. False when the pose is not kept (too
    // big, the budget is full of poses in use, or a texture failed): the
    // caller turns it as usual.
    bool copyTurned(const Raster& ras, const SDL_FRect& dst, SDL_FPoint pivot, float rotation, int flip,
                    SDL_Color mod) {
        if (!std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(rotation) || !std::isfinite(pivot.x) ||
            !std::isfinite(pivot.y) || std::abs(dst.x) > 1e6f || std::abs(dst.y) > 1e6f || std::abs(pivot.x) > 1e5f ||
            std::abs(pivot.y) > 1e5f || std::abs(rotation) > 1e5f)
            return false;
        const int w = int(dst.w), h = int(dst.h);
        if (w <= 0 || h <= 0) return false;
        const TurnKey key{ras.id,
                          w,
                          h,
                          int(std::lround(rotation / kTurnStepDegrees)),
                          int(std::lround(pivot.x)),
                          int(std::lround(pivot.y)),
                          flip};
        auto it = turned_.find(key);
        if (it == turned_.end()) {
            std::optional<Turned> made = turn(ras, key);
            if (!made) return false;
            it = turned_.emplace(key, *made).first;
            turnedBytes_ += made->bytes;
        }
        Turned& pic = it->second;
        pic.used = frame_;
        SDL_SetTextureColorMod(pic.tex, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(pic.tex, mod.a);
        const SDL_Rect at{int(dst.x) - pic.originX, int(dst.y) - pic.originY, pic.w, pic.h};
        SDL_RenderCopy(r_, pic.tex, nullptr, &at);
        return true;
    }

    std::optional<Turned> turn(const Raster& ras, const TurnKey& key) {
        const float angle = float(key.step) * kTurnStepDegrees;
        const SDL_FPoint pivot{float(key.pivotX), float(key.pivotY)};
        // The turned box's extent about the box's top-left corner, and a
        // margin for SDL's rounding and smoothing.
        const float rad = angle * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (int i = 0; i < 4; ++i) {
            const float dx = float(i == 1 || i == 2 ? key.w : 0) - pivot.x;
            const float dy = float(i >= 2 ? key.h : 0) - pivot.y;
            const float qx = pivot.x + dx * cs - dy * sn, qy = pivot.y + dx * sn + dy * cs;
            x0 = i == 0 ? qx : std::min(x0, qx);
            x1 = i == 0 ? qx : std::max(x1, qx);
            y0 = i == 0 ? qy : std::min(y0, qy);
            y1 = i == 0 ? qy : std::max(y1, qy);
        }
        constexpr int kMargin = 3;
        const int originX = kMargin - int(std::floor(x0)), originY = kMargin - int(std::floor(y0));
        const int tw = int(std::ceil(x1)) - int(std::floor(x0)) + 2 * kMargin;
        const int th = int(std::ceil(y1)) - int(std::floor(y0)) + 2 * kMargin;
        const size_t bytes = size_t(tw) * size_t(th) * 4;
        if (tw <= 0 || th <= 0 || tw > rasterCap() || th > rasterCap() || bytes > kMaxTurnedPictureBytes)
            return std::nullopt;
        // Room: poses out of use for a while go, oldest first; poses in use stay.
        while (turnedBytes_ + bytes > kMaxTurnedBytes) {
            auto oldest = std::min_element(turned_.begin(), turned_.end(),
                                           [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
            if (oldest == turned_.end() || oldest->second.used + kTurnedReclaimFrames > frame_) return std::nullopt;
            turnedBytes_ -= oldest->second.bytes;
            SDL_DestroyTexture(oldest->second.tex);
            turned_.erase(oldest);
        }
        SDL_Texture* tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        if (!tex) return std::nullopt;
        SDL_Texture* target = SDL_GetRenderTarget(r_);
        bool ok = SDL_SetRenderTarget(r_, tex) == 0;
        if (ok) {
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderClear(r_);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
            // Copied as it is, see-through edges and all: blending onto the
            // screen comes when the pose is copied, as for a turn done there.
            SDL_SetTextureBlendMode(ras.tex, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(ras.tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(ras.tex, 255);
            SDL_SetTextureScaleMode(ras.tex, SDL_ScaleModeLinear);
            const SDL_FRect at{float(originX), float(originY), float(key.w), float(key.h)};
            ok = SDL_RenderCopyExF(r_, ras.tex, nullptr, &at, angle, &pivot, SDL_RendererFlip(key.flip)) == 0;
            SDL_RenderFlush(r_);
        }
        // Only the part that shows is kept (a figure's art has see-through
        // room around it): copying a see-through pixel changes nothing.
        std::vector<Uint32>& px = turnPixels_;
        px.assign(size_t(tw) * size_t(th), 0);
        ok = ok && SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), tw * 4) == 0;
        SDL_SetRenderTarget(r_, target);
        // The target's clip as this painter last set it.
        SDL_RenderSetClipRect(r_, clipped_ ? &clip_ : nullptr);
        SDL_DestroyTexture(tex);
        if (!ok) return std::nullopt;
        int cx0 = tw, cy0 = th, cx1 = 0, cy1 = 0;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                if (px[size_t(y) * size_t(tw) + size_t(x)] >> 24) {
                    cx0 = std::min(cx0, x), cx1 = std::max(cx1, x + 1);
                    cy0 = std::min(cy0, y), cy1 = std::max(cy1, y + 1);
                }
        if (cx1 <= cx0 || cy1 <= cy0) cx0 = cy0 = 0, cx1 = cy1 = 1;  // nothing shows: one clear pixel
        const int cw = cx1 - cx0, ch = cy1 - cy0;
        SDL_Texture* kept = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, cw, ch);
        if (!kept) return std::nullopt;
        if (SDL_UpdateTexture(kept, nullptr, px.data() + size_t(cy0) * size_t(tw) + size_t(cx0), tw * 4) != 0) {
            SDL_DestroyTexture(kept);
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
        return Turned{kept, cw, ch, originX - cx0, originY - cy0, size_t(cw) * size_t(ch) * 4, frame_};
    }

    // Drops the turned pictures `gone` picks, with their textures and bytes.
    template <class Pred>
    void dropTurned(Pred gone) {
        std::erase_if(turned_, [&](auto& entry) {
            if (!gone(entry.first, entry.second)) return false;
            turnedBytes_ -= entry.second.bytes;
            SDL_DestroyTexture(entry.second.tex);
            return true;
        });
    }
    void forgetTurned(uint64_t rasterId) {
        dropTurned([&](const TurnKey& key, const Turned&) { return key.raster == rasterId; });
    }

    // The art's entry, its file found and its size read; null when it cannot be drawn.
    Art* artEntry(const std::string& name) {
        Art& art = art_[name];
        if (art.failed) return nullptr;
        if (art.file.empty()) {
            art.file = artPath(shared_.assetsDir, name);
            if (art.file.empty() && !isValidArtName(name)) {
                art.failed = true;
                shared_.log.info("art:" + name,
                                 "art: refused the name \"" + name + "\" (not a plain relative name); it is not drawn");
                return nullptr;
            }
            if (art.file.empty()) {
                art.failed = true;
                shared_.log.info("art:" + name, "art: no file for \"" + name + "\" under " +
                                                    (shared_.assetsDir / "art").string() + "; it is not drawn");
                return nullptr;
            }
            art.svg = art.file.extension() == ".svg";
            if (art.svg) {
                const auto size = artPixelSize(shared_.assetsDir, name);
                if (!size || !(size->x > 0) || !(size->y > 0)) {
                    art.failed = true;
                    shared_.log.info("art:" + name,
                                     "art: cannot read the size of " + art.file.string() + "; it is not drawn");
                    return nullptr;
                }
                art.size = *size;
            }
        }
        return &art;
    }

    // The texture to draw art with at pw x ph pixels. SVG art gets a raster
    // of exactly that size at its first sight, and later once the size has
    // held for a while. Meanwhile (a size tween, a camera's zoom) the
    // smallest larger raster is scaled down, or else one at most a quarter
    // smaller is scaled up; a size beyond those gets a raster a quarter
    // larger to grow into. PNG art is drawn as decoded.
    const Raster* rasterFor(const std::string& name, int pw, int ph) {
        Art* art = artEntry(name);
        if (!art) return nullptr;
        if (!art->svg) {
            if (art->rasters.empty() && !loadPng(name, *art)) {
                art->failed = true;
                return nullptr;
            }
            art->rasters.front().used = frame_;
            return &art->rasters.front();
        }
        const bool steady = art->ask(pw, ph, frame_) >= kSteadyFrames;
        Raster* cover = nullptr;
        Raster* below = nullptr;
        for (Raster& r : art->rasters) {
            if (r.w == pw && r.h == ph) {
                r.used = frame_;
                return &r;
            }
            if (r.w >= pw && r.h >= ph) {
                if (!cover || r.w * r.h < cover->w * cover->h) cover = &r;
            } else if (r.w * 5 >= pw * 4 && r.h * 5 >= ph * 4) {
                if (!below || r.w * r.h > below->w * below->h) below = &r;
            }
        }
        Raster* near = cover ? cover : below;
        int rw = pw, rh = ph;
        if (!steady && !art->rasters.empty()) {
            if (near) {
                near->used = frame_;
                return near;
            }
            rw = std::min(rasterCap(), pw + (pw + 3) / 4);
            rh = std::min(rasterCap(), ph + (ph + 3) / 4);
        }
        if (Raster* made = rasteriseSvg(name, *art, rw, rh)) {
            made->used = frame_;
            return made;
        }
        if (near) return near;
        if (art->rasters.empty()) art->failed = true;
        return art->rasters.empty() ? nullptr : &art->rasters.back();
    }

    // Rasters not drawn for a while go (a resized window leaves its old sizes
    // behind). Run after a whole draw, which touched every raster on screen.
    void dropUnusedRasters() {
        if (frame_ < lastSweep_ + kRasterSweepFrames) return;
        lastSweep_ = frame_;
        for (auto& [name, art] : art_) {
            std::erase_if(art.rasters, [&](Raster& r) {
                if (r.used + kRasterSweepFrames >= frame_) return false;
                forgetTurned(r.id);
                SDL_DestroyTexture(r.tex);
                return true;
            });
        }
        dropTurned([&](const TurnKey&, const Turned& pic) { return pic.used + kRasterSweepFrames < frame_; });
    }

    int rasterCap() const { return std::min(kMaxRasterSide, maxTexture_); }

    // A texture of the surface's pixels, added to the art's rasters.
    Raster* adopt(Art& art, SDL_Surface* surface) {
        // Art with no pixel to see through is copied without blending.
        bool opaque = surface->format->Amask != 0 && SDL_LockSurface(surface) == 0;
        if (opaque) {
            const Uint32 amask = surface->format->Amask;
            for (int y = 0; y < surface->h && opaque; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                                  size_t(y) * size_t(surface->pitch));
                for (int x = 0; x < surface->w; ++x)
                    if ((row[x] & amask) != amask) {
                        opaque = false;
                        break;
                    }
            }
            SDL_UnlockSurface(surface);
        }
        // In the target's own format an opaque copy is a plain copy of rows.
        SDL_Surface* same = opaque && opaqueFormat_ ? SDL_ConvertSurfaceFormat(surface, opaqueFormat_, 0) : nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, same ? same : surface);
        if (same) SDL_FreeSurface(same);
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        // Each size is kept once; the least recently drawn go when there are
        // too many or they hold too many bytes.
        auto bytes = [](const Raster& r) { return size_t(r.w) * size_t(r.h) * 4; };
        size_t held = size_t(surface->w) * size_t(surface->h) * 4;
        for (const Raster& r : art.rasters) held += bytes(r);
        while (!art.rasters.empty() && (art.rasters.size() >= kMaxRastersPerArt || held > kMaxRasterBytesPerArt)) {
            auto oldest = std::min_element(art.rasters.begin(), art.rasters.end(),
                                           [](const Raster& a, const Raster& b) { return a.used < b.used; });
            held -= bytes(*oldest);
            forgetTurned(oldest->id);
            SDL_DestroyTexture(oldest->tex);
            art.rasters.erase(oldest);
        }
        art.rasters.push_back(Raster{tex, surface->w, surface->h, opaque, frame_, ++rasterIds_});
        return &art.rasters.back();
    }

    bool loadPng(const std::string& name, Art& art) {
        SDL_Surface* surface = IMG_Load(art.file.string().c_str());
        SDL_Surface* argb = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        const bool ok = argb && adopt(art, argb);
        if (!ok) {
            shared_.log.info("art:" + name,
                             "art: cannot load " + art.file.string() + " (" + sdlError() + "); it is not drawn");
        }
        if (argb) SDL_FreeSurface(argb);
        if (surface) SDL_FreeSurface(surface);
        return ok;
    }

    // The SVG at exactly w x h pixels. The rasteriser keeps the art's aspect,
    // so art drawn stretched is rasterised covering the box and resampled once.
    Raster* rasteriseSvg(const std::string& name, Art& art, int w, int h) {
        const float scale = std::max(float(w) / art.size.x, float(h) / art.size.y);
        const int sw = std::clamp(int(std::ceil(art.size.x * scale - 0.01f)), 1, rasterCap());
        const int sh = std::clamp(int(std::ceil(art.size.y * scale - 0.01f)), 1, rasterCap());
        SDL_RWops* rw = SDL_RWFromFile(art.file.string().c_str(), "rb");
        SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, sw, sh) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (surface && (surface->w != w || surface->h != h)) {
            SDL_Surface* sized = makeSurface(w, h);
            SDL_Surface* from = sized ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            bool ok = false;
            if (from && from->w >= w && from->h >= h && from->w <= w + 1 && from->h <= h + 1) {
                // Rounding left a sliver of a pixel beyond the box: cut it off.
                SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
                SDL_Rect part{0, 0, w, h};
                ok = SDL_BlitSurface(from, &part, sized, nullptr) == 0;
            } else if (from) {
                ok = SDL_SoftStretchLinear(from, nullptr, sized, nullptr) == 0;
            }
            if (from) SDL_FreeSurface(from);
            SDL_FreeSurface(surface);
            surface = ok ? sized : nullptr;
            if (!ok && sized) SDL_FreeSurface(sized);
        }
        Raster* made = surface ? adopt(art, surface) : nullptr;
        if (!made) {
            shared_.log.info("art:" + name,
                             "art: cannot load " + art.file.string() + " (" + sdlError() + "); it is not drawn");
        }
        if (surface) SDL_FreeSurface(surface);
        return made;
    }

    // Where a label's rendered lines go: the texture, its rectangle and the
    // point it turns about (relative to the rectangle).
    struct TextPlace {
        const TextEntry* entry = nullptr;
        SDL_FRect dst{};
        SDL_FPoint center{};
    };

    std::optional<TextPlace> placeText(const DrawCmd& cmd) {
        if (cmd.text.empty() || cmd.color.a <= 0) return std::nullopt;
        const int px = std::clamp(int(std::lround(cmd.fontSize)), 1, kMaxFontPixels);
        const int wrapWidth = cmd.wrap && cmd.w >= 1 ? int(std::lround(cmd.w)) : 0;  // 0: only at newlines
        const bool outlined = cmd.outline.a > 0;
        const int outline = outlined ? std::max(1, int(std::lround(float(px) / 14.f))) : 0;
        const Face face = faceFor(cmd.text, shared_.hanFace);
        const SDL_Color fill = toSdl(cmd.color);
        const SDL_Color edge = toSdl(cmd.outline);

        std::string key = cmd.text;
        key += '\x1f';
        for (int v : {px, int(cmd.bold), int(face), wrapWidth, int(cmd.align), int(fill.r), int(fill.g), int(fill.b),
                      outline, int(edge.r), int(edge.g), int(edge.b), int(edge.a)}) {
            key += std::to_string(v);
            key += ',';
        }
        const TextEntry* entry = cachedText(key);
        if (!entry) {
            entry = renderText(key, cmd.text, face, cmd.bold, px, wrapWidth, cmd.align, fill, outline, edge);
        }
        if (!entry || !entry->tex) return std::nullopt;

        float x = cmd.x, y = cmd.y;
        const float tw = float(entry->w), th = float(entry->h);
        switch (cmd.align) {
        case TextAlign::Left: x = cmd.x - float(outline); break;
        case TextAlign::Center: x = cmd.x + (cmd.w - tw) * 0.5f; break;
        case TextAlign::Right: x = cmd.x + cmd.w - tw + float(outline); break;
        }
        switch (cmd.valign) {
        case TextVAlign::Top: y = cmd.y - float(outline); break;
        case TextVAlign::Middle: y = cmd.y + (cmd.h - th) * 0.5f; break;
        case TextVAlign::Bottom: y = cmd.y + cmd.h - th + float(outline); break;
        }
        return TextPlace{entry, SDL_FRect{x, y, tw, th}, SDL_FPoint{cmd.x + cmd.pivotX - x, cmd.y + cmd.pivotY - y}};
    }

    void drawText(const DrawCmd& cmd) {
        const auto place = placeText(cmd);
        if (!place) return;
        SDL_SetTextureAlphaMod(place->entry->tex, toSdl(cmd.color).a);
        SDL_RenderCopyExF(r_, place->entry->tex, nullptr, &place->dst, cmd.rotation, &place->center, SDL_FLIP_NONE);
    }

    const TextEntry* cachedText(const std::string& key) {
        const auto it = textIndex_.find(key);
        if (it == textIndex_.end()) return nullptr;
        text_.splice(text_.begin(), text_, it->second);  // most recent first
        return &*it->second;
    }

    const TextEntry* renderText(const std::string& key, const std::string& text, Face face, bool bold, int px,
                                int wrapWidth, TextAlign align, SDL_Color fill, int outline, SDL_Color edge) {
        TTF_Font* font = shared_.fonts.get(face, bold, px, 0);
        if (!font) return nullptr;
        const int wrapAlign = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                              : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER;
        TTF_SetFontWrappedAlign(font, wrapAlign);
        const SDL_Color opaque{fill.r, fill.g, fill.b, 255};
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, Uint32(wrapWidth));
        if (surface && outline > 0) {
            TTF_Font* edgeFont = shared_.fonts.get(face, bold, px, outline);
            if (edgeFont) {
                TTF_SetFontWrappedAlign(edgeFont, wrapAlign);
                const Uint32 edgeWrap = wrapWidth > 0 ? Uint32(wrapWidth + 2 * outline) : 0;
                SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(edgeFont, text.c_str(), edge, edgeWrap);
                if (back) {
                    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
                    SDL_Rect at{outline, outline, surface->w, surface->h};
                    SDL_BlitSurface(surface, nullptr, back, &at);
                    SDL_FreeSurface(surface);
                    surface = back;
                }
            }
        }
        if (!surface) {
            shared_.log.info("text-render", "text: cannot render a label (" + sdlError() + ")");
            return nullptr;
        }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, surface);
        const int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        if (!tex) {
            shared_.log.info("text-texture", "text: cannot make a texture for a label (" + sdlError() + ")");
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        text_.push_front(TextEntry{key, tex, w, h});
        textIndex_[key] = text_.begin();
        while (text_.size() > kTextCacheSize) {
            TextEntry& old = text_.back();
            if (old.tex) SDL_DestroyTexture(old.tex);
            textIndex_.erase(old.key);
            text_.pop_back();
        }
        return &text_.front();
    }

    SDL_Renderer* r_;
    PainterShared::State& shared_;
    Uint32 opaqueFormat_ = 0;
    bool software_ = false;  // SDL's software renderer
    uint64_t frame_ = 0;     // lists drawn
    uint64_t lastSweep_ = 0;
    const SDL_Rect* region_ = nullptr;  // the area being drawn again, if not all
    bool inexact_ = false;              // the last image came from a raster of another size
    std::vector<SDL_Rect> dirty_;
    std::vector<Sig> shownSigs_, nextSigs_;
    std::vector<size_t> held_;        // turned pictures left as drawn this frame
    std::vector<size_t> turning_;     // turned pictures of which only the place changed this frame
    std::vector<Uint32> turnPixels_;  // a pose being turned
    bool drewWhole_ = false;
    bool shownValid_ = false;
    int shownW_ = 0, shownH_ = 0;
    Color shownClear_;
    int maxTexture_ = kMaxRasterSide;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::unordered_map<std::string, Art> art_;
    std::list<TextEntry> text_;
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<SDL_FPoint> fan_;
    double quietFrames_ = -1;
    bool posesKept_ = false;  // turned pictures come from the kept poses (window frames)
    uint64_t rasterIds_ = 0;
    std::unordered_map<TurnKey, Turned, TurnKeyHash> turned_;
    size_t turnedBytes_ = 0;
};

Painter::Painter(SDL_Renderer* renderer, PainterShared& shared, Uint32 opaqueFormat)
    : impl_(std::make_unique<Impl>(renderer, shared.state(), opaqueFormat)) {}
Painter::~Painter() = default;
void Painter::draw(const DrawList& list) { impl_->draw(list); }
void Painter::drawChanges(const DrawList& list, bool whole) { impl_->drawChanges(list, whole); }
void Painter::forgetShown() { impl_->forgetShown(); }
std::vector<SDL_Rect> Painter::lastDrawn() const { return impl_->lastDrawn(); }
double Painter::quietFrames() const { return impl_->quietFrames(); }
size_t Painter::turnedBytes() const { return impl_->turnedBytes(); }
size_t Painter::turnedCount() const { return impl_->turnedCount(); }

}  // namespace platform::sdl
