/*
 * Positions the children of a list owner and can resize the owner to match them. Both layouts
 * collect the eligible children, compute the size of the whole block, write it to the owner's
 * UIRect, and then place each child around the owner's local origin. Child z is kept.
 */
#include "platform/ui/list_layout.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/registry.hpp"
#include "platform/ui/canvas.hpp"

namespace platform {

namespace {

// Keeps hierarchy order, which becomes the layout order; inactive children leave no gap.
std::vector<GameObject*> laidOutChildren(const GameObject& owner) {
    std::vector<GameObject*> out;
    for (const ObjectRef& ref : owner.children()) {
        GameObject* child = ref.get();
        if (child == nullptr || !child->activeSelf() || child->getComponent<UIRect>() == nullptr) continue;
        out.push_back(child);
    }
    return out;
}

}  // namespace

void GridLayout::arrange() {
    auto* rect = getComponent<UIRect>();
    if (rect == nullptr) return;
    const std::vector<GameObject*> kids = laidOutChildren(gameObject());
    const int cols = std::max(1, columns);
    const int count = static_cast<int>(kids.size());
    // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. An empty list gives
    // 0 rows and a block size of 0.
    const int rows = (count + cols - 1) / cols;
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    const float blockH = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.f;
    const int widest = std::min(count, cols);
    const float blockW = widest > 0 ? widest * cellSize.x + (widest - 1) * spacing.x : 0.f;
    if (fitHeight) rect->sizeDelta.y = blockH;
    if (fitWidth) rect->sizeDelta.x = blockW;
    // Read after the fit above, so the first row sits at the new top edge. With 3 rows of height
    // 100 and spacing 10, height is 320 and the rows are centred at 110, 0 and -110.
    const float height = fitHeight ? blockH : rect->sizeDelta.y;
    for (int k = 0; k < count; ++k) {
        GameObject* child = kids[static_cast<size_t>(k)];
        const int row = k / cols, col = k % cols;
        // A short last row is centred by its own count: 2 children sit at -0.5 and +0.5 of stepX.
        const int inRow = std::min(cols, count - row * cols);
        const float x = (static_cast<float>(col) - (inRow - 1) * 0.5f) * stepX;
        const float y = height * 0.5f - cellSize.y * 0.5f - row * stepY;
        Transform& t = child->transform();
        const float z = t.localPosition().z;
        t.setLocalPosition({x, y, z});
        if (scaleChildren) {
            const Vec2 size = child->getComponent<UIRect>()->sizeDelta;
            if (size.x > 0 && size.y > 0) {
                // The smaller ratio keeps the whole child inside the cell: 400x260 in a 200x260
                // cell gives min(0.5, 1) = 0.5. It uses the unscaled size, so repeated passes do
                // not compound the scale.
                const float s = std::min(cellSize.x / size.x, cellSize.y / size.y);
                t.setLocalScale({s, s, 1});
            }
        }
    }
}

void StackLayout::arrange() {
    auto* rect = getComponent<UIRect>();
    if (rect == nullptr) return;
    const std::vector<GameObject*> kids = laidOutChildren(gameObject());
    float total = 0;
    for (GameObject* child : kids)
        total += child->getComponent<UIRect>()->sizeDelta.y * child->transform().localScale().y;
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    // The total must be known before placing, as the stack is centred on the origin. Heights 100
    // and 50 with spacing 20 give 170: top starts at 85, the first child is centred at 35, the
    // second at -60, ending at -85.
    rect->sizeDelta.y = total;
    float top = total * 0.5f;
    for (GameObject* child : kids) {
        const float h = child->getComponent<UIRect>()->sizeDelta.y * child->transform().localScale().y;
        Transform& t = child->transform();
        t.setLocalPosition({0, top - h * 0.5f, t.localPosition().z});
        top -= h + spacing;
    }
}

void registerListLayouts() {
    registry()
        .add<GridLayout>("GridLayout")
        .field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("columns", &GridLayout::columns)
        .field("fitHeight", &GridLayout::fitHeight)
        .field("fitWidth", &GridLayout::fitWidth)
        .field("scaleChildren", &GridLayout::scaleChildren);
    registry().add<StackLayout>("StackLayout").field("spacing", &StackLayout::spacing);
}

}  // namespace platform
