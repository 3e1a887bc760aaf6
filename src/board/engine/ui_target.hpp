#pragma once
// UITarget: the goal panel of the play scene. Each of the five slots has an
// icon (an Image, whose parent object is the slot's group), a count label and
// a tick. On its first frame the panel dresses every slot from the loaded
// level: the icon of the goal kind, the amount, the tick hidden; slots that
// nothing counts down (no goal, a score goal) and the kinds the panel does
// not show are hidden whole. Afterwards only UpdateTargetAmount changes it,
// when a ghost lands or a counter changes: the label shows the board's
// counter and a counter at 0 swaps the label for the tick for good.
//
// Singleton: `instance` is set by the first panel only (a raw pointer,
// cleared in onDestroy() when it points to this panel); a second panel keeps
// its object but does not replace it.
#include <string>

#include "board/pieces/item_types.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class UITarget : public platform::Component {
public:
    static UITarget* instance;

    platform::ObjectRef target1, target1Amount, target1Tick;
    platform::ObjectRef target2, target2Amount, target2Tick;
    platform::ObjectRef target3, target3Amount, target3Tick;
    platform::ObjectRef target4, target4Amount, target4Tick;
    platform::ObjectRef goalnull;  // nothing reads it
    platform::ObjectRef target5, target5Amount, target5Tick;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Dresses every slot from the level model (runs once, on the first frame).
    void SetupTargets();
    // Refreshes slot 1..5 from its board counter; other numbers, and slots
    // whose goal is never counted down, do nothing.
    void UpdateTargetAmount(int slot);

    // Whether a goal of `type` is ever counted down (and so shown counting).
    static bool Counts(TARGET_TYPE type);
    // Whether the panel shows a slot of `type` at all.
    static bool Shows(TARGET_TYPE type);
    // The icon's scale in its slot for a goal of `type`.
    static float IconScale(TARGET_TYPE type);
    // The slot's goal type in the loaded level (NONE without one).
    static TARGET_TYPE SlotType(int slot);
    // The template whose sprite a slot of `type` (colour `color`) shows;
    // empty for kinds without an icon of their own.
    static std::string IconPath(TARGET_TYPE type, int color);

private:
    platform::GameObject* icon(int slot) const;
    platform::GameObject* amount(int slot) const;
    platform::GameObject* tick(int slot) const;
    void setupSlot(int slot, TARGET_TYPE type, int amountValue, int color);
    bool setUp_ = false;
};

void registerUITarget();
// The board's fields of the goal flights and the blockers' turn flags.
void registerItemGridGoals();

}  // namespace tussle
