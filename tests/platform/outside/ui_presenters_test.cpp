// The window build's test ad card and purchase dialog, driven through the
// desktop services and real frames with taps at the buttons' screen centres.
#include "platform/outside/ui_presenters.hpp"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../services/temp_folder.hpp"
#include "platform/input/input.hpp"
#include "platform/services/files.hpp"
#include "platform/services/main_thread.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "support/engine_fixture.hpp"

namespace platform {
// Readable event names in failure messages.
inline void PrintTo(AdEventKind kind, std::ostream* os) {
    *os << (kind == AdEventKind::RewardedCompleted ? "RewardedCompleted"
            : kind == AdEventKind::RewardedSkipped ? "RewardedSkipped"
                                                   : "InterstitialClosed");
}
}  // namespace platform

namespace {

using namespace platform;

constexpr const char* kGems = "com.dravogames.zqgems1";

// Each test gets a fresh engine, ad service and store, with what they report written into plain
// vectors. A button over the whole screen counts the taps that get past a card or dialog.
class PresenterTest : public testsupport::EngineTest {
protected:
    // The engine comes up first because the world is needed for the game's canvas. The ads and the
    // store are replaced before anything subscribes or registers a product, so both go to this
    // test's own objects.
    void SetUp() override {
        EngineTest::SetUp();
        MainThread::clear();
        setDataFolder(temp.path() / "data");
        setAds(std::make_unique<DesktopAds>());
        setStore(std::make_unique<DesktopStore>());
        installWindowPresenters();
        ads().subscribe([this](const AdEvent& e) { events.push_back(e.kind); });
        store().addProduct(kGems, ProductKind::Consumable);
        // Both outcomes become one line of text in the same vector, "ok id" or "failed id: why".
        // One comparison then checks the result, its reason and that it came exactly once.
        store().setCallbacks([this](const PurchaseInfo& p) { purchases.push_back("ok " + p.productId); },
                             [this](const std::string& id, const std::string& why) {
            purchases.push_back("failed " + id + ": " + why);
        });

        // The game's own UI: one button over the whole screen on a high canvas.
        GameObject* game = w().createObject("GameCanvas");
        gameCanvas = game->addComponent<Canvas>();
        // A high order on purpose: a card or dialog has to sort above 1000 to be on top of the
        // game.
        gameCanvas->sortingOrder = 1000;
        GameObject* cover = w().createObject("Board", game);
        // Anchors at 0 and 1 with a zero sizeDelta stretch the rectangle over its parent, so a tap
        // at any screen point would hit this button if nothing lay above it.
        auto* r = cover->addComponent<UIRect>();
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
        cover->addComponent<Image>();
        cover->addComponent<Button>()->addListener([this] { ++gameTaps; });
    }
    // The engine goes down while the ads and the store still exist, because a card or dialog
    // destroyed without an answer still reports to its service. The data folder goes back to the
    // default so that the next test does not inherit this one's temporary folder.
    void TearDown() override {
        EngineTest::TearDown();
        MainThread::clear();  // what a card answered while the world was torn down
        setAds(nullptr);
        setStore(nullptr);
        setDataFolder(DataFolder::defaultRoot());
    }

    // Turns game seconds into whole frames. Rounding to the nearest keeps a quotient such as
    // 124.9999 from losing a frame: at 0.02 s a frame, 2.5 s is 125 frames. Zero seconds runs no
    // frame.
    void waitSeconds(double s) { frames(int(std::lround(s / engine->options().headlessFrameSeconds))); }

    // Looks the card up by name on each call instead of keeping a pointer, so null means that no
    // card is up at that moment.
    TestAdCard* card() {
        GameObject* o = w().find(kTestAdCardName);
        return o ? o->getComponent<TestAdCard>() : nullptr;
    }
    PurchaseDialog* dialog() {
        GameObject* o = w().find(kPurchaseDialogName);
        return o ? o->getComponent<PurchaseDialog>() : nullptr;
    }

    // Loads an ad on the default network and placement, waits for it and shows it.
    TestAdCard* showAd(AdKind kind) {
        bool rewarded = kind == AdKind::Rewarded;
        rewarded ? ads().loadRewarded() : ads().loadInterstitial();
        // Loading takes some frames, so poll for at most 120 of them. If the ad never gets ready
        // the loop still ends, and the caller's check for a null card reports it.
        for (int i = 0; i < 120 && !(rewarded ? ads().isRewardedReady() : ads().isInterstitialReady()); ++i) frames(1);
        // The card is looked up without running a frame in between, so it has to exist as soon as
        // the show call returns.
        rewarded ? ads().showRewarded() : ads().showInterstitial();
        return card();
    }

