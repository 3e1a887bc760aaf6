/*
 * Writes 1 under the rating key and flushes it before closing the popup, so the answer is stored
 * first.
 */
#include "economy/rate_us_popup.hpp"

#include "platform/core/registry.hpp"
#include "platform/services/prefs.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"

namespace tussle {

void RateUsPopup::Rate() {
    const Manager* m = Manager::instance;
    platform::Prefs& prefs = platform::prefs();
    prefs.setInt(m != nullptr ? m->RateKey : std::string("Rate"), 1);
    prefs.flush();
    // The click sound is played here only when there is no Popup component to close.
    if (Popup* popup = getComponent<Popup>()) popup->Close();
    else AudioManager::Play(&AudioManager::ButtonClickAudio);
}

void registerRateUsPopup() { platform::registry().add<RateUsPopup>("RateUsPopup").method("Rate", &RateUsPopup::Rate); }

}  // namespace tussle
