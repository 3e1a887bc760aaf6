/*
 * Scrolls the content by changing its local position, with edges and positions measured in the
 * viewport's own frame. Drags, glides and normalized positions all end in moveContent, which
 * clamps the move and reports how much of it was made. Dragging also builds up a velocity, which
 * update() spends as a glide once the drag is over. Geometry is computed afresh on each call, so
 * nothing cached can go stale when sizes change.
 */
#include "platform/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Below this speed (viewport units per second) a glide stops.
constexpr float kStopSpeed = 1.0f;
}  // namespace

// Returns nothing when the content is unset or not below this object, when there is no root canvas
// or frame, or when the viewport's transform cannot be inverted. Callers then leave the content
// where it is.
std::optional<ScrollView::Geometry> ScrollView::geometry() const {
    GameObject* c = content.get();
    Canvas* canvas = rootCanvasOf(&gameObject());
    if (!c || !canvas || !c->isChildOf(&gameObject())) return std::nullopt;
    ScreenSize s = screenSize();
    Geometry g;
    g.metrics = canvasMetrics(*canvas, s.width, s.height);
    auto vf = uiFrameOf(&gameObject(), g.metrics);
    auto cf = uiFrameOf(c, g.metrics);
    if (!vf || !cf) return std::nullopt;
    auto inv = vf->toCanvas.inverse();
    if (!inv) return std::nullopt;
    g.viewport = *vf;
    g.view = vf->local;
    const Rect& l = cf->local;
    Vec2 pts[4] = {{l.x, l.y}, {l.x, l.y + l.h}, {l.x + l.w, l.y + l.h}, {l.x + l.w, l.y}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        // Content corner to canvas, then into the viewport's frame. All four corners are needed
        // because a rotated content has its extremes at any of them; the result is the enclosing
        // box.
        Vec2 p = inv->apply(cf->toCanvas.apply(pts[i]));
        if (i == 0 || p.x < x0) x0 = p.x;
        if (i == 0 || p.x > x1) x1 = p.x;
        if (i == 0 || p.y < y0) y0 = p.y;
        if (i == 0 || p.y > y1) y1 = p.y;
    }
    g.content = {x0, y0, x1 - x0, y1 - y0};
    return g;
}

Vec2 ScrollView::normalizedPosition() const {
    auto g = geometry();
    if (!g) return {};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        float hidden = contentSize - viewSize;
        // With a view from 0 to 100 and content 300 wide starting at -50, hidden is 200 and the
        // result is 50 / 200 = 0.25.
        return hidden > 0 ? clamp01((viewMin - contentMin) / hidden) : 0.f;
    };
    return {axis(g->view.x, g->view.w, g->content.x, g->content.w),
            axis(g->view.y, g->view.h, g->content.y, g->content.h)};
}

Vec2 ScrollView::moveContent(Vec2 delta, bool alongX, bool alongY) {
    auto g = geometry();
    if (!g) return {};
    auto axis = [](bool on, float d, float viewMin, float viewSize, float contentMin, float contentSize) {
        float hidden = contentSize - viewSize;
        // Written as !(hidden > 0) so that NaN is refused too, along with content that fits.
        if (!on || !(hidden > 0) || !std::isfinite(d)) return 0.f;
        // Keeps both content edges at or beyond the view's edges. With view 0..100 and content 300
        // wide at -150, a delta of -80 aims at -230, stops at -200 and returns -50.
        float to = std::clamp(contentMin + d, viewMin - hidden, viewMin);
        return to - contentMin;
    };
    Vec2 made{axis(alongX, delta.x, g->view.x, g->view.w, g->content.x, g->content.w),
              axis(alongY, delta.y, g->view.y, g->view.h, g->content.y, g->content.h)};
    if (made.x == 0 && made.y == 0) return made;
    GameObject* c = content.get();
    auto pf = uiFrameOf(c->parent(), g->metrics);
    auto pinv = pf ? pf->toCanvas.inverse() : std::nullopt;
    if (!pinv) return {};
    // The move is a displacement, so only the linear parts apply: viewport to canvas, then canvas
    // to the content's parent, whose space localPosition uses.
    Vec2 inParent = pinv->applyLinear(g->viewport.toCanvas.applyLinear(made));
    Vec3 lp = c->transform().localPosition();
    c->transform().setLocalPosition({lp.x + inParent.x, lp.y + inParent.y, lp.z});
    return made;
}

void ScrollView::setNormalizedPosition(Vec2 n) {
    auto g = geometry();
    if (!g) return;
    n = {clamp01(n.x), clamp01(n.y)};
    float hx = g->content.w - g->view.w, hy = g->content.h - g->view.h;
    // Inverse of normalizedPosition(): the wanted content minimum less the present one.
    Vec2 delta{hx > 0 ? (g->view.x - n.x * hx) - g->content.x : 0, hy > 0 ? (g->view.y - n.y * hy) - g->content.y : 0};
    moveContent(delta, true, true);
    velocity_ = {};
}

// The other axis is read back and set again, so it stays put, but the velocity of both axes is
// cleared.
void ScrollView::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
void ScrollView::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

void ScrollView::onBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::onDrag(const PointerEventData& e) {
    auto g = geometry();
    if (!g) return;
    auto inv = g->viewport.toCanvas.inverse();
    if (!inv) return;
    // Screen pixels (y down) -> canvas units (y up) -> the viewport's frame.
    Vec2 inCanvas{e.delta.x / g->metrics.scale, -e.delta.y / g->metrics.scale};
    Vec2 d = inv->applyLinear(inCanvas);
    Vec2 made = moveContent(d, horizontal, vertical);
    float dt = World::current() ? World::current()->deltaTime() : 0.f;
    if (dt > 0) {
        // Speed comes from the move really made, so pushing against an edge adds none. The blend
        // smooths uneven frames: dt 0.02 takes a fifth of the new speed, and dt of 0.1 or more
        // replaces the old one.
        Vec2 v = made / dt;
        float k = std::min(1.f, dt * 10);
        velocity_ = velocity_ + (v - velocity_) * k;
    }
}

void ScrollView::onEndDrag(const PointerEventData&) {
    dragging_ = false;
    // With inertia on, the velocity is kept for update() to glide with.
    if (!inertia) velocity_ = {};
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::update() {
    if (dragging_ || !inertia || (velocity_.x == 0 && velocity_.y == 0)) return;
    float dt = World::current()->deltaTime();
    if (!(dt > 0)) return;
    Vec2 want = velocity_ * dt;
    Vec2 made = moveContent(want, horizontal, vertical);
    // Stopped by an edge (or a locked axis): that axis glides no further.
    if (std::fabs(made.x - want.x) > 1e-4f) velocity_.x = 0;
    if (std::fabs(made.y - want.y) > 1e-4f) velocity_.y = 0;
    // The power makes the slowdown independent of frame rate: at a rate of 0.25, two steps of half
    // a second each halve the speed, leaving a quarter.
    velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

}  // namespace platform
