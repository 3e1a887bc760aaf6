/*
 * Turns one frame of sampled input into handler calls on the UI. pointerDown picks a press target
 * and a drag target once and stores them in input.uiPresses() under the pointer id, until
 * pointerUp or cancelPresses removes the entry. Later moves go to the stored targets wherever the
 * pointer is by then. Handlers may change the UI or the press list, so targets are held as
 * ObjectRef and a press is looked up again after a call.
 */
#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <functional>

#include "platform/ui/graphics.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/ui_walk.hpp"

namespace platform {

namespace {

bool isHitTarget(const GameObject& o) {
    for (Component* c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* img = detail::componentAs<Image>(c); img && img->raycastTarget) return true;
        if (auto* label = detail::componentAs<Label>(c); label && label->raycastTarget) return true;
    }
    return false;
}

std::vector<PointerHandler*> handlersOn(GameObject* o, bool drag) {
    std::vector<PointerHandler*> out;
    if (!o) return out;
    for (Component* c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c))
            if (drag ? h->handlesDrag() : h->handlesPress()) out.push_back(h);
    }
    return out;
}

// Climbs from the hit object until an object has a usable handler of the asked kind. A drag on a
// plain image inside an enabled Slider thus reaches the Slider, whose handlesDrag is true. A null
// hit gives null.
GameObject* nearestHandler(GameObject* hit, bool drag) {
    for (GameObject* o = hit; o; o = o->parent())
        if (!handlersOn(o, drag).empty()) return o;
    return nullptr;
}

// The handler list is taken once before the first call, so a component added by a handler waits
// for the next event. An empty or inactive target gets nothing.
void send(const ObjectRef& target, bool drag, const std::function<void(PointerHandler&)>& fn) {
    GameObject* o = target.get();
    if (!o || !o->activeInHierarchy()) return;
    for (PointerHandler* h : handlersOn(o, drag)) {
        // An earlier handler may have destroyed or switched off the object.
        if (!target.get() || !o->activeInHierarchy()) return;
        fn(*h);
    }
}

GameObject* topHit(World& w, Vec2 p, int W, int H) {
    auto hits = raycastUi(w, p, W, H);
    return hits.empty() ? nullptr : hits.front();
}

UiPress* pressOf(Input& input, int id) {
    for (auto& [pid, pr] : input.uiPresses())
        if (pid == id) return &pr;
    return nullptr;
}

void dropPress(Input& input, int id) {
    auto& l = input.uiPresses();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& e) { return e.first == id; }), l.end());
}

PointerEventData dataOf(int id, Vec2 p, const UiPress& pr, Vec2 delta) {
    PointerEventData d;
    d.pointerId = id;
    d.position = p;
    d.pressPosition = pr.pressPosition;
    d.delta = delta;
    d.dragging = pr.dragging;
    return d;
}

void pointerDown(World& w, Input& input, const PointerEvent& e) {
    Vec2 p{e.x, e.y};
    GameObject* hit = topHit(w, p, input.screenWidth(), input.screenHeight());
    // A press anywhere but on the focused field ends its editing.
    if (InputField* f = InputField::focused()) {
        GameObject* fo = &f->gameObject();
        if (!hit || !(hit == fo || hit->isChildOf(fo))) f->deactivate();
    }
    dropPress(input, e.id);
    UiPress pr;
    pr.pressTarget = nearestHandler(hit, false);
    pr.dragTarget = nearestHandler(hit, true);
    pr.pressPosition = pr.lastPosition = p;
    input.uiPresses().push_back({e.id, pr});
    PointerEventData d = dataOf(e.id, p, pr, {});
    send(pr.pressTarget, false, [&](PointerHandler& h) { h.onPointerDown(d); });
}

// Moves the press to p; past the threshold the press becomes a drag.
void pointerMoved(Input& input, int id, Vec2 p) {
    UiPress* pr = pressOf(input, id);
    if (!pr) return;
    Vec2 delta = p - pr->lastPosition;
    pr->lastPosition = p;
    // Measured from the press point, so small slow moves add up. The test is strict: were the
    // threshold 10, a move from (0, 0) to (6, 8) would be exactly 10 long and not yet a drag. The
    // mark is set even without a drag target, and pointerUp then gives no click.
    if (!pr->pastThreshold && (p - pr->pressPosition).length() > kDragThreshold) {
        pr->pastThreshold = true;
        if (pr->dragTarget) {
            pr->dragging = true;
            PointerEventData d = dataOf(id, p, *pr, delta);
            ObjectRef target = pr->dragTarget;
            send(target, true, [&](PointerHandler& h) { h.onBeginDrag(d); });
            // onBeginDrag may have ended this press or changed the list, which would leave pr
            // pointing at stale storage.
            pr = pressOf(input, id);
            if (!pr) return;
        }
    }
    // The move that starts a drag also arrives here, so its delta goes to onBeginDrag and then to
    // onDrag. A move without displacement sends nothing.
    if (pr->dragging && (delta.x != 0 || delta.y != 0)) {
        PointerEventData d = dataOf(id, p, *pr, delta);
        ObjectRef target = pr->dragTarget;
        send(target, true, [&](PointerHandler& h) { h.onDrag(d); });
    }
}

