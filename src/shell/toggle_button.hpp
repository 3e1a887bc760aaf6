#pragma once
// ToggleButton: a slide switch of the settings, its knob tapped or dragged
// along a track. The knob rests at +r (on) or -r (off), r being the distance
// from the middle at which the knob was laid out. A tap flips the switch; a
// drag moves the knob with the finger and, on release, snaps it to the nearer
// end (the middle counts as on). Either way the knob slides home over 0.5 s
// and OnToggleStatusChanged tells the subclass the new state.
//
// Subclasses bind the switch to one user switch; they show the stored state
// each time their object is enabled, with ShowState.
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/pointer.hpp"

namespace platform {
class Image;
}

namespace tussle {

class ToggleButton : public platform::Component, public platform::PointerHandler {
public:
    platform::ComponentRef<platform::Image> btnToggleGraphics;  // the knob
    platform::Vec2 btnToggleGraphicsPosition{0, 0};             // the knob as laid out (taken at the first frame)

    void start() override;

    void OnPointerClick();
    void OnDrag(platform::Vec2 screen);
    void OnEndDrag();
    virtual void OnToggleStatusChanged(bool status) { (void)status; }

    bool handlesDrag() const override { return true; }
    void onPointerClick(const platform::PointerEventData&) override { OnPointerClick(); }
    void onDrag(const platform::PointerEventData& e) override { OnDrag(e.position); }
    void onEndDrag(const platform::PointerEventData&) override { OnEndDrag(); }

protected:
    // Puts the knob at the end of `on` at once and shows the sprites of that
    // state: the knob's "Stuff/switch_on" or "Stuff/switch_off", the switch's
    // own image "Stuff/switch_on_bg" or "Stuff/switch_off_bg".
    void ShowState(bool on);
    void SetSprites(bool on);

private:
    float restDistance() const;
    float clampedKnobX();
    void slideHome(bool on);
};

void registerToggleButton();

}  // namespace tussle
