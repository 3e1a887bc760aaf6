/*
 * Shows one of three looks of the stand, each with its own lid object, together with the icons
 * that go with the win streak. start() takes the streak from Manager, and PlayLid() finds the lid
 * to move by which one ShowStreak() left active.
 */
#include "board/engine/booster_stand.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "shell/manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

// Hides everything first, so a call with another streak leaves nothing of the earlier look. A
// streak of 1 shows row and rotor, 2 adds the bomb, and 3 or more adds hunter and minibomb, so 7
// looks the same as 3.
void BoosterStand::ShowStreak(int streak) {
    for (platform::ObjectRef* o :
         {&row, &rotor, &bomb, &hunter, &minibomb, &stand1, &stand1a, &stand2, &stand2a, &stand3, &stand3a})
        showObject(*o, false);
    if (streak <= 0) return;
    if (streak == 1) {
        for (platform::ObjectRef* o : {&stand1, &stand1a, &row, &rotor}) showObject(*o, true);
    } else if (streak == 2) {
        for (platform::ObjectRef* o : {&stand2, &stand2a, &row, &rotor, &bomb}) showObject(*o, true);
    } else {
        for (platform::ObjectRef* o : {&stand3, &stand3a, &row, &rotor, &bomb, &hunter, &minibomb})
            showObject(*o, true);
    }
}

void BoosterStand::PlayLid(bool open) {
    for (platform::ObjectRef* lid : {&stand1a, &stand2a, &stand3a}) {
        platform::GameObject* o = lid->get();
        // Lids of the looks not shown are inactive and are skipped.
        if (o == nullptr || !o->activeSelf()) continue;
        if (auto* a = o->getComponent<platform::Animator>()) a->play(open ? "open" : "closed");
    }
}

// Without a Manager the streak counts as 0 and the stand stays empty.
void BoosterStand::start() { ShowStreak(Manager::instance != nullptr ? Manager::instance->BoosterPartyWinLevel : 0); }

void registerBoosterStand() {
    platform::registry()
        .add<BoosterStand>("BoosterStand")
        .field("row", &BoosterStand::row)
        .field("rotor", &BoosterStand::rotor)
        .field("bomb", &BoosterStand::bomb)
        .field("hunter", &BoosterStand::hunter)
        .field("minibomb", &BoosterStand::minibomb)
        .field("stand1", &BoosterStand::stand1)
        .field("stand1a", &BoosterStand::stand1a)
        .field("stand2", &BoosterStand::stand2)
        .field("stand2a", &BoosterStand::stand2a)
        .field("stand3", &BoosterStand::stand3)
        .field("stand3a", &BoosterStand::stand3a);
}

}  // namespace tussle
