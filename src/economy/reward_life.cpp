/*
 * Keeps a list of nodes in step with the number of boxed lives held by NewLife. The list is not
 * patched in place: UpdateRewardList() drops its nodes and builds new ones from the count, on each
 * enable and after a claim. AddLife() changes the counts in NewLife first and then asks the list
 * on its parent to rebuild. Nodes carry no index, so a tap on whichever node claims one life from
 * the shared count.
 */
#include "economy/reward_life.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/new_life.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/canvas.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

constexpr const char* kNodePath = "Prefabs/Map/RewardLifeNode";

// A path set on the popup manager wins; the constant serves when there is no manager or its field
// is empty.
std::string nodePath() {
    const PopupManager* popups = PopupManager::instance;
    return popups != nullptr && !popups->RewardLifeNode.empty() ? popups->RewardLifeNode : kNodePath;
}

void notice(const char* text) {
    if (Manager* m = Manager::instance) m->OpenInfoPopupAutoClose(std::string(), Language::Translate(text), 1);
}

}  // namespace

void RewardLife::onEnable() { UpdateRewardList(); }

void RewardLife::UpdateRewardList() {
    // A list shown again is built afresh, not added to.
    std::vector<platform::GameObject*> old;
    // Nodes are collected first and destroyed in a second loop, so the child list does not change
    // while it is walked. Children without a RewardLifeNode are left alone.
    for (const platform::ObjectRef& child : gameObject().children())
        if (platform::GameObject* c = child.get(); c != nullptr && c->getComponent<RewardLifeNode>() != nullptr)
            old.push_back(c);
    for (platform::GameObject* c : old) platform::world().destroy(c);

    const NewLife* life = NewLife::instance;
    const int boxed = life != nullptr ? life->Rewardlives() : 0;
    if (boxed <= 0) {
        showObject(EmptyBoxTextObject, true);
        return;
    }
    showObject(EmptyBoxTextObject, false);
    int count = boxed;
    // Lives past the cap stay boxed and move up as others are claimed: with 12 boxed, 10 nodes
    // show, and after one claim the remaining 11 still fill 10.
    if (count > kMaxNodes) {
        platform::logInfo("RewardLife: " + std::to_string(boxed) + " boxed lives; the list shows " +
                          std::to_string(kMaxNodes));
        count = kMaxNodes;
    }
    const std::string path = nodePath();
    std::vector<platform::GameObject*> nodes;
    for (int i = 0; i < count; ++i) {
        platform::GameObject* node = platform::world().instantiate(path, &gameObject());
        // A failed instantiate ends the loop, and the layout below centres the nodes that were
        // made.
        if (node == nullptr) break;
        nodes.push_back(node);
    }
    // Rows of kPerRow, centred, from the top down.
    const int n = int(nodes.size());
    for (int i = 0; i < n; ++i) {
        platform::UIRect* rect = nodes[std::size_t(i)]->getComponent<platform::UIRect>();
        if (rect == nullptr) continue;
        const int row = i / kPerRow;
        // The last row may be short and is centred on its own count. With 7 nodes, row 1 holds
        // min(5, 7 - 5) = 2, at x of -0.5 and +0.5 steps; the two rows sit at y of +0.5 and -0.5
        // steps.
        const int inRow = std::min(kPerRow, n - row * kPerRow);
        const float stepX = rect->sizeDelta.x + kGap, stepY = rect->sizeDelta.y + kGap;
        const float x = (float(i % kPerRow) - float(inRow - 1) / 2) * stepX;
        const float rows = float((n + kPerRow - 1) / kPerRow);
        const float y = ((rows - 1) / 2 - float(row)) * stepY;
        rect->setAnchoredPosition({x, y});
    }
}

void RewardLifeNode::AddLife() {
    NewLife* life = NewLife::instance;
    if (life == nullptr) return;
    // Full lives are tested first, so a player who is full during an unlimited window reads "Life
    // is Full".
    if (life->lives() >= life->maxLives) {
        notice("Life is Full");
        return;
    }
    if (life->rewardLifeLive || life->unlimitedLifePurchased) {
        notice("Unlimited Life Active");
        return;
    }
    if (life->Rewardlives() <= 0) return;  // the box was claimed already
    life->Rewardlives(life->Rewardlives() - 1);
    life->lives(life->lives() + 1);
    AudioManager::Play(&AudioManager::giftsound);
    for (const char* name : {"LifePopup(Clone)", "page1(Clone)"})
        if (platform::GameObject* screen = platform::world().find(name)) screen->sendMessage("updatelife");
    // The list closes up around the claimed box (and shows its empty-box
    // text after the last one).
    platform::GameObject* parent = gameObject().parent();
    // The rebuild destroys this node along with the others, so it comes last, after the counts and
    // the screens are updated.
    if (RewardLife* list = parent != nullptr ? parent->getComponent<RewardLife>() : nullptr) {
        list->UpdateRewardList();
    } else {
        platform::world().destroy(&gameObject());
    }
}

void registerRewardLife() {
    platform::registry()
        .add<RewardLife>("RewardLife")
        .field("EmptyBoxTextObject", &RewardLife::EmptyBoxTextObject)
        .method("UpdateRewardList", &RewardLife::UpdateRewardList);
    platform::registry().add<RewardLifeNode>("RewardLifeNode").method("AddLife", &RewardLifeNode::AddLife);
}

}  // namespace tussle
