/*
 * Runs one speech bubble from its first frame to its removal. start() reads the side and the text
 * from Manager at that moment, so both must be set before the first frame. After that update() and
 * Continue() are two separate ways to the same end, the destruction of the object.
 */
#include "shell/speech_bubble.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

void SpeechBubble::start() {
    // Without a Manager the side is NONE, which takes the default case and shows the top back; the
    // label then keeps the text it already has.
    const SWAP_DIRECTION side = Manager::instance != nullptr ? Manager::instance->Direction : SWAP_DIRECTION::NONE;
    // Hiding all four first leaves a single back on show, whichever ones the template had active.
    showObject(TopBack, false);
    showObject(RightBack, false);
    showObject(BottomBack, false);
    showObject(LeftBack, false);
    switch (side) {
    case SWAP_DIRECTION::RIGHT: showObject(RightBack, true); break;
    case SWAP_DIRECTION::BOTTOM: showObject(BottomBack, true); break;
    case SWAP_DIRECTION::LEFT: showObject(LeftBack, true); break;
    default: showObject(TopBack, true); break;
    }
    if (Manager::instance != nullptr) setLabelText(MessageText, Manager::instance->SpeechBubbleText);
    AudioManager::Play(&AudioManager::ButtonClickAudio);
}

void SpeechBubble::update() {
    const platform::Input* in = platform::Input::current();
    if (in != nullptr && in->pointerUp()) platform::world().destroy(&gameObject());
}

void SpeechBubble::Continue() { platform::world().destroy(&gameObject()); }

void registerSpeechBubble() {
    platform::registry()
        .add<SpeechBubble>("SpeechBubble")
        .field("MessageText", &SpeechBubble::MessageText)
        .field("ContinueButton", &SpeechBubble::ContinueButton)
        .field("TopBack", &SpeechBubble::TopBack)
        .field("RightBack", &SpeechBubble::RightBack)
        .field("BottomBack", &SpeechBubble::BottomBack)
        .field("LeftBack", &SpeechBubble::LeftBack)
        .method("Continue", &SpeechBubble::Continue);
}

}  // namespace tussle
