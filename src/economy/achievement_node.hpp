#pragma once
// Quests: long-running goals with a chest as reward. Each quest is a counter
// in the preferences, keyed by its quest id, that the game raises as things
// happen (QuestIds() lists every id the game writes); a quest is complete
// when its progress reaches its threshold. A level quest's progress is the
// highest unlocked level instead.
//
// AchievementNode is one quest row, made from a quest template
// ("Prefabs/QuestPrefabs/Quest " + N). Claiming opens the quest's chest and
// either retires the quest (the preference "OpenedGiftBox" + id + threshold)
// or, for a repeating quest, takes the threshold off its counter.
//
// Quest data is checked when it is read: a quest without an id or with a
// threshold below 1 is left out of the list, and a level quest never repeats.
#include <string>
#include <string_view>
#include <vector>

#include "economy/reward_manager.hpp"
#include "platform/core/object.hpp"

namespace platform {
class Slider;
class Image;
}  // namespace platform

namespace tussle {

// The 60 quest ids the game writes.
const std::vector<std::string_view>& QuestIds();

class AchievementNode : public platform::Component {
public:
    std::string id;
    bool repeating = false;
    bool ReachLevel = false;
    CHEST_TYPE ChestType = CHEST_TYPE::WoodChest;
    int RewardGold = 0;
    int RewardGem = 0;
    float RewardLifeTimeValue = 0;
    platform::ObjectRef RewardValueText;
    std::string AchievementTextContent;
    platform::ObjectRef AchievementText;
    int requiredNum = 0;
    platform::ObjectRef OpenBox;
    platform::ComponentRef<platform::Image> IconRewardImage;
    std::vector<std::string> IconRewardSprite;  // by chest kind (see start())
    platform::ComponentRef<platform::Slider> Slider;
    platform::ObjectRef ProgresText;
    int curruentNum = 0;

    // Mends what can be mended (a level quest never repeats); false, with a
    // log line, for a quest that cannot be listed.
    bool Check();
    int Progress() const;
    bool Complete() const { return Progress() >= requiredNum; }
    bool Taken() const;
    std::string TakenKey() const;

    void StartOpenBox();
    static std::string ShowLifeTimeInMinutes(int seconds);

    void start() override;

private:
    void ShowProgress(int value);
};

void registerAchievementNode();

}  // namespace tussle
