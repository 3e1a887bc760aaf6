#pragma once
// Popup: the component on the root object of every popup window, and two
// small helpers of popup templates, InfoPopup and AutoClose.
//
// While a popup's object is enabled it is listed in
// PopupManager::OpenedPopupList and holds the board (Manager::pause). When it
// goes (closed, disabled or destroyed) it leaves the list at once, and the
// board is let go only when no other popup stays open.
//
// Looks: on opening, `content` (the window; none = the popup's own object)
// grows from 60% to full size with a slight overshoot and a CanvasGroup on
// the popup's object fades in; closing shrinks and fades it quickly and
// destroys the object when that is done. A closing popup is no longer listed,
// takes no more clicks and ignores further closes; its object keeps its name
// for those few frames. closeSeconds 0 destroys at once.
#include <string>

#include "platform/anim/tween.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class Popup : public platform::Component {
public:
    platform::Color backgroundColor{10 / 255.f, 10 / 255.f, 10 / 255.f, 0.6f};  // the dimmed background
    bool AutoClose = false;  // close by itself AutoCloseSeconds after the first frame
    float AutoCloseSeconds = 1;
    platform::ObjectRef m_background;  // made by AddBackground

    platform::ObjectRef content;  // what scales in and out; none = the popup's own object
    float openSeconds = 0.4f;
    float closeSeconds = 0.15f;

    // Button handlers and close operations (bound in templates by these names).
    void Open();            // the click sound
    void Close();           // click sound and close; refused while Manager::UpgradeTutorial
    void CloseInfoPopup();  // the close variants close even during the upgrade tutorial
    void CloseRewardPopup();
    void CloseAdsRewardPopup();  // also destroys the chest popup "RewardPopup(Clone)"
    void Closeilk();
    // Lays a dimmed full-size layer of backgroundColor under the object
    // "Page 4" (under the popup's parent when there is no "Page 4"), directly
    // behind the popup, fading in over 0.4 seconds.
    void AddBackground();
    void RemoveBackground() {}
    void RemoveBackgroundilk() {}
    // End of the closing animation.
    void DestroyPopup();

    bool isClosing() const { return closing_; }

    Popup() = default;
    Popup(const Popup& o);

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void beginClose();
    void release();  // leaves the open list; lets the board go when no popup stays open
    platform::GameObject* contentObject() const;
    void fadeTo(float alpha, float seconds, platform::Ease ease);

    bool listed_ = false;
    bool closing_ = false;
    platform::TweenId fade_ = 0;
};

// The information popups: their labels show the message-board texts, and
// with TouchDestroy a press anywhere removes the popup.
class InfoPopup : public platform::Component {
public:
    enum class State : int { None = 0, Dragging = 1 };

    bool TouchDestroy = false;
    platform::ObjectRef TitleText;  // objects carrying a text label (either kind)
    platform::ObjectRef InfoText;
    State _State = State::None;

    void start() override;
    void update() override;
};

// Removes its object `second` seconds after its first frame.
class AutoClose : public platform::Component {
public:
    float second = 1;
    void DestroyObje();
    void start() override;
};

// The popup sounds, played by the sound manager when one exists.
void playButtonClickSound();
void playPopupSwooshSound();

void registerPopup();  // Popup, InfoPopup and AutoClose

}  // namespace tussle
