#pragma once
// The lives screens of the map: the counter `Life` in the header and the
// recovery popup `LifePopup` (template PopupManager::LifePopup).
//
// Life shows the count and the time to the next life ("Full" at the maximum,
// "Unlimited" with bought unlimited lives, the time left while the timed
// unlimited-life window runs) and the badge of boxed gift lives.
// It rewrites a label only when its text changes.
//
// LifePopup refills every missing life for gems. The price is worked out when
// the button is pressed (gems per missing life times the lives missing then),
// so a life that the timer brings while the popup is open lowers it. While
// lives are unlimited the button is hidden and a press charges nothing. With
// too few gems the popup leads to the shop. When the popup goes and the map is
// shown, the map's arrival sequence runs again.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class Life : public platform::Component {
public:
    platform::ObjectRef lifeText;  // objects carrying a text label
    platform::ObjectRef timerText;
    platform::ObjectRef Unlimited;  // shown while lives are unlimited
    platform::ObjectRef RewardLifeCounter;
    platform::ObjectRef RewardLifeCounterText;

    void update() override;
};

class LifePopup : public platform::Component {
public:
    platform::ObjectRef lifeRemain;    // text label objects
    platform::ObjectRef recoveryCost;  // its parent is hidden with the button
    platform::ObjectRef recoveryButton;
    int cost = 0;  // gems, as last shown

    // Refreshes the count, the price and the button.
    void updatelife();
    void RecoveryButtonClick();
    void ButtonClickAudio();
    // Opens the shop, then closes this popup and the level popup.
    platform::Routine Goshop();

    void onEnable() override;
    void onDisable() override;
};

void registerLife();  // Life and LifePopup

}  // namespace tussle
