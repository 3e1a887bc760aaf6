// What the play benchmarks share: bringing the board to rest and a player's
// tap on the largest group, each driven by the caller's own frame step (a
// bare frame, or one that also measures its CPU time).
#pragma once

#include "board/engine/item_grid.hpp"
#include "board/engine/item_grid_script.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/item.hpp"
#include "platform/app/app.hpp"
#include "platform/render/camera.hpp"

namespace bench {

// Frames until the board has been quiet for three frames in a row; the
// frames it took, or 0 when it did not settle within `cap` frames.
template <class Frame>
int settleBoard(Frame&& frame, int cap) {
    int quiet = 0;
    for (int f = 1; f <= cap; ++f) {
        frame();
        quiet = tussle::boardQuiet() ? quiet + 1 : 0;
        if (quiet >= 3) return f;
    }
    return 0;
}

// Presses and releases over the largest group, over two frames, as a
// player's tap; false when the board takes no tap or has no group left.
template <class Frame>
bool tapLargestGroup(platform::Application& app, Frame&& frame) {
    tussle::itemGrid* g = tussle::itemGrid::instance;
    const platform::Camera* cam = platform::Camera::main();
    if (g == nullptr || cam == nullptr || g->GameOver || !g->ReadyBoard()) return false;
    const tussle::Item* best = nullptr;
    size_t size = 0;
    for (const auto& group : g->GetMatches(tussle::FIND_DIRECTION::NONE, 2))
        if (group.size() > size) {
            size = group.size();
            best = group.front();
        }
    if (best == nullptr) return false;
    const platform::Vec3 s = cam->worldToScreen(best->transform().position());
    app.engine().injectedInput().pointer.push_back({platform::PointerPhase::Down, 0, s.x, s.y});
    frame();
    app.engine().injectedInput().pointer.push_back({platform::PointerPhase::Up, 0, s.x, s.y});
    frame();
    return true;
}

}  // namespace bench
