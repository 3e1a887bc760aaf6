/*
 * Runs the life of a popup window and holds the board while one is open. Enabling a Popup pauses
 * Manager, enters the popup in PopupManager's list and starts the opening tweens. The close
 * handlers differ in the flags and objects they clear first, then meet in beginClose, which leaves
 * the list before animating and ends by destroying the object. listed_ pairs each listing with one
 * removal, and closing_ lets only the first close through. InfoPopup and AutoClose destroy their
 * object directly, without the closing animation.
 */
#include "shell/popup.hpp"

#include "economy/reward_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

// How far the window is shrunk when it starts to open and when it has closed.
constexpr float kOpenFromScale = 0.6f;
constexpr float kCloseToScale = 0.75f;
constexpr float kBackgroundFadeSeconds = 0.4f;

}  // namespace

void playButtonClickSound() { AudioManager::Play(&AudioManager::ButtonClickAudio); }
void playPopupSwooshSound() { AudioManager::Play(&AudioManager::PopupSwoshAudio); }

// ---------------------------------------------------------------- Popup

// A copy keeps the settings only: it is not open, not closing and has no
// background of its own.
Popup::Popup(const Popup& o)
    : Component(o),
      backgroundColor(o.backgroundColor),
      AutoClose(o.AutoClose),
      AutoCloseSeconds(o.AutoCloseSeconds),
      content(o.content),
      openSeconds(o.openSeconds),
      closeSeconds(o.closeSeconds) {}

// Resolved on each call, so a content object that is unset or already gone falls back to the
// popup's own object.
platform::GameObject* Popup::contentObject() const {
    if (platform::GameObject* c = content.get()) return c;
    return &gameObject();
}

void Popup::fadeTo(float alpha, float seconds, platform::Ease ease) {
    auto* group = getComponent<platform::CanvasGroup>();
    platform::TweenSystem* ts = platform::TweenSystem::current();
    if (!group || !ts) return;
    // Opening and closing fades write the same alpha, so the earlier one has to stop first. The
    // new fade starts from the current alpha: a popup closed while at 0.6 fades from 0.6, without
    // a jump.
    if (fade_) ts->stop(fade_);
    // The callback holds a component reference and checks it on every step, because the group may
    // be gone before the tween is.
    platform::ComponentRef<platform::CanvasGroup> ref(group);
    fade_ = ts->valueTo(&gameObject(), group->alpha, alpha, seconds).ease(ease).onUpdate([ref](float v) {
        if (auto* g = ref.get()) g->alpha = v;
    });
}

void Popup::onEnable() {
    // Enabling a popup that is already closing must not list it or pause the board again, since
    // its release has already run.
    if (closing_) return;
    if (Manager::instance) Manager::instance->pause = true;
    if (!listed_) {
        listed_ = true;
        if (PopupManager::instance) PopupManager::instance->addOpened(object());
    }

    platform::TweenSystem* ts = platform::TweenSystem::current();
    // Without a tween system or a positive duration the window keeps the scale and alpha it
    // already has. Written as a negation, the test also catches NaN.
    if (!ts || !(openSeconds > 0)) return;
    platform::GameObject* window = contentObject();
    window->transform().setLocalScale({kOpenFromScale, kOpenFromScale, 1});
    ts->scaleTo(window, {1, 1, 1}, openSeconds).ease(platform::Ease::OutBack);
    if (auto* group = getComponent<platform::CanvasGroup>()) {
        group->alpha = 0;
        // The fade takes half the opening time, 0.2 of the default 0.4 seconds, so the window is
        // opaque while it is still settling into size.
        fadeTo(1, openSeconds * 0.5f, platform::Ease::OutQuad);
    }
}

void Popup::start() {
    // The timer goes through Close, so it is refused during the upgrade tutorial like a tap, and
    // nothing here schedules it again.
    if (AutoClose) invoke("Close", AutoCloseSeconds);
}

void Popup::onDisable() { release(); }

void Popup::onDestroy() { release(); }

