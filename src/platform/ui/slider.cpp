/*
 * Keeps a number within a range and mirrors it in a fill and a handle. Pointer positions and
 * normalized values are converted to plain values and go through setValue, which constrains,
 * redraws, and then notifies if the value changed. Direction matters only where a fraction meets
 * the screen, in refresh() and setFromPointer(); the stored value does not depend on it.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/binding.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"

namespace platform {

// An integer must be 0..3 and a string must match exactly; the index in the table is the enum
// value. On failure out is unchanged.
bool readField(const nlohmann::json& j, SliderDirection& out, const LoadContext&) {
    static const char* names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v > 3) return false;
        out = SliderDirection(v);
        return true;
    }
    if (!j.is_string()) return false;
    for (int i = 0; i < 4; ++i)
        if (j.get<std::string>() == names[i]) {
            out = SliderDirection(i);
            return true;
        }
    return false;
}

float Slider::constrain(float v) const {
    // The two ends may be given in either order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN and both infinities become the low end.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, so clamp again to the whole numbers inside it: in 0.5..3.5,
    // 3.5 rounds to 4 and ends as 3.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float n) { setValue(lerp(minValue, maxValue, clamp01(n))); }

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
    refresh();
}

void Slider::setValue(float v) {
    float before = value();
    setValueWithoutNotify(v);
    float now = value();
    // Compared after constraining: with whole numbers, going from 3 to 3.2 is silent.
    if (now == before) return;
    ObjectRef self = object();
    invokeWithValue(onValueChanged, &gameObject(), Value(now));
    // The handler may have destroyed this slider, and listeners_ with it.
    if (!self) return;
    // A copy, so a listener can add others or destroy the slider during the loop.
    std::vector<std::function<void(float)>> list = listeners_;
    for (auto& fn : list)
        if (fn) fn(now);
}

bool Slider::isInteractable() const { return interactable && uiGroupsInteractable(&gameObject()); }

void Slider::refresh() {
    float n = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (GameObject* fill = fillRect.get()) {
        auto* img = fill->getComponent<Image>();
        // The image's own fillMethod picks the axis; the slider sets just the amount and the end
        // it starts from.
        if (img && img->fillMethod != FillMethod::None) {
            img->fillAmount = n;
            img->fillOrigin = reverse ? 1 : 0;
        } else if (auto* r = fill->getComponent<UIRect>()) {
            float& lo = vertical ? r->anchorMin.y : r->anchorMin.x;
            float& hi = vertical ? r->anchorMax.y : r->anchorMax.x;
            // Without a fill method the rect is stretched by its anchors: RightToLeft at 0.25
            // spans 0.75 to 1.
            lo = reverse ? 1 - n : 0;
            hi = reverse ? 1 : n;
        }
    }
    if (GameObject* handle = handleRect.get())
        if (auto* r = handle->getComponent<UIRect>()) {
            // Both anchors get the same value, so the handle moves along the axis without
            // stretching.
            float at = reverse ? 1 - n : n;
            (vertical ? r->anchorMin.y : r->anchorMin.x) = at;
            (vertical ? r->anchorMax.y : r->anchorMax.x) = at;
        }
}

void Slider::setFromPointer(Vec2 screen) {
    if (!isInteractable()) return;
    auto* r = getComponent<UIRect>();
    if (!r) return;
    auto p = r->screenToLocal(screen);
    Rect l = r->localRect();
    // No local point, or a rect without area to divide by: keep the value.
    if (!p || l.w <= 0 || l.h <= 0) return;
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // Fraction along the rect: x -50 in a rect from -100 with width 200 gives 0.25, or 0.75 when
    // reversed. A pointer beyond the rect is clamped by setNormalizedValue.
    float n = vertical ? (p->y - l.y) / l.h : (p->x - l.x) / l.w;
    setNormalizedValue(reverse ? 1 - n : n);
}

}  // namespace platform
