#include "economy/level_end_popup.hpp"

#include "board/engine/item_grid.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/core/registry.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/transition.hpp"

namespace tussle {

void LevelEndPopup::leave() {
    if (auto* popup = getComponent<Popup>()) popup->Close();
    Transition::LoadLevel("Map");
}

void LevelEndPopup::Continue() {
    // Back from a won level, the map shows the level just won on its button
    // and moves it on to the next.
    if (Manager* m = Manager::instance; m != nullptr && StageLoader::Get() != nullptr)
        m->autoPopup = StageLoader::Get()->Stage + 1;
    leave();
}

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
