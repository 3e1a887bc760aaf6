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
#include "services/audio_manager.hpp"
#include "shell/camera_size.hpp"
#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/tile.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "economy/ui_top.hpp"
#include "friends/friend.hpp"

namespace tussle {

void registerGameComponents() {
    registerManager();
    registerFriendsManager();
    registerAI();
    registerNewLife();
    registerAdsManager();
    registerGameData();
    registerStageLoader();
    registerItem();
    registerCompanions();
    registerItemGrid();
    registerNode();
    registerTile();
    registerUITop();
    registerFriend();
    registerCameraSize();
    registerAudioManager();
    registerPopupManager();
    registerPopup();
}

void beforeFirstScene(platform::Engine&, const platform::AppOptions&) {
    // Draw order of world sprites, back to front.
    platform::SortingLayers::set({"Default", "Tile", "Waffle", "Item", "Cage", "Effect", "UI"});
}

}  // namespace tussle
