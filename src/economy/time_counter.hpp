#pragma once
// TimeCounter: the countdown of a lose popup. It starts at 5 s when its object
// first shows; the label shows the whole seconds left (rounded) and the image
// fills with the share left. When the time is out it presses the give-up of
// the open lose popup "LosePopup(Clone)" every frame, which walks the two
// warnings and the loss on consecutive frames. It holds still while that
// popup's own continue ad is pending, so a watched ad is never lost to it.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class TimeCounter : public platform::Component {
public:
    platform::ObjectRef TimeText;
    platform::ObjectRef TimeSlider;  // an Image with a fill amount
    double OutOfMovesTime = 5;
    double NewOutOfMovesTime = 5;

    // The label's text for `seconds` left: whole seconds, rounded.
    static std::string TimeLabel(double seconds);

    void start() override;
    void update() override;

private:
    void show();
};

void registerTimeCounter();

}  // namespace tussle