// Reached from beginClose, onDisable and onDestroy, often more than once for one popup; listed_
// makes the later calls do nothing. Leaving the list has to come before asking AnyPopupOpen, or
// this popup could count itself and keep the board paused. With no PopupManager the board is let
// go at once.
void Popup::release() {
    if (!listed_) return;
    listed_ = false;
    PopupManager* popups = PopupManager::instance;
    if (popups) popups->removeOpened(object());
    // The board stays held while any other popup is still open.
    if (Manager::instance && !(popups && popups->AnyPopupOpen())) Manager::instance->pause = false;
}

void Popup::beginClose() {
    if (closing_) return;
    // Set before anything else, so that a close arriving during the animation is ignored.
    closing_ = true;
    // The board is let go here, not when the animation ends, so play does not wait for the
    // shrinking window.
    release();
    cancelInvoke("Close");
    if (auto* group = getComponent<platform::CanvasGroup>()) group->interactable = false;

    platform::TweenSystem* ts = platform::TweenSystem::current();
    if (!ts || !(closeSeconds > 0)) {
        platform::world().destroy(&gameObject());
        return;
    }
    platform::GameObject* window = contentObject();
    // The tween runs on the window, which may be a separate content object, so the completion call
    // is directed explicitly to the popup's object, where DestroyPopup lives.
    ts->scaleTo(window, {kCloseToScale, kCloseToScale, 1}, closeSeconds)
        .ease(platform::Ease::InBack)
        .onComplete("DestroyPopup")
        .onCompleteTarget(&gameObject());
    fadeTo(0, closeSeconds, platform::Ease::InQuad);
}

void Popup::DestroyPopup() { platform::world().destroy(&gameObject()); }

void Popup::Open() { playButtonClickSound(); }

void Popup::Close() {
    // MapScene::UpgradeTutorial raises this flag and waits for certain popups by name; closing one
    // midway could leave it waiting. The check precedes the sound, so a refused tap is silent.
    if (Manager::instance && Manager::instance->UpgradeTutorial) return;
    if (closing_) return;
    playButtonClickSound();
    beginClose();
}

void Popup::CloseInfoPopup() {
    if (closing_) return;
    if (RewardManager::instance != nullptr) RewardManager::instance->infoPopupOpened = false;
    playButtonClickSound();
    // The background hangs under "Page 4" or the popup's parent, not under the popup, so it does
    // not go with the popup's object and is removed here, without a fade.
    platform::world().destroy(m_background.get());
    beginClose();
}

// The board is let go by the rule every popup follows (release), so that a
// reward popup closing over another open popup does not free the board.
void Popup::CloseRewardPopup() {
    if (closing_) return;
    if (RewardManager::instance != nullptr) RewardManager::instance->RewardPopup = false;
    playButtonClickSound();
    platform::world().destroy(m_background.get());
    beginClose();
}

void Popup::CloseAdsRewardPopup() {
    if (closing_) return;
    if (RewardManager::instance != nullptr) RewardManager::instance->AdsRewardPopup = false;
    playButtonClickSound();
    // When this popup is itself the one found by that name, it is spared here so that beginClose
    // can still animate it.
    if (platform::GameObject* chest = platform::world().find("RewardPopup(Clone)"); chest && chest != &gameObject())
        platform::world().destroy(chest);
    platform::world().destroy(m_background.get());
    beginClose();
}

void Popup::Closeilk() {
    if (closing_) return;
    playButtonClickSound();
    platform::world().destroy(m_background.get());
    beginClose();
}

