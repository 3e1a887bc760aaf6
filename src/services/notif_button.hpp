#pragma once
// NotifButton: the settings switch of the reminders. It shows
// AudioManager::isNotifEnabled whenever its object is enabled; flipping it
// plays the click and calls AudioManager::ToggleNotifStatus, which stores and
// flushes the switch and, when it goes off, cancels every pending reminder.
#include "shell/toggle_button.hpp"

namespace tussle {

class NotifButton : public ToggleButton {
public:
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;
};

void registerNotifButton();

}  // namespace tussle
