#pragma once
// AchievementList: the quest list. When shown it is built from the quest
// templates "Prefabs/QuestPrefabs/Quest 1", "Quest 2", ... up to the first
// number that is missing (at most 99): the complete quests not yet taken
// first, then the open ones, then 11 placeholders of quests to come
// ("Prefabs/QuestPrefabs/Locked"). Taken quests are not listed. The rows are
// stacked from the top, `spacing` apart, and the list's own rectangle grows
// to hold them (it is the content of a scroll view). When the list goes, the
// map's arrival sequence runs.
#include <string>
#include <vector>

#include "platform/core/object.hpp"

namespace tussle {

class AchievementNode;

class AchievementList : public platform::Component {
public:
    static constexpr int MaxQuests = 99;
    static constexpr int Placeholders = 11;
    float spacing = 250;

    // The number of quest templates, counted up to the first missing one.
    static int QuestCount();
    // Quests complete and not taken: the map's quest alert.
    static int ClaimableCount();
    // Quest k's template data, checked; none when the quest cannot be listed.
    static AchievementNode* QuestTemplate(int k);
    // The templates to list, in order.
    static std::vector<std::string> ListedTemplates();

    void Build();
    void onEnable() override;
    void onDisable() override;
};

void registerAchievementList();

}  // namespace tussle