void Popup::AddBackground() {
    platform::GameObject* page = platform::world().find("Page 4");
    platform::GameObject* parent = page ? page : gameObject().parent();
    if (!parent) {
        platform::logInfo("AddBackground: \"" + gameObject().name() + "\" has nothing to lay a background under");
        return;
    }
    // A repeated call replaces the earlier layer, so dimming does not build up.
    platform::world().destroy(m_background.get());
    platform::GameObject* bg = platform::world().createObject("PopupBackground", parent);
    auto* rect = bg->addComponent<platform::UIRect>();
    // Anchors at opposite corners with no extra size stretch the layer over its whole parent,
    // whatever the screen size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* image = bg->addComponent<platform::Image>();
    image->color = backgroundColor;
    // Starts transparent; the tween below raises alpha to the configured value, or the fallback
    // sets it at once when there is no tween system.
    image->color.a = 0;
    bg->transform().setLocalScale({1, 1, 1});
    // At the popup's own place among its siblings: directly behind it when
    // both share a parent.
    bg->setSiblingIndex(gameObject().siblingIndex());
    m_background = bg;

    platform::ComponentRef<platform::Image> ref(image);
    const float alpha = backgroundColor.a;
    if (platform::TweenSystem* ts = platform::TweenSystem::current()) {
        ts->valueTo(bg, 0, alpha, kBackgroundFadeSeconds).onUpdate([ref](float v) {
            if (auto* i = ref.get()) i->color.a = v;
        });
    } else {
        image->color.a = alpha;
    }
}

// ---------------------------------------------------------------- InfoPopup

namespace {
void showText(const platform::ObjectRef& labelObject, const std::string& text) {
    if (platform::GameObject* o = labelObject.get())
        if (auto* label = o->getComponent<platform::Label>()) label->setText(text);
}
}  // namespace

void InfoPopup::start() {
    // Plain labels: the texts may come from the remote configuration and are
    // shown as they are.
    const Manager* m = Manager::instance;
    // Without a Manager both labels are emptied, so placeholder text from the template does not
    // show.
    showText(TitleText, m ? m->MessageBoardTitle : std::string());
    showText(InfoText, m ? m->MessageBoardInfo : std::string());
}

void InfoPopup::update() {
    const platform::Input* input = platform::Input::current();
    if (!input || !input->pointerDown()) return;
    if (_State != State::None || !TouchDestroy) return;
    // Leaving None means a further press cannot ask for the destruction twice.
    _State = State::Dragging;
    platform::world().destroy(&gameObject());
}

// ---------------------------------------------------------------- AutoClose

void AutoClose::start() { invoke("DestroyObje", second); }

// Called by name from the timer set in start, so that string, this method and its registration
// have to change together.
void AutoClose::DestroyObje() { platform::world().destroy(&gameObject()); }

// ---------------------------------------------------------------- registration

void registerPopup() {
    // The fields are the same six settings the copy constructor carries; a new setting belongs in
    // both places. "Close" and "DestroyPopup" are also the names passed to invoke and onComplete.
    platform::registry()
        .add<Popup>("Popup")
        .field("backgroundColor", &Popup::backgroundColor)
        .field("AutoClose", &Popup::AutoClose)
        .field("AutoCloseSeconds", &Popup::AutoCloseSeconds)
        .field("content", &Popup::content)
        .field("openSeconds", &Popup::openSeconds)
        .field("closeSeconds", &Popup::closeSeconds)
        .method("Open", &Popup::Open)
        .method("Close", &Popup::Close)
        .method("CloseInfoPopup", &Popup::CloseInfoPopup)
        .method("CloseRewardPopup", &Popup::CloseRewardPopup)
        .method("CloseAdsRewardPopup", &Popup::CloseAdsRewardPopup)
        .method("Closeilk", &Popup::Closeilk)
        .method("AddBackground", &Popup::AddBackground)
        .method("RemoveBackground", &Popup::RemoveBackground)
        .method("RemoveBackgroundilk", &Popup::RemoveBackgroundilk)
        .method("DestroyPopup", &Popup::DestroyPopup);

    platform::registry()
        .add<InfoPopup>("InfoPopup")
        .field("TouchDestroy", &InfoPopup::TouchDestroy)
        .field("TitleText", &InfoPopup::TitleText)
        .field("InfoText", &InfoPopup::InfoText)
        .field("_State", &InfoPopup::_State);

    platform::registry()
        .add<AutoClose>("AutoClose")
        .field("second", &AutoClose::second)
        .method("DestroyObje", &AutoClose::DestroyObje);
}

}  // namespace tussle
