/*
 * Checks how a pool of effect copies hands them out, takes them back and grows. Templates are
 * registered in the world, the pool makes inactive copies as its children, and a spawn places one
 * and switches it on. Which copy comes next depends on play time: effects without a finite
 * animation go round strictly in turn, while copies still playing one are left alone and new ones
 * are made up to a limit. The second fixture adds such animated effects to the first one's world,
 * and its tests advance frames to let them run out.
 */
#include "platform/anim/effect_pool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim_fixture.hpp"
#include "platform/anim/animator.hpp"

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
        // SetUp runs for each test, but the component registry outlives them, so the type is
        // registered once per process.
        static bool registered = false;
        if (!registered) {
            registered = true;
            platform::registry().add<EnableCounter>("AnimEnableCounter");
        }
        GameObject* t = world.createTemplate("Effects/GlowStars", "GlowStars");
        t->addComponent<EnableCounter>();
        // A scale other than 1 lets a test tell a restored template scale from a plain reset.
        t->transform().setLocalScale({2, 2, 1});
        poolObject = world.createObject("Effects");
        pool = poolObject->addComponent<EffectPool>();
    }

    GameObject* poolObject = nullptr;
    EffectPool* pool = nullptr;
};

TEST_F(EffectPoolTest, HandsOutPreloadedCopiesInTurnAndRestartsEach) {
    pool->preload("Effects/GlowStars", 3);
    // The count is a total to reach, not a number to add, so three copies stay three.
    pool->preload("Effects/GlowStars", 2);  // already enough
    ASSERT_EQ(poolObject->children().size(), 3u);
    for (const auto& c : poolObject->children()) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->getComponent<EnableCounter>()->enables, 0);  // nothing of an effect runs before its spawn
    }

    std::vector<GameObject*> got;
    // This template has no animator, so its copies never count as in play. The fourth spawn wraps
    // round to the first copy instead of making a new one.
    for (int i = 0; i < 4; ++i) got.push_back(pool->spawn("Effects/GlowStars", {float(i), 1, 0}));
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    EXPECT_NE(got[0], got[2]);
    EXPECT_EQ(got[3], got[0]);
    // The reused copy must take the new position, x = 3, and not keep the 0 of its first hand-out.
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
    // The position is in world space even when a parent is given.
    GameObject* fx = pool->spawn("Effects/GlowStars", {5, 5, -12}, piece);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), piece);
    EXPECT_EQ(fx->transform().position(), (Vec3{5, 5, -12}));
    // Changes the copy the way a user of it might. The next spawn has to undo this as well as the
    // parent.
    fx->transform().setLocalScale({0.07f, 0.07f, 0.07f});
    GameObject* again = pool->spawn("Effects/GlowStars", {1, 1, 0});
    // The only copy is taken back although it still hangs on the piece, because without a play
    // time it is free at once.
    EXPECT_EQ(again, fx);
    EXPECT_EQ(again->parent(), poolObject);
    EXPECT_EQ(again->transform().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(EffectPoolTest, CopyDestroyedWithItsParentIsReplacedAtItsTurn) {
    pool->preload("Effects/GlowStars", 2);
    GameObject* piece = make("piece");
    GameObject* first = pool->spawn("Effects/GlowStars", {}, piece);
    // The raw pointer dangles once the piece is gone. The reference can still be asked whether the
    // object lives.
    platform::ObjectRef firstRef = first->ref();
    GameObject* second = pool->spawn("Effects/GlowStars", {});
    // Destroying the piece takes the attached copy with it, behind the pool's back.
    world.destroyImmediate(piece);
    EXPECT_FALSE(firstRef);
    GameObject* third = pool->spawn("Effects/GlowStars", {2, 0, 0});
    ASSERT_NE(third, nullptr);
    // It is the destroyed copy's turn, so a fresh one must fill that place. Handing out the second
    // copy again would mean that the pool had skipped the gap.
    EXPECT_NE(third, second);
    EXPECT_TRUE(third->activeInHierarchy());
    EXPECT_EQ(third->parent(), poolObject);
    // The replacement kept the order: after the first place comes the second, and the total stays
    // at two.
    EXPECT_EQ(pool->spawn("Effects/GlowStars", {}), second);
    EXPECT_EQ(poolObject->children().size(), 2u);
}

TEST_F(EffectPoolTest, MissingTemplateGivesNoneAndOneLogLine) {
    platform::LogCapture log;
    // The preload and the three spawns all ask for the missing template, yet only one line may be
    // logged, so that an effect spawned often cannot flood the log.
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
    // The lone copy has no play time, so it is reused at once and the pool does not grow.
    EXPECT_EQ(pool->spawn("Effects/GlowStars", {}), a);
    EXPECT_EQ(poolObject->children().size(), 1u);
}

TEST_F(EffectPoolTest, PreloadsFromDataWhenThePoolWakesAndIgnoresBadCounts) {
    platform::LogCapture log;
    GameObject* t = world.createTemplate("Test/Pools", "Pools");
    // Adding by name gives the base type. The cast relies on that name being registered for this
    // very class.
    auto* tp = static_cast<EffectPool*>(t->addComponent("EffectPool"));
    ASSERT_NE(tp, nullptr);
    platform::LoadContext ctx;
    auto data = nlohmann::json::parse(
        R"([{"path": "Effects/GlowStars", "count": 4}, {"path": "Effects/GlowStars", "count": 500}])");
    // A count outside the range does not make the read fail; that entry is only skipped.
    ASSERT_TRUE(tp->type().field("effects")->read(*tp, data, ctx));
    // An entry without a path does fail, and the list read before it must survive, as the four
    // copies below show.
    EXPECT_FALSE(tp->type().field("effects")->read(*tp, nlohmann::json::parse(R"([{"count": 2}])"), ctx));
    GameObject* pools = world.instantiate("Test/Pools");
    // The copies belong to the instance. Four of them mean that 500 was dropped, neither cut to 64
    // nor used in place of the first count.
    EXPECT_EQ(pools->children().size(), 4u);
    EXPECT_TRUE(log.contains("effect pool: count 500 for Effects/GlowStars is outside 1..64; ignored"));
}

// An effect whose animation plays half a second (and one that loops).
class PlayingEffectPoolTest : public EffectPoolTest {
protected:
    void SetUp() override {
        EffectPoolTest::SetUp();
        // Controllers are kept by path beyond a single test, so this one is added once. The
        // templates below belong to the world and are made anew for each test.
        static bool added = false;
        if (!added) {
            added = true;
            auto c = platform::AnimatorController::fromJson(nlohmann::json::parse(R"({"default": "burst",
              "states": {"burst": {"length": 0.5, "tracks": {"scale": {"x": [[0, 1], [0.5, 2]]}}},
                         "spin": {"length": 1, "loop": true}}})"),
                                                            "Test/Burst");
            ASSERT_TRUE(c);
            platform::AnimatorController::add("Test/Burst", c);
        }
        GameObject* t = world.createTemplate("Effects/Burst", "Burst");
        // The animator sits on a child, so the play time must be looked for in the whole effect
        // and not just on its root.
        GameObject* part = world.createObject("Part", t);
        part->addComponent<platform::Animator>()->controllerPath = "Test/Burst";
        GameObject* l = world.createTemplate("Effects/Looping", "Looping");
        auto* spin = l->addComponent<platform::Animator>();
        spin->controllerPath = "Test/Burst";
        // Both templates share one controller. This override makes the effect start in the looping
        // state instead of "burst".
        spin->defaultState = "spin";
    }
};

