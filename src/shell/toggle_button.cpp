/*
 * Moves the knob of a slide switch and turns its position into an on/off state: the sign of the
 * knob's local x is the state. A tap and the end of a drag both clamp the knob, start the slide
 * and then report to the subclass, so the report comes before the knob has arrived. ShowState sets
 * the knob without a slide or a report.
 */
#include "shell/toggle_button.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"

namespace tussle {

namespace {
constexpr float kSlideSeconds = 0.5f;
}

// Only the size of x matters later, so the knob may be laid out at either end: x = -40 and x = 40
// both give a rest distance of 40.
void ToggleButton::start() {
    if (const platform::Image* knob = btnToggleGraphics.get()) {
        btnToggleGraphicsPosition = knob->transform().localPosition().xy();
    }
}

float ToggleButton::restDistance() const { return std::fabs(btnToggleGraphicsPosition.x); }

// Clamps the knob to its track and returns where it is.
float ToggleButton::clampedKnobX() {
    platform::Image* knob = btnToggleGraphics.get();
    if (knob == nullptr) return 0;
    const float r = restDistance();
    platform::Vec3 p = knob->transform().localPosition();
    p.x = std::clamp(p.x, -r, r);
    knob->transform().setLocalPosition(p);
    return p.x;
}

// The target copies the knob's present position and replaces x alone, so the slide keeps its
// height and depth.
void ToggleButton::slideHome(bool on) {
    platform::Image* knob = btnToggleGraphics.get();
    if (knob == nullptr) return;
    platform::Vec3 to = knob->transform().localPosition();
    to.x = on ? restDistance() : -restDistance();
    platform::tweens().moveToLocal(&knob->gameObject(), to, kSlideSeconds).ease(platform::Ease::OutExpo);
}

void ToggleButton::OnPointerClick() {
    const bool on = clampedKnobX() < 0;  // a tap flips: a knob at the off end turns it on
    slideHome(on);
    OnToggleStatusChanged(on);
}

void ToggleButton::OnDrag(platform::Vec2 screen) {
    platform::Image* knob = btnToggleGraphics.get();
    const platform::UIRect* track = gameObject().getComponent<platform::UIRect>();
    if (knob == nullptr || track == nullptr) return;
    // A point that cannot be mapped onto the track leaves the knob where it was. With a rest
    // distance of 40, a finger at local x = 70 puts the knob at 40.
    const std::optional<platform::Vec2> local = track->screenToLocal(screen);
    if (!local) return;
    const float r = restDistance();
    platform::Vec3 p = knob->transform().localPosition();
    p.x = std::clamp(local->x, -r, r);
    knob->transform().setLocalPosition(p);
}

void ToggleButton::OnEndDrag() {
    // The opposite test to a tap's: a release keeps the side the knob is on. Let go at x = -3 it
    // goes to off, at x = 12 to on.
    const bool on = clampedKnobX() >= 0;
    slideHome(on);
    OnToggleStatusChanged(on);
}

void ToggleButton::ShowState(bool on) {
    // Flips the sign of the knob's own x rather than using restDistance(), because a subclass may
    // call this on enable, before start() has taken the laid-out position.
    if (platform::Image* knob = btnToggleGraphics.get()) {
        platform::Vec3 p = knob->transform().localPosition();
        p.x = on ? std::fabs(p.x) : -std::fabs(p.x);
        knob->transform().setLocalPosition(p);
    }
    SetSprites(on);
}

void ToggleButton::SetSprites(bool on) {
    if (platform::Image* knob = btnToggleGraphics.get()) knob->setSprite(on ? "Stuff/switch_on" : "Stuff/switch_off");
    if (platform::Image* back = gameObject().getComponent<platform::Image>()) {
        // The knob may be the image on this very object; without this test the background sprite
        // would replace the knob's.
        if (back != btnToggleGraphics.get()) back->setSprite(on ? "Stuff/switch_on_bg" : "Stuff/switch_off_bg");
    }
}

void registerToggleButton() {
    platform::registry()
        .add<ToggleButton>("ToggleButton")
        .field("btnToggleGraphics", &ToggleButton::btnToggleGraphics)
        .field("btnToggleGraphicsPosition", &ToggleButton::btnToggleGraphicsPosition);
}

}  // namespace tussle
