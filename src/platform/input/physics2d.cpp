/*
 * Answers which objects lie under a world point by testing each enabled collider on a wanted
 * layer, gathering sort keys for the hits, sorting once and then dropping repeated objects.
 * overlapPoint takes the front of that same list, so the two queries cannot disagree about what is
 * on top. Nothing is kept between calls.
 */
#include "platform/input/physics2d.hpp"

#include <algorithm>

#include "platform/input/collider.hpp"
#include "platform/render/sprite.hpp"

namespace platform {

std::vector<GameObject*> overlapPointAll(World& w, Vec2 p, int layerMask) {
    struct Hit {
        GameObject* obj;
        bool drawn;
        int layer, order;
        size_t spriteSeq, colliderSeq;
    };
    std::vector<Hit> hits;
    size_t seq = 0;
    for (Collider2D* c : w.findObjectsOfType<Collider2D>()) {
        ++seq;
        if (!c->enabled()) continue;
        GameObject* o = &c->gameObject();
        int layer = o->layer();
        // The range test must come first, since shifting a 32-bit value by a negative or larger
        // count is undefined. Layer 3 with mask 8 gives (8 >> 3) & 1 = 1 and passes.
        if (layer < 0 || layer > 31 || !((unsigned(layerMask) >> unsigned(layer)) & 1u)) continue;
        if (!c->overlapPoint(p)) continue;
        Hit h{o, false, 0, 0, 0, seq};
        if (auto* s = o->getComponent<SpriteRenderer>(); s && s->enabled()) {
            h.drawn = true;
            h.layer = SortingLayers::indexOf(s->sortingLayerName);
            h.order = s->sortingOrder;
            // Among sprites of one layer and order the one made last is on
            // top: the creation serial orders them as the list of every
            // sprite of the world would, without building that list.
            h.spriteSeq = size_t(s->creationSerial());
        }
        hits.push_back(h);
    }
    // Topmost first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Undrawn hits carry zero keys, so this flag has to settle first.
        if (a.drawn != b.drawn) return a.drawn;
        if (a.drawn) {
            if (a.layer != b.layer) return a.layer > b.layer;
            if (a.order != b.order) return a.order > b.order;
            if (a.spriteSeq != b.spriteSeq) return a.spriteSeq > b.spriteSeq;
        }
        return a.colliderSeq > b.colliderSeq;
    });
    std::vector<GameObject*> out;
    // Two colliders of one object give two hits; the object keeps its higher place.
    for (const Hit& h : hits)
        if (std::find(out.begin(), out.end(), h.obj) == out.end()) out.push_back(h.obj);
    return out;
}

GameObject* overlapPoint(World& w, Vec2 p, int layerMask) {
    auto all = overlapPointAll(w, p, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace platform
