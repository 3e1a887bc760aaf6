/*
 * Turns the player's star total into a tier, a slider fill and a scroll position, and handles the
 * pass's purchase and tier-skip buttons. UpdateStarpassSlider is the central step: it derives the
 * tier and the stars within it from PlayerStars and stores both in GameData, where the map widget
 * and the tier markers read them. On opening, the popup does this first and then starts the glide,
 * which needs the fresh tier. A tier skip changes the star total and runs the same step again, so
 * the derived values follow from the total.
 */
#include "economy/star_pass.hpp"

#include <string>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/slider.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

StarPassPopup* StarPassPopup::instance = nullptr;

namespace {

// The text is made by the map scene; without a map it is empty.
std::string seasonLeftText() {
    if (MapScene* map = MapScene::instance.get()) return map->StarPassLeftTimeString;
    return {};
}

}  // namespace

// ---------------------------------------------------------------- StarPass

void StarPass::StarPassUpdate() {
    const GameData* data = GameData::instance;
    if (data == nullptr) return;
    const int perTier = data->StarPassTierUpAmount;
    // Stars just won are already in the stored count, so they are taken off here. With 7 stored, 3
    // of them pending and 10 per tier, the label reads 4/10 and the slider stands at 0.4.
    const int shown = data->PlayerCurruentStars() - data->WinStarAmount;
    if (platform::Slider* slider = StarSlider.get())
        slider->setValue(perTier > 0 ? static_cast<float>(shown) / static_cast<float>(perTier) : 0.0f);
    setLabelText(StarSliderText, std::to_string(shown) + "/" + std::to_string(perTier));
    // Stored tiers count from 0, the label from 1.
    setLabelText(StarSliderTier, std::to_string(data->StarPassTier() + 1));
}

// ---------------------------------------------------------------- StarPassPopup

float StarPassPopup::PassFill(int stars, int maxTier, int perTier) {
    // Multiplied as long long so that a large tier count times a large tier size cannot overflow
    // int. With 30 tiers of 10 stars the track is 300, and 150 stars give 0.5.
    const long long track = static_cast<long long>(maxTier) * perTier;
    if (track <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(stars) / static_cast<double>(track));
}

float StarPassPopup::GlidePosition(float fill, int tier, float t) {
    const float top = tier > 5 ? 1.02f : 1.0f;
    if (t > 1.0f) return top - fill;
    return top - (fill / 2 + t * fill / 2);
}

// A second popup destroys itself without taking over instance, and onEnable then skips it.
void StarPassPopup::awake() {
    if (instance != nullptr && instance != this) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
}

void StarPassPopup::onDestroy() {
    if (instance == this) instance = nullptr;
}

void StarPassPopup::onEnable() {
    if (instance != this) return;
    // Must come before the glide, which reads the stored tier once and keeps it to the end.
    UpdateStarpassSlider();
    startRoutine(FindTarget(), "FindTarget");
    setLabelText(StarPassLeftTimeText, seasonLeftText());
}

void StarPassPopup::UpdateStarpassSlider() {
    GameData* data = GameData::instance;
    if (data == nullptr) return;
    const int perTier = data->StarPassTierUpAmount;
    const int stars = data->PlayerStars();
    // With 23 stars and 10 per tier this stores tier 2 and 3 stars in it. A tier size of zero
    // stores 0 for both instead of dividing by it.
    data->StarPassTier(perTier > 0 ? stars / perTier : 0);
    data->PlayerCurruentStars(perTier > 0 ? stars % perTier : 0);
    if (platform::Slider* slider = StarPassSlider.get())
        slider->setValue(PassFill(stars, data->StarPassMaxTier, perTier));
}

// Stops a glide still under way before starting another, so that two routines do not both drive
// the scroll view.
void StarPassPopup::FindCurruentTarget() {
    stopRoutine("FindTarget");
    startRoutine(FindTarget(), "FindTarget");
}

// Fill and tier are read once at the start, so stars that change during the glide do not move its
// target. It advances in fixed steps, independent of the frame rate.
platform::Routine StarPassPopup::FindTarget() {
    const GameData* data = GameData::instance;
    if (data == nullptr) co_return;
    const float fill = PassFill(data->PlayerStars(), data->StarPassMaxTier, data->StarPassTierUpAmount);
    const int tier = data->StarPassTier();
    platform::logInfo("targetPercentage " + std::to_string(fill));
    const float step = platform::world().fixedDeltaTime();
    float t = 0;
    while (true) {
        // At a fixed step of 0.02 s, t grows by 0.03, so the glide takes about 34 steps, or two
        // thirds of a second.
        t += 1.5f * step;
        // The view is looked up again on each step, since the routine sleeps in between and the
        // reference may have become empty.
        if (platform::ScrollView* view = scrollRect.get())
            view->setVerticalNormalizedPosition(GlidePosition(fill, tier, t > 1.0f ? 1.0f : t));
        co_await platform::fixedStep();
        if (t > 1.0f) break;
    }
    // Any t above 1 selects the end position; 2 is simply such a value.
    if (platform::ScrollView* view = scrollRect.get())
        view->setVerticalNormalizedPosition(GlidePosition(fill, tier, 2));
}

