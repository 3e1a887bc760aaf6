/*
 * Registers BoosterState and its two fields by name, so that template data can set the card's
 * values.
 */
#include "economy/booster_state.hpp"

#include "platform/core/registry.hpp"

namespace tussle {

void registerBoosterState() {
    platform::registry()
        .add<BoosterState>("BoosterState")
        .field("BoosterIndex", &BoosterState::BoosterIndex)
        .field("RewardCardValue", &BoosterState::RewardCardValue);
}

}  // namespace tussle
