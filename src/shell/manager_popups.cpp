// The Manager's openers of the ready-made information popups.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/world.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

constexpr std::string_view kInfoPopup = "Prefabs/Map/InfoPopup";
constexpr std::string_view kMiniInfoPopup = "Prefabs/Map/MiniInfoPopup";
constexpr std::string_view kInfoPopupAutoClose = "Prefabs/Map/InfoPopupAutoClose";

// Nothing changes unless the popup can be shown.
platform::GameObject* openInformation(Manager& m, std::string_view opener, std::string_view path,
                                      std::optional<std::string> title, std::optional<std::string> info) {
    platform::GameObject* canvas = popupCanvas(path);
    if (!canvas || !popupTemplateExists(opener, path)) return nullptr;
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
    if (auto* popup = copy->getComponent<Popup>()) {
        popup->AutoClose = true;
        popup->AutoCloseSeconds = time;
    }
    playPopupSwooshSound();
    return copy;
}

}  // namespace tussle
