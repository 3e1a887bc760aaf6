#include "shell/speech_bubble.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

constexpr std::string_view kBubbleName = "SpeechBubblePopup(Clone)";

void show(const platform::ObjectRef& obj, bool on) {
    if (platform::GameObject* o = obj.get()) o->setActive(on);
}

}  // namespace

void SpeechBubblePopup::start() {
    const Manager* m = Manager::instance;
    const SWAP_DIRECTION side = m != nullptr ? m->Direction : SWAP_DIRECTION::NONE;
    show(TailTop, side == SWAP_DIRECTION::TOP);
    show(TailRight, side == SWAP_DIRECTION::RIGHT);
    show(TailBottom, side == SWAP_DIRECTION::BOTTOM);
    show(TailLeft, side == SWAP_DIRECTION::LEFT);
    show(ContinueButton, showContinue);
    if (platform::GameObject* text = Message.get())
        if (auto* label = text->getComponent<platform::Label>(); label != nullptr && m != nullptr)
            label->setText(m->SpeechBubbleText);
}

void SpeechBubblePopup::update() {
    const platform::Input* in = platform::Input::current();
    if (in != nullptr && in->pointerUp()) platform::world().destroy(&gameObject());
}

void SpeechBubblePopup::DestroyBubble() { platform::world().destroy(&gameObject()); }

platform::GameObject* Manager::SpeechBubble(platform::GameObject* target, std::string message, SWAP_DIRECTION direction,
                                            float distance, bool continueButton) {
    if (platform::GameObject* open = platform::world().find(kBubbleName)) platform::world().destroy(open);
    SpeechBubbleText = std::move(message);
    Direction = direction;
    const PopupManager* popups = PopupManager::instance;
    if (popups == nullptr || popups->SpeechBubble.empty()) return nullptr;
    platform::GameObject* canvas = popupCanvas(popups->SpeechBubble);
    if (canvas == nullptr || !popupTemplateExists("SpeechBubble", popups->SpeechBubble)) return nullptr;
    platform::GameObject* bubble = platform::world().instantiate(popups->SpeechBubble, canvas);
    if (bubble == nullptr) return nullptr;
    if (target != nullptr) platform::placeUiAtWorldPoint(bubble, platform::worldPointOf(target));
    platform::Vec3 at = bubble->transform().localPosition();
    if (distance != 0) {
        if (direction == SWAP_DIRECTION::RIGHT || direction == SWAP_DIRECTION::LEFT) at.x += distance;
        else if (direction == SWAP_DIRECTION::TOP) at.y += distance;
        else if (direction == SWAP_DIRECTION::BOTTOM) at = {0, at.y + distance, at.z};
    }
    bubble->transform().setLocalPosition(at);
    if (auto* b = bubble->getComponent<SpeechBubblePopup>()) b->showContinue = continueButton;
    playButtonClickSound();
    return bubble;
}

void registerSpeechBubble() {
    platform::registry()
        .add<SpeechBubblePopup>("SpeechBubblePopup")
        .field("Message", &SpeechBubblePopup::Message)
        .field("TailTop", &SpeechBubblePopup::TailTop)
        .field("TailRight", &SpeechBubblePopup::TailRight)
        .field("TailBottom", &SpeechBubblePopup::TailBottom)
        .field("TailLeft", &SpeechBubblePopup::TailLeft)
        .field("ContinueButton", &SpeechBubblePopup::ContinueButton)
        .method("DestroyBubble", &SpeechBubblePopup::DestroyBubble);
}

}  // namespace tussle
