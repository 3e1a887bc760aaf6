#pragma once
// The star pass: the season track that the stars won in levels fill. Every
// GameData::StarPassTierUpAmount stars make a tier; each tier has a free and
// a paid node (RewardButton), and the paid row opens once the pass is bought
// (store purchase 7).
//
//   StarPass               the map's widget of the current tier
//   StarPassPopup          the popup with the track, its slider and its glide
//                          to the player's tier; one at a time (instance)
//   StarPassActivateButton the buy button, shown while the pass is not bought
//   StarPassTierObje       a tier number marker; turns yellow once reached
//   StarPassIconLock       a marker without behaviour
//   ResetStarPassText      the season's remaining time
//
// Tier = stars div stars-per-tier, with no upper cap; the pass fill is
// stars / (tiers x stars-per-tier) and passes 1 beyond the last tier.
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class Slider;
class ScrollView;
class Image;
}  // namespace platform

namespace tussle {

class StarPass : public platform::Component {
public:
    platform::ComponentRef<platform::Slider> StarSlider;
    platform::ObjectRef StarSliderText;
    platform::ObjectRef StarSliderTier;

    // Shows the tier's stars before the map counts the pending ones up.
    void StarPassUpdate();
    void start() override { StarPassUpdate(); }
    void update() override { StarPassUpdate(); }
};

class StarPassPopup : public platform::Component {
public:
    static StarPassPopup* instance;
    static constexpr int TierSkipCost = 30;

    platform::ComponentRef<platform::ScrollView> scrollRect;
    platform::ComponentRef<platform::Slider> StarPassSlider;
    platform::ObjectRef StarPassLeftTimeText;

    // Stores the tier and the stars in it, and shows the pass fill.
    void UpdateStarpassSlider();
    void FindCurruentTarget();
    // Buying the pass: nothing once it is bought.
    void OpenStarPassBuyPopup(int id);
    // The gem-priced confirmation (the tier skip passes 19).
    void OpenBuyPopup(int id);
    // The tier skip for 30 gems: the stars move to the first star of the next
    // tier; with too few gems the shop opens and nothing changes.
    void StarPassOpenNextTier();

    // The pass fill of `stars`: stars / (maxTier x perTier), 0 without a track.
    static float PassFill(int stars, int maxTier, int perTier);
    // The scroll's vertical position at glide time t (0 to 1, past 1 the end).
    static float GlidePosition(float fill, int tier, float t);

    platform::Routine FindTarget();

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
};

class StarPassActivateButton : public platform::Component {
public:
    void start() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
};

class StarPassTierObje : public platform::Component {
public:
    int index = 0;
    void start() override;
    void update() override;
};

class StarPassIconLock : public platform::Component {
public:
    int index = 0;
};

class ResetStarPassText : public platform::Component {
public:
    void start() override;
};

void registerStarPass();  // every class of this file

}  // namespace tussle
