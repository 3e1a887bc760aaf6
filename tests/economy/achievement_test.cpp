// Quests: the list's order and its end at a gap in the templates, the level
// quest, a repeating quest's thresholds, the checks of the quest data, and
// the shipped quest templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "economy/achievement_list.hpp"
#include "economy/achievement_node.hpp"
#include "economy/reward_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "shell/manager_fixture.hpp"
#include "support/engine_fixture.hpp"

namespace {

using tussle::AchievementList;
using tussle::AchievementNode;

// The order in a test is: write the quest templates, load(), set the saved counters, then shown().
// Rows are looked up last, because they exist only once the list has been shown.
class QuestTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tussle::registerManager();
        tussle::registerGameData();
        tussle::registerRewardManager();
        tussle::registerAchievementNode();
        tussle::registerAchievementList();
        dataDir = testsupport::freshDir("quests");
        platform::setDataFolder(dataDir);
        // Loaded after the switch to a fresh folder, so a test starts without counters or claims
        // left by another.
        platform::prefs().load();
        scene("Empty", R"({"objects": [
            {"name": "Manager", "components": [{"type": "Manager"}]},
            {"name": "GameData", "components": [{"type": "GameData"}]},
            {"name": "RewardManager", "components": [{"type": "RewardManager"}]},
            {"name": "List", "components": [{"type": "AchievementList", "spacing": 100}]}
        ]})");
        resource("Prefabs/QuestPrefabs/Locked", R"({"name": "Locked", "components": []})");
    }
    // The engine goes first, while the saved values are still available to its objects. The folder
    // is removed last, once the store is shut down and the data folder points elsewhere.
    void TearDown() override {
        EngineTest::TearDown();
        platform::prefs().deleteAll();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(dataDir);
    }
    // The fields are pasted into the component's JSON as they are, so they must be a
    // comma-separated list of members without a trailing comma. The object has no children, hence
    // no box or progress text.
    void quest(int n, const std::string& fields) {
        resource("Prefabs/QuestPrefabs/Quest " + std::to_string(n),
                 R"({"name": "Quest )" + std::to_string(n) + R"(", "components": [{"type": "AchievementNode", )" +
                     fields + "}]}");
    }
    void load() {
        w().loadScene("Empty");
        frames(2);
        // Needs the GameData instance from the scene, so it follows the load. Level 35 is past
        // both level quests used below, 30 and 20.
        tussle::GameData::instance->openedLevel(35);
        list = w().find("List");
    }
    // The list's rows by name, top to bottom, after it is shown.
    std::vector<std::string> shown() {
        // Switching the list off and on makes it take up the saved values as they are now, so call
        // this again after changing a counter or claiming a quest.
        list.get()->setActive(false);
        frames(1);
        list.get()->setActive(true);
        frames(2);
        std::vector<std::string> names;
        for (const auto& c : list.get()->children())
            if (c) names.push_back(c.get()->name());
        return names;
    }
    // Null when the quest is not listed. Look the row up again after shown(), which may have
    // rebuilt the list.
    AchievementNode* row(const std::string& name) {
        platform::GameObject* o = w().find(name + "(Clone)");
        return o ? o->getComponent<AchievementNode>() : nullptr;
    }
    std::filesystem::path dataDir;
    platform::ObjectRef list;
};

