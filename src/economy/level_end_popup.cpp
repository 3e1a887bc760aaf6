#include "economy/level_end_popup.hpp"

#include "board/engine/item_grid.hpp"
#include "platform/core/registry.hpp"
#include "shell/popup.hpp"
#include "shell/transition.hpp"

namespace tussle {

void LevelEndPopup::leave() {
    if (auto* popup = getComponent<Popup>()) popup->Close();
    Transition::LoadLevel("Map");
}

void LevelEndPopup::Continue() { leave(); }

void LevelEndPopup::GiveUp() {
    if (itemGrid* board = itemGrid::instance; board != nullptr && !board->TrophyDecreased) board->TrophyDesrease();
    leave();
}

void registerLevelEndPopup() {
    platform::registry()
        .add<LevelEndPopup>("LevelEndPopup")
        .method("Continue", &LevelEndPopup::Continue)
        .method("GiveUp", &LevelEndPopup::GiveUp);
}

}  // namespace tussle
