// Falling: the piece's side of the board's drop step. The board gives the
// piece its new cell (and a path when the way is not straight down) and
// asks it to fall; the piece tweens there and counts itself in the board's
// droppingItems meanwhile.
#include <algorithm>
#include <cmath>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"

namespace tussle {

void Item::Drop() {
    // A piece falls once at a time; the landing empties whatever path the
    // board wrote meanwhile and the next request moves it on.
    if (dropping) return;
    dropping = true;

    itemGrid* g = grid();
    const float cell = itemGrid::NodeSize();
    const platform::Vec3 here = transform().position();
    const float dropTime = item_detail::tuning().dropTime;

    if (dropPath.size() >= 2) {
        if (g != nullptr) {
            ++g->droppingItems;
            countedDrop_ = true;
        }
        const float y1 = dropPath.back().y;
        // Extend the path upward one cell at a time until it starts at the
        // piece's height, so the piece first drops straight onto it.
        float above = here.y - dropPath.front().y;
        while (above > 0.1f) {
            above -= cell;
            const platform::Vec3 first = dropPath.front();
            dropPath.insert(dropPath.begin(), platform::Vec3{first.x, first.y + cell, first.z});
        }
        const float seconds = std::max(0.0f, (here.y - y1) / cell / 10.0f + dropTime * 0.5f);
        platform::tweens()
            .movePath(&gameObject(), dropPath, seconds)
            .ease(platform::Ease::Linear)
            .onStart("OnStartDrop")
            .onComplete("OnCompleteDrop");
        return;
    }

    const Node* target = node.get();
    if (target == nullptr || g == nullptr) {
        dropping = false;
        return;
    }
    const platform::Vec3 to = g->NodeLocalPosition(target->i, target->j);
    if (std::fabs(here.x - to.x) <= 0.1f && std::fabs(here.y - to.y) <= 0.1f) {
        dropping = false;  // already home: nothing moves, nothing is counted
        return;
    }
    ++g->droppingItems;
    countedDrop_ = true;
    const float seconds = std::max(0.0f, (here.y - to.y) / cell / 10.0f + dropTime);
    platform::tweens()
        .moveTo(&gameObject(), to, seconds)
        .ease(platform::Ease::OutBounce)
        .onStart("OnStartDrop")
        .onComplete("OnCompleteDrop");
}

void Item::OnStartDrop() {}

void Item::OnCompleteDrop() {
    if (!dropping) return;
    dropPath.clear();
    itemGrid* g = grid();
    if (countedDrop_) {
        countedDrop_ = false;
        if (g != nullptr) --g->droppingItems;
    }
    dropping = false;

    // Rows nearer the top draw over the rows below them.
    if (const Node* cell = node.get()) setSorting(10 - cell->i);

    // The balancer is asked once per tap, at the first landing after it.
    if (g != nullptr && !g->balanced) {
        g->balanced = true;
        g->BalanceBoard();
    }
}

}  // namespace tussle
