#pragma once
// A scrolling view: the ScrollView's own object is the viewport (its UIRect
// is the visible window and everything below it is clipped to it), and
// `content` is the UIRect that moves. Dragging moves the content along the
// enabled axes, kept inside the viewport's edges; after a drag the content
// glides on and slows down when `inertia` is on.
//
// normalizedPosition: x 0 = the content's left edge at the viewport's left,
// 1 = its right edge at the right; y 0 = bottom edge at the bottom, 1 = top
// edge at the top. An axis on which the content fits inside the viewport does
// not scroll and reads 0.
#include <optional>

#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/pointer.hpp"

namespace platform {

class ScrollView : public Component, public PointerHandler {
public:
    ObjectRef content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    Vec2 normalizedPosition() const;
    // Values are clamped to 0..1; both axes are set, scrollable by drag or not.
    void setNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return velocity_; }  // viewport units per second
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    bool handlesPress() const override { return false; }
    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerEventData&) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData&) override;
    void update() override;
    void onDisable() override;

private:
    struct Geometry {
        Rect view;     // the viewport rect, in the viewport's frame
        Rect content;  // the content's bounds, in the viewport's frame
        UiFrame viewport;
        CanvasMetrics metrics;
    };
    std::optional<Geometry> geometry() const;
    // Moves the content by up to `delta` (viewport frame) along the given
    // axes without leaving the edges; returns the move made.
    Vec2 moveContent(Vec2 delta, bool alongX, bool alongY);
    Vec2 velocity_;
    bool dragging_ = false;
};

}  // namespace platform
