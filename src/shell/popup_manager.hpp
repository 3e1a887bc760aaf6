#pragma once
// PopupManager: the templates the game's code opens as popups or flies as
// icons, the list of open popups, and the common opener.
//
// It lives on a persistent object of the start-up scene, which sets every
// template field to a resource path (assets/resources/<path>.json). Callers
// name the field they mean:
//     PopupManager::instance->OpenPopup(PopupManager::instance->Win, "", "", 0);
//
// Popups are shown under the current scene's object named "Canvas". A scene
// without one shows nothing: the opener logs the fact and returns null.
//
// Singleton: the first PopupManager becomes `instance`; a later copy destroys
// its own object. `instance` is a raw pointer cleared in onDestroy() when it
// points to this object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"

namespace tussle {

class PopupManager : public platform::Component {
public:
    static PopupManager* instance;

    // The open popups in the order they were enabled. An entry whose object
    // was destroyed this frame reads as none until the frame ends.
    std::vector<platform::ObjectRef> OpenedPopupList;
    // Parameterless callbacks; GoAction runs the first.
    std::vector<std::function<void()>> ActionList;

    // ---- templates (resource paths), set on the manager in the start-up scene
    // popups and popup parts
    std::string SpeechBubble;
    std::string PlayerNameInputPopup;
    std::string QuestPopup;
    std::string RatePopup;
    std::string UpdateMePopup;
    std::string StarPassPopup;
    std::string AdsRewardPopup;
    std::string BeginnerBoosterPopup;
    std::string InfoPen;
    std::string InfoPopup;
    std::string InfoPopupAutoClose;
    std::string LevelPlayPopup;
    std::string LifePopup;
    std::string LoadingImagePopup;
    std::string RewardLifeNode;
    std::string RewardPopup;
    std::string FriendRewardCard;
    std::string BoosterRewardCard;
    std::string Claim;
    std::string ShopPopup;
    std::string ShopPlayPopup;
    std::string HeroesList;
    std::string CounterLabel;
    std::string BuyPopup;
    std::string BuyStarPassPopup;
    std::string BoosterPartyInfoPopup;
    std::string ChestInfoPopup;
    std::string ColumnBoosterPopup;
    std::string RowBoosterPopup;
    std::string SingleBoosterPopup;
    std::string CompletedPopup;
    std::string Confeti;
    std::string ExcellentPopup;
    std::string GreatPopup;
    std::string LosePopup;
    std::string MorePopup;
    std::string NoMatchesdPopup;
    std::string Plus5MovesPopup;
    std::string Target;
    std::string Win;
    // flying icons
    std::string Gem;
    std::string Gold;
    std::string GoldRotate;  // an animation clip
    // flying icons and bullets
    std::string Heart;
    std::string Key;
    std::string Card;
    std::string BoosterCard;
    std::string Star;
    std::string Tropy;
    std::string Xp;
    std::string Crown;
    std::string SingleBreaker;
    std::string RowBreaker;
    std::string ColumnBreaker;
    std::string Bullet1;
    std::string Bullet2;
    std::string Bullet3;
    std::string Rotor;
    std::string QuestIcon;
    // animator controllers of pieces and waffles
    std::string Item;
    std::string Waffle;
    // further templates
    std::string MergeFx;
    std::string BoosterStand;
    std::string FriendInfoPopup;
    std::string PowerRankUpBuyingPopup;
    std::string LockFriend;
    std::string PowerUpedPopup;

    // ---- openers. Each returns the opened copy, or null when nothing opened.
    // The common opener: nothing while the first-meeting dialogue runs
    // (Manager::OnlySpeechBubble). A non-empty title or body becomes the
    // shared message-board text. A non-zero close delay makes this copy (and
    // only this copy) close itself after that many seconds, with the swoosh
    // sound. The copy goes under "Canvas" with its own local layout, with the
    // click sound. No "Canvas" or no template: logged, nothing changes.
    platform::GameObject* OpenPopup(std::string_view Popup, std::string_view Title, std::string_view infotext,
                                    float time);
    // A copy under the given object instead of "Canvas" (click sound).
    platform::GameObject* OpenPopupTargetObje(std::string_view Popup, platform::GameObject* TargetCanvas);
    // A copy under "Canvas" without a sound.
    platform::GameObject* OpenPopupLocal(std::string_view Popup);
    // Puts the first open popup under "Canvas" again.
    void GetPopup();
    // Runs the first entry of ActionList.
    void GoAction();

    // Whether a popup is open (entries destroyed this frame do not count).
    bool AnyPopupOpen() const;

    // ---- used by Popup
    void addOpened(platform::ObjectRef popup);
    void removeOpened(platform::ObjectRef popup);

    void awake() override;
    void onDestroy() override;
};

// The object named "Canvas" that popups go under; none (logged, naming `what`
// is being opened) when the scene has none.
platform::GameObject* popupCanvas(std::string_view what);
// Whether a template exists at `path`; logged, naming the opener, when not.
bool popupTemplateExists(std::string_view opener, std::string_view path);

void registerPopupManager();

}  // namespace tussle
