/*
 * Tracks the press and runs clicks, checking the interactable state anew for each press, click and
 * tint.
 */
#include "platform/ui/button.hpp"

#include "platform/ui/canvas.hpp"

namespace platform {

bool Button::isInteractable() const { return interactable && uiGroupsInteractable(&gameObject()); }

Color Button::tint() const {
    if (!isInteractable()) return {1, 1, 1, 0.5f};
    if (pressed_) return {0.8f, 0.8f, 0.8f, 1};
    return Color::white();
}

void Button::onPointerDown(const PointerEventData&) { pressed_ = isInteractable(); }

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    ObjectRef self = object();
    onClick.invoke(&gameObject());
    // A handler may have destroyed the button.
    if (!self) return;
    // Iterates over a copy because a listener may add or clear listeners, or destroy the button
    // that owns the list.
    std::vector<std::function<void()>> list = listeners_;
    for (auto& fn : list)
        if (fn) fn();
}

}  // namespace platform
