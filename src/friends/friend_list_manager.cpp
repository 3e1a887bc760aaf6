/*
 * Runs the screens for viewing and choosing friends, and places the friend figure in the lobby.
 * The collection and selection screens write their stage into the shared FriendsManager when they
 * open and return it to LOBBY when they go; other code, such as Friend::UpdateState, acts on that
 * stage. On the selection screen, play leads through an optional booster popup to
 * StartLevelOrAskForLives, which either loads the board and takes a life or opens the lives popup.
 * Two small widgets poll the roster every frame to show or hide their controls.
 */
#include "friends/friend_list_manager.hpp"

#include "board/pieces/stage_loader.hpp"
#include "economy/new_life.hpp"
#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/counter_label.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup_manager.hpp"
#include "shell/transition.hpp"

namespace tussle {

namespace {

using Stage = FriendsManager::STAGE_FRIEND;

// Without a roster the count is 0, which hides the friend choice just as a single unlocked friend
// does.
int unlockedCount() {
    const FriendsManager* roster = FriendsManager::instance;
    return roster != nullptr ? static_cast<int>(roster->openedFriendsList.size()) : 0;
}

}  // namespace

// ---- the collection screen ------------------------------------------------------------------------

void FriendListManager::onEnable() {
    if (FriendsManager* roster = FriendsManager::instance) roster->Stage = Stage::MAP_LIST;
    ListUpdate();
}

void FriendListManager::ListUpdate() {
    FriendsManager* roster = FriendsManager::instance;
    if (roster == nullptr) return;
    // Set here as well as in onEnable because ListUpdate is also registered to be called by name.
    // The stage is written before CreateList, so the list is built for this screen.
    roster->Stage = Stage::MAP_LIST;
    roster->CreateList();
}

void FriendListManager::onDestroy() {
    // Both singletons are tested because this also runs while a scene is being torn down, when
    // either may already be gone.
    if (FriendsManager* roster = FriendsManager::instance) roster->Stage = Stage::LOBBY;
    if (MapScene* map = MapScene::instance.get()) map->UpdateAllLabels();
}

// ---- the selection screen -------------------------------------------------------------------------

bool StartLevelOrAskForLives() {
    // Returns true only when the level load has really begun; SceneChange relies on that to decide
    // whether another press may try again.
    NewLife* life = NewLife::instance;
    if (life == nullptr) return false;
    if (life->unlimitedLifePurchased || life->rewardLifeLive || life->lives() > 0) {
        // The load comes before the payment: if the transition refuses, the function returns with
        // the lives untouched. With 3 lives and an accepted load, 2 remain.
        if (!Transition::LoadLevel("Play", 0.1f, platform::Color::black())) return false;
        life->lives(life->lives() - 1);
        return true;
    }
    // The level popup is "LevelPopup(Clone)"; both go, the lives popup opens once.
    for (const char* name : {"LevelPopup(Clone)", "BeginnerBoosterPopup(Clone)"})
        if (platform::GameObject* popup = platform::world().find(name)) platform::world().destroy(popup);
    // Looking for an open popup first keeps repeated presses from stacking several lives popups.
    if (platform::world().find("LifePopup(Clone)") == nullptr)
        if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->LifePopup, "", "", 0);
    return false;
}

void CallFriendsList::awake() {
    if (FriendsManager* roster = FriendsManager::instance) {
        // Clears the choice left from an earlier visit, so SelectFriendControl keeps the play
        // button hidden until a friend is chosen on this screen.
        roster->FriendSelected = false;
        roster->Stage = Stage::LEVEL_PLAY_LIST;
    }
}

void CallFriendsList::start() {
    LabelText();
    // With one unlocked friend or none there is nothing to choose, so the button is hidden.
    if (platform::GameObject* button = SelectFriendButon.get()) button->setActive(unlockedCount() > 1);
    startRoutine(CreateListRoutine(), "CreateListRoutine");
    const Manager* m = Manager::instance;
    const GameData* data = GameData::instance;
    // The bar needs both the event switched on and the player's opened level at or past the
    // event's first level; a missing Manager or GameData hides it.
    if (platform::GameObject* bar = BoosterPartyBarObje.get())
        bar->setActive(m != nullptr && data != nullptr && m->BoosterPartyEventEnable &&
                       data->openedLevel() >= m->BeginLevelBoosterPartyEvent);
}

platform::Routine CallFriendsList::CreateListRoutine() {
    co_await platform::waitSeconds(0.2f);
    // Fetched after the wait, since the roster could go away during the delay.
    FriendsManager* roster = FriendsManager::instance;
    if (roster == nullptr) co_return;
    roster->CreateList();
    // Must come before ShowBadFriendPowers, which reads the powers from the roster's selected bad
    // friend.
    roster->StartSelectBadFriend();
    ShowBadFriendPowers();
}

