/*
 * Opens popup templates as live copies in the scene and keeps track of those that are open. An
 * opener first refuses while the speech-bubble flag is set, then finds a parent object, then
 * checks the template, and only then creates the copy, so a refused call leaves nothing behind.
 * The openers do not touch the open list: entries arrive through addOpened and leave through
 * removeOpened, and AnyPopupOpen and GetPopup read them. The template paths are plain string
 * fields, registered by name at the end so that scene data can fill them before any opener needs
 * them.
 */
#include "shell/popup_manager.hpp"

#include <algorithm>
#include <string>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"

namespace tussle {

// Null until the first awake and again after that object's onDestroy, so callers have to test it
// before use.
PopupManager* PopupManager::instance = nullptr;

namespace {

// With no Manager this gives false, so popups can still open in a scene that runs without one.
bool dialogueRuns() { return Manager::instance && Manager::instance->OnlySpeechBubble; }

// A copy of the template at `path` under `parent`; none (logged) when there is no such template.
platform::GameObject* copyUnder(std::string_view opener, std::string_view path, platform::GameObject* parent) {
    // Checked before instantiate so that a bad path leaves a log line naming the opener.
    if (!popupTemplateExists(opener, path)) return nullptr;
    return platform::world().instantiate(path, parent);
}

}  // namespace

bool popupTemplateExists(std::string_view opener, std::string_view path) {
    // The empty test comes first, so a template field that was never filled is logged here and
    // never reaches hasTemplate.
    if (!path.empty() && platform::world().hasTemplate(path)) return true;
    platform::logError(std::string(opener) + ": no popup template \"" + std::string(path) + "\"");
    return false;
}

platform::GameObject* popupCanvas(std::string_view what) {
    // Looked up on each call and not stored: the manager outlives a scene change, and a kept
    // pointer would still refer to the previous scene's object.
    platform::GameObject* canvas = platform::world().find("Canvas");
    if (!canvas) platform::logError("popup \"" + std::string(what) + "\" not shown: the scene has no \"Canvas\"");
    return canvas;
}

// ---------------------------------------------------------------- lifecycle

void PopupManager::awake() {
    // A duplicate removes its whole object, not just this component, and returns before it can
    // replace the instance or make itself persistent.
    if (instance && instance != this) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
}

void PopupManager::onDestroy() {
    // A duplicate destroyed by awake also gets here. Without the comparison it would clear the
    // pointer to the first manager, which is still alive.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- openers

platform::GameObject* PopupManager::OpenPopup(std::string_view Popup, std::string_view Title, std::string_view infotext,
                                              float time) {
    if (dialogueRuns()) return nullptr;
    platform::GameObject* canvas = popupCanvas(Popup);
    if (!canvas) return nullptr;
    // Both checks come before the message texts are written, so a popup that cannot be shown
    // leaves the shared texts as they were.
    if (!popupTemplateExists("OpenPopup", Popup)) return nullptr;
    if (Manager* m = Manager::instance) {
        // Written before the copy exists, so the new text is already in place for anything that
        // reads it while the copy is being created. An empty argument keeps the text of an earlier
        // call.
        if (!Title.empty()) m->MessageBoardTitle = std::string(Title);
        if (!infotext.empty()) m->MessageBoardInfo = std::string(infotext);
    }
    platform::GameObject* copy = platform::world().instantiate(Popup, canvas);
    if (!copy) return nullptr;
    // Zero leaves the closing behaviour to the template. With 2.5 the copy gets AutoClose true and
    // AutoCloseSeconds 2.5, whatever the template says.
    if (time != 0) {
        // The delay is this opening's: the template and later copies keep their own settings.
        if (auto* popup = copy->getComponent<tussle::Popup>()) {
            popup->AutoClose = true;
            popup->AutoCloseSeconds = time;
        } else {
            // Not a failure: the copy stays open with no timer and is still returned to the
            // caller.
            platform::logInfo("OpenPopup: \"" + std::string(Popup) + "\" has no Popup to close itself");
        }
        playPopupSwooshSound();
    }
    // Reached only with a copy in hand, so a refused opening makes no sound.
    playButtonClickSound();
    return copy;
}

platform::GameObject* PopupManager::OpenPopupTargetObje(std::string_view Popup, platform::GameObject* TargetCanvas) {
    if (dialogueRuns()) return nullptr;
    if (!TargetCanvas) {
        platform::logError("OpenPopupTargetObje: popup \"" + std::string(Popup) + "\" not shown: no target");
        return nullptr;
    }
    // The given object replaces the "Canvas" lookup, so this works in a scene without one. Message
    // texts and close delay are left alone.
    platform::GameObject* copy = copyUnder("OpenPopupTargetObje", Popup, TargetCanvas);
    if (copy) playButtonClickSound();
    return copy;
}

platform::GameObject* PopupManager::OpenPopupLocal(std::string_view Popup) {
    if (dialogueRuns()) return nullptr;
    platform::GameObject* canvas = popupCanvas(Popup);
    if (!canvas) return nullptr;
    return copyUnder("OpenPopupLocal", Popup, canvas);
}

void PopupManager::GetPopup() {
    if (dialogueRuns()) return;
    // Entries of destroyed objects read as false and are skipped: with a gone entry, then A, then
    // B, the result is A.
    auto first = std::find_if(OpenedPopupList.begin(), OpenedPopupList.end(),
                              [](const platform::ObjectRef& r) { return bool(r); });
    if (first == OpenedPopupList.end()) return;
    platform::GameObject* popup = first->get();
    // The popup's name only serves the log line for a missing "Canvas"; in that case the popup
    // keeps its parent. The open list does not change.
    if (platform::GameObject* canvas = popupCanvas(popup->name())) popup->setParent(canvas, false);
}

void PopupManager::GoAction() {
    // Both tests are needed: front() on an empty vector is undefined, and calling an empty
    // std::function throws. The entry is not removed, so the next call runs the same one again.
    if (!ActionList.empty() && ActionList.front()) ActionList.front()();
}

// ---------------------------------------------------------------- the open list

bool PopupManager::AnyPopupOpen() const {
    // A plain test for a non-empty list would count entries whose objects are already destroyed.
    return std::any_of(OpenedPopupList.begin(), OpenedPopupList.end(),
                       [](const platform::ObjectRef& r) { return bool(r); });
}

void PopupManager::addOpened(platform::ObjectRef popup) {
    // A popup added twice keeps its first place, so the order that GetPopup relies on does not
    // shift.
    if (std::find(OpenedPopupList.begin(), OpenedPopupList.end(), popup) == OpenedPopupList.end())
        OpenedPopupList.push_back(popup);
}

// The parameter is a copy, so passing an element of the list itself is fine while the erase moves
// elements around. A popup that is not listed is no error.
void PopupManager::removeOpened(platform::ObjectRef popup) {
    // Entries of objects already gone are dropped on the way.
    std::erase_if(OpenedPopupList, [&](const platform::ObjectRef& r) { return r == popup || !r; });
}

// ---------------------------------------------------------------- registration

void registerPopupManager() {
    // The quoted names are independent of the C++ members: renaming a member does not rename its
    // field for the data that sets it, and a field left out here cannot be set by name.
    auto t = platform::registry().add<PopupManager>("PopupManager");
    t.field("SpeechBubble", &PopupManager::SpeechBubble)
        .field("PlayerNameInputPopup", &PopupManager::PlayerNameInputPopup)
        .field("QuestPopup", &PopupManager::QuestPopup)
        .field("RatePopup", &PopupManager::RatePopup)
        .field("UpdateMePopup", &PopupManager::UpdateMePopup)
        .field("StarPassPopup", &PopupManager::StarPassPopup)
        .field("AdsRewardPopup", &PopupManager::AdsRewardPopup)
        .field("BeginnerBoosterPopup", &PopupManager::BeginnerBoosterPopup)
        .field("InfoPen", &PopupManager::InfoPen)
        .field("InfoPopup", &PopupManager::InfoPopup)
        .field("InfoPopupAutoClose", &PopupManager::InfoPopupAutoClose)
        .field("LevelPlayPopup", &PopupManager::LevelPlayPopup)
        .field("LifePopup", &PopupManager::LifePopup)
        .field("LoadingImagePopup", &PopupManager::LoadingImagePopup)
        .field("RewardLifeNode", &PopupManager::RewardLifeNode)
        .field("RewardPopup", &PopupManager::RewardPopup)
        .field("FriendRewardCard", &PopupManager::FriendRewardCard)
        .field("BoosterRewardCard", &PopupManager::BoosterRewardCard)
        .field("Claim", &PopupManager::Claim)
        .field("ShopPopup", &PopupManager::ShopPopup)
        .field("ShopPlayPopup", &PopupManager::ShopPlayPopup)
        .field("HeroesList", &PopupManager::HeroesList)
        .field("CounterLabel", &PopupManager::CounterLabel)
        .field("BuyPopup", &PopupManager::BuyPopup)
        .field("BuyStarPassPopup", &PopupManager::BuyStarPassPopup)
        .field("BoosterPartyInfoPopup", &PopupManager::BoosterPartyInfoPopup)
        .field("ChestInfoPopup", &PopupManager::ChestInfoPopup)
        .field("ColumnBoosterPopup", &PopupManager::ColumnBoosterPopup)
        .field("RowBoosterPopup", &PopupManager::RowBoosterPopup)
        .field("SingleBoosterPopup", &PopupManager::SingleBoosterPopup)
        .field("CompletedPopup", &PopupManager::CompletedPopup)
        .field("Confeti", &PopupManager::Confeti)
        .field("ExcellentPopup", &PopupManager::ExcellentPopup)
        .field("GreatPopup", &PopupManager::GreatPopup)
        .field("LosePopup", &PopupManager::LosePopup)
        .field("MorePopup", &PopupManager::MorePopup)
        .field("NoMatchesdPopup", &PopupManager::NoMatchesdPopup)
        .field("Plus5MovesPopup", &PopupManager::Plus5MovesPopup)
        .field("Target", &PopupManager::Target)
        .field("Win", &PopupManager::Win);
    t.field("Gem", &PopupManager::Gem)
        .field("Gold", &PopupManager::Gold)
        .field("GoldRotate", &PopupManager::GoldRotate)
        .field("Heart", &PopupManager::Heart)
        .field("Key", &PopupManager::Key)
        .field("Card", &PopupManager::Card)
        .field("BoosterCard", &PopupManager::BoosterCard)
        .field("Star", &PopupManager::Star)
        .field("Tropy", &PopupManager::Tropy)
        .field("Xp", &PopupManager::Xp)
        .field("Crown", &PopupManager::Crown)
        .field("SingleBreaker", &PopupManager::SingleBreaker)
        .field("RowBreaker", &PopupManager::RowBreaker)
        .field("ColumnBreaker", &PopupManager::ColumnBreaker)
        .field("Bullet1", &PopupManager::Bullet1)
        .field("Bullet2", &PopupManager::Bullet2)
        .field("Bullet3", &PopupManager::Bullet3)
        .field("Rotor", &PopupManager::Rotor)
        .field("QuestIcon", &PopupManager::QuestIcon);
    t.field("Item", &PopupManager::Item)
        .field("Waffle", &PopupManager::Waffle)
        .field("MergeFx", &PopupManager::MergeFx)
        .field("BoosterStand", &PopupManager::BoosterStand)
        .field("FriendInfoPopup", &PopupManager::FriendInfoPopup)
        .field("PowerRankUpBuyingPopup", &PopupManager::PowerRankUpBuyingPopup)
        .field("LockFriend", &PopupManager::LockFriend)
        .field("PowerUpedPopup", &PopupManager::PowerUpedPopup);
    // Only these two methods can be called by name; the openers, which take arguments, are reached
    // from C++.
    t.method("GetPopup", &PopupManager::GetPopup).method("GoAction", &PopupManager::GoAction);
}

}  // namespace tussle