    // Down and Up go into separate frames, so the press has been handled before the release
    // arrives. The point is in screen pixels.
    void tap(Vec2 p) {
        engine->injectedInput().pointer.push_back({PointerPhase::Down, 0, p.x, p.y});
        frames(1);
        engine->injectedInput().pointer.push_back({PointerPhase::Up, 0, p.x, p.y});
        frames(1);
    }
    // The assertions here leave only this helper, not the test that called it. After a null
    // component or one without a screen centre the test is marked as failed but runs on without
    // the tap.
    void tap(const Component* c) {
        ASSERT_NE(c, nullptr);
        auto centre = uiScreenCenter(&c->gameObject());
        ASSERT_TRUE(centre.has_value());
        tap(*centre);
    }
    void back() {
        engine->injectedInput().backPressed = true;
        frames(1);
    }

    // Members are destroyed after TearDown has run, so the folder outlives the services that were
    // pointed at it.
    services_test::TempFolder temp;
    Canvas* gameCanvas = nullptr;
    int gameTaps = 0;
    std::vector<AdEventKind> events;
    std::vector<std::string> purchases;
};

// The first tap proves that the game's button works at all. Without it, the unchanged count under
// the card would prove nothing.
TEST_F(PresenterTest, AdCardCoversTheGameAndSurvivesASceneLoad) {
    const Vec2 centre{engine->screenWidth() * 0.5f, engine->screenHeight() * 0.5f};
    tap(centre);
    ASSERT_EQ(gameTaps, 1) << "the game's button takes taps while no card is up";

    TestAdCard* c = showAd(AdKind::Rewarded);
    ASSERT_NE(c, nullptr);
    GameObject* root = &c->gameObject();
    EXPECT_GT(root->getComponent<Canvas>()->sortingOrder, gameCanvas->sortingOrder);
    // The middle, a corner and the close button while it is still dimmed.
    tap(centre);
    tap(Vec2{4, 4});
    tap(c->closeButton());
    EXPECT_EQ(gameTaps, 1) << "no tap reaches the game under the card";
    EXPECT_EQ(card(), c);

    // The new scene has no objects of its own, so a card found after the load can only be the one
    // from before it.
    scene("Other", R"({"objects": []})");
    w().loadScene("Other");
    frames(2);
    ASSERT_EQ(w().sceneName(), "Other");
    EXPECT_EQ(card(), c) << "a scene load leaves the card up";
    // The load must not count as closing the ad, so no outcome is reported yet.
    EXPECT_TRUE(events.empty());
}

// The close button answers only once the countdown is over, while the back key closes the card at
// any time. For a rewarded ad the moment decides the outcome: back after 1 s is a skip, back after
// 5.2 s is a completed reward.
TEST_F(PresenterTest, CloseAndBackGiveTheAdsOutcome) {
    enum class Act { TapClose, Back };
    struct Case {
        const char* what;
        AdKind kind;
        double wait;
        Act act;
        bool closes;  // false: the card stays up and nothing is reported
        // The default serves the interstitial rows, which have one possible outcome. Rows that do
        // not close the card never read it.
        AdEventKind event = AdEventKind::InterstitialClosed;
    } cases[] = {
        {"rewarded, close tapped during the countdown", AdKind::Rewarded, 1.0, Act::TapClose, false},
        {"rewarded, close tapped just before the end", AdKind::Rewarded, 4.5, Act::TapClose, false},
        {"rewarded, back during the countdown", AdKind::Rewarded, 1.0, Act::Back, true, AdEventKind::RewardedSkipped},
        {"rewarded, close after the countdown", AdKind::Rewarded, 5.2, Act::TapClose, true,
         AdEventKind::RewardedCompleted},
        {"rewarded, back after the countdown", AdKind::Rewarded, 5.2, Act::Back, true, AdEventKind::RewardedCompleted},
        {"interstitial, close tapped during the countdown", AdKind::Interstitial, 1.0, Act::TapClose, false},
        {"interstitial, close after the countdown", AdKind::Interstitial, 3.2, Act::TapClose, true},
        {"interstitial, back during the countdown", AdKind::Interstitial, 1.0, Act::Back, true},
    };
    for (const Case& k : cases) {
        events.clear();
        TestAdCard* c = showAd(k.kind);
        ASSERT_NE(c, nullptr) << k.what;
        // The reference turns false once the object is destroyed. The raw pointer c must not be
        // used after that point.
        ObjectRef root = c->object();
        waitSeconds(k.wait);
        // Rewarded cards count 5 s and interstitials 3 s. The waits in the table keep clear of
        // these limits, 4.5 and 5.2 around 5, so a frame more or less does not change a result.
        const double length = k.kind == AdKind::Rewarded ? 5.0 : 3.0;
        EXPECT_EQ(c->closeButton()->isInteractable(), k.wait >= length) << k.what;
        k.act == Act::TapClose ? tap(c->closeButton()) : back();
        frames(1);
        if (k.closes) {
            EXPECT_FALSE(root) << k.what << ": the card is destroyed";
            EXPECT_EQ(card(), nullptr) << k.what;
            EXPECT_EQ(events, std::vector<AdEventKind>{k.event}) << k.what;
            // The service must be free again, or the next case could not show its ad.
            EXPECT_FALSE(ads().isShowing()) << k.what;
        } else {
            EXPECT_TRUE(root) << k.what << ": the card stays up";
            EXPECT_TRUE(events.empty()) << k.what;
            // Back during the countdown closes the card and reports an outcome of its own, which
            // the clear at the top of the loop drops.
            back();  // make way for the next case
            frames(1);
            ASSERT_EQ(card(), nullptr) << k.what;
        }
    }
    // Taps on the close button, dimmed or not, must not fall through to the full-screen button
    // beneath.
    EXPECT_EQ(gameTaps, 0);
}

// The label shows the remaining seconds rounded up: after 2.5 s a rewarded card has 2.5 left and
// shows 3, and an interstitial has 0.5 left and shows 1. The rows with no wait check the text
// before any further frame has run.
TEST_F(PresenterTest, CountdownFollowsGameTime) {
    struct Case {
        AdKind kind;
        double wait;
        const char* text;
    } cases[] = {
        {AdKind::Rewarded, 0.0, "Reward in 5"},
        {AdKind::Rewarded, 2.5, "Reward in 3"},
        {AdKind::Interstitial, 0.0, "Close in 3"},
        {AdKind::Interstitial, 2.5, "Close in 1"},
    };
    for (const Case& k : cases) {
        TestAdCard* c = showAd(k.kind);
        ASSERT_NE(c, nullptr);
        waitSeconds(k.wait);
        EXPECT_EQ(c->countdownLabel()->text, k.text) << "after " << k.wait << " s";
        back();
        frames(1);
    }
}

// The Cancel button and the back key must give the store the same failure, with kPurchaseCancelled
// as the reason.
TEST_F(PresenterTest, PurchaseDialogBuysOrCancels) {
    struct Case {
        const char* what;
        int answer;  // 0 Buy, 1 Cancel, 2 the back key
        std::string result;
    } cases[] = {
        {"Buy", 0, std::string("ok ") + kGems},
        {"Cancel", 1, std::string("failed ") + kGems + ": " + std::string(kPurchaseCancelled)},
        {"back key", 2, std::string("failed ") + kGems + ": " + std::string(kPurchaseCancelled)},
    };
    for (const Case& k : cases) {
        purchases.clear();
        store().purchase(kGems);
        // No frame runs after the purchase call, so the dialog must be there at once.
        PurchaseDialog* d = dialog();
        ASSERT_NE(d, nullptr) << k.what;
        ObjectRef root = d->object();
        EXPECT_TRUE(root->isPersistent()) << k.what;
        tap(Vec2{4, 4});  // the shade around the panel
        EXPECT_TRUE(root) << k.what << ": a tap beside the panel answers nothing";
        if (k.answer == 0) tap(d->buyButton());
        if (k.answer == 1) tap(d->cancelButton());
        if (k.answer == 2) back();
        frames(1);
        EXPECT_FALSE(root) << k.what << ": the dialog is destroyed";
        // Comparing the whole vector also catches a second answer to the same purchase, or one
        // given by the tap beside the panel.
        EXPECT_EQ(purchases, std::vector<std::string>{k.result}) << k.what;
    }
    EXPECT_EQ(gameTaps, 0);
}

// Destroying a screen from outside skips its buttons and the back key. It must still give an
// answer, skipped or cancelled, or the service would go on waiting for it.
TEST_F(PresenterTest, ScreensDestroyedWithoutAnAnswerReleaseTheService) {
    TestAdCard* c = showAd(AdKind::Rewarded);
    ASSERT_NE(c, nullptr);
    w().destroy(&c->gameObject());
    // The object is destroyed and its answer delivered over the following frames, so the checks
    // wait for two of them.
    frames(2);
    EXPECT_EQ(events, std::vector<AdEventKind>{AdEventKind::RewardedSkipped});
    EXPECT_FALSE(ads().isShowing());

    store().purchase(kGems);
    ASSERT_NE(dialog(), nullptr);
    w().destroy(&dialog()->gameObject());
    frames(2);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0], std::string("failed ") + kGems + ": " + std::string(kPurchaseCancelled));
    store().purchase(kGems);  // the store is free for the next purchase
    // This dialog is left open on purpose, and TearDown takes it down together with the world.
    EXPECT_NE(dialog(), nullptr);
}

}  // namespace