namespace {

// The art of what a bad power leaves on the board.
const char* badPowerArt(BADPOWER_TYPE type) {
    // The paths must match existing sprites. A type without a case, NONE included, returns null,
    // and ShowBadFriendPowers then draws no icon for it.
    switch (type) {
    case BADPOWER_TYPE::Ice: return "blockers/breakable";
    case BADPOWER_TYPE::Bubble: return "blockers/waffle_1";
    case BADPOWER_TYPE::Ciko: return "blockers/toymine_1";
    case BADPOWER_TYPE::Ball: return "blockers/rocket_generic";
    case BADPOWER_TYPE::Leg: return "blockers/lego_generic";
    case BADPOWER_TYPE::Lock: return "blockers/cage";
    case BADPOWER_TYPE::BADIce: return "blockers/breakable_bad";
    case BADPOWER_TYPE::BAD2Ice: return "blockers/breakable_bad2";
    case BADPOWER_TYPE::BADCiko: return "blockers/toymine_1_bad";
    case BADPOWER_TYPE::BADBall: return "blockers/rocket_generic_bad";
    case BADPOWER_TYPE::BADLeg: return "blockers/lego_generic_bad";
    case BADPOWER_TYPE::BAD2Leg: return "blockers/lego_generic_bad2";
    case BADPOWER_TYPE::BADLock: return "blockers/cage_bad";
    default: return nullptr;
    }
}

}  // namespace

// Rebuilds the row from the selected bad friend's power list. If the row or the figure is missing
// it returns before touching anything, so the old icons stay.
void CallFriendsList::ShowBadFriendPowers() {
    // The path follows the window's object hierarchy; renaming or moving one of these objects
    // would leave the powers undrawn without an error.
    platform::GameObject* row = gameObject().transform().find("Window/Arena/BadFriendPowers");
    const FriendsManager* roster = FriendsManager::instance;
    platform::GameObject* figure = roster != nullptr ? roster->SelectedBadFriend.get() : nullptr;
    const BadFriend* bad = figure != nullptr ? figure->getComponent<BadFriend>() : nullptr;
    if (row == nullptr || bad == nullptr) return;
    // Goes from the last child to the first, so removing one cannot shift the index of those still
    // to come.
    for (int i = row->transform().childCount() - 1; i >= 0; --i) platform::world().destroy(row->transform().child(i));
    const PopupManager* popups = PopupManager::instance;
    for (const BadFriendForceSector& power : bad->BadFriendForceSectors) {
        const char* art = badPowerArt(power.Force);
        if (art == nullptr || power.Value <= 0) continue;
        platform::GameObject* icon = platform::world().createObject("BadPower", row);
        icon->addComponent<platform::UIRect>()->sizeDelta = {96, 96};
        auto* image = icon->addComponent<platform::Image>();
        image->sprite = art;
        image->preserveAspect = true;
        // The icon is only a picture, so it must not catch presses meant for controls behind it.
        image->raycastTarget = false;
        // The badge shows how many pieces the power affects, so a Value of 3 puts a 3 on the icon.
        // Without a badge template the icon appears alone.
        if (popups != nullptr && !popups->CounterLabel.empty())
            if (platform::GameObject* badge = platform::world().instantiate(popups->CounterLabel, icon))
                if (auto* label = badge->getComponent<CounterLabel>()) label->SetText(std::to_string(power.Value));
    }
}

void CallFriendsList::LabelText() {
    const StageLoader* loader = StageLoader::Get();
    // The number is 0 when no stage loader exists.
    Language::StartGlobalTranslateWord(Label.get(), "Level ", 0, std::to_string(loader != nullptr ? loader->Stage : 0));
}

void CallFriendsList::SelectLastFriend() {
    FriendsManager* roster = FriendsManager::instance;
    if (roster == nullptr) return;
    // The lobby choice is copied first because StartCallFriend is given no index of its own.
    roster->SelectedFriendNum = roster->SelectedLobbyFriendNum;
    roster->StartCallFriend(nullptr, true);
    AudioManager::Play(&AudioManager::ButtonClickAudio);
}

void CallFriendsList::OpenBeginBoostersPopup() {
    const Manager* m = Manager::instance;
    const GameData* data = GameData::instance;
    // The booster popup is offered only from its first level on and with both reward switches
    // enabled. If one condition fails, the press goes straight on to play, so the button is never
    // dead for that reason.
    if (m == nullptr || data == nullptr || data->openedLevel() < m->beginBoosterFirstLevel || !m->RewardAds ||
        !m->LevelBeginReward) {
        PlayButtonClick();
        return;
    }
    // A second press while the popup is open does nothing, so it is not opened twice.
    if (platform::world().find("BeginnerBoosterPopup(Clone)") != nullptr) return;
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->BeginnerBoosterPopup, "", "", 0);
}

