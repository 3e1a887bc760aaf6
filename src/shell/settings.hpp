#pragma once
// The settings menu and its small companions.
//
// Settings: the menu panel that slides open from the menu button, with the
// switches, the game-services screens, the store, rating and feedback links
// and quit. It plays the panel's animator states, swaps the menu button's
// sprite and holds the board (Manager::pause) while the main menu is open.
// SettingsFb is the variant with an episodes panel; it never holds the board.
//
// SoundButton, MusicButton, VibrationButon: slide switches (ToggleButton) of
// the sound manager's user switches; NotifButton is the reminders' switch.
//
// UISettingsPopup: the in-level settings popup. Going to the map (and Replay,
// which does the same) acts once per popup: the level counts as lost for
// trophies and its quest progress is dropped. Closing it gives the board back
// its waiting state only when the board was waiting, or held by this popup.
//
// GamePlaySettingsButon shows itself only in the play scene; butonkontrol
// only from level 13 on while its preference key does not hold 1.
#include <string>

#include "platform/core/object.hpp"
#include "shell/toggle_button.hpp"

namespace platform {
class Image;
}

namespace tussle {

class Settings : public platform::Component {
public:
    static platform::ComponentRef<Settings> instance;

    platform::ComponentRef<platform::Image> MenuButtonImage;
    std::string MenuOpenedSprite, MenuClosedSprite;
    platform::ObjectRef SettingContent;
    bool isMenuOpened = false;
    bool isGameMenuOpened = false;

    void OnMenuButtonPressed();
    virtual void OpenMenu();
    virtual void CloseMenu();
    void OnGameMenuButtonPressed();
    virtual void OpenGameMenu();
    virtual void CloseGameMenu();
    void quitgamebutton();
    void OnLeaderBoardButtonPressed();
    void OnAchievementsButtonPressed();
    void MoregameButtonClick();
    void RateUs();
    void feedback();
    // The two further rating buttons: this game's page without the gate, the
    // sound or closing the menu; and the page of the maker's other game.
    void RateUsQuiet();
    void RateUsOther();

    void start() override;
    void onDestroy() override;

protected:
    // Plays a state of the panel's animator (on this object).
    void playState(const char* state);
    void setButton(bool opened);
    virtual bool holdsBoard() const { return true; }
};

class SettingsFb : public Settings {
public:
    bool isEpisodesGameMenuOpened = false;
    void OpenGameMenu() override;
    void CloseGameMenu() override;
    void EpisodesMenuButtonPressed();
    void OpenEpisodesMenu();
    void CloseEpisodesMenu();

protected:
    bool holdsBoard() const override { return false; }
};

class SettingsFbContent : public platform::Component {
public:
    static platform::ComponentRef<SettingsFbContent> instance;
    platform::ObjectRef settings_main, settings_gameplay;
    void awake() override;
    void onDestroy() override;
};

class SoundButton : public ToggleButton {
public:
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;
};
class MusicButton : public ToggleButton {
public:
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;
};
class VibrationButon : public ToggleButton {
public:
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;
};

class UISettingsPopup : public platform::Component {
public:
    void GoToMap();
    void Replay();
    void ButtonClickAudio();
    void CloseButtonClick();

    void awake() override;

private:
    bool left_ = false;       // GoToMap or Replay has acted
    bool heldBoard_ = false;  // the board was waiting and this popup held it
};

class GamePlaySettingsButon : public platform::Component {
public:
    void start() override;
};

class butonkontrol : public platform::Component {
public:
    std::string KeyName;
    void start() override;
};

class SettingButtonsTween : public platform::Component {};
class ButtonControl : public platform::Component {
public:
    platform::ObjectRef PlayButton;
};

void registerSettings();

}  // namespace tussle
