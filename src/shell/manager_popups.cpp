// The Manager's openers of the ready-made information popups.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"
#include "shell/speech_bubble.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Each path serves both the template check and the instantiation in openInformation, so a template
// that moves needs its new path only here.
constexpr std::string_view kInfoPopup = "Prefabs/Map/InfoPopup";
constexpr std::string_view kMiniInfoPopup = "Prefabs/Map/MiniInfoPopup";
constexpr std::string_view kInfoPopupAutoClose = "Prefabs/Map/InfoPopupAutoClose";

// Nothing changes unless the popup can be shown.
platform::GameObject* openInformation(Manager& m, std::string_view opener, std::string_view path,
                                      std::optional<std::string> title, std::optional<std::string> info) {
    // Both checks come before the writes below, so a refused popup leaves the shared message-board
    // texts as they were.
    platform::GameObject* canvas = popupCanvas(path);
    if (!canvas || !popupTemplateExists(opener, path)) return nullptr;
    // The texts are stored before the copy is created, so code that runs during instantiation
    // already finds the new ones.
    if (title) m.MessageBoardTitle = std::move(*title);
    if (info) m.MessageBoardInfo = std::move(*info);
    return platform::world().instantiate(path, canvas);
}

}  // namespace

platform::GameObject* Manager::OpenInfoPopup(std::optional<std::string> Title, std::optional<std::string> infotext) {
    platform::GameObject* copy =
        openInformation(*this, "OpenInfoPopup", kInfoPopup, std::move(Title), std::move(infotext));
    if (copy) playButtonClickSound();
    return copy;
}

platform::GameObject* Manager::OpenMiniInfoPopup(std::optional<std::string> Title,
                                                 std::optional<std::string> infotext) {
    platform::GameObject* copy =
        openInformation(*this, "OpenMiniInfoPopup", kMiniInfoPopup, std::move(Title), std::move(infotext));
    if (copy) playButtonClickSound();
    return copy;
}

platform::GameObject* Manager::OpenInfoPopupAutoClose(std::optional<std::string> Title,
                                                      std::optional<std::string> infotext, float time) {
    platform::GameObject* copy =
        openInformation(*this, "OpenInfoPopupAutoClose", kInfoPopupAutoClose, std::move(Title), std::move(infotext));
    if (!copy) return nullptr;
    // A copy without a Popup component is still shown and returned, but gets no closing time here.
    if (auto* popup = copy->getComponent<Popup>()) {
        popup->AutoClose = true;
        popup->AutoCloseSeconds = time;
    }
    playPopupSwooshSound();
    return copy;
}

platform::GameObject* Manager::SpeechBubble(platform::GameObject* Target, std::string Message, SWAP_DIRECTION direction,
                                            float position, bool button) {
    // The old bubble is found by its object name, so renaming the template breaks the replacement.
    // This runs before the checks below: a call that ends in null has still removed the shown
    // bubble and changed the stored text and direction.
    if (platform::GameObject* old = platform::world().find("SpeechBubblePopup(Clone)")) platform::world().destroy(old);
    SpeechBubbleText = std::move(Message);
    Direction = direction;
    const PopupManager* popups = PopupManager::instance;
    platform::GameObject* canvas = popupCanvas("SpeechBubble");
    if (popups == nullptr || canvas == nullptr || !popupTemplateExists("SpeechBubble", popups->SpeechBubble))
        return nullptr;
    platform::GameObject* bubble = platform::world().instantiate(popups->SpeechBubble, canvas);
    if (bubble == nullptr) return nullptr;

    // On the target: a UI target by its place on the canvas, a world target
    // through the camera; without one, the canvas centre.
    platform::Vec3 p{0, 0, 0};
    if (Target != nullptr) {
        const std::optional<platform::UiFrame> frame = platform::uiFrameOf(Target);
        const std::optional<platform::UiFrame> root = platform::uiFrameOf(canvas);
        if (frame && root) {
            // The target's origin is mapped to the canvas frame and back through the root's
            // inverse, giving local coordinates under the root. If the root only shifts by (100,
            // 50) and the origin maps to (130, 90), p becomes (30, 40). Without an inverse p stays
            // at the centre.
            if (auto inverse = root->toCanvas.inverse()) {
                const platform::Vec2 c = inverse->apply(frame->toCanvas.apply({0, 0}));
                p = {c.x, c.y, 0};
            }
        } else if (platform::placeUiAtWorldPoint(bubble, Target->transform().position())) {
            // The call has moved the bubble itself; its position is read back so that the shift
            // below starts from there.
            p = bubble->transform().localPosition();
        }
    }
    // A zero distance skips every case, so BOTTOM then keeps the target's x and NONE stays on the
    // target.
    if (position != 0) {
        switch (direction) {
        case SWAP_DIRECTION::TOP: p.y += position; break;
        case SWAP_DIRECTION::RIGHT:
        case SWAP_DIRECTION::LEFT: p.x += position; break;
        // With p at (120, 40) and a position of -80 the bubble lands at (0, -40).
        case SWAP_DIRECTION::BOTTOM: p = {0, p.y + position, p.z}; break;
        default: p = {0, 0, 0}; break;
        }
    }
    bubble->transform().setLocalPosition(p);
    // The namespace is needed because inside Manager the plain name SpeechBubble means this
    // method, not the component type.
    if (auto* component = bubble->getComponent<tussle::SpeechBubble>()) showObject(component->ContinueButton, button);
    return bubble;
}

}  // namespace tussle
