#pragma once
// The bounds of the game's integer preferences. prefs.json lies in the data
// folder where a player can edit it: a stored value outside its bounds is
// dropped with a log line, and its reader then takes its own default.

namespace tussle {

void registerPreferenceLimits();

}  // namespace tussle
