#pragma once
// RewardManager: the reward chests' singleton. For now it holds what the map
// and the popups read: the flags of the reward flow, the chest kinds, the
// pop of an object, and the one entry that opens a chest, which logs until
// the chest screens exist.
//
// Singleton: the first object becomes `instance` (cleared in onDestroy() when
// it points to this object); a later copy destroys its own object. The
// object survives scene loads.
#include "platform/core/object.hpp"

namespace tussle {

enum class CHEST_TYPE : int {
    WoodChest = 0,
    SilverChest = 1,
    GoldChest = 2,
    GemChest = 3,
    MegaChest = 4,
    ExtraChest = 5,
    Gold = 6,
    Gem = 7,
    Character = 8,
    Life = 9,
};

class RewardManager : public platform::Component {
public:
    static RewardManager* instance;

    bool infoPopupOpened = false;  // an information popup of the reward flow is open
    bool RewardPopup = false;      // the reward popup is open
    bool AdsRewardPopup = false;   // the extra-reward ad offer is open

    // Opens the reward chest flow for `Chest`.
    void StartRewardChest(CHEST_TYPE Chest, int Gold, int Gem, float RewardLifeTime, int FrndIndex);
    // Pops `MainObje`: to 1.05 over `time`, back to 1 over `time`.
    platform::Routine MiniScale(platform::ObjectRef MainObje, float time);

    void awake() override;
    void onDestroy() override;
};

void registerRewardManager();

}  // namespace tussle
