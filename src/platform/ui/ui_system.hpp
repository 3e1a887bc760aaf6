#pragma once
// Pointer and keyboard delivery to the UI, run by the engine once per frame
// right after input is sampled.
//
// The hit test ("raycast") finds the UI objects under a screen point whose
// enabled Image or label has raycastTarget set, inside their rect and inside
// any ScrollView clip above them, and not below a CanvasGroup that stops
// raycasts. Topmost first: the reverse of the draw order (later canvases,
// later siblings and deeper objects first).
//
// dispatchUiEvents first sets input.pointerOverUi() (whether the primary
// pointer is over a hit target), then, unless input.uiEnabled is false,
// replays the frame's pointer events to the UI (routing in pointer.hpp) and
// gives the typed text, backspace and enter to the focused InputField. While
// uiEnabled is false nothing is delivered; presses in progress when it goes
// off end there (onPointerUp and onEndDrag, never a click).
#include <vector>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace platform {

void dispatchUiEvents(World& w, Input& input);

std::vector<GameObject*> raycastUi(World& w, Vec2 screen, int screenW, int screenH);

}  // namespace platform
