#include "shell/game.hpp"

#include "board/pieces/stage_loader.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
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
}

void beforeFirstScene(platform::Engine&, const platform::AppOptions&) {}

}  // namespace tussle
