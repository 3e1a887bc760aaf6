/*
 * Computes where UI objects lie by walking from an object up to its outermost canvas, then
 * composing frames back down to it. Canvas metrics turn the screen size into units, each child
 * frame is derived from its parent's, and the rectangle, hit and placement functions read the
 * result or invert it. Frames are computed on every query and not stored, so a moved object or
 * resized screen shows up in the next call. Functions that take metrics as an argument expect them
 * to come from the same canvas as the object.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/camera.hpp"

namespace platform {

std::optional<UiAffine> UiAffine::inverse() const {
    float dt = det();
    if (std::fabs(dt) < 1e-12f) return std::nullopt;
    UiAffine r;
    r.a = d / dt;
    r.b = -b / dt;
    r.c = -c / dt;
    r.d = a / dt;
    // The translation uses the inverted linear part computed just above, so that the point (tx,
    // ty) maps back to the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Canvas::scaleFor(int screenW, int screenH) const {
    // The negated comparisons also catch NaN references. Every path returns a positive scale,
    // which CanvasMetrics relies on when it divides.
    if (screenW <= 0 || screenH <= 0 || !(referenceWidth > 0) || !(referenceHeight > 0)) return 1;
    float lw = std::log2(float(screenW) / referenceWidth);
    float lh = std::log2(float(screenH) / referenceHeight);
    // Averages in log space: a 2160x1920 screen with reference 1080x1920 and match 0.5 has logs 1
    // and 0, so the scale is 2^0.5, about 1.41.
    float s = std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
    return (std::isfinite(s) && s > 0) ? s : 1;
}

bool uiGroupsInteractable(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool uiGroupsBlockRaycasts(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

Canvas* rootCanvasOf(const GameObject* obj) {
    Canvas* found = nullptr;
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

CanvasMetrics canvasMetrics(const Canvas& canvas, int screenW, int screenH) {
    CanvasMetrics m;
    m.scale = canvas.scaleFor(screenW, screenH);
    m.screenW = float(std::max(screenW, 0));
    m.screenH = float(std::max(screenH, 0));
    return m;
}

UiFrame canvasRootFrame(const CanvasMetrics& m) {
    UiFrame f;
    f.local = {-m.width() * 0.5f, -m.height() * 0.5f, m.width(), m.height()};
    return f;
}

namespace {

// The point of the parent's rectangle that a child's anchored position is measured from.
Vec2 anchorReference(const Rect& p, const UIRect* r) {
    if (!r) return {0, 0};
    // For a parent rect from -540 to 540, anchors 0 and 1 with pivot 0.5 give x = 0; both anchors
    // at 1 give 540 whatever the pivot.
    Vec2 aMin{p.x + r->anchorMin.x * p.w, p.y + r->anchorMin.y * p.h};
    Vec2 aMax{p.x + r->anchorMax.x * p.w, p.y + r->anchorMax.y * p.h};
    return {aMin.x + (aMax.x - aMin.x) * r->pivot.x, aMin.y + (aMax.y - aMin.y) * r->pivot.y};
}

std::optional<CanvasMetrics> metricsOf(const GameObject* obj) {
    Canvas* c = rootCanvasOf(obj);
    if (!c) return std::nullopt;
    ScreenSize s = screenSize();
    return canvasMetrics(*c, s.width, s.height);
}

}  // namespace

UiFrame childFrame(const UiFrame& parent, const GameObject& child) {
    const Transform& t = child.transform();
    Vec2 lp = t.localPosition().xy();
    Vec3 sc = t.localScale();
    UiFrame f;
    Vec2 origin = lp;
    if (const auto* r = child.getComponent<UIRect>()) {
        const Rect& p = parent.local;
        // With anchors 0 and 1 under a parent 1080 wide, a sizeDelta of -40 gives a width of 1040;
        // pivot 0.5 then puts the left edge at -520.
        float w = (r->anchorMax.x - r->anchorMin.x) * p.w + r->sizeDelta.x;
        float h = (r->anchorMax.y - r->anchorMin.y) * p.h + r->sizeDelta.y;
        origin = anchorReference(p, r) + lp;
        f.local = {-r->pivot.x * w, -r->pivot.y * h, w, h};
    }
    float rot = t.localEulerAngles().z * kDegToRad;
    float cs = std::cos(rot), sn = std::sin(rot);
    // Scales first, then rotates, then moves to the pivot point. The scale lives only in this
    // matrix and not in the local rectangle, so children are laid out against the unscaled size
    // and scaled once through the parent's matrix.
    UiAffine m{cs * sc.x, sn * sc.x, -sn * sc.y, cs * sc.y, origin.x, origin.y};
    f.toCanvas = parent.toCanvas * m;
    return f;
}

std::optional<UiFrame> uiFrameOf(const GameObject* obj, const CanvasMetrics& m) {
    Canvas* canvas = rootCanvasOf(obj);
    if (!canvas) return std::nullopt;
    const GameObject* root = &canvas->gameObject();
    std::vector<const GameObject*> chain;
    // Collected from the object upwards without the root, then applied in reverse because a frame
    // needs its parent's first. For the root itself the chain is empty and the canvas frame is
    // returned; the root's own transform plays no part.
    for (const GameObject* o = obj; o && o != root; o = o->parent()) chain.push_back(o);
    UiFrame f = canvasRootFrame(m);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = childFrame(f, **it);
    return f;
}

std::optional<UiFrame> uiFrameOf(const GameObject* obj) {
    auto m = metricsOf(obj);
    if (!m) return std::nullopt;
    return uiFrameOf(obj, *m);
}

void UIRect::setAnchoredPosition(Vec2 p) {
    Vec3 lp = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, lp.z});
}

Rect UIRect::localRect() const {
    auto f = uiFrameOf(&gameObject());
    return f ? f->local : Rect{};
}

Vec2 UIRect::size() const {
    Rect r = localRect();
    return {r.w, r.h};
}

std::array<Vec2, 4> UIRect::canvasCorners() const {
    auto f = uiFrameOf(&gameObject());
    if (!f) return {};
    const Rect& l = f->local;
    return {f->toCanvas.apply({l.x, l.y}), f->toCanvas.apply({l.x, l.y + l.h}),
            f->toCanvas.apply({l.x + l.w, l.y + l.h}), f->toCanvas.apply({l.x + l.w, l.y})};
}

namespace {
// Smallest upright box around the four corners, so a rotated rectangle gets bounds larger than
// itself.
Rect bounds(const std::array<Vec2, 4>& p) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect UIRect::rect() const {
    if (!rootCanvasOf(&gameObject())) return {};
    return bounds(canvasCorners());
}

std::array<Vec2, 4> UIRect::screenCorners() const {
    auto m = metricsOf(&gameObject());
    if (!m) return {};
    std::array<Vec2, 4> c = canvasCorners();
    for (Vec2& p : c) p = m->toScreen(p);
    return c;
}

Rect UIRect::screenRect() const {
    if (!rootCanvasOf(&gameObject())) return {};
    return bounds(screenCorners());
}

std::optional<Vec2> UIRect::screenToLocal(Vec2 screen) const {
    auto m = metricsOf(&gameObject());
    if (!m) return std::nullopt;
    // Holds a value whenever the metrics do, since both depend on finding the same root canvas;
    // hence the unchecked access below.
    auto f = uiFrameOf(&gameObject(), *m);
    auto inv = f->toCanvas.inverse();
    if (!inv) return std::nullopt;
    return inv->apply(m->toCanvas(screen));
}

// Tests in the object's own frame, so a rotated rectangle is hit by its true shape and not by its
// bounds. Empty rectangles and those with no invertible frame are never hit.
bool UIRect::contains(Vec2 screen) const {
    auto p = screenToLocal(screen);
    if (!p) return false;
    Rect l = localRect();
    return l.w > 0 && l.h > 0 && l.contains(*p);
}

std::optional<Vec2> uiScreenPoint(const GameObject* obj) {
    auto m = metricsOf(obj);
    if (!m) return std::nullopt;
    auto f = uiFrameOf(obj, *m);
    return m->toScreen(f->toCanvas.apply({0, 0}));
}

std::optional<Vec2> uiScreenCenter(const GameObject* obj) {
    auto m = metricsOf(obj);
    if (!m) return std::nullopt;
    auto f = uiFrameOf(obj, *m);
    return m->toScreen(f->toCanvas.apply(f->local.center()));
}

// Null gives the origin. A UI object falls back to its transform position when there is no main
// camera.
Vec3 worldPointOf(const GameObject* obj) {
    if (!obj) return {};
    if (auto s = uiScreenPoint(obj)) {
        if (Camera* cam = Camera::main()) {
            Vec3 p = cam->screenToWorld(Vec3{s->x, s->y, 0});
            return {p.x, p.y, 0};
        }
    }
    return obj->transform().position();
}

bool placeUiAtScreenPoint(GameObject* uiObj, Vec2 screen) {
    if (!uiObj) return false;
    Canvas* canvas = rootCanvasOf(uiObj);
    // The canvas root is refused because its frame ignores its transform, so moving it would not
    // shift anything on screen.
    if (!canvas || &canvas->gameObject() == uiObj || !uiObj->parent()) return false;
    auto m = metricsOf(uiObj);
    // The parent's frame is the one to invert, because localPosition is measured in it.
    auto pf = uiFrameOf(uiObj->parent(), *m);
    if (!pf) return false;
    auto inv = pf->toCanvas.inverse();
    if (!inv) return false;
    Vec2 origin = inv->apply(m->toCanvas(screen));
    // Reverses childFrame, where the origin is the anchor reference plus the local position. With
    // the target at x = 500 and the reference at 540, the local x becomes -40.
    Vec2 lp = origin - anchorReference(pf->local, uiObj->getComponent<UIRect>());
    Vec3 old = uiObj->transform().localPosition();
    uiObj->transform().setLocalPosition({lp.x, lp.y, old.z});
    return true;
}

// Returns false without a main camera, or when the object cannot be placed; the object is then
// left where it was.
bool placeUiAtWorldPoint(GameObject* uiObj, Vec3 world) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vec3 s = cam->worldToScreen(world);
    return placeUiAtScreenPoint(uiObj, {s.x, s.y});
}

}  // namespace platform
