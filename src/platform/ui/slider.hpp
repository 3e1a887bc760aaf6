#pragma once
// A slider over [minValue, maxValue]. The fill object follows the value: an
// Image on it with a fill method gets fillAmount = the normalised value,
// otherwise its UIRect's anchors stretch from the start to the value. The
// optional handle's anchors sit at the value. Pressing or dragging on the
// slider's own rect sets the value.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/world.hpp"
#include "platform/ui/pointer.hpp"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
bool readField(const nlohmann::json& j, SliderDirection& out, const LoadContext&);

void registerRenderUiComponents();

class Slider : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool interactable = true;
    ObjectRef fillRect;
    ObjectRef handleRect;
    EventBinding onValueChanged;  // calls without an argument receive the value

    // Always within the current limits (rounded when wholeNumbers).
    float value() const { return constrain(value_); }
    // Clamps (and rounds); on a change runs onValueChanged and the listeners.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    void addListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    bool isInteractable() const;

    // Brings the fill and the handle to the value (also done every late update).
    void refresh();

    void onEnable() override { refresh(); }
    void lateUpdate() override { refresh(); }
    bool handlesDrag() const override { return true; }
    void onPointerDown(const PointerEventData& e) override { setFromPointer(e.position); }
    void onDrag(const PointerEventData& e) override { setFromPointer(e.position); }

private:
    friend void registerRenderUiComponents();
    float constrain(float v) const;
    void setFromPointer(Vec2 screen);
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace platform
