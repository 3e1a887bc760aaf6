#pragma once
// What the window build puts on screen for the desktop ad and store
// stand-ins: a full-screen test ad card with a countdown and a close button,
// and a purchase confirm dialog. Both are built from engine UI on a canvas
// above every game canvas, survive scene loads, block the pointer to the game
// below and destroy themselves once answered. Headless runs install neither,
// so the services complete at once there.
//
// The back key acts as the close button (ad) or Cancel (purchase). An ad
// closed before its countdown ends counts as closed early (a rewarded ad is
// skipped); a card or dialog destroyed without an answer (the world torn
// down) answers "closed early" / "cancelled", so a service never waits on a
// screen that is gone.
#include <functional>
#include <string>

#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphics.hpp"

namespace platform {

// Above every game canvas.
inline constexpr int kPresenterSortingOrder = 30000;
inline constexpr float kRewardedAdSeconds = 5;
inline constexpr float kInterstitialAdSeconds = 3;

// Root object names, for finding them on screen.
inline constexpr const char* kTestAdCardName = "TestAdCard";
inline constexpr const char* kPurchaseDialogName = "PurchaseDialog";

// The behaviour of a shown test ad; lives on the card's root object.
class TestAdCard : public Component {
public:
    void update() override;
    void onDestroy() override;

    // The close button's click and the back key.
    void close();

    AdKind kind() const { return kind_; }
    float remainingSeconds() const { return remaining_; }
    bool countdownOver() const { return remaining_ <= 0; }
    Button* closeButton() const { return closeButton_.get(); }
    Label* countdownLabel() const { return countdown_.get(); }

private:
    friend class UiAdPresenter;
    void refresh();
    void answer(bool completed);

    AdKind kind_ = AdKind::Rewarded;
    float remaining_ = kRewardedAdSeconds;
    bool answered_ = false;
    std::function<void(bool)> done_;
    ComponentRef<Button> closeButton_;
    ComponentRef<Label> closeCaption_;
    ComponentRef<Label> countdown_;
};

// The behaviour of a purchase confirm dialog; lives on the dialog's root object.
class PurchaseDialog : public Component {
public:
    void update() override;
    void onDestroy() override;

    // Buy (true) or Cancel and the back key (false).
    void answer(bool approved);

    Button* buyButton() const { return buy_.get(); }
    Button* cancelButton() const { return cancel_.get(); }

private:
    friend class UiPurchasePresenter;
    bool answered_ = false;
    std::function<void(bool)> done_;
    ComponentRef<Button> buy_;
    ComponentRef<Button> cancel_;
};

class UiAdPresenter final : public AdPresenter {
public:
    void present(AdKind kind, std::string network, std::string placement,
                 std::function<void(bool completed)> done) override;
};

class UiPurchasePresenter final : public PurchasePresenter {
public:
    void confirm(std::string productId, std::function<void(bool approved)> done) override;
};

// Registers TestAdCard and PurchaseDialog. Safe to call more than once.
void registerPresenterComponents();

// For the window build, at start-up: registers the components and hands the
// presenters to the current desktop ad and store services (a service of
// another kind is left alone, with a log line). A service installed later
// with setAds / setStore needs its own setPresenter.
void installWindowPresenters();

}  // namespace platform
