#pragma once
// The UI's layout model: canvases, rectangles and groups.
//
// A Canvas on a UI root object covers the whole screen (screen-space
// overlay). Its coordinates are canvas units: the reference resolution's
// pixels, scaled to the screen by
//     scale = 2 ^ lerp(log2(screenW / referenceWidth), log2(screenH / referenceHeight), matchWidthOrHeight)
// (so match 0 fits the width, 1 the height, and values between blend
// geometrically). The canvas rectangle is (screenW / scale) x (screenH / scale)
// units with its origin at the screen centre, x right and y up.
//
// Every object below a canvas has a frame: its origin is the object's pivot
// point, its axes follow the object's z rotation and local scale. An object
// with a UIRect gets a rectangle from its parent's rectangle:
//     anchor box  = parent rect between anchorMin and anchorMax (fractions)
//     size        = anchor box size + sizeDelta
//     pivot point = the anchor box's point at the pivot fractions + anchored position
// where the anchored position is the object's transform localPosition (x, y),
// so tweens that move UI objects work unchanged. An object without a UIRect
// is a zero-size point at its local position in the parent's frame; its
// children lay out against that point.
//
// Only the outermost Canvas of a tree counts; a Canvas component further down
// is ignored. A disabled outermost Canvas hides its whole tree.
#include <array>
#include <optional>

#include "platform/core/world.hpp"
#include "platform/render/live_list.hpp"
#include "platform/render/screen.hpp"

namespace platform {

class Canvas : public Component {
public:
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float matchWidthOrHeight = 0;  // 0 = fit width, 1 = fit height
    int sortingOrder = 0;          // canvases draw in this order, after the world

    // Canvas units to screen pixels for a screen of that size.
    float scaleFor(int screenW, int screenH) const;

    void onEnable() final { LiveList<Canvas>::join(*this, live_); }
    void onDisable() final { LiveList<Canvas>::leave(*this, live_); }

private:
    LiveSlot live_;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;             // multiplies the alpha of everything below
    bool interactable = true;    // false: buttons and fields below take no clicks
    bool blocksRaycasts = true;  // false: nothing below is hit by the pointer
    void setAlpha(float a) { alpha = a; }
};

// A 2D affine map [a c tx; b d ty].
struct UiAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    UiAffine operator*(const UiAffine& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    float det() const { return a * d - b * c; }
    std::optional<UiAffine> inverse() const;
};

// Canvas units <-> screen pixels for one canvas on one screen.
struct CanvasMetrics {
    float scale = 1;
    float screenW = 0, screenH = 0;
    Vec2 toScreen(Vec2 canvasPoint) const {
        return {screenW * 0.5f + canvasPoint.x * scale, screenH * 0.5f - canvasPoint.y * scale};
    }
    Vec2 toCanvas(Vec2 screenPoint) const {
        return {(screenPoint.x - screenW * 0.5f) / scale, (screenH * 0.5f - screenPoint.y) / scale};
    }
    float width() const { return screenW / scale; }
    float height() const { return screenH / scale; }
};

// Where one object sits: its frame in canvas space and its own rectangle in that frame.
struct UiFrame {
    UiAffine toCanvas;
    Rect local;  // lower-left corner relative to the pivot, unscaled canvas units
};

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const { return transform().localPosition().xy(); }
    void setAnchoredPosition(Vec2 p);

    // Queries through the current screen size; all of them give empty or
    // none results for an object that is not under a canvas.
    Rect localRect() const;  // in the object's own frame (pivot at 0, 0)
    Vec2 size() const;
    Rect rect() const;  // bounds in canvas space (after scales and rotations)
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> canvasCorners() const;
    std::array<Vec2, 4> screenCorners() const;
    // Bounds in screen pixels: x, y = the top-left corner, y down.
    Rect screenRect() const;
    // A screen point in the object's own frame (for drags); none when the
    // object is not under a canvas or its scale is zero.
    std::optional<Vec2> screenToLocal(Vec2 screen) const;
    bool contains(Vec2 screen) const;
};

// Whether the enabled CanvasGroups on obj and above let it take clicks / be hit.
bool uiGroupsInteractable(const GameObject* obj);
bool uiGroupsBlockRaycasts(const GameObject* obj);

// The outermost Canvas above (or on) obj; none when obj is not in a UI tree.
Canvas* rootCanvasOf(const GameObject* obj);
CanvasMetrics canvasMetrics(const Canvas& canvas, int screenW, int screenH);
// The frame of the canvas root object itself.
UiFrame canvasRootFrame(const CanvasMetrics& m);
// A child's frame from its parent's frame.
UiFrame childFrame(const UiFrame& parent, const GameObject& child);
// Frame of any object in a UI tree, walking down from its canvas.
std::optional<UiFrame> uiFrameOf(const GameObject* obj, const CanvasMetrics& m);
std::optional<UiFrame> uiFrameOf(const GameObject* obj);  // current screen size

// Where a UI object is on screen (current screen size): its pivot point and
// the centre of its rectangle. None for objects outside UI trees.
std::optional<Vec2> uiScreenPoint(const GameObject* obj);
std::optional<Vec2> uiScreenCenter(const GameObject* obj);

// Bridges between UI objects and the world, through the main camera: the
// world point (z 0) under a UI object's pivot, or an object's world position
// when it is not UI; and moving a UI object so that its pivot lies over a
// world point. Used by things that fly between the board and the UI, and by
// UI that points at world objects.
Vec3 worldPointOf(const GameObject* obj);
bool placeUiAtWorldPoint(GameObject* uiObj, Vec3 world);
// Moves a UI object so that its pivot is at a screen point.
bool placeUiAtScreenPoint(GameObject* uiObj, Vec2 screen);

}  // namespace platform
