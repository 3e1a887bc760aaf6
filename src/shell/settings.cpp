/*
 * Runs the settings menus, their sound, music and vibration switches, and the popup that is opened
 * during a level. Button handlers usually pass an input gate first, play a click, and then change
 * an open flag, the menu button's sprite and an animator state together. Rating, feedback and
 * promotion buttons hand over to store links, while the switches pass their new status to the
 * audio manager and redraw themselves. The popup records the board's state when it awakes and uses
 * that record on closing to decide whether the board may take swaps again. The registration
 * function at the end binds these classes, and the handlers and fields listed there, to string
 * names.
 */
#include "shell/settings.hpp"

#include "board/engine/input_manager.hpp"
#include "board/engine/item_grid.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/game_services.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/graphics.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/store_links.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/transition.hpp"

namespace tussle {

// These references are filled and cleared by the components themselves, so they are empty whenever
// no such component is alive.
platform::ComponentRef<Settings> Settings::instance;
platform::ComponentRef<SettingsFbContent> SettingsFbContent::instance;

namespace {

// The input gate of the menu buttons; open when the scene has none.
bool gate(float delay) { return InputManager::instance == nullptr || InputManager::instance->canInput(delay, true); }

void click() { AudioManager::Play(&AudioManager::PlayButtonClickSound); }

// Without a Manager the request is dropped, so a scene that has none can still open and close the
// menu.
void setPause(bool on) {
    if (Manager::instance != nullptr) Manager::instance->pause = on;
}

// The flag is set when the store page is requested, not when a rating is given, and is flushed at
// once instead of waiting for a later save.
void storeRatedus() {
    platform::prefs().setInt("Ratedus", 1);
    platform::prefs().flush();
}

}  // namespace

// ---------------------------------------------------------------- Settings

void Settings::start() { instance = this; }

// Clears the reference only if it still points here. If a second Settings has started meanwhile,
// it has replaced this one, and destroying the older one must not wipe the newer reference.
void Settings::onDestroy() {
    if (instance.get() == this) instance = platform::ComponentRef<Settings>();
}

void Settings::playState(const char* state) {
    if (platform::Animator* animator = gameObject().getComponent<platform::Animator>()) animator->play(state);
}

// An empty sprite name means that the button keeps its current picture, so a menu may set just one
// of the two names, or neither.
void Settings::setButton(bool opened) {
    if (platform::Image* image = MenuButtonImage.get()) {
        const std::string& sprite = opened ? MenuOpenedSprite : MenuClosedSprite;
        if (!sprite.empty()) image->setSprite(sprite);
    }
}

// A press refused by the gate has no effect at all, not even a click. The flag is tested before
// OpenMenu or CloseMenu flips it, and the pause is touched only when holdsBoard() says that this
// menu holds the board.
void Settings::OnMenuButtonPressed() {
    if (!gate(1)) return;
    click();
    if (isMenuOpened) {
        CloseMenu();
        if (holdsBoard()) setPause(false);
    } else {
        OpenMenu();
        if (holdsBoard()) setPause(true);
    }
}

void Settings::OpenMenu() {
    isMenuOpened = true;
    setButton(true);
    playState("Open-Settings");
}

void Settings::CloseMenu() {
    isMenuOpened = false;
    setButton(false);
    playState("Close-Settings");
}

// Works on isGameMenuOpened, and unlike OnMenuButtonPressed it leaves Manager::pause alone.
void Settings::OnGameMenuButtonPressed() {
    if (!gate(1)) return;
    click();
    if (isGameMenuOpened) {
        CloseGameMenu();
    } else {
        OpenGameMenu();
    }
}

// Sets both flags, so code that tests isMenuOpened also sees the game menu as open; CloseGameMenu
// clears both again.
void Settings::OpenGameMenu() {
    isMenuOpened = isGameMenuOpened = true;
    setButton(true);
    playState("gameopen");
}

void Settings::CloseGameMenu() {
    isMenuOpened = isGameMenuOpened = false;
    setButton(false);
    playState("gameclose");
}

// Acts as a back step: while a level popup exists, the press goes to that popup and the game keeps
// running. The return stands outside the component test, so an object of that name without a Popup
// also prevents the quit.
void Settings::quitgamebutton() {
    if (platform::GameObject* popup = platform::world().find("LevelPopup(Clone)")) {
        if (Popup* p = popup->getComponent<Popup>()) p->Close();
        return;
    }
    if (platform::Engine* e = platform::Engine::current()) e->requestQuit();
}

void Settings::OnLeaderBoardButtonPressed() {
    if (!gate(0.5f)) return;
    click();
    CloseMenu();
    platform::GameServices& services = platform::gameServices();
    if (services.isInitialised()) {
        services.showLeaderboards();
    } else {
        // When the services are not ready, this press only starts their initialisation. Nothing
        // here shows the leaderboards afterwards, so the player has to press again.
        services.initialise();
    }
}

void Settings::OnAchievementsButtonPressed() {
    if (!gate(0.5f)) return;
    click();
    CloseMenu();
    platform::GameServices& services = platform::gameServices();
    if (services.isInitialised()) {
        services.showAchievements();
    } else {
        services.initialise();
    }
    platform::logInfo("Achievement stuff goes here..");
}

void Settings::MoregameButtonClick() {
    if (!gate(0.5f)) return;
    click();
    store_links::Open(store_links::DeveloperPage(false));
    CloseMenu();
}

void Settings::RateUs() {
    if (!gate(0.5f)) return;
    click();
    store_links::Open(store_links::MainStorePage(store_links::ThisGame()));
    storeRatedus();
    CloseMenu();
}

// Unlike RateUs, this has no gate, no click and no menu to close, so every call opens the store
// page again.
void Settings::RateUsQuiet() {
    store_links::Open(store_links::MainStorePage(store_links::ThisGame()));
    storeRatedus();
}

void Settings::RateUsOther() {
    if (!gate(0.5f)) return;
    click();
    store_links::Open(store_links::MainStorePage(store_links::PromotedGame(0)));
    storeRatedus();
    CloseMenu();
}

void Settings::feedback() { store_links::Open(store_links::FeedbackMail(store_links::ThisGame())); }

// ---------------------------------------------------------------- SettingsFb

void SettingsFb::OpenGameMenu() {
    isGameMenuOpened = true;
    setButton(true);
    playState("gameopen");
}

void SettingsFb::CloseGameMenu() {
    isGameMenuOpened = false;
    setButton(false);
    playState("gameclose");
}

void SettingsFb::EpisodesMenuButtonPressed() { click(); }

void SettingsFb::OpenEpisodesMenu() {
    isEpisodesGameMenuOpened = true;
    setButton(true);
    playState("episodesmenuopen");
}

void SettingsFb::CloseEpisodesMenu() {
    isEpisodesGameMenuOpened = false;
    setButton(false);
    playState("episodesmenuclose");
}

// The first instance wins: a later duplicate destroys its own game object and returns before it
// can take over the reference.
void SettingsFbContent::awake() {
    if (instance.get() != nullptr && instance.get() != this) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
}

// A duplicate rejected in awake also ends up here, and the comparison keeps it from clearing the
// surviving instance's reference.
void SettingsFbContent::onDestroy() {
    if (instance.get() == this) instance = platform::ComponentRef<SettingsFbContent>();
}

// ---------------------------------------------------------------- switches

void SoundButton::onEnable() {
    const AudioManager* audio = AudioManager::instance();
    ShowState(audio == nullptr || audio->isSoundEnabled);
}

void SoundButton::OnToggleStatusChanged(bool status) {
    // The click is requested before the status changes, so it is handled under the old sound
    // setting.
    AudioManager::Play(&AudioManager::PlayButtonClickSound);
    if (AudioManager* audio = AudioManager::instance()) audio->ToggleSoundStatus(status);
    SetSprites(status);
}

void MusicButton::onEnable() {
    const AudioManager* audio = AudioManager::instance();
    ShowState(audio == nullptr || audio->isMusicEnabled);
}

void MusicButton::OnToggleStatusChanged(bool status) {
    AudioManager::Play(&AudioManager::PlayButtonClickSound);
    if (AudioManager* audio = AudioManager::instance()) audio->ToggleMusicStatus(status);
    SetSprites(status);
}

void VibrationButon::onEnable() {
    const AudioManager* audio = AudioManager::instance();
    ShowState(audio == nullptr || audio->isVibrationEnabled);
}

void VibrationButon::OnToggleStatusChanged(bool status) {
    AudioManager::Play(&AudioManager::PlayButtonClickSound);
    if (AudioManager* audio = AudioManager::instance()) audio->ToggleVibrationStatus(status);
    SetSprites(status);
}

// ---------------------------------------------------------------- in-level popup

void UISettingsPopup::awake() {
    // Whether the board waited for the player when the popup opened (the
    // open popup holds it through Manager::pause); a board in the middle of
    // a turn goes on with it.
    const itemGrid* board = itemGrid::instance;
    heldBoard_ = board != nullptr && board->state == GAME_STATE::WAITING_USER_SWAP;
}

// left_ latches the first press. Without it, a second press during the transition would call
// TrophyDesrease again and start another level load and ad.
void UISettingsPopup::GoToMap() {
    if (left_) return;
    left_ = true;
    ButtonClickAudio();
    Transition::LoadLevel("Map", 0.1f, platform::Color::black());
    if (AdsManager* ads = AdsManager::instance) ads->ShowInter();
    if (itemGrid* board = itemGrid::instance) board->TrophyDesrease();
    if (GameData* data = GameData::instance) data->WinQuestAmount = 0;
}

// Leads to the map just as GoToMap does, and shares its latch, so pressing both buttons still
// leaves only once.
void UISettingsPopup::Replay() { GoToMap(); }

void UISettingsPopup::ButtonClickAudio() { click(); }

// Gives the board back to the player. Example: if it was WAITING_USER_SWAP at awake and is
// OPENING_POPUP now, it returns to WAITING_USER_SWAP; if it was mid-turn at awake, heldBoard_ is
// false and OPENING_POPUP stays. Any other state, or a finished game, is left untouched.
void UISettingsPopup::CloseButtonClick() {
    ButtonClickAudio();
    platform::prefs().setInt("canvas", 1);
    platform::prefs().flush();
    platform::GameObject* boardObject = platform::world().find("Board");
    itemGrid* board = boardObject != nullptr ? boardObject->getComponent<itemGrid>() : nullptr;
    // Once GoToMap has run, the board is being left and must not be reopened for swaps. The
    // "canvas" preference has already been written by then.
    if (board == nullptr || left_) return;
    const bool waiting = board->state == GAME_STATE::WAITING_USER_SWAP;
    const bool heldHere = heldBoard_ && board->state == GAME_STATE::OPENING_POPUP;
    if (!board->GameOver && (waiting || heldHere)) board->state = GAME_STATE::WAITING_USER_SWAP;
    // The hold is used up by one close, so a later call cannot release an OPENING_POPUP state that
    // something else has set.
    heldBoard_ = false;
}

// ---------------------------------------------------------------- small ones

void GamePlaySettingsButon::start() {
    const bool play = Manager::instance != nullptr && Manager::instance->CurrentScene == CURRENT_SCENE::PLAY;
    if (!play) gameObject().setActive(false);
}

// Shown only from opened level 13 on and while the preference under KeyName is not 1: level 12
// hides it, level 13 shows it. A missing key reads as 0, meaning not done, and missing game data
// hides the object. The check runs once, at start.
void butonkontrol::start() {
    const GameData* data = GameData::instance;
    const bool done = platform::prefs().getInt(KeyName, 0) == 1;
    const bool show = !done && data != nullptr && data->openedLevel() >= 13;
    if (!show) gameObject().setActive(false);
}

// ---------------------------------------------------------------- registration

namespace {

// For a member inherited from a base class, &T::member has a pointer type of that base, so the
// casts turn it into a pointer to a member of T.
template <class T>
void registerSwitch(const char* name) {
    using Knob = platform::ComponentRef<platform::Image>;
    platform::registry()
        .add<T>(name)
        .field("btnToggleGraphics", static_cast<Knob T::*>(&T::btnToggleGraphics))
        .field("btnToggleGraphicsPosition", static_cast<platform::Vec2 T::*>(&T::btnToggleGraphicsPosition));
}

// Shared by Settings and SettingsFb so that their common entries stay in one list. With T as
// SettingsFb, OpenGameMenu and CloseGameMenu resolve to that class's own versions.
template <class T>
void registerMenu(platform::TypeBuilder<T> t) {
    t.field("MenuButtonImage", static_cast<platform::ComponentRef<platform::Image> T::*>(&T::MenuButtonImage))
        .field("MenuOpenedSprite", static_cast<std::string T::*>(&T::MenuOpenedSprite))
        .field("MenuClosedSprite", static_cast<std::string T::*>(&T::MenuClosedSprite))
        .field("SettingContent", static_cast<platform::ObjectRef T::*>(&T::SettingContent))
        .method("OnMenuButtonPressed", &T::OnMenuButtonPressed)
        .method("OpenMenu", &T::OpenMenu)
        .method("CloseMenu", &T::CloseMenu)
        .method("OnGameMenuButtonPressed", &T::OnGameMenuButtonPressed)
        .method("OpenGameMenu", &T::OpenGameMenu)
        .method("CloseGameMenu", &T::CloseGameMenu);
}

}  // namespace

// The strings are separate from the C++ identifiers: renaming a method here does not rename its
// entry, and changing a string breaks any lookup by the old name. That includes unusual spellings
// such as "VibrationButon".
void registerSettings() {
    auto settings = platform::registry().add<Settings>("Settings");
    registerMenu(settings);
    settings.method("quitgamebutton", &Settings::quitgamebutton)
        .method("OnLeaderBoardButtonPressed", &Settings::OnLeaderBoardButtonPressed)
        .method("OnAchievementsButtonPressed", &Settings::OnAchievementsButtonPressed)
        .method("MoregameButtonClick", &Settings::MoregameButtonClick)
        .method("RateUs", &Settings::RateUs)
        .method("RateUsQuiet", &Settings::RateUsQuiet)
        .method("RateUsOther", &Settings::RateUsOther)
        .method("feedback", &Settings::feedback);
    auto fb = platform::registry().add<SettingsFb>("SettingsFb");
    registerMenu(fb);
    fb.method("EpisodesMenuButtonPressed", &SettingsFb::EpisodesMenuButtonPressed)
        .method("OpenEpisodesMenu", &SettingsFb::OpenEpisodesMenu)
        .method("CloseEpisodesMenu", &SettingsFb::CloseEpisodesMenu);
    platform::registry()
        .add<SettingsFbContent>("SettingsFbContent")
        .field("settings_main", &SettingsFbContent::settings_main)
        .field("settings_gameplay", &SettingsFbContent::settings_gameplay);
    registerSwitch<SoundButton>("SoundButton");
    registerSwitch<MusicButton>("MusicButton");
    registerSwitch<VibrationButon>("VibrationButon");
    platform::registry()
        .add<UISettingsPopup>("UISettingsPopup")
        .method("GoToMap", &UISettingsPopup::GoToMap)
        .method("Replay", &UISettingsPopup::Replay)
        .method("ButtonClickAudio", &UISettingsPopup::ButtonClickAudio)
        .method("CloseButtonClick", &UISettingsPopup::CloseButtonClick);
    platform::registry().add<GamePlaySettingsButon>("GamePlaySettingsButon");
    platform::registry().add<butonkontrol>("butonkontrol").field("KeyName", &butonkontrol::KeyName);
    platform::registry().add<SettingButtonsTween>("SettingButtonsTween");
    platform::registry().add<ButtonControl>("ButtonControl").field("PlayButton", &ButtonControl::PlayButton);
}

}  // namespace tussle