TEST_F(QuestTest, TheListShowsClaimableThenOpenQuestsThenPlaceholdersAndStopsAtAGap) {
    for (int n = 1; n <= 12; ++n) {
        // Leaves out template 7 to make the gap; 8 to 12 exist but must not appear.
        if (n == 7) continue;
        quest(n, R"("id": "Q_q)" + std::to_string(n) + R"(", "requiredNum": 10)");
    }
    load();
    platform::prefs().setInt("Q_q4", 10);                // complete
    platform::prefs().setInt("Q_q2", 12);                // complete and taken
    platform::prefs().setInt("OpenedGiftBoxQ_q210", 1);  // "OpenedGiftBox" + id + threshold
    const auto names = shown();
    std::vector<std::string> expected = {"Quest 4(Clone)", "Quest 1(Clone)", "Quest 3(Clone)", "Quest 5(Clone)",
                                         "Quest 6(Clone)"};
    // The eleven placeholders do not depend on the number of quests: there are five quest rows
    // here, one or two in other tests, and eleven placeholders each time.
    for (int k = 0; k < 11; ++k) expected.push_back("Locked(Clone)");
    EXPECT_EQ(names, expected) << "quests 8 to 12 lie past the gap";
    // Quest 2 has also passed its threshold, with 12 of 10, but its taken mark keeps it out of the
    // count.
    EXPECT_EQ(AchievementList::ClaimableCount(), 1);
}

TEST_F(QuestTest, ALevelQuestIsListedFirstOnceReachedAndGoesAfterItsClaim) {
    quest(1, R"("id": "Q_CreateBomb", "requiredNum": 5)");
    quest(2, R"("id": "Q_ReachLevel30", "ReachLevel": true, "requiredNum": 30, "ChestType": 2)");
    load();
    EXPECT_EQ(shown().front(), "Quest 2(Clone)");
    AchievementNode* level = row("Quest 2");
    ASSERT_NE(level, nullptr);
    // A level quest gets its progress from the opened level, not from a counter saved under its
    // id.
    EXPECT_EQ(level->curruentNum, 35);
    EXPECT_TRUE(level->OpenBox.get() == nullptr || level->OpenBox.get()->activeSelf());
    platform::LogCapture log;
    level->StartOpenBox();
    EXPECT_TRUE(log.contains("StartRewardChest: kind 2, gold 0, gems 0, life window 0.000000 s, friend 0"));
    // The key is the prefix, the id "Q_ReachLevel30" and the threshold 30 joined without a
    // separator, which is why it ends in 3030.
    EXPECT_EQ(platform::prefs().getInt("OpenedGiftBoxQ_ReachLevel3030"), 1);
    EXPECT_EQ(shown(), std::vector<std::string>({"Quest 1(Clone)", "Locked(Clone)", "Locked(Clone)", "Locked(Clone)",
                                                 "Locked(Clone)", "Locked(Clone)", "Locked(Clone)", "Locked(Clone)",
                                                 "Locked(Clone)", "Locked(Clone)", "Locked(Clone)", "Locked(Clone)"}));
}

TEST_F(QuestTest, ARepeatingQuestTakesItsThresholdOffTheCounterAtEveryClaim) {
    // Written out in full because this quest needs a box and a text; "#box" and "#text" refer to
    // the children with those ids. The box starts inactive, so seeing it active later is the
    // quest's own doing.
    resource("Prefabs/QuestPrefabs/Quest 1", R"({"name": "Quest 1", "components": [
        {"type": "AchievementNode", "id": "Q_CollectTrophy", "repeating": true, "requiredNum": 10,
         "OpenBox": "#box", "ProgresText": "#text"}],
        "children": [{"name": "Box", "id": "box", "active": false},
                     {"name": "Text", "id": "text", "components": [{"type": "Text"}]}]})");
    load();
    platform::prefs().setInt("Q_CollectTrophy", 25);
    shown();
    AchievementNode* q = row("Quest 1");
    ASSERT_NE(q, nullptr);
    platform::GameObject* box = q->OpenBox.get();
    EXPECT_TRUE(box->activeSelf());
    q->StartOpenBox();
    // A claim subtracts the threshold and does not reset the counter: 25 becomes 15, then 5, so
    // progress beyond the threshold counts towards the next chest.
    EXPECT_EQ(platform::prefs().getInt("Q_CollectTrophy"), 15);
    EXPECT_TRUE(box->activeSelf()) << "15 is still past the threshold";
    q->StartOpenBox();
    EXPECT_EQ(platform::prefs().getInt("Q_CollectTrophy"), 5);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(q->ProgresText.get()->getComponent<platform::Label>()->text, "5/10");
    q->StartOpenBox();  // below the threshold: no chest, the counter stays
    EXPECT_EQ(platform::prefs().getInt("Q_CollectTrophy"), 5);
    // A taken mark would remove the quest for good, as it does for one that does not repeat.
    EXPECT_FALSE(platform::prefs().hasKey("OpenedGiftBoxQ_CollectTrophy10")) << "never taken";
}

