#pragma once
// TrophyRoadPopup: the permanent track that the highest trophy count fills,
// read from the bottom. Two sliders beside the track show the current and
// the highest trophies on the track's scale (the current slider's maximum is
// the top of the track); opening glides the view to the player's place.
// Nodes between the two fills are claimable but grey (RewardButton).
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class Slider;
class ScrollView;
}  // namespace platform

namespace tussle {

class TrophyRoadPopup : public platform::Component {
public:
    platform::ObjectRef CurruentTrophyText;
    platform::ComponentRef<platform::Slider> CurruentTrophySlider;
    platform::ComponentRef<platform::Slider> TotalTrophySlider;
    platform::ComponentRef<platform::ScrollView> scrollRect;

    void FindCurruentTarget();
    platform::Routine FindTarget();
    // The scroll's vertical position at glide time t for the share p of the
    // track (past t = 1 the end position).
    static float GlidePosition(float p, int tier, float t);

    void onEnable() override;
};

void registerTrophyRoad();

}  // namespace tussle
