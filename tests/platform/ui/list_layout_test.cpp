// The list layouts: rows of cells (centred, top first, inactive children
// skipped, fitted size, scaled cells) and a stack that fits its children.
#include <gtest/gtest.h>

#include "platform/ui/list_layout.hpp"
#include "platform/ui/scene_fixture.hpp"

using namespace platform;

namespace {

using ListLayoutTest = testsupport::SceneTest;

GameObject* cell(World& w, GameObject* parent, Vec2 size, bool active = true) {
    GameObject* o = w.createObject("Cell", parent);
    o->addComponent<UIRect>()->sizeDelta = size;
    o->setActive(active);
    return o;
}

TEST_F(ListLayoutTest, GridRowsAreCentredFromTheTop) {
    GameObject* list = obj("List");
    // The height starts at 0 so that the fitted value can only come from arrange().
    list->addComponent<UIRect>()->sizeDelta = {900, 0};
    auto* grid = list->addComponent<GridLayout>();
    grid->cellSize = {200, 100};
    grid->spacing = {20, 10};
    // Five visible cells in three columns make a row of three and a row of two.
    grid->columns = 3;
    GameObject* c[5];
    for (int i = 0; i < 5; ++i) c[i] = cell(w, list, {200, 100});
    cell(w, list, {200, 100}, false);  // not shown: takes no cell
    grid->arrange();
    EXPECT_FLOAT_EQ(list->getComponent<UIRect>()->sizeDelta.y, 210);  // two rows and one gap
    // Positions are cell centres. The first row is 3 * 200 + 2 * 20 = 640 wide, so it starts at
    // -320 + 100 = -220. The second is 420 wide and centred by itself, which gives -110. The list
    // is 210 high, so the top row sits at 105 - 50 = 55.
    const Vec2 expected[5] = {{-220, 55}, {0, 55}, {220, 55}, {-110, -55}, {110, -55}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(c[i]->transform().localPosition().x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(c[i]->transform().localPosition().y, expected[i].y) << i;
    }
}

TEST_F(ListLayoutTest, AGridFitsItsWidthAndScalesItsCells) {
    GameObject* list = obj("List");
    list->addComponent<UIRect>()->sizeDelta = {0, 230};
    auto* grid = list->addComponent<GridLayout>();
    grid->cellSize = {100, 130};
    grid->spacing = {10, 0};
    // Far more columns than cells: the fitted width must count the two cells present, 2 * 100 + 10
    // = 210, and not the 64 allowed.
    grid->columns = 64;
    grid->fitHeight = false;
    grid->fitWidth = true;
    grid->scaleChildren = true;
    GameObject* a = cell(w, list, {200, 260});
    cell(w, list, {200, 260});
    grid->arrange();
    EXPECT_FLOAT_EQ(list->getComponent<UIRect>()->sizeDelta.x, 210);
    EXPECT_FLOAT_EQ(list->getComponent<UIRect>()->sizeDelta.y, 230);
    // The child is 200 x 260 and the cell 100 x 130, so it is scaled by half.
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, -55);
    // The height of 230 is kept, and the row starts at its top edge, 115, with half a cell of 65
    // below that.
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 115 - 65);
}

TEST_F(ListLayoutTest, AStackFitsItsChildrenTopDown) {
    GameObject* stack = obj("Stack");
    stack->addComponent<UIRect>();
    auto* layout = stack->addComponent<StackLayout>();
    layout->spacing = 10;
    GameObject* a = cell(w, stack, {300, 90});
    GameObject* b = cell(w, stack, {300, 200});
    b->transform().setLocalScale({0.5f, 0.5f, 1});  // counts as 100 high
    cell(w, stack, {300, 500}, false);
    GameObject* c = cell(w, stack, {300, 40});
    layout->arrange();
    // Three visible children and the two gaps between them make 250; the inactive one adds neither
    // its 500 nor a gap.
    EXPECT_FLOAT_EQ(stack->getComponent<UIRect>()->sizeDelta.y, 90 + 100 + 40 + 20);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 125 - 45);
    // From the top edge at 125, down past the first child and one gap, then half of the scaled
    // height of 100, which is -25.
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 125 - 90 - 10 - 50);
    EXPECT_FLOAT_EQ(c->transform().localPosition().y, -125 + 20);
}

}  // namespace