TEST_F(PlayingEffectPoolTest, PlayTimeIsTheLongestAnimationAndALoopNeverEnds) {
    EXPECT_FLOAT_EQ(platform::effectPlaySeconds(*world.templateObject("Effects/Burst")), 0.5f);
    // 0 stands for no end that could be waited for, be it a loop or an effect without an animator.
    EXPECT_EQ(platform::effectPlaySeconds(*world.templateObject("Effects/Looping")), 0);
    EXPECT_EQ(platform::effectPlaySeconds(*world.templateObject("Effects/GlowStars")), 0);
    // The pool reports -1 for a path it holds no copies of, which keeps that apart from the 0
    // above.
    EXPECT_EQ(pool->playSeconds("Effects/Burst"), -1);  // nothing made yet
    pool->preload("Effects/Burst", 1);
    EXPECT_FLOAT_EQ(pool->playSeconds("Effects/Burst"), 0.5f);
}

// A blast of many pieces at once shows every effect whole: copies in play
// are not taken back, the pool makes more; once played they go to sleep and
// are handed out again.
TEST_F(PlayingEffectPoolTest, CopiesInPlayAreNotTakenBackABusyPoolGrowsAndPlayedCopiesSleep) {
    pool->preload("Effects/Burst", 2);
    std::vector<GameObject*> got;
    // No frame passes between the spawns, so both preloaded copies are still in play at the third,
    // and a third copy has to be made.
    for (int i = 0; i < 3; ++i) got.push_back(pool->spawn("Effects/Burst", {float(i), 0, 0}));
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[2], got[0]);
    EXPECT_NE(got[2], got[1]);
    EXPECT_EQ(pool->copies("Effects/Burst"), 3);
    EXPECT_EQ(pool->playing("Effects/Burst"), 3);
    frames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(pool->playing("Effects/Burst"), 3);
    EXPECT_TRUE(got[0]->activeSelf());
    // The total is now 0.6 s, so each 0.5 s animation has ended and the pool has switched its copy
    // off.
    frames(10, 0.02f);  // past 0.5 s
    EXPECT_EQ(pool->playing("Effects/Burst"), 0);
    for (GameObject* o : got) EXPECT_FALSE(o->activeSelf()) << "a played copy sleeps";
    GameObject* again = pool->spawn("Effects/Burst", {});
    // Which sleeping copy is taken is left open; what matters is that one is reused and the total
    // stays at three.
    EXPECT_TRUE(again == got[0] || again == got[1] || again == got[2]);
    EXPECT_EQ(pool->copies("Effects/Burst"), 3);
    EXPECT_TRUE(again->activeInHierarchy());
}

