#pragma once
// Turns the world into the frame's draw list.
//
// Order (painter's, first drawn first):
//  1. world sprites through the main camera, sorted as sprite.hpp describes;
//     none without a camera; sprites wholly off screen are left out;
//  2. UI canvases by sortingOrder (see ui_walk.hpp), each in hierarchy order;
//     on one object its graphics draw in component order.
// Inactive objects and disabled components draw nothing, nor does anything
// fully transparent. The clear colour is the main camera's background.
#include "platform/core/world.hpp"
#include "platform/render/draw_list.hpp"

namespace platform {

void buildDrawList(World& w, DrawList& out, int screenW, int screenH);

}  // namespace platform
