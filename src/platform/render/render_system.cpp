/*
 * Builds one frame's draw commands from a world: sprites seen through the main camera first, then
 * what the UI walk reaches, so the UI paints over the world. Both routes describe an item as a Box
 * in y-up units, and place() turns that into a y-down pixel rectangle with pivot, rotation and
 * flips. Culling, mask windows and clips follow placement because they test the rotated pixel
 * bounds. World sprites are sorted before they are placed, while UI commands keep the order of the
 * walk. Only the set of art names already reported outlives a frame here.
 */
#include "platform/render/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "platform/render/art.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/ui_walk.hpp"

namespace platform {

namespace {

// A box to draw: `local` is the rectangle around the pivot in its own units
// (y up), `kx`/`ky` turn those units into screen pixels, `ccw` is the
// counter-clockwise turn as seen on screen, mirrors flip the box about the pivot.
struct Box {
    Vec2 pivot;  // screen pixels
    Rect local;
    float kx = 1, ky = 1;
    float ccw = 0;
    bool mirrorX = false, mirrorY = false;
};

// The pivot is local (0, 0) and must land on b.pivot whatever the mirrors do. With pivot (100,
// 200), local {-10, -20, 40, 60} and scale 2, the rectangle is x 80, y 120, 80 by 120, with its
// pivot at (20, 80) inside it. Mirrored in x, local x becomes -30, so x is 40 and pivotX 60, which
// still add up to 100.
void place(DrawCmd& cmd, Box b) {
    Rect l = b.local;
    if (b.mirrorX) l.x = -(l.x + l.w);
    if (b.mirrorY) l.y = -(l.y + l.h);
    cmd.x = b.pivot.x + l.x * b.kx;
    cmd.y = b.pivot.y - (l.y + l.h) * b.ky;
    cmd.w = l.w * b.kx;
    cmd.h = l.h * b.ky;
    cmd.pivotX = -l.x * b.kx;
    cmd.pivotY = (l.y + l.h) * b.ky;
    // Box turns are counter-clockwise, command rotations clockwise.
    cmd.rotation = -b.ccw;
    cmd.flipX = cmd.flipX != b.mirrorX;
    cmd.flipY = cmd.flipY != b.mirrorY;
}

// Screen bounds of a placed command, rotation included.
Rect screenBounds(const DrawCmd& c) {
    float r = c.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    float px = c.x + c.pivotX, py = c.y + c.pivotY;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Corner offsets are taken from the pivot, the one point the rotation leaves in place. A 100
    // by 20 box turned 90 degrees about its centre therefore gets bounds of 20 by 100.
    const float dx[4] = {-c.pivotX, c.w - c.pivotX, c.w - c.pivotX, -c.pivotX};
    const float dy[4] = {-c.pivotY, -c.pivotY, c.h - c.pivotY, c.h - c.pivotY};
    for (int i = 0; i < 4; ++i) {
        // Clockwise on a y-down screen.
        float x = px + dx[i] * cs - dy[i] * sn, y = py + dx[i] * sn + dy[i] * cs;
        // The first corner seeds all four limits; comparing against the initial zeros would pull
        // the screen's top-left corner into the bounds.
        if (i == 0 || x < x0) x0 = x;
        if (i == 0 || x > x1) x1 = x;
        if (i == 0 || y < y0) y0 = y;
        if (i == 0 || y > y1) y1 = y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Tests the upright bounds, so a turned box may be kept although only an empty corner of its
// bounds reaches the view. Touching edges count as visible.
bool visibleIn(const DrawCmd& c, float vx, float vy, float vw, float vh) {
    Rect b = screenBounds(c);
    return b.x <= vx + vw && b.x + b.w >= vx && b.y <= vy + vh && b.y + b.h >= vy;
}

// A UI frame as a box: pivot, axis lengths, turn and mirror.
Box uiBox(const UiNode& n, Rect local) {
    const UiAffine& a = n.frame.toCanvas;
    Box b;
    b.pivot = n.metrics.toScreen(a.apply({0, 0}));
    b.local = local;
    // The lengths of the transformed x and y axes are the scales along them; the canvas scale then
    // takes them to pixels.
    float sx = std::hypot(a.a, a.b), sy = std::hypot(a.c, a.d);
    b.kx = sx * n.metrics.scale;
    b.ky = sy * n.metrics.scale;
    // A negative determinant means the frame is mirrored. It is expressed as an x mirror plus the
    // turn of the reversed x axis, so a purely vertical flip comes out as an x mirror with a half
    // turn, which looks the same.
    if (a.det() < 0) {
        b.mirrorX = true;
        b.ccw = std::atan2(-a.b, -a.a) / kDegToRad;
    } else {
        b.ccw = std::atan2(a.b, a.a) / kDegToRad;
    }
    return b;
}

// The log line appears once per name for the life of the process, since this runs for the same
// sprites frame after frame. An empty name is no error and stays silent.
std::optional<Vec2> artSize(const World& w, const std::string& name) {
    if (name.empty()) return std::nullopt;
    auto s = artPixelSize(w.assetsDir(), name);
    if (!s) {
        static std::set<std::string> reported;
        if (reported.insert(name).second)
            logInfo("art \"" + name + "\" has no readable size; sprites of it are not drawn");
    }
    return s;
}

// A sprite's size before scaling, in `unitsPerWorldUnit` units.
std::optional<Vec2> spriteBaseSize(const World& w, const SpriteRenderer& s, float unitsPerWorldUnit) {
    // An explicit size wins only when both sides are positive, and then the art file is not
    // consulted. Otherwise 200 pixels of art at 100 pixels per unit give 2 world units, or 200
    // when the caller asks for 100 units per world unit.
    if (s.size.x > 0 && s.size.y > 0) return s.size * unitsPerWorldUnit;
    auto px = artSize(w, s.sprite);
    if (!px || !(s.pixelsPerUnit > 0)) return std::nullopt;
    return *px / s.pixelsPerUnit * unitsPerWorldUnit;
}

// The main camera's view for one frame: Camera::worldToScreen with the
// camera's place worked out once instead of for every point (the same
// arithmetic, so the same pixels).
struct CameraView {
    // Copied at construction, so a view must not outlive a change to the camera or the screen
    // size.
    Vec3 at;
    float cs = 1, sn = 0, ppu = 1, W = 0, H = 0;
    CameraView(const Camera& cam, float screenW, float screenH)
        : at(cam.transform().position()), ppu(cam.pixelsPerUnit(screenH)), W(screenW), H(screenH) {
        const float phi = cam.transform().eulerAngles().z * kDegToRad;
        cs = std::cos(phi);
        sn = std::sin(phi);
    }
    Vec3 toScreen(Vec3 p) const {
        const float dx = p.x - at.x, dy = p.y - at.y;
        // Into the camera's own axes (rotate by -phi).
        const float vx = dx * cs + dy * sn;
        const float vy = -dx * sn + dy * cs;
        return {W * 0.5f + vx * ppu, H * 0.5f - vy * ppu, p.z - at.z};
    }
};

// The screen windows of the active sprite masks, merged into as few
// rectangles as the cells allow (a full board becomes one), with the
// sorting layers they act on. Edges are whole pixels so that neighbouring
// windows meet without overlapping.
struct MaskWindows {
    struct Window {
        int back, front;  // sorting layer range
        float x0, y0, x1, y1;
    };
    std::vector<Window> windows;

    static MaskWindows gather(World& w, const CameraView& view) {
        MaskWindows m;
        for (SpriteMask* mask : LiveList<SpriteMask>::of(w)) {
            const Transform& t = mask->transform();
            const Vec3 scale = t.lossyScale();
            const Vec3 c = t.position();
            const float hx = 0.5f * mask->size.x * std::fabs(scale.x), hy = 0.5f * mask->size.y * std::fabs(scale.y);
            // Written as a negated comparison so that NaN is skipped along with zero and negative
            // sizes.
            if (!(hx > 0) || !(hy > 0)) continue;
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            const Vec3 corners[4] = {{c.x - hx, c.y - hy, c.z},
                                     {c.x + hx, c.y - hy, c.z},
                                     {c.x - hx, c.y + hy, c.z},
                                     {c.x + hx, c.y + hy, c.z}};
            // All four corners are projected because a turned camera can make any of them the
            // extreme one; the window is their upright bounding box.
            for (int k = 0; k < 4; ++k) {
                const Vec3 p = view.toScreen(corners[k]);
                x0 = k == 0 ? p.x : std::min(x0, p.x);
                x1 = k == 0 ? p.x : std::max(x1, p.x);
                y0 = k == 0 ? p.y : std::min(y0, p.y);
                y1 = k == 0 ? p.y : std::max(y1, p.y);
            }
            m.windows.push_back({SortingLayers::indexOf(mask->backSortingLayerName),
                                 SortingLayers::indexOf(mask->frontSortingLayerName), std::round(x0), std::round(y0),
                                 std::round(x1), std::round(y1)});
        }
        m.merge();
        return m;
    }

    // When no window acts on a layer, its masked sprites are drawn whole instead of being dropped.
    bool covers(int layer) const {
        return std::any_of(windows.begin(), windows.end(),
                           [layer](const Window& x) { return x.back <= layer && layer <= x.front; });
    }

private:
    // Rows of cells into runs, then runs of equal width into blocks.
    void merge() {
        // Each window is compared only with the last one written, so the sort key must bring
        // windows that could join next to each other, ordered along the joining direction.
        auto join = [this](auto key, auto same, auto touches, auto grow) {
            std::sort(windows.begin(), windows.end(), key);
            std::vector<Window> out;
            for (const Window& x : windows) {
                if (!out.empty() && same(out.back(), x) && touches(out.back(), x)) grow(out.back(), x);
                else out.push_back(x);
            }
            windows = std::move(out);
        };
        auto tie = [](const Window& x) { return std::make_tuple(x.back, x.front, x.y0, x.y1, x.x0); };
        // Four 50-pixel cells in a square become two rows of 100 by 50 here, and the second pass
        // stacks those into one 100 by 100 block. Fewer windows mean fewer clipped copies in
        // pushMasked.
        join([&](const Window& a, const Window& b) { return tie(a) < tie(b); },
             [](const Window& a, const Window& b) {
            return a.back == b.back && a.front == b.front && a.y0 == b.y0 && a.y1 == b.y1;
        },
             [](const Window& a, const Window& b) { return b.x0 <= a.x1; },
             [](Window& a, const Window& b) { a.x1 = std::max(a.x1, b.x1); });
        auto tieV = [](const Window& x) { return std::make_tuple(x.back, x.front, x.x0, x.x1, x.y0); };
        join([&](const Window& a, const Window& b) { return tieV(a) < tieV(b); },
             [](const Window& a, const Window& b) {
            return a.back == b.back && a.front == b.front && a.x0 == b.x0 && a.x1 == b.x1;
        },
             [](const Window& a, const Window& b) { return b.y0 <= a.y1; },
             [](Window& a, const Window& b) { a.y1 = std::max(a.y1, b.y1); });
    }
};

// A masked sprite's command once per window it overlaps, clipped to it
// (unclipped when one window holds it whole; dropped outside every window).
void pushMasked(DrawList& out, DrawCmd&& cmd, int layer, const MaskWindows& masks) {
    const Rect box = screenBounds(cmd);
    const float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
    std::vector<const MaskWindows::Window*> hits;
    for (const MaskWindows::Window& m : masks.windows) {
        // Sharing just an edge is not an overlap, so a sprite ending where a window starts yields
        // no copy for it.
        if (layer < m.back || layer > m.front || m.x1 <= x0 || x1 <= m.x0 || m.y1 <= y0 || y1 <= m.y0) continue;
        // One window holding the whole sprite replaces any partial hits gathered so far, leaving a
        // single command.
        if (x0 >= m.x0 && x1 <= m.x1 && y0 >= m.y0 && y1 <= m.y1) {
            out.cmds.push_back(std::move(cmd));
            return;
        }
        hits.push_back(&m);
    }
    for (size_t k = 0; k < hits.size(); ++k) {
        // Only the last copy may take the command's contents; moving earlier would leave later
        // parts without their image name.
        DrawCmd part = k + 1 == hits.size() ? std::move(cmd) : cmd;
        part.clipX = hits[k]->x0;
        part.clipY = hits[k]->y0;
        part.clipW = hits[k]->x1 - hits[k]->x0;
        part.clipH = hits[k]->y1 - hits[k]->y0;
        out.cmds.push_back(std::move(part));
    }
}

void emitWorldSprites(World& w, DrawList& out, const Camera& cam, float W, float H) {
    struct Entry {
        SpriteRenderer* s;
        int layer;
        size_t seq;
    };
    std::vector<Entry> list;
    size_t seq = 0;
    for (SpriteRenderer* s : LiveList<SpriteRenderer>::of(w)) {
        ++seq;
        if (s->sprite.empty() || s->color.a <= 0) continue;
        // A sprite under a canvas is drawn with it; sprites of the UI render
        // layer (an object on it, or under one) are drawn over every other
        // world sprite, whatever their sorting layer: the board's lessons
        // lift pieces and figures above the dim this way.
        bool onUiLayer = false, canvas = false;
        // The walk starts at the sprite's own object and ends at the first canvas, which
        // buildDrawList's UI pass handles instead.
        for (const GameObject* o = &s->gameObject(); o != nullptr && !canvas; o = o->parent()) {
            onUiLayer = onUiLayer || o->layer() == kUiRenderLayer;
            canvas = o->getComponent<Canvas>() != nullptr;
        }
        if (canvas) continue;
        int layer = SortingLayers::indexOf(s->sortingLayerName);
        // Adding the number of layers lifts these sprites while keeping their order among
        // themselves: with 5 layers, index 2 becomes 7.
        if (onUiLayer) layer += static_cast<int>(SortingLayers::names().size());
        list.push_back({s, layer, seq});
    }
    // Equal layer and sorting order fall back to creation order, so overlapping sprites don't swap
    // places between frames.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.s->sortingOrder != b.s->sortingOrder) return a.s->sortingOrder < b.s->sortingOrder;
        return a.seq < b.seq;
    });
    const CameraView view(cam, W, H);
    float ppu = view.ppu;
    float camTurn = cam.transform().eulerAngles().z;
    const MaskWindows masks = MaskWindows::gather(w, view);
    for (const Entry& e : list) {
        const SpriteRenderer& s = *e.s;
        auto base = spriteBaseSize(w, s, 1);
        if (!base) continue;
        const Transform& t = s.transform();
        Vec3 scale = t.lossyScale();
        scale.x *= s.drawScale.x;
        scale.y *= s.drawScale.y;
        Vec3 at = view.toScreen(t.position());
        // Sizes stay positive here; the sign of the scale goes into the mirrors below, where a
        // flip and a negative scale cancel out.
        Vec2 size{base->x * std::fabs(scale.x), base->y * std::fabs(scale.y)};
        DrawCmd cmd;
        cmd.kind = DrawKind::Image;
        cmd.image = s.sprite;
        cmd.color = s.color;
        Box b;
        b.pivot = {at.x, at.y};
        // The sprite's pivot is a fraction of its size: (0.5, 0.5) on a 2 by 1 sprite gives {-1,
        // -0.5, 2, 1}.
        b.local = {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
        b.kx = b.ky = ppu;
        b.ccw = t.eulerAngles().z - camTurn;
        b.mirrorX = s.flipX != (scale.x < 0);
        b.mirrorY = s.flipY != (scale.y < 0);
        place(cmd, b);
        if (!(cmd.w > 0) || !(cmd.h > 0) || !visibleIn(cmd, 0, 0, W, H)) continue;
        if (s.maskInteraction == 1 && masks.covers(e.layer)) {
            pushMasked(out, std::move(cmd), e.layer, masks);
            continue;
        }
        out.cmds.push_back(std::move(cmd));
    }
}

void applyClip(DrawCmd& c, const UiClip& clip) {
    if (!clip.active) return;
    c.clipX = clip.x;
    c.clipY = clip.y;
    c.clipW = clip.w;
    c.clipH = clip.h;
}

// Pushes a UI command unless it is empty, transparent or outside its clip and the screen.
void pushUi(DrawList& out, DrawCmd&& c, const UiNode& n) {
    if (!(c.w > 0) || !(c.h > 0) || c.color.a <= 0) return;
    float vx = 0, vy = 0, vw = n.metrics.screenW, vh = n.metrics.screenH;
    if (n.clip.active) {
        // An empty clip must stop here, because a command with a clip width of zero or less counts
        // as unclipped and would be drawn in full.
        if (n.clip.w <= 0 || n.clip.h <= 0) return;
        vx = std::max(vx, n.clip.x);
        vy = std::max(vy, n.clip.y);
        // The clip is cut to the screen for the test: one from x 500 to 600 on a 540-pixel screen
        // leaves 40. The command still carries the uncut clip.
        vw = std::min(n.metrics.screenW, n.clip.x + n.clip.w) - vx;
        vh = std::min(n.metrics.screenH, n.clip.y + n.clip.h) - vy;
    }
    if (!visibleIn(c, vx, vy, vw, vh)) return;
    applyClip(c, n.clip);
    out.cmds.push_back(std::move(c));
}

void emitImage(const World& w, DrawList& out, const UiNode& n, const Image& img) {
    Rect l = n.frame.local;
    if (!(l.w > 0) || !(l.h > 0)) return;
    if (img.preserveAspect)
        if (auto art = artSize(w, img.sprite); art && art->x > 0 && art->y > 0) {
            // The box shrinks around its pivot, whose fraction is kept. Square art in {-100, -50,
            // 200, 100} narrows to {-50, -50, 100, 100}. If the art's size can't be read, the full
            // box is used.
            float px = -l.x / l.w, py = -l.y / l.h;
            float artRatio = art->x / art->y;
            if (l.w / l.h > artRatio) {
                float nw = l.h * artRatio;
                l.x += (l.w - nw) * px;
                l.w = nw;
            } else {
                float nh = l.w / artRatio;
                l.y += (l.h - nh) * py;
                l.h = nh;
            }
        }
    DrawCmd c;
    c.kind = img.sprite.empty() ? DrawKind::Rect : DrawKind::Image;
    c.image = img.sprite;
    Color col = img.color;
    // A disabled button leaves the image's own colour untouched.
    if (auto* btn = img.gameObject().getComponent<Button>())
        if (btn->enabled()) col = col * btn->tint();
    col.a *= n.alpha;
    c.color = col;
    c.fill = img.fillMethod;
    c.fillAmount = clamp01(img.fillAmount);
    c.fillFromEnd = img.fillOrigin != 0;
    place(c, uiBox(n, l));
    pushUi(out, std::move(c), n);
}

void emitLabel(DrawList& out, const UiNode& n, const Label& label) {
    if (label.text.empty()) return;
    DrawCmd c;
    c.kind = DrawKind::Text;
    c.text = label.text;
    c.color = label.color;
    c.color.a *= n.alpha;
    c.outline = label.outlineColor;
    c.outline.a *= n.alpha;
    c.align = label.alignment;
    c.valign = label.verticalAlignment;
    c.bold = label.bold;
    c.wrap = label.wrap;
    Box b = uiBox(n, n.frame.local);
    // Text scales with the box's vertical scale alone: size 24 at 1.5 pixels per unit becomes 36.
    c.fontSize = label.fontSize * b.ky;
    place(c, b);
    if (!(c.fontSize > 0)) return;
    pushUi(out, std::move(c), n);
}

void emitCanvasSprite(const World& w, DrawList& out, const UiNode& n, const SpriteRenderer& s) {
    if (s.sprite.empty()) return;
    // 100 canvas units per world unit: pixelsPerUnit 100 shows the art at its native size.
    auto base = spriteBaseSize(w, s, 100);
    if (!base) return;
    const Vec2 drawn{base->x * std::fabs(s.drawScale.x), base->y * std::fabs(s.drawScale.y)};
    DrawCmd c;
    c.kind = DrawKind::Image;
    c.image = s.sprite;
    c.color = s.color;
    c.color.a *= n.alpha;
    Box b = uiBox(n, {-s.pivot.x * drawn.x, -s.pivot.y * drawn.y, drawn.x, drawn.y});
    // Frame mirror, sprite flip and negative draw scale each toggle the result, so any two of them
    // cancel.
    b.mirrorX = b.mirrorX != (s.flipX != (s.drawScale.x < 0));
    b.mirrorY = b.mirrorY != (s.flipY != (s.drawScale.y < 0));
    place(c, b);
    pushUi(out, std::move(c), n);
}

}  // namespace

// Appends to out.cmds without emptying it, so a list reused for another frame has to be cleared
// first. Without a main camera the clear colour keeps its previous value and world sprites are
// left out, but the UI is still drawn.
void buildDrawList(World& w, DrawList& out, int screenW, int screenH) {
    out.width = screenW;
    out.height = screenH;
    Camera* cam = Camera::main();
    if (cam) {
        out.clearColor = cam->backgroundColor;
        emitWorldSprites(w, out, *cam, float(screenW), float(screenH));
    }
    walkUi(w, screenW, screenH, [&](const UiNode& n) {
        // Components of one object are drawn in their stored order, later ones on top.
        for (Component* c : n.object->components()) {
            if (!c->enabled()) continue;
            if (auto* img = detail::componentAs<Image>(c)) emitImage(w, out, n, *img);
            else if (auto* label = detail::componentAs<Label>(c)) emitLabel(out, n, *label);
            else if (auto* s = detail::componentAs<SpriteRenderer>(c)) emitCanvasSprite(w, out, n, *s);
        }
    });
}

}  // namespace platform