TEST_F(PlayingEffectPoolTest, AtTheMostCopiesTheOneInTurnStartsOver) {
    std::vector<GameObject*> got;
    // One spawn more than the limit, all within the same frame. With each copy in play and no room
    // to grow, the first one is taken back.
    for (int i = 0; i < EffectPool::kMaxCopies + 1; ++i) got.push_back(pool->spawn("Effects/Burst", {}));
    EXPECT_EQ(pool->copies("Effects/Burst"), EffectPool::kMaxCopies);
    EXPECT_EQ(got.back(), got.front());
    // A looping effect never sleeps by itself: its copies go strictly in turn.
    pool->preload("Effects/Looping", 2);
    GameObject* a = pool->spawn("Effects/Looping", {});
    GameObject* b = pool->spawn("Effects/Looping", {});
    EXPECT_NE(a, b);
    // 5 s are five passes of the loop, and the copy still has to be active.
    frames(100, 0.05f);
    EXPECT_TRUE(a->activeSelf());
    // Copies without an end do not count as in play, so the third spawn returns to the first copy
    // and two remain enough.
    EXPECT_EQ(pool->spawn("Effects/Looping", {}), a);
    EXPECT_EQ(pool->copies("Effects/Looping"), 2);
}

TEST_F(PlayingEffectPoolTest, AnAttachedCopySitsOnItsParentAndFollowsIt) {
    GameObject* piece = make("piece");
    piece->transform().setPosition({2, -4.8f, 0});
    // The scale would multiply any local offset left on the copy, so the world position below also
    // proves that the offset is zero.
    piece->transform().setLocalScale({3, 3, 3});
    GameObject* fx = pool->attach("Effects/Burst", piece);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), piece);
    EXPECT_EQ(fx->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(fx->transform().position(), (Vec3{2, -4.8f, 0}));
    piece->transform().setPosition({1, 1, 0});
    // No frame runs in between: the copy follows because it is a child, not because something
    // moves it after its parent.
    EXPECT_EQ(fx->transform().position(), (Vec3{1, 1, 0}));
    // Without a parent there is nothing to sit on, so attach gives no copy at all and does not
    // fall back to a free one.
    EXPECT_EQ(pool->attach("Effects/Burst", nullptr), nullptr);
}

}  // namespace
