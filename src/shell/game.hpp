#pragma once
// The game's entry points for the engine: its component types and the
// choices made before the first scene loads.
#include "platform/app/app.hpp"

namespace tussle {

void registerGameComponents();
void beforeFirstScene(platform::Engine& engine, const platform::AppOptions& options);

}  // namespace tussle
