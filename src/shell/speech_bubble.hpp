#pragma once
// SpeechBubblePopup: the one character speech bubble (tutorials, map
// dialogues, the bad friend's word at the end of the first level). Manager::
// SpeechBubble places it; on its first frame it shows the message and the
// tail of its side, with the continue button only when asked, and it removes
// itself when the player releases a touch.
#include "platform/core/object.hpp"

namespace tussle {

class SpeechBubblePopup : public platform::Component {
public:
    platform::ObjectRef Message;  // the text label
    platform::ObjectRef TailTop, TailRight, TailBottom, TailLeft;
    platform::ObjectRef ContinueButton;
    bool showContinue = false;  // set by Manager::SpeechBubble

    void start() override;
    void update() override;
    // The continue button's handler: the bubble goes.
    void DestroyBubble();
};

void registerSpeechBubble();

}  // namespace tussle
