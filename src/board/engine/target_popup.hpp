#pragma once
// TargetPopup: the goal popup of the level start. On its first frame it
// shows the level's number and the goals of slots 1 to 4 that the goal
// panel shows: each with its icon and amount, side by side and centred;
// slots without such a goal are hidden. The popup itself opens and closes
// through Popup (the board's intro closes it after 2.5 s).
#include "platform/core/object.hpp"

namespace tussle {

class TargetPopup : public platform::Component {
public:
    platform::ObjectRef LevelText;                   // a text label: "Level " and the level number
    platform::ObjectRef Goal1, Goal2, Goal3, Goal4;  // slot groups, each with children "Icon" (Image) and "Amount"
    float spacing = 230;                             // canvas units between the centres of two shown goals

    void start() override;
    // Dresses the popup from the loaded level (runs once, on the first frame).
    void ShowGoals();

    // The shown goals, in slot order.
    int shownGoals() const { return shown_; }

private:
    bool done_ = false;
    int shown_ = 0;
};

void registerTargetPopup();

}  // namespace tussle
