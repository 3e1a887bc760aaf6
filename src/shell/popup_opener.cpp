/*
 * Turns a registered call without arguments into an opening through the PopupManager singleton,
 * and does nothing while no manager exists.
 */
#include "shell/popup_opener.hpp"

#include "platform/core/registry.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

void PopupOpener::Open() {
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popup, "", "", 0);
}

void registerPopupOpener() {
    platform::registry()
        .add<PopupOpener>("PopupOpener")
        .field("popup", &PopupOpener::popup)
        .method("Open", &PopupOpener::Open);
}

}  // namespace tussle
