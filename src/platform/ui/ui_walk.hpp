#pragma once
// One pass over the drawn UI in draw order, shared by drawing and by the
// pointer hit test so that what is hit is exactly what is seen on top.
//
// Order: canvases by sortingOrder (equal orders in creation order); inside a
// canvas, parents before children and siblings in order. Inactive objects
// (and everything below them) are skipped, as are canvases whose Canvas
// component is disabled.
#include <functional>

#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"

namespace platform {

// Screen-pixel clip rectangle; `active` false = no clip. An active clip with
// no area hides everything.
struct UiClip {
    bool active = false;
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const {
        return !active || (w > 0 && h > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h);
    }
    UiClip intersect(float ox, float oy, float ow, float oh) const;
};

struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    CanvasMetrics metrics;
    UiFrame frame;
    float alpha = 1;             // product of the CanvasGroups on the way down
    bool interactable = true;    // CanvasGroups allow clicks
    bool blocksRaycasts = true;  // CanvasGroups allow hits
    UiClip clip;                 // from ScrollView viewports above
};

void walkUi(World& w, int screenW, int screenH, const std::function<void(const UiNode&)>& visit);

}  // namespace platform
