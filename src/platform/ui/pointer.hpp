#pragma once
// Pointer events for UI components. A component that wants presses or drags
// derives from PointerHandler as well as from Component.
//
// Routing, per pointer:
// - A press hits the topmost raycast target under the pointer (see
//   ui_system.hpp). The press goes to the nearest object, from the hit object
//   up through its parents, that has an enabled handler taking presses
//   (handlesPress); every such handler on that object gets onPointerDown, and
//   later onPointerUp. The drag target is found the same way among handlers
//   taking drags (handlesDrag).
// - Once the pointer has moved more than kDragThreshold pixels from where it
//   went down, the press is a drag: the drag target gets onBeginDrag, then
//   onDrag for each move, and onEndDrag after the release. A drag never ends
//   in a click.
// - At the release the press target gets onPointerUp and then, when the
//   press never became a drag and the release point hits the press target
//   (or something below it), onPointerClick.
#include "platform/core/math.hpp"

namespace platform {

class GameObject;

// Pixels the pointer may wander from its press point and still click.
constexpr float kDragThreshold = 10.0f;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin top-left, y down
    Vec2 pressPosition;  // where this press went down
    Vec2 delta;          // movement since the previous event of this pointer
    bool dragging = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    // Which events this handler takes (see routing above).
    virtual bool handlesPress() const { return true; }
    virtual bool handlesDrag() const { return false; }
};

}  // namespace platform
