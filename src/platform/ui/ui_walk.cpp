/*
 * Walks the UI depth first and hands each visited object the state it inherits. walkUi builds one
 * root node per top canvas, and visitTree passes nodes down by value, so what a CanvasGroup or
 * ScrollView changes reaches its own branch and not its siblings. Drawing and the hit test both
 * rely on parents being visited before their children.
 */
#include "platform/ui/ui_walk.hpp"

#include <algorithm>
#include <vector>

#include "platform/ui/scroll_view.hpp"

namespace platform {

// The result is always an active clip. Spans 0..100 and 80..160 give x 80 and w 20; spans that do
// not meet give w 0, which stays active and hides everything instead of lifting the clip.
UiClip UiClip::intersect(float ox, float oy, float ow, float oh) const {
    UiClip r;
    r.active = true;
    if (!active) {
        r.x = ox, r.y = oy, r.w = std::max(ow, 0.f), r.h = std::max(oh, 0.f);
        return r;
    }
    float x0 = std::max(x, ox), y0 = std::max(y, oy);
    float x1 = std::min(x + w, ox + ow), y1 = std::min(y + h, oy + oh);
    r.x = x0, r.y = y0, r.w = std::max(0.f, x1 - x0), r.h = std::max(0.f, y1 - y0);
    return r;
}

namespace {

void visitTree(GameObject* obj, UiNode node, const std::function<void(const UiNode&)>& visit) {
    node.object = obj;
    if (auto* g = obj->getComponent<CanvasGroup>())
        if (g->enabled()) {
            node.alpha *= clamp01(g->alpha);
            node.interactable = node.interactable && g->interactable;
            node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
        }
    visit(node);
    // The clip goes on the copy meant for the children, so a ScrollView's own graphics are not cut
    // by its viewport.
    UiNode below = node;
    if (auto* sv = obj->getComponent<ScrollView>())
        if (sv->enabled()) {
            const Rect& l = node.frame.local;
            // The clip is the upright box around the four transformed corners: a 100 by 100
            // viewport turned by 45 degrees gives about 141 by 141.
            Vec2 c[4] = {{l.x, l.y}, {l.x, l.y + l.h}, {l.x + l.w, l.y + l.h}, {l.x + l.w, l.y}};
            float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            for (int i = 0; i < 4; ++i) {
                Vec2 p = node.metrics.toScreen(node.frame.toCanvas.apply(c[i]));
                if (i == 0 || p.x < x0) x0 = p.x;
                if (i == 0 || p.x > x1) x1 = p.x;
                if (i == 0 || p.y < y0) y0 = p.y;
                if (i == 0 || p.y > y1) y1 = p.y;
            }
            below.clip = node.clip.intersect(x0, y0, x1 - x0, y1 - y0);
        }
    // Copy: a visit must not reorder the list under us.
    std::vector<ObjectRef> children = obj->children();
    for (const ObjectRef& r : children) {
        GameObject* ch = r.get();
        if (!ch || !ch->activeSelf()) continue;
        UiNode child = below;
        child.frame = childFrame(below.frame, *ch);
        visitTree(ch, child, visit);
    }
}

}  // namespace

void walkUi(World& w, int screenW, int screenH, const std::function<void(const UiNode&)>& visit) {
    std::vector<Canvas*> canvases;
    // A canvas below another is left out here because it is visited within its root's tree.
    for (Canvas* c : LiveList<Canvas>::of(w))
        if (rootCanvasOf(&c->gameObject()) == c) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        UiNode root;
        root.canvas = c;
        root.metrics = canvasMetrics(*c, screenW, screenH);
        root.frame = canvasRootFrame(root.metrics);
        visitTree(&c->gameObject(), root, visit);
    }
}

}  // namespace platform
