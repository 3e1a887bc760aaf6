#include "platform/anim/effect_pool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim_fixture.hpp"

namespace {

using platform::EffectPool;
using platform::GameObject;
using platform::Vec3;

// Counts how often effects are switched on, as an animator would restart.
class EnableCounter : public platform::Component {
public:
    void onEnable() override { ++enables; }
    int enables = 0;
};

class EffectPoolTest : public anim_test::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        static bool registered = false;
        if (!registered) {
            registered = true;
            platform::registry().add<EnableCounter>("AnimEnableCounter");
        }
        GameObject* t = world.createTemplate("Effects/GlowStars", "GlowStars");
        t->addComponent<EnableCounter>();
        t->transform().setLocalScale({2, 2, 1});
        poolObject = world.createObject("Effects");
        pool = poolObject->addComponent<EffectPool>();
    }

    GameObject* poolObject = nullptr;
    EffectPool* pool = nullptr;
};

TEST_F(EffectPoolTest, HandsOutPreloadedCopiesInTurnAndRestartsEach) {
    pool->preload("Effects/GlowStars", 3);
    pool->preload("Effects/GlowStars", 2);  // already enough
    ASSERT_EQ(poolObject->children().size(), 3u);
    for (const auto& c : poolObject->children()) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->getComponent<EnableCounter>()->enables, 0);  // nothing of an effect runs before its spawn
    }

    std::vector<GameObject*> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool->spawn("Effects/GlowStars", {float(i), 1, 0}));
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    EXPECT_NE(got[0], got[2]);
    EXPECT_EQ(got[3], got[0]);
    EXPECT_EQ(got[3]->transform().position(), (Vec3{3, 1, 0}));
    EXPECT_TRUE(got[3]->activeInHierarchy());
    // Each hand-out switches the copy on afresh.
    EXPECT_EQ(got[0]->getComponent<EnableCounter>()->enables, 2);
    EXPECT_EQ(poolObject->children().size(), 3u);
}

TEST_F(EffectPoolTest, CopyAttachedToAnObjectComesBackWithTheTemplatesPlacement) {
    pool->preload("Effects/GlowStars", 1);
    GameObject* piece = make("piece");
    piece->transform().setPosition({5, 5, 0});
    GameObject* fx = pool->spawn("Effects/GlowStars", {5, 5, -12}, piece);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), piece);
    EXPECT_EQ(fx->transform().position(), (Vec3{5, 5, -12}));
    fx->transform().setLocalScale({0.07f, 0.07f, 0.07f});
    GameObject* again = pool->spawn("Effects/GlowStars", {1, 1, 0});
    EXPECT_EQ(again, fx);
    EXPECT_EQ(again->parent(), poolObject);
    EXPECT_EQ(again->transform().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(EffectPoolTest, CopyDestroyedWithItsParentIsReplacedAtItsTurn) {
    pool->preload("Effects/GlowStars", 2);
    GameObject* piece = make("piece");
    GameObject* first = pool->spawn("Effects/GlowStars", {}, piece);
    platform::ObjectRef firstRef = first->ref();
    GameObject* second = pool->spawn("Effects/GlowStars", {});
    world.destroyImmediate(piece);
    EXPECT_FALSE(firstRef);
    GameObject* third = pool->spawn("Effects/GlowStars", {2, 0, 0});
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);
    EXPECT_TRUE(third->activeInHierarchy());
    EXPECT_EQ(third->parent(), poolObject);
    EXPECT_EQ(pool->spawn("Effects/GlowStars", {}), second);
    EXPECT_EQ(poolObject->children().size(), 2u);
}

TEST_F(EffectPoolTest, MissingTemplateGivesNoneAndOneLogLine) {
    platform::LogCapture log;
    pool->preload("Effects/Nothing", 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->spawn("Effects/Nothing", {}), nullptr);
    auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Effects/Nothing") != std::string::npos; }),
              1);
    EXPECT_TRUE(poolObject->children().empty());
}

TEST_F(EffectPoolTest, TemplateNeverPreloadedGetsOneCopyOnFirstSpawn) {
    GameObject* a = pool->spawn("Effects/GlowStars", {});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool->spawn("Effects/GlowStars", {}), a);
    EXPECT_EQ(poolObject->children().size(), 1u);
}

TEST_F(EffectPoolTest, PreloadsFromDataWhenThePoolWakesAndIgnoresBadCounts) {
    platform::LogCapture log;
    GameObject* t = world.createTemplate("Test/Pools", "Pools");
    auto* tp = static_cast<EffectPool*>(t->addComponent("EffectPool"));
    ASSERT_NE(tp, nullptr);
    platform::LoadContext ctx;
    auto data = nlohmann::json::parse(
        R"([{"path": "Effects/GlowStars", "count": 4}, {"path": "Effects/GlowStars", "count": 500}])");
    ASSERT_TRUE(tp->type().field("effects")->read(*tp, data, ctx));
    EXPECT_FALSE(tp->type().field("effects")->read(*tp, nlohmann::json::parse(R"([{"count": 2}])"), ctx));
    GameObject* pools = world.instantiate("Test/Pools");
    EXPECT_EQ(pools->children().size(), 4u);
    EXPECT_TRUE(log.contains("effect pool: count 500 for Effects/GlowStars is outside 1..64; ignored"));
}

}  // namespace