TEST_F(QuestTest, QuestDataIsCheckedWhenItIsRead) {
    // Four kinds of data: a level quest that claims to repeat, an empty id, a threshold of zero,
    // and a valid quest that must survive the two before it.
    quest(1, R"("id": "Q_ReachLevel20", "ReachLevel": true, "repeating": true, "requiredNum": 20)");
    quest(2, R"("id": "", "requiredNum": 20)");
    quest(3, R"("id": "Q_CreateRow", "requiredNum": 0)");
    quest(4, R"("id": "Q_CreateColumn", "requiredNum": 3)");
    // Captures from before the load, so a message written as soon as the data is read is not
    // missed.
    platform::LogCapture log;
    load();
    const auto names = shown();
    EXPECT_EQ(names.front(), "Quest 1(Clone)");
    // A rejected template is skipped and does not end the list the way a missing one does, so
    // quest 4 still appears after 2 and 3.
    EXPECT_EQ(names[1], "Quest 4(Clone)");
    EXPECT_EQ(names.size(), 2u + 11u) << "the quest without an id and the one without a threshold are left out";
    EXPECT_TRUE(log.contains("Quest Q_ReachLevel20 is a level quest and cannot repeat; it is claimed once"));
    AchievementNode* level = row("Quest 1");
    ASSERT_NE(level, nullptr);
    // The flag is cleared on the row itself, so the claim below takes the one-time path and writes
    // the taken mark.
    EXPECT_FALSE(level->repeating);
    level->StartOpenBox();
    EXPECT_EQ(platform::prefs().getInt("OpenedGiftBoxQ_ReachLevel2020"), 1);
    const auto after = shown();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Quest 1(Clone)"), 0) << "claimed once, for good";
}

TEST(ShippedQuests, EveryTemplateUsesAWrittenIdOrIsALevelQuestAndPassesItsChecks) {
    const auto root = std::filesystem::path(TUSSLE_SOURCE_DIR) / "assets" / "resources" / "Prefabs" / "QuestPrefabs";
    int n = 0;
    while (std::filesystem::exists(root / ("Quest " + std::to_string(n + 1) + ".json"))) ++n;
    // Counting stops at the first missing number, just as the list does, so a gap among the first
    // twenty shipped templates fails here.
    ASSERT_GE(n, 20);
    const auto& ids = tussle::QuestIds();
    // An exact count, so adding or removing an id means changing this number too.
    EXPECT_EQ(ids.size(), 60u);
    for (int k = 1; k <= n; ++k) {
        std::ifstream in(root / ("Quest " + std::to_string(k) + ".json"));
        const auto j = nlohmann::json::parse(in);
        // Tied to the layout of the shipped templates: the quest component must be the third in
        // each, which the next check confirms.
        const auto& node = j["components"][2];
        ASSERT_EQ(node["type"], "AchievementNode") << k;
        const std::string id = node["id"];
        const bool level = node.value("ReachLevel", false);
        // A level quest may have an id outside the list, since its progress comes from the opened
        // level and no counter has to be written for it.
        EXPECT_TRUE(level || std::find(ids.begin(), ids.end(), id) != ids.end()) << id;
        EXPECT_FALSE(level && node.value("repeating", false)) << id;
        EXPECT_GE(node["requiredNum"].get<int>(), 1) << id;
    }
    EXPECT_TRUE(std::filesystem::exists(root / "Locked.json"));
}

}  // namespace
