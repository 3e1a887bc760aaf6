#pragma once
// The friend screens around the roster's card lists:
//
// FriendListManager: the collection screen ("HeroesList", opened from the
// map's friends button): every friend as a card, collected, still to be
// collected, or locked. Leaving it puts the roster back on the lobby and
// refreshes the map (the lobby friend may have changed).
//
// CallFriendsList: the selection screen inside the level popup: the
// unlocked friends' cards, the chosen friend on its stand, the level's bad
// friend with its powers, the booster-party bar and the play button, which
// goes through the level-start offers when they are on and otherwise spends
// a life and starts the level (or opens the lives popup). It starts the
// level at most once: a second press spends nothing.
//
// SelectFriendControl shows the play button once a friend stands chosen and
// the "select" button until then; SelectCharacterText hides the selection
// hint while at most one friend is unlocked.
//
// LobbyCallFriends: the lobby friend's figure on the map's stand.
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class FriendListManager : public platform::Component {
public:
    void ListUpdate();

    void onEnable() override;
    void onDestroy() override;
};

class CallFriendsList : public platform::Component {
public:
    platform::ObjectRef Label;                // the title
    platform::ObjectRef SelectFriendButon;    // shown with more than one friend unlocked
    platform::ObjectRef BoosterPartyBarObje;  // shown while the booster party runs

    void SelectLastFriend();
    void OpenBeginBoostersPopup();
    void PlayButtonClick();
    void SceneChange();
    void LabelText();
    platform::Routine CreateListRoutine();
    // The level's bad friend's powers as icons with their counts, under the
    // popup's "BadFriendPowers" row.
    void ShowBadFriendPowers();

    bool sceneChangeStarted() const { return changed_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool changed_ = false;
};

class SelectFriendControl : public platform::Component {
public:
    platform::ObjectRef PlayButon, SelectFriend;
    void update() override;
};

class SelectCharacterText : public platform::Component {
public:
    void update() override;
};

class LobbyCallFriends : public platform::Component {
public:
    void CallLobbyFriend();
    void start() override;
};

// The shared life check and scene change of the two play buttons before a
// level (the selection screen and the level-start offers): with lives (or an
// unlimited-life window) it changes to "Play" and spends one, returning
// true; otherwise it closes the level popups and opens the lives popup.
bool StartLevelOrAskForLives();

void registerFriendListScreens();  // FriendListManager, CallFriendsList, SelectFriendControl, SelectCharacterText,
                                   // LobbyCallFriends

}  // namespace tussle
