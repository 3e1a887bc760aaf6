#pragma once
// The small components of the help templates:
// - HelpPopup, a help message box ("Prefabs/HELP/HelpPopupMap" on the map,
//   "Prefabs/HELP/HelpPopup" on the board) showing the message-board text;
// - TapAndDestroy, which closes the map's help at the next touch release;
// - SkipTutorial, the skip button of a board lesson
//   ("Prefabs/HELP/SkipHelpButon").
#include "platform/core/object.hpp"

namespace tussle {

class HelpPopup : public platform::Component {
public:
    platform::ObjectRef InfoText;  // the label object that shows Manager::MessageBoardInfo (HelpText)

    // Removes the map's help objects and lets the board go.
    void CloseHelpMap();
    // On the board: closes the lesson's step (the popup stays). On the map:
    // removes this help and lets the board go.
    void Continue();

    void start() override;
};

class TapAndDestroy : public platform::Component {
public:
    void CloseHelpMap();
    void update() override;
};

class SkipTutorial : public platform::Component {
public:
    // Ends the board's lesson: its overlays go, its routine stops, its pieces
    // go back to their layers and the board takes any tap.
    void Skip();
};

void registerHelpPopup();

}  // namespace tussle
