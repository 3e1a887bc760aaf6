/*
 * Builds the test ad card and the purchase dialog in code and carries their one answer back to the
 * service that asked. A presenter makes an overlay root, puts a component on it that holds the
 * service's callback, then adds the panel, labels and buttons. Clicks, the back key and
 * destruction all end in the component's answer(), where answered_ lets the callback run once. The
 * ad card also counts down in update(), and the time left at closing decides whether the ad counts
 * as completed. With no world to build in, both presenters answer false before returning.
 */
#include "platform/outside/ui_presenters.hpp"

#include <cmath>
#include <utility>

#include "platform/input/input.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"

namespace platform {

namespace {

// Canvas units on a 1080 x 1920 reference; matching width and height halfway
// keeps the centred panels on screen in a landscape window too.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

constexpr Color kAdShade{0.06f, 0.07f, 0.11f, 1};
constexpr Color kAdPanel{0.15f, 0.17f, 0.26f, 1};
constexpr Color kAdTitle{1, 1, 1, 1};
constexpr Color kAdDetails{0.72f, 0.75f, 0.85f, 1};
constexpr Color kAdCountdown{1, 0.84f, 0.32f, 1};
constexpr Color kDialogShade{0, 0, 0, 0.6f};
constexpr Color kDialogPanel{0.97f, 0.97f, 0.98f, 1};
constexpr Color kDialogTitle{0.12f, 0.13f, 0.18f, 1};
constexpr Color kDialogText{0.3f, 0.32f, 0.4f, 1};
constexpr Color kLightButton{0.9f, 0.91f, 0.95f, 1};
constexpr Color kBuyButton{0.2f, 0.64f, 0.36f, 1};
constexpr Color kCancelButton{0.78f, 0.79f, 0.83f, 1};

// The base of every rectangle here: centred() gives both anchors the parent's middle and passes a
// real size, stretched() anchors to the parent's corners and passes a zero size. The position is
// local to the parent, so {0, 270} on a panel lies 270 canvas units from its centre.
GameObject* rectObject(std::string name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 pos) {
    GameObject* o = world().createObject(std::move(name), parent);
    auto* r = o->addComponent<UIRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    return o;
}

GameObject* centred(std::string name, GameObject* parent, Vec2 size, Vec2 pos = {}) {
    return rectObject(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
}

GameObject* stretched(std::string name, GameObject* parent) {
    return rectObject(std::move(name), parent, {0, 0}, {1, 1}, {0, 0}, {});
}

// Shades and buttons pass true for blocksPointer, panels pass false: the shade below a panel
// already takes the presses that miss a button.
Image* plainImage(GameObject* o, Color color, bool blocksPointer) {
    auto* image = o->addComponent<Image>();
    image->color = color;
    image->raycastTarget = blocksPointer;
    return image;
}

Label* label(GameObject* o, std::string text, float fontSize, Color color, bool bold) {
    auto* l = o->addComponent<LegacyText>();
    l->text = std::move(text);
    l->fontSize = fontSize;
    l->color = color;
    l->bold = bold;
    return l;
}

// The caption is a stretched child, separate from the button's own image. A caller that must
// recolour it later asks for it through captionOut, as the ad card does to fade it with the
// button.
Button* button(std::string name, GameObject* parent, Vec2 size, Vec2 pos, Color color, std::string caption,
               Color captionColor, Label** captionOut = nullptr) {
    GameObject* o = centred(std::move(name), parent, size, pos);
    plainImage(o, color, true);
    auto* b = o->addComponent<Button>();
    Label* l = label(stretched("Caption", o), std::move(caption), 52, captionColor, true);
    if (captionOut) *captionOut = l;
    return b;
}

// A persistent root with a canvas over every game canvas and a full-screen
// shade that takes every press, so nothing below can be tapped.
GameObject* overlayRoot(const char* name, Color shade) {
    GameObject* root = world().createObject(name);
    auto* canvas = root->addComponent<Canvas>();
    canvas->referenceWidth = kReferenceWidth;
    canvas->referenceHeight = kReferenceHeight;
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = kPresenterSortingOrder;
    // A scene load must not take the root down, as onDestroy() would then answer false on the
    // player's behalf.
    world().dontDestroyOnLoad(root);
    plainImage(stretched("Shade", root), shade, true);
    return root;
}

// Without a current input, as with no window, the key counts as not pressed.
bool backPressed() {
    const Input* input = Input::current();
    return input && input->backPressed();
}

constexpr const char* kDot = " \u00B7 ";  // a middle dot

std::string kindTitle(AdKind kind) { return kind == AdKind::Rewarded ? "Rewarded" : "Interstitial"; }

}  // namespace

// --- test ad card ---------------------------------------------------------------

void TestAdCard::refresh() {
    // Rounding up keeps the text in step with countdownOver(): 4.2 seconds left shows 5 and 0.1
    // still shows 1, so the final text appears only when remaining_ has reached 0.
    int seconds = int(std::ceil(remaining_));
    if (Label* l = countdown_.get()) {
        if (seconds > 0) {
            l->text = (kind_ == AdKind::Rewarded ? "Reward in " : "Close in ") + std::to_string(seconds);
        } else {
            l->text = kind_ == AdKind::Rewarded ? "Reward earned" : "";
        }
    }
    bool over = countdownOver();
    if (Button* b = closeButton_.get()) b->interactable = over;
    // The button dims its own image; the caption follows.
    if (Label* c = closeCaption_.get()) c->color.a = over ? 1.0f : 0.5f;
}

void TestAdCard::update() {
    float dt = world().deltaTime();
    // A zero step leaves the countdown where it is. A NaN step must not get through: remaining_
    // would become NaN, every comparison with 0 would fail and the card could never count as
    // completed. An infinite step would end the countdown at once.
    if (remaining_ > 0 && dt > 0 && std::isfinite(dt)) {
        remaining_ -= dt;
        if (remaining_ < 0) remaining_ = 0;
        refresh();
    }
    // Checked after the countdown has moved, so a back press in the frame where the time runs out
    // counts as completed.
    if (backPressed()) close();
}

// The time left at this moment decides the result, whatever state the button is in: back pressed
// with 2 seconds left answers false, at 0 it answers true.
void TestAdCard::close() { answer(countdownOver()); }

void TestAdCard::answer(bool completed) {
    if (answered_) return;
    // The order matters. The flag goes up before destroy(), so the onDestroy() that follows finds
    // the answer given. The callback is moved to a local first and run last, because the component
    // may be gone by then and the callback is free to show another card.
    answered_ = true;
    std::function<void(bool)> done = std::move(done_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    done_ = nullptr;
    world().destroy(&gameObject());
    if (done) done(completed);
}

// After an ordinary answer the flag is already set and this does nothing.
void TestAdCard::onDestroy() {
    // Torn down without an answer: the ad left the screen early.
    if (!answered_) answer(false);
}

void UiAdPresenter::present(AdKind kind, std::string network, std::string placement,
                            std::function<void(bool completed)> done) {
    if (!World::current()) {
        logError("Ads: no world to show the test ad in; counted as closed early");
        if (done) done(false);
        return;
    }
    // Also called by installWindowPresenters(); repeated here so that a presenter handed to a
    // service directly has its components registered too.
    registerPresenterComponents();
    GameObject* root = overlayRoot(kTestAdCardName, kAdShade);
    auto* card = root->addComponent<TestAdCard>();
    card->kind_ = kind;
    card->remaining_ = kind == AdKind::Rewarded ? kRewardedAdSeconds : kInterstitialAdSeconds;
    card->done_ = std::move(done);

    GameObject* panel = centred("Panel", root, {920, 780});
    plainImage(panel, kAdPanel, false);
    label(centred("Title", panel, {860, 120}, {0, 270}), "Test ad", 88, kAdTitle, true);
    // Network and placement come from game code and are shown as they are.
    std::string details = kindTitle(kind) + kDot + network + "\n" + placement;
    label(centred("Details", panel, {860, 130}, {0, 150}), std::move(details), 44, kAdDetails, false);
    // Left empty here; refresh() below writes the first text.
    card->countdown_ = label(centred("Countdown", panel, {860, 110}, {0, -20}), "", 64, kAdCountdown, true);
    Label* caption = nullptr;
    card->closeButton_ = button("Close", panel, {420, 130}, {0, -250}, kLightButton, "Close", kDialogTitle, &caption);
    card->closeCaption_ = caption;
    // The listener holds a ComponentRef instead of the bare pointer, so a click that arrives after
    // the card has gone finds null and does nothing.
    card->closeButton_->addListener([ref = ComponentRef<TestAdCard>(card)] {
        if (TestAdCard* c = ref.get()) c->close();
    });
    // Must come after the three references are set, since refresh() skips those that are empty. It
    // shows "Reward in 5" or "Close in 3" and turns the close button off before the first
    // update().
    card->refresh();
    logInfo("Ads: test card for " + network + " " + (kind == AdKind::Rewarded ? "rewarded" : "interstitial") +
            " on screen");
}

// --- purchase dialog --------------------------------------------------------------

void PurchaseDialog::update() {
    if (backPressed()) answer(false);
}

// Keeps the same order as TestAdCard::answer(). A second press on Buy, or Cancel right after Buy,
// meets answered_ and is ignored, so one request never gives two answers.
void PurchaseDialog::answer(bool approved) {
    if (answered_) return;
    answered_ = true;
    std::function<void(bool)> done = std::move(done_);
    done_ = nullptr;
    world().destroy(&gameObject());
    if (done) done(approved);
}

void PurchaseDialog::onDestroy() {
    if (!answered_) answer(false);
}

void UiPurchasePresenter::confirm(std::string productId, std::function<void(bool approved)> done) {
    // With nobody to ask, the purchase is refused, not approved; `done` then runs inside this
    // call.
    if (!World::current()) {
        logError("Store: no world to ask in; purchase cancelled");
        if (done) done(false);
        return;
    }
    registerPresenterComponents();
    GameObject* root = overlayRoot(kPurchaseDialogName, kDialogShade);
    auto* dialog = root->addComponent<PurchaseDialog>();
    dialog->done_ = std::move(done);

    GameObject* panel = centred("Panel", root, {860, 620});
    plainImage(panel, kDialogPanel, false);
    label(centred("Title", panel, {800, 110}, {0, 210}), "Confirm purchase", 64, kDialogTitle, true);
    label(centred("Product", panel, {800, 150}, {0, 60}), productId, 48, kDialogText, false);
    dialog->cancel_ = button("Cancel", panel, {340, 130}, {-190, -190}, kCancelButton, "Cancel", kDialogTitle);
    dialog->buy_ = button("Buy", panel, {340, 130}, {190, -190}, kBuyButton, "Buy", Color::white());
    // Both listeners copy this one reference, and whichever is pressed first settles the dialog.
    ComponentRef<PurchaseDialog> ref(dialog);
    dialog->cancel_->addListener([ref] {
        if (PurchaseDialog* d = ref.get()) d->answer(false);
    });
    dialog->buy_->addListener([ref] {
        if (PurchaseDialog* d = ref.get()) d->answer(true);
    });
}

// --- installation -----------------------------------------------------------------

void registerPresenterComponents() {
    // The flag lets only the first call reach the registry, so each type is added once however
    // many cards and dialogs are shown.
    static bool done = false;
    if (done) return;
    done = true;
    registry().add<TestAdCard>("TestAdCard");
    registry().add<PurchaseDialog>("PurchaseDialog");
}

void installWindowPresenters() {
    registerPresenterComponents();
    if (auto* desktop = dynamic_cast<DesktopAds*>(&ads())) {
        desktop->setPresenter(std::make_shared<UiAdPresenter>());
    } else {
        logInfo("Ads: the ad service is not the desktop one; no test ad card installed");
    }
    // setPresenter() belongs to DesktopStore and not to the Store interface, so the cast decides:
    // a FakeStore, for one, takes the other branch and is only logged.
    if (auto* desktop = dynamic_cast<DesktopStore*>(&store())) {
        desktop->setPresenter(std::make_shared<UiPurchasePresenter>());
    } else {
        logInfo("Store: the store is not the desktop one; no confirm dialog installed");
    }
}

}  // namespace platform
