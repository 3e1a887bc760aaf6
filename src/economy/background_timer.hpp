#pragma once
// The pause and resume of a timer that counts on while the game is in the
// background (lives, the unlimited-life window, gift boxes): at the pause the
// timer is saved and the moment noted; at the resume the timer catches up
// from that moment. While in the background the save made at the pause holds.
#include <chrono>
#include <optional>

#include "platform/services/clock.hpp"

namespace tussle {

// `running`: whether the timer counts now; `save` saves it (it sees
// `inBackground` still false); `resume(from)` catches up from the pause.
template <class Save, class Resume>
void PauseBackgroundTimer(bool paused, bool running, std::optional<std::chrono::system_clock::time_point>& timeOfPause,
                          bool& inBackground, Save save, Resume resume) {
    if (!paused) inBackground = false;
    if (!running) return;
    if (paused) {
        timeOfPause = platform::clock().now();
        save();
        inBackground = true;
        return;
    }
    resume(timeOfPause.value_or(platform::clock().now()));
}

}  // namespace tussle
