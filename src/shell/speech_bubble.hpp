#pragma once
// SpeechBubble: the one character speech bubble (template
// PopupManager::SpeechBubble, shown as "SpeechBubblePopup(Clone)").
//
// Manager::SpeechBubble places it; at its first frame the bubble shows the
// back whose tail points to the requested side, the message of the request
// and plays the click sound. It goes at the next release of the pointer
// anywhere, at its continue button, or at the next request.
#include "platform/core/object.hpp"

namespace tussle {

class SpeechBubble : public platform::Component {
public:
    platform::ObjectRef MessageText;  // label object
    platform::ObjectRef ContinueButton;
    platform::ObjectRef TopBack, RightBack, BottomBack, LeftBack;

    void Continue();

    void start() override;
    void update() override;
};

void registerSpeechBubble();

}  // namespace tussle
