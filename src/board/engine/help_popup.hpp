#pragma once
// HelpPopup: the help bubbles (templates such as "Prefabs/HELP/HelpPopupMap")
// show the shared message-board text. For now it holds what the map's level
// popup needs; the board's tutorial help hands its closing over to the board
// when the tutorials are built.
#include "platform/core/object.hpp"

namespace tussle {

class HelpPopup : public platform::Component {
public:
    platform::ObjectRef InfoText;  // the label object that shows Manager::MessageBoardInfo

    // Removes the map's help objects and lets the board go.
    void CloseHelpMap();
    // Removes this help and lets the board go.
    void Continue();

    void start() override;
};

void registerHelpPopup();

}  // namespace tussle
