#pragma once
// RateUsPopup: the rating prompt the win popup may open ("RateUs(Clone)").
// Rating records that the player has rated (the preference Manager::RateKey),
// which ends the prompts, and closes the prompt; the later button only closes.
#include "platform/core/object.hpp"

namespace tussle {

class RateUsPopup : public platform::Component {
public:
    void Rate();
};

void registerRateUsPopup();

}  // namespace tussle
