#pragma once
// A pressable button. Its target graphic is the Image on the same object:
// while pressed it is drawn at 0.8 of its colour, while not interactable at
// half its alpha (the Image's own colour is left alone). A click is a press
// and a release on the button that never became a drag (see pointer.hpp);
// it runs the calls bound in data, then the C++ listeners.
#include <functional>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/ui/pointer.hpp"

namespace platform {

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    EventBinding onClick;

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }

    // Its own switch and every CanvasGroup above it.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    // What the target graphic's colour is multiplied by.
    Color tint() const;
    // Runs the click when the button is interactable.
    void click();

    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override { pressed_ = false; }
    void onPointerClick(const PointerEventData&) override { click(); }
    void onDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace platform
