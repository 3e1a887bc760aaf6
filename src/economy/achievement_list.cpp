/*
 * Builds the rows of the quest list from numbered templates and counts the quests whose reward is
 * waiting. Build() takes its paths from ListedTemplates(), which walks the numbers up to
 * QuestCount() and sorts the quests by the state it reads through QuestTemplate(). Nothing is
 * cached here: each rebuild looks up the templates and their saved progress again, so it reflects
 * the latest claim.
 */
#include "economy/achievement_list.hpp"

#include "economy/achievement_node.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "shell/map_scene.hpp"

namespace tussle {

namespace {

std::string questPath(int k) { return "Prefabs/QuestPrefabs/Quest " + std::to_string(k); }

}  // namespace

int AchievementList::QuestCount() {
    // The limit is tested before any lookup, so no number above MaxQuests is tried. With templates
    // 1 to 12 and 14 present, the result is 12.
    int n = 0;
    // The first missing number ends the count: looked up quietly, it is expected.
    while (n < MaxQuests && platform::world().loadTextResource(questPath(n + 1)) &&
           platform::world().hasTemplate(questPath(n + 1)))
        ++n;
    return n;
}

int AchievementList::ClaimableCount() {
    const int n = QuestCount();
    int claimable = 0;
    for (int k = 1; k <= n; ++k) {
        const AchievementNode* q = QuestTemplate(k);
        if (q != nullptr && q->Complete() && !q->Taken()) ++claimable;
    }
    return claimable;
}

// Check() may clear the template's repeating flag, which Taken() depends on, so callers read a
// quest's state only after this.
AchievementNode* AchievementList::QuestTemplate(int k) {
    platform::GameObject* t = platform::world().templateObject(questPath(k));
    if (t == nullptr) return nullptr;
    AchievementNode* node = t->getComponent<AchievementNode>();
    if (node == nullptr || !node->Check()) return nullptr;
    return node;
}

std::vector<std::string> AchievementList::ListedTemplates() {
    const int n = QuestCount();
    std::vector<std::string> done, open;
    for (int k = 1; k <= n; ++k) {
        const AchievementNode* q = QuestTemplate(k);
        if (q == nullptr) continue;
        if (!q->Complete()) {
            open.push_back(questPath(k));
        } else if (!q->Taken()) {
            done.push_back(questPath(k));
        }
    }
    done.insert(done.end(), open.begin(), open.end());
    for (int k = 0; k < Placeholders; ++k) done.emplace_back("Prefabs/QuestPrefabs/Locked");
    return done;
}

void AchievementList::Build() {
    platform::World& w = platform::world();
    // The child list is copied because destroying a child may change the original during the walk.
    const std::vector<platform::ObjectRef> old = gameObject().children();
    for (const auto& child : old) {
        if (platform::GameObject* c = child.get()) w.destroy(c);
    }
    const std::vector<std::string> rows = ListedTemplates();
    // The first row sits half a spacing down: at 250 the rows are at -125, -375, -625.
    float y = -spacing / 2;
    for (const auto& path : rows) {
        if (platform::GameObject* row = w.instantiate(path, &gameObject())) {
            row->transform().setLocalPosition({0, y, 0});
            y -= spacing;
        }
    }
    // The height counts the listed paths: 3 quests and 11 placeholders at 250 give 3500.
    if (auto* rect = gameObject().getComponent<platform::UIRect>())
        rect->sizeDelta.y = spacing * static_cast<float>(rows.size());
}

void AchievementList::onEnable() { Build(); }

void AchievementList::onDisable() {
    if (platform::world().find("MapScene") == nullptr) return;
    if (MapScene* map = MapScene::instance.get()) map->CheckRewards();
}

void registerAchievementList() {
    platform::registry()
        .add<AchievementList>("AchievementList")
        .field("spacing", &AchievementList::spacing)
        .method("Build", &AchievementList::Build);
}

}  // namespace tussle
