#pragma once
// LevelEndPopup: the buttons of the least win and lose popups: the win's
// continue and the loss's give-up close the popup and go back to the map
// (the give-up first takes the level's trophies). The full result popups
// with their offers replace it.
#include "platform/core/object.hpp"

namespace tussle {

class LevelEndPopup : public platform::Component {
public:
    // The win popup's continue: back to the map, which is told the next
    // level (Manager::autoPopup = level + 1).
    void Continue();
    // The lose popup's give-up: the level's trophies are taken, back to the map.
    void GiveUp();

private:
    void leave();
};

void registerLevelEndPopup();

}  // namespace tussle