void StarPassPopup::OpenStarPassBuyPopup(int id) {
    const GameData* data = GameData::instance;
    // The check comes before the id is stored, so a tap on a bought pass leaves PurchasedId as it
    // was.
    if (data == nullptr || data->StarPassPurchased() == 1) return;
    if (Manager* m = Manager::instance) m->PurchasedId = id;
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->BuyStarPassPopup, "", "", 0);
}

void StarPassPopup::OpenBuyPopup(int id) {
    if (Manager* m = Manager::instance) m->PurchasedId = id;
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->BuyPopup, "", "", 0);
}

void StarPassPopup::StarPassOpenNextTier() {
    GameData* data = GameData::instance;
    if (data == nullptr) return;
    // Exactly 30 gems are enough and leave 0.
    if (data->PlayerGems() < TierSkipCost) {
        if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->ShopPopup, "", "", 0);
        return;
    }
    const int perTier = data->StarPassTierUpAmount;
    // Tested before any gems are taken, because the remainder below would divide by zero.
    if (perTier <= 0) {
        platform::logInfo("StarPassOpenNextTier: the pass has no tiers; nothing spent");
        return;
    }
    data->PlayerGems(data->PlayerGems() - TierSkipCost);
    const int stars = data->PlayerStars();
    // Rounds up to the next multiple of the tier size: 23 stars with 10 per tier become 30. A
    // total already on a multiple moves a whole tier, from 30 to 40.
    data->PlayerStars(stars + perTier - stars % perTier);
    UpdateStarpassSlider();
}

// ---------------------------------------------------------------- small parts

void StarPassActivateButton::refresh() {
    const GameData* data = GameData::instance;
    // Without game data the button shows, though OpenStarPassBuyPopup then does nothing.
    const bool show = data == nullptr || data->StarPassPurchased() == 0;
    // The object's own activity is the look; hide it from inside its update.
    if (gameObject().activeSelf() != show) gameObject().setActive(show);
}

// The marker's place among its siblings is its tier, so the order of the markers in their parent
// matters and an index set beforehand is replaced.
void StarPassTierObje::start() {
    index = gameObject().siblingIndex();
    update();
}

void StarPassTierObje::update() {
    const GameData* data = GameData::instance;
    // Index 0 counts as reached from tier 0 on. The marker is only ever turned yellow here, never
    // back.
    if (data == nullptr || data->StarPassTier() < index) return;
    // Comparing the sprite name first avoids setting the same picture again every frame.
    if (auto* image = gameObject().getComponent<platform::Image>();
        image != nullptr && image->sprite != "Stuff/pass_reward_prg_num_bg_yellow")
        image->setSprite("Stuff/pass_reward_prg_num_bg_yellow");
}

// Written once at start; the text does not count down by itself.
void ResetStarPassText::start() { setLabelText(&gameObject(), seasonLeftText()); }

void registerStarPass() {
    platform::registry()
        .add<StarPass>("StarPass")
        .field("StarSlider", &StarPass::StarSlider)
        .field("StarSliderText", &StarPass::StarSliderText)
        .field("StarSliderTier", &StarPass::StarSliderTier)
        .method("StarPassUpdate", &StarPass::StarPassUpdate);
    platform::registry()
        .add<StarPassPopup>("StarPassPopup")
        .field("scrollRect", &StarPassPopup::scrollRect)
        .field("StarPassSlider", &StarPassPopup::StarPassSlider)
        .field("StarPassLeftTimeText", &StarPassPopup::StarPassLeftTimeText)
        .method("UpdateStarpassSlider", &StarPassPopup::UpdateStarpassSlider)
        .method("FindCurruentTarget", &StarPassPopup::FindCurruentTarget)
        .method("OpenStarPassBuyPopup", &StarPassPopup::OpenStarPassBuyPopup)
        .method("OpenBuyPopup", &StarPassPopup::OpenBuyPopup)
        .method("StarPassOpenNextTier", &StarPassPopup::StarPassOpenNextTier);
    platform::registry().add<StarPassActivateButton>("StarPassActivateButton");
    platform::registry().add<StarPassTierObje>("StarPassTierObje").field("index", &StarPassTierObje::index);
    platform::registry().add<StarPassIconLock>("StarPassIconLock").field("index", &StarPassIconLock::index);
    platform::registry().add<ResetStarPassText>("ResetStarPassText");
}

}  // namespace tussle
