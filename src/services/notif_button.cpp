/*
 * Keeps the reminder switch in step with the audio manager: enabling the object reads the flag
 * from it, and a flip hands it the new value before the sprites change.
 */
#include "services/notif_button.hpp"

#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"

namespace tussle {

void NotifButton::onEnable() {
    const AudioManager* audio = AudioManager::instance();
    // Without an audio manager the switch is drawn as on; the null test must come first, since the
    // flag is read through that pointer.
    ShowState(audio == nullptr || audio->isNotifEnabled);
}

void NotifButton::OnToggleStatusChanged(bool status) {
    AudioManager::Play(&AudioManager::PlayButtonClickSound);
    if (AudioManager* audio = AudioManager::instance()) audio->ToggleNotifStatus(status);
    SetSprites(status);
}

void registerNotifButton() {
    // The switch's fields live in ToggleButton; the registry wants them as NotifButton's.
    using Knob = platform::ComponentRef<platform::Image>;
    platform::registry()
        .add<NotifButton>("NotifButton")
        .field("btnToggleGraphics", static_cast<Knob NotifButton::*>(&NotifButton::btnToggleGraphics))
        .field("btnToggleGraphicsPosition",
               static_cast<platform::Vec2 NotifButton::*>(&NotifButton::btnToggleGraphicsPosition));
}

}  // namespace tussle
