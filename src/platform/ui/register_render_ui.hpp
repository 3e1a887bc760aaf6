#pragma once
namespace platform {

// Registers the camera, sprite, collider and UI component types with their
// data fields and methods by name. Safe to call more than once.
void registerRenderUiComponents();

}  // namespace platform