void CallFriendsList::PlayButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (Manager* m = Manager::instance) m->playing = true;
    SceneChange();
}

void CallFriendsList::SceneChange() {
    // Guards against a double press: without it a second press during the transition could start
    // another load and take another life.
    if (changed_) {
        platform::logInfo("Friend selection: the level is already starting");
        return;
    }
    // Stays false when no level was started, so the player can press again after getting lives.
    changed_ = StartLevelOrAskForLives();
}

void CallFriendsList::onDestroy() {
    // Resets the stage only if it is still this screen's own. Another screen may have set its
    // stage before this object is destroyed, and that value must survive.
    if (FriendsManager* roster = FriendsManager::instance)
        if (roster->Stage == Stage::LEVEL_PLAY_LIST) roster->Stage = Stage::LOBBY;
}

// ---- widgets --------------------------------------------------------------------------------------

void SelectFriendControl::update() {
    // The two buttons are opposites: play shows once a friend is chosen, select until then. Each
    // is compared with its wanted state first, so setActive is called on a change and not on every
    // frame.
    const bool chosen = FriendsManager::instance != nullptr && FriendsManager::instance->FriendSelected;
    if (platform::GameObject* play = PlayButon.get())
        if (play->activeSelf() != chosen) play->setActive(chosen);
    if (platform::GameObject* select = SelectFriend.get())
        if (select->activeSelf() == chosen) select->setActive(!chosen);
}

void SelectCharacterText::update() {
    // Nothing here switches the object back on, so it stays hidden once the count has been found
    // too low.
    if (unlockedCount() <= 1) gameObject().setActive(false);
}

// ---- the lobby figure -----------------------------------------------------------------------------

void LobbyCallFriends::start() { CallLobbyFriend(); }

void LobbyCallFriends::CallLobbyFriend() {
    FriendsManager* roster = FriendsManager::instance;
    MapScene* map = MapScene::instance.get();
    if (roster == nullptr || map == nullptr) return;
    const int index = roster->SelectedLobbyFriendNum;
    // The right figure is already standing, so it is kept rather than rebuilt. The comparison uses
    // the index written below when the figure was made.
    if (platform::GameObject* shown = map->LobbyFriend.get())
        if (const Friend* f = shown->getComponent<Friend>(); f != nullptr && f->FrndIndex == index) return;
    const FriendsSector* record = roster->FriendRecord(index);
    // Checked before the old figure is destroyed, so a friend without a usable template leaves the
    // previous one in place.
    if (record == nullptr || record->FriendPrefab.empty() || !platform::world().hasTemplate(record->FriendPrefab)) {
        platform::logError("LobbyCallFriends: friend " + std::to_string(index) + " has no figure");
        return;
    }
    if (platform::GameObject* old = map->LobbyFriend.get()) platform::world().destroy(old);
    platform::GameObject* figure = platform::world().instantiate(record->FriendPrefab, &gameObject());
    if (figure == nullptr) return;
    map->LobbyFriend = figure;
    // The template knows nothing of the roster, so index, id and rank are copied onto the new
    // figure; without the index the next call would not recognise it.
    if (Friend* f = figure->getComponent<Friend>()) {
        f->FrndIndex = index;
        f->id = record->FriendTagSectors.id;
        f->FriendPowerRank = record->Friend_Power_Rank();
    }
}

// The strings are the names by which buttons and screen data reach these members, so a changed
// spelling would cut the link.
void registerFriendListScreens() {
    platform::registry()
        .add<FriendListManager>("FriendListManager")
        .method("ListUpdate", &FriendListManager::ListUpdate);
    platform::registry()
        .add<CallFriendsList>("CallFriendsList")
        .field("Label", &CallFriendsList::Label)
        .field("SelectFriendButon", &CallFriendsList::SelectFriendButon)
        .field("BoosterPartyBarObje", &CallFriendsList::BoosterPartyBarObje)
        .method("SelectLastFriend", &CallFriendsList::SelectLastFriend)
        .method("OpenBeginBoostersPopup", &CallFriendsList::OpenBeginBoostersPopup)
        .method("PlayButtonClick", &CallFriendsList::PlayButtonClick)
        .method("SceneChange", &CallFriendsList::SceneChange)
        .method("LabelText", &CallFriendsList::LabelText);
    platform::registry()
        .add<SelectFriendControl>("SelectFriendControl")
        .field("PlayButon", &SelectFriendControl::PlayButon)
        .field("SelectFriend", &SelectFriendControl::SelectFriend);
    platform::registry().add<SelectCharacterText>("SelectCharacterText");
    platform::registry()
        .add<LobbyCallFriends>("LobbyCallFriends")
        .method("CallLobbyFriend", &LobbyCallFriends::CallLobbyFriend);
}

}  // namespace tussle