void pointerUp(World& w, Input& input, const PointerEvent& e) {
    Vec2 p{e.x, e.y};
    if (!pressOf(input, e.id)) return;
    // Takes in the last stretch first: a release far from the last Move can still cross the
    // threshold and begin a drag before ending it.
    pointerMoved(input, e.id, p);
    UiPress* found = pressOf(input, e.id);
    if (!found) return;
    // Copied and removed before the closing handlers run, so changes they make to the press list
    // cannot disturb the rest of this function.
    UiPress pr = *found;
    dropPress(input, e.id);
    // A null hit rules out the click, so a press that became a drag gets onPointerUp and onEndDrag
    // but no onPointerClick.
    GameObject* hit = pr.pastThreshold ? nullptr : topHit(w, p, input.screenWidth(), input.screenHeight());
    PointerEventData d = dataOf(e.id, p, pr, {});
    send(pr.pressTarget, false, [&](PointerHandler& h) { h.onPointerUp(d); });
    if (GameObject* target = pr.pressTarget.get(); target && hit && (hit == target || hit->isChildOf(target)))
        send(pr.pressTarget, false, [&](PointerHandler& h) { h.onPointerClick(d); });
    if (pr.dragging) send(pr.dragTarget, true, [&](PointerHandler& h) { h.onEndDrag(d); });
}

// Ends every press in progress without a click.
void cancelPresses(Input& input) {
    // The list is emptied first and a copy is walked, so handlers already find no press in
    // progress and may change the list during the loop.
    auto presses = input.uiPresses();
    input.uiPresses().clear();
    for (auto& [id, pr] : presses) {
        PointerEventData d = dataOf(id, pr.lastPosition, pr, {});
        send(pr.pressTarget, false, [&](PointerHandler& h) { h.onPointerUp(d); });
        if (pr.dragging) send(pr.dragTarget, true, [&](PointerHandler& h) { h.onEndDrag(d); });
    }
}

}  // namespace

std::vector<GameObject*> raycastUi(World& w, Vec2 screen, int screenW, int screenH) {
    std::vector<GameObject*> hits;
    walkUi(w, screenW, screenH, [&](const UiNode& n) {
        if (!n.blocksRaycasts || !n.clip.contains(screen) || !isHitTarget(*n.object)) return;
        const Rect& l = n.frame.local;
        // Written as !(w > 0) so that a NaN size is refused along with zero and negative ones.
        if (!(l.w > 0) || !(l.h > 0)) return;
        auto inv = n.frame.toCanvas.inverse();
        if (!inv) return;
        // The clip is in screen pixels but the rect is in the object's own space, so the point
        // goes from screen to canvas to local before this test.
        if (l.contains(inv->apply(n.metrics.toCanvas(screen)))) hits.push_back(n.object);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void dispatchUiEvents(World& w, Input& input) {
    bool pointerActive = input.pointerHeld() || input.pointerDown() || input.pointerUp();
    input.setPointerOverUi(pointerActive &&
                           topHit(w, input.pointerPosition(), input.screenWidth(), input.screenHeight()) != nullptr);
    if (!input.uiEnabled) {
        cancelPresses(input);
        return;
    }
    for (const PointerEvent& e : input.pointerEvents()) {
        switch (e.phase) {
        case PointerPhase::Down: pointerDown(w, input, e); break;
        case PointerPhase::Move: pointerMoved(input, e.id, {e.x, e.y}); break;
        case PointerPhase::Up: pointerUp(w, input, e); break;
        }
    }
    if (InputField* f = InputField::focused(); f && f->isActiveAndEnabled() && f->isInteractable()) {
        ObjectRef self = f->object();
        if (!input.textInput().empty()) f->typeText(input.textInput());
        // self is tested again before each later step, so a field destroyed during an earlier one
        // is not touched.
        if (self && input.backspace()) f->backspace();
        if (self && input.enter()) f->submit();
    }
}

}  // namespace platform
