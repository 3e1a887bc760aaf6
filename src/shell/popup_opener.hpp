#pragma once
// PopupOpener: a button's way to open a popup template by its resource path
// (PopupManager::OpenPopup with empty texts and no close delay). A template
// that is not there yet is logged, and nothing opens.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class PopupOpener : public platform::Component {
public:
    std::string popup;  // resource path of the template

    void Open();
};

void registerPopupOpener();

}  // namespace tussle
