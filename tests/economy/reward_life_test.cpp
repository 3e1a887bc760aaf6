// Boxed gift lives: the list of boxes, a claim that moves one into the lives
// count, boxes kept at full lives and during the unlimited-life window; and
// the lives counter's time left while the window runs.
#include <gtest/gtest.h>

#include "economy/life.hpp"
#include "economy/new_life.hpp"
#include "economy/new_life_reward_time.hpp"
#include "economy/reward_life.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::RewardLife;
using tussle::RewardLifeNode;

// Runs the boxed-life list and the lives counter against two shared counts, the preferences
// "Lives" and "RewardLives". A test calls wake first, which seeds the counts and creates the
// components around them, then builds a list or a counter on top. A claim goes in through a node's
// AddLife, and its effect is read back from NewLife, the preferences and the nodes still in the
// list. The pointers life and window stay null until wake has run, and empty until list has.
class RewardLifeTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        platform::registerEngineComponents();
        tussle::registerRewardLife();
        tussle::registerLife();
        tussle::registerNewLifeRewardTime();
        world->setAssetsDir(TUSSLE_ASSETS_DIR);
        make<tussle::Manager>("Manager");
    }
    void wake(int lives, int boxed) {
        // Both counts are written before the components are added, so that whatever reads them on
        // start finds the test's numbers.
        platform::prefs().setInt("Lives", lives);
        platform::prefs().setInt("RewardLives", boxed);
        platform::GameObject* o = world->createObject("NewLife");
        life = o->addComponent<tussle::NewLife>();
        window = o->addComponent<tussle::NewLifeRewardTime>();
    }
    // The list as the lives popup holds it, shown.
    RewardLife* list() {
        platform::GameObject* root = world->createObject("List");
        // The object stays inactive until EmptyBoxTextObject is set, because the list fills on
        // activation and already switches that text then.
        root->setActive(false);
        empty = world->createObject("Empty");
        RewardLife* l = root->addComponent<RewardLife>();
        l->EmptyBoxTextObject = empty;
        root->setActive(true);
        return l;
    }
    std::vector<RewardLifeNode*> nodes(RewardLife* l) {
        std::vector<RewardLifeNode*> out;
        // Read afresh on each call. A claim takes its box out of the list, so call this again
        // after AddLife instead of keeping the earlier pointers.
        for (const platform::ObjectRef& c : l->gameObject().children())
            if (c.get() != nullptr)
                if (auto* n = c->getComponent<RewardLifeNode>()) out.push_back(n);
        return out;
    }

    tussle::NewLife* life = nullptr;
    tussle::NewLifeRewardTime* window = nullptr;
    platform::GameObject* empty = nullptr;
};

TEST_F(RewardLifeTest, NoBoxedLifeShowsOnlyTheEmptyText) {
    wake(3, 0);
    RewardLife* l = list();
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_TRUE(nodes(l).empty());
}

TEST_F(RewardLifeTest, AClaimMovesOneLifeOutOfItsBox) {
    wake(3, 2);
    RewardLife* l = list();
    EXPECT_FALSE(empty->activeSelf());
    ASSERT_EQ(nodes(l).size(), 2u);
    nodes(l)[0]->AddLife();
    EXPECT_EQ(life->lives(), 4);
    EXPECT_EQ(life->Rewardlives(), 1);
    EXPECT_EQ(platform::prefs().getInt("RewardLives", -1), 1);
    EXPECT_EQ(nodes(l).size(), 1u);
    // From 3 lives and 2 boxes, the first claim gave 4 and 1; this one gives 5 and 0.
    nodes(l)[0]->AddLife();
    EXPECT_EQ(life->lives(), 5);
    EXPECT_TRUE(nodes(l).empty());
    EXPECT_TRUE(empty->activeSelf()) << "the last box gone";
}

TEST_F(RewardLifeTest, BoxesWaitAtFullLivesAndDuringTheWindow) {
    wake(5, 1);
    RewardLife* l = list();
    nodes(l)[0]->AddLife();
    EXPECT_EQ(life->Rewardlives(), 1) << "Life is Full";
    EXPECT_EQ(nodes(l).size(), 1u);

    // Down from the full 5 to 2, so that only the running window can be what refuses the next
    // claim.
    life->lives(2);
    window->StartRewardLife(600);
    nodes(l)[0]->AddLife();
    EXPECT_EQ(life->Rewardlives(), 1) << "Unlimited Life Active";
    EXPECT_EQ(life->lives(), 2);
}

TEST_F(RewardLifeTest, ADamagedCountCannotFloodTheList) {
    wake(3, 100000);
    RewardLife* l = list();
    EXPECT_EQ(int(nodes(l).size()), RewardLife::kMaxNodes);
}

TEST_F(RewardLifeTest, TheCounterShowsTheWindowsTimeLeft) {
    wake(2, 0);
    platform::GameObject* root = world->createObject("Life");
    auto labelled = [&](const char* name) {
        platform::GameObject* o = world->createObject(name, root);
        o->addComponent<platform::LegacyText>();
        return o;
    };
    platform::GameObject* timer = labelled("Timer");
    platform::GameObject* count = labelled("Count");
    platform::GameObject* unlimited = world->createObject("Unlimited", root);
    tussle::Life* counter = root->addComponent<tussle::Life>();
    counter->timerText = timer;
    counter->lifeText = count;
    counter->Unlimited = unlimited;
    auto text = [](platform::GameObject* o) { return o->getComponent<platform::Label>()->text; };

    // 3900 seconds are one hour and 300 seconds, shown as "1h 05m" with the minutes padded to two
    // digits.
    window->StartRewardLife(3900);
    counter->update();
    EXPECT_EQ(text(timer), "1h 05m");
    EXPECT_EQ(text(count), "");
    EXPECT_TRUE(unlimited->activeSelf());
    // Passing the window's whole length uses it up, 3900 - 3900 = 0, and the counter drops the
    // unlimited sign on its next update.
    window->UpdateLives(3900);  // over
    counter->update();
    EXPECT_FALSE(unlimited->activeSelf());
    EXPECT_EQ(text(count), "2") << "the count is what it was when the window started";
}

}  // namespace
