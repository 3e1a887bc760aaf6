#pragma once
// Layouts for lists whose rows are made at run time (card lists, icon rows):
//
// GridLayout places its active children with a UIRect in rows of `columns`
// cells of `cellSize`, `spacing` apart, each row centred and the first row at
// the top edge; with `fitHeight` its own height follows the rows (so a
// ScrollView over it scrolls exactly the rows there are), with `fitWidth` its
// width follows the longest row. `scaleChildren` shrinks (or grows) each
// child uniformly so its rectangle fits its cell.
//
// StackLayout puts its active children one under another (their heights as
// scaled), `spacing` apart, from the top edge, centred across, and fits its
// own height to them.
//
// Both lay out on every late update (child counts change while lists fill);
// a pass costs a walk over the children.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {

class GridLayout : public Component {
public:
    Vec2 cellSize{200, 260};
    Vec2 spacing{20, 20};
    int columns = 4;  // at least 1
    bool fitHeight = true;
    bool fitWidth = false;
    bool scaleChildren = false;

    void arrange();
    void lateUpdate() override { arrange(); }
};

class StackLayout : public Component {
public:
    float spacing = 20;

    void arrange();
    void lateUpdate() override { arrange(); }
};

void registerListLayouts();

}  // namespace platform
