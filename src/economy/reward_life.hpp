#pragma once
// The boxed gift lives (NewLife::Rewardlives): RewardLife lists one
// RewardLifeNode (template "Prefabs/Map/RewardLifeNode") per boxed life as
// children of its own object, in centred rows, or shows its empty-box text
// when there is none.
// A node's button moves one boxed life into the lives count; at full lives or
// while the unlimited-life window runs the life stays in its box and a short
// popup says why.
#include "platform/core/object.hpp"

namespace tussle {

class RewardLife : public platform::Component {
public:
    platform::ObjectRef EmptyBoxTextObject;  // shown when no life is boxed

    // Most nodes the list shows at once: a damaged count cannot flood the
    // screen. They stand in centred rows.
    static constexpr int kMaxNodes = 10;
    static constexpr int kPerRow = 5;
    static constexpr float kGap = 16;

    // Rebuilds the nodes from the count of boxed lives.
    void UpdateRewardList();

    void onEnable() override;
};

class RewardLifeNode : public platform::Component {
public:
    // Claims one boxed life.
    void AddLife();
};

void registerRewardLife();  // RewardLife and RewardLifeNode

}  // namespace tussle
