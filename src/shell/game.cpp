/*
 * Joins the game to the engine: one function makes the component types known by name, the other
 * sets up what must be in place before the first scene. Registration goes through each module's
 * own register function, so this is the one list to extend when a module is added. The set-up
 * covers draw order, the input gate and an optional direct start at a level. Both only prepare:
 * the scenes and components do their work later, when the engine runs them.
 */
#include "shell/game.hpp"

#include "platform/render/sprite.hpp"

#include "board/engine/help_popup.hpp"
#include "board/engine/input_manager.hpp"
#include "board/engine/item_grid.hpp"
#include "board/engine/item_grid_script.hpp"
#include "board/engine/node.hpp"
#include "board/engine/target_popup.hpp"
#include "board/engine/tile.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/booster_state.hpp"
#include "economy/event_life.hpp"
#include "economy/event_time_days.hpp"
#include "economy/event_timer.hpp"
#include "economy/iap_shop.hpp"
#include "economy/level_end_popup.hpp"
#include "economy/life.hpp"
#include "economy/new_life.hpp"
#include "economy/new_life_reward_time.hpp"
#include "economy/reward_life.hpp"
#include "economy/reward_manager.hpp"
#include "economy/ui_top.hpp"
#include "friends/ai.hpp"
#include "friends/friend.hpp"
#include "friends/friend_state.hpp"
#include "friends/friends_manager.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/world.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/background_music.hpp"
#include "services/language.hpp"
#include "services/notif_button.hpp"
#include "services/notifications_setup.hpp"
#include "services/store_links.hpp"
#include "shell/camera_size.hpp"
#include "shell/counter_label.hpp"
#include "shell/first_scene.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/map_widgets.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"
#include "shell/popup_opener.hpp"
#include "shell/preference_limits.hpp"
#include "shell/settings.hpp"
#include "shell/shell_script.hpp"
#include "shell/speech_bubble.hpp"
#include "shell/toggle_button.hpp"
#include "shell/transition.hpp"
#include "shell/ui_level.hpp"
#include "shell/user_info_popup.hpp"

namespace tussle {

// The register functions of types such as CounterLabel and GameData add them to
// platform::registry() under a text name, with their fields and methods. A module left out of this
// list compiles without complaint, but its types stay unknown to the registry.
void registerGameComponents() {
    registerPreferenceLimits();
    registerManager();
    registerLanguage();
    registerNotificationsSetup();
    registerToggleButton();
    registerNotifButton();
    registerSettings();
    registerStoreLinks();
    registerFriendsManager();
    registerAI();
    registerNewLife();
    registerNewLifeRewardTime();
    registerAdsManager();
    registerGameData();
    registerStageLoader();
    registerItem();
    registerItemActions();
    registerCompanions();
    registerItemGrid();
    registerNode();
    registerTile();
    registerInputManager();
    registerBoardScript();
    registerUITop();
    registerFriend();
    registerBadFriend();
    registerFriendState();
    registerBoosterState();
    registerLevelEndPopup();
    registerCounterLabel();
    registerCameraSize();
    registerAudioManager();
    registerPopupManager();
    registerPopup();
    registerUITarget();
    registerTargetPopup();
    registerItemGridGoals();
    itemGrid::registerHints();
    itemGrid::registerBoardGrowth();
    itemGrid::registerBoardRotor();
    itemGrid::registerHunter();
    itemGrid::registerToys();
    itemGrid::registerBattle();
    itemGrid::registerLevelEnd();
    itemGrid::registerPowers();
    registerTransition();
    // Also registers DontDestroy and FirstShow, which have no call of their own in this list.
    registerFirstScene();
    registerMapScene();
    registerMapWidgets();
    registerUserInfoPopup();
    registerUILevel();
    registerSpeechBubble();
    registerLife();
    registerRewardLife();
    registerEventTimer();
    registerEventTimeDays();
    registerEventLife();
    registerRewardManager();
    registerIAPShop();
    registerBackgroundMusic();
    registerHelpPopup();
    registerPopupOpener();
    registerShellScript();
}

// Has to run before the first scene loads, or that scene would miss the sorting layers and the
// gate hook. onSceneLoaded is a single slot, so assigning it elsewhere replaces the gate opening.
// A new sorting layer's place in the list decides what it covers: "Effect" is drawn over "Cage"
// and under "UI".
void beforeFirstScene(platform::Engine& engine, const platform::AppOptions& options) {
    // Draw order of world sprites, back to front.
    platform::SortingLayers::set({"Default", "Tile", "Waffle", "Item", "Cage", "Effect", "UI"});
    // The button gate opens with every scene: a reopen routine that ended
    // with the old scene must not leave the new one without input.
    engine.world().onSceneLoaded = [](const std::string&) { InputManager::OpenGate(); };
    // `--level N`: the start-up scene makes the singletons, then the level
    // loads and the game goes straight to the play scene.
    if (options.level > 0) {
        // Made only for a level above 0; with 0 or less the game starts at the start-up scene as
        // usual.
        platform::GameObject* starter = engine.world().createObject("LevelStarter");
        // The starter has to outlive the start-up scene, because its work goes on across the
        // change to the play scene.
        engine.world().dontDestroyOnLoad(starter);
        // The level is assigned after addComponent returns, so the component's constructor cannot
        // use it yet.
        starter->addComponent<LevelStarter>()->level = options.level;
    }
}

}  // namespace tussle
