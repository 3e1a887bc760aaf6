/*
 * Shows the trophy counts on two sliders and glides the scroll view to the player's share of the
 * track. The share is the current trophies divided by the current slider's maximum, so that
 * slider's setting decides where the glide ends.
 */
#include "economy/trophy_road.hpp"

#include <string>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/slider.hpp"
#include "shell/game_data.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

// The glide starts halfway and rises to p: for p = 0.4 and tier 3 it passes 0.2, 0.3 and 0.4 at t
// = 0, 0.5 and 1. Above tier 5 the whole path lies 0.01 lower.
float TrophyRoadPopup::GlidePosition(float p, int tier, float t) {
    const float shift = tier > 5 ? -0.01f : 0.0f;
    if (t > 1.0f) return p + shift;
    return p / 2 + t * p / 2 + shift;
}

void TrophyRoadPopup::onEnable() {
    const GameData* data = GameData::instance;
    if (data == nullptr) return;
    const int trophies = data->PlayerTrophy();
    // Counts below zero are shown as 0, on the label and on both sliders.
    setLabelText(CurruentTrophyText, trophies <= 0 ? std::string("0") : std::to_string(trophies));
    if (platform::Slider* slider = CurruentTrophySlider.get())
        slider->setValue(trophies <= 0 ? 0.0f : static_cast<float>(trophies));
    if (platform::Slider* slider = TotalTrophySlider.get()) {
        const int total = data->PlayerTotalTrophy();
        slider->setValue(total <= 0 ? 0.0f : static_cast<float>(total));
    }
    startRoutine(FindTarget(), "FindTarget");
}

// The running glide is stopped first, so only one routine moves the view.
void TrophyRoadPopup::FindCurruentTarget() {
    stopRoutine("FindTarget");
    startRoutine(FindTarget(), "FindTarget");
}

platform::Routine TrophyRoadPopup::FindTarget() {
    const GameData* data = GameData::instance;
    if (data == nullptr) co_return;
    float top = 0;
    if (const platform::Slider* slider = CurruentTrophySlider.get()) top = slider->maxValue;
    // A track without a top has no place to aim at: the bottom.
    const float p = top > 0 ? static_cast<float>(data->PlayerTrophy()) / top : 0.0f;
    const int tier = data->TrophyRoadTier();
    const float step = platform::world().fixedDeltaTime();
    float t = 0;
    while (true) {
        // Time advances at 1.5 per second of fixed time, so t passes 1 after about two thirds of a
        // second.
        t += 1.5f * step;
        if (platform::ScrollView* view = scrollRect.get())
            view->setVerticalNormalizedPosition(GlidePosition(p, tier, t > 1.0f ? 1.0f : t));
        co_await platform::fixedStep();
        // Tested after the wait, so the position for t = 1 stands for one fixed step before the
        // final write.
        if (t > 1.0f) break;
    }
    if (platform::ScrollView* view = scrollRect.get()) view->setVerticalNormalizedPosition(GlidePosition(p, tier, 2));
}

void registerTrophyRoad() {
    platform::registry()
        .add<TrophyRoadPopup>("TrophyRoadPopup")
        .field("CurruentTrophyText", &TrophyRoadPopup::CurruentTrophyText)
        .field("CurruentTrophySlider", &TrophyRoadPopup::CurruentTrophySlider)
        .field("TotalTrophySlider", &TrophyRoadPopup::TotalTrophySlider)
        .field("scrollRect", &TrophyRoadPopup::scrollRect)
        .method("FindCurruentTarget", &TrophyRoadPopup::FindCurruentTarget);
}

}  // namespace tussle
