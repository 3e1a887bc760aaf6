/*
 * Runs a five-second clock on frame time, draws it as a number and a fill, and calls MoreClick on
 * the open lose popup once it has run out.
 */
#include "economy/time_counter.hpp"

#include <cmath>

#include "economy/ui_lose_popup.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Searched by name on every update, so no pointer is kept to a popup that may close. Null when
// none is open.
UILosePopup* openLosePopup() {
    platform::GameObject* obj = platform::world().find("LosePopup(Clone)");
    return obj != nullptr ? obj->getComponent<UILosePopup>() : nullptr;
}

}  // namespace

// Negative time reads as 0. Rounding gives "5" for 4.6 and "0" for 0.4, while some time is still
// left.
std::string TimeCounter::TimeLabel(double seconds) {
    return std::to_string(static_cast<long long>(std::llround(std::max(0.0, seconds))));
}

void TimeCounter::start() {
    OutOfMovesTime = 5;
    NewOutOfMovesTime = 5;
    show();
}

void TimeCounter::show() {
    setLabelText(TimeText, TimeLabel(NewOutOfMovesTime));
    // With 2.5 of 5 seconds left the image is half full.
    if (platform::GameObject* obj = TimeSlider.get())
        if (auto* image = obj->getComponent<platform::Image>())
            image->setFillAmount(static_cast<float>(NewOutOfMovesTime / OutOfMovesTime));
}

void TimeCounter::update() {
    UILosePopup* popup = openLosePopup();
    if (NewOutOfMovesTime > 0) {
        // A pending continue ad holds the clock: the player is watching it.
        if (popup != nullptr && popup->adPending()) return;
        NewOutOfMovesTime = std::max(0.0, NewOutOfMovesTime - platform::world().deltaTime());
        show();
        // The frame that reaches 0 only draws it; the first press comes on the next update.
        return;
    }
    if (popup != nullptr) popup->MoreClick();
}

void registerTimeCounter() {
    platform::registry()
        .add<TimeCounter>("TimeCounter")
        .field("TimeText", &TimeCounter::TimeText)
        .field("TimeSlider", &TimeCounter::TimeSlider)
        .field("OutOfMovesTime", &TimeCounter::OutOfMovesTime)
        .field("NewOutOfMovesTime", &TimeCounter::NewOutOfMovesTime);
}

}  // namespace tussle
