#include "shell/game.hpp"

#include "platform/render/sprite.hpp"

#include "board/pieces/stage_loader.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "economy/new_life.hpp"
#include "services/ads_manager.hpp"

namespace tussle {

void registerGameComponents() {
    registerManager();
    registerFriendsManager();
    registerAI();
    registerNewLife();
    registerAdsManager();
    registerGameData();
    registerStageLoader();
    registerPopupManager();
    registerPopup();
}

void beforeFirstScene(platform::Engine&, const platform::AppOptions&) {
    // Draw order of world sprites, back to front.
    platform::SortingLayers::set({"Default", "Tile", "Waffle", "Item", "Cage", "Effect", "UI"});
}

}  // namespace tussle
