// What the world keeps between questions (whether an object is active in the
// hierarchy, which components still wait to start) must follow every change
// that could make it stale: activation, reparenting, destruction, components
// made or switched on while the start queue runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

std::vector<std::string> g_log;

// Logs its start; its start may switch other objects or components on or off,
// destroy them or make a new component.
class Starter : public Component {
public:
    std::string tagName = "s";
    ObjectRef activateOnStart, deactivateOnStart, destroyOnStart;
    ComponentRef<Starter> enableOnStart;
    bool addOnStart = false;
    void start() override {
        g_log.push_back(tagName + ".start");
        if (GameObject* o = activateOnStart.get()) o->setActive(true);
        if (GameObject* o = deactivateOnStart.get()) o->setActive(false);
        if (GameObject* o = destroyOnStart.get()) world().destroy(o);
        if (Starter* s = enableOnStart.get()) s->setEnabled(true);
        if (addOnStart) {
            auto* made = gameObject().addComponent<Starter>();
            made->tagName = tagName + "+";
        }
    }
};

// The answer walked up the parents, as it is defined.
bool walkedActive(const GameObject* o) {
    for (const GameObject* p = o; p != nullptr; p = p->parent())
        if (!p->activeSelf()) return false;
    return o->isAlive();
}

class KeptStateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registry().add<Starter>("Starter");
        g_log.clear();
    }
    Starter* make(const std::string& tag, bool active = true, GameObject* parent = nullptr) {
        GameObject* o = w().createObject(tag, parent);
        if (!active) o->setActive(false);
        auto* s = o->addComponent<Starter>();
        s->tagName = tag;
        return s;
    }
};

TEST_F(KeptStateTest, ActiveInHierarchyFollowsEveryChangeOfFlagsParentsAndLife) {
    // Random activations, reparentings, destructions and new objects on a
    // small forest; after each, every live object agrees with the walk.
    std::mt19937 rng(11);
    std::vector<ObjectRef> objs;
    for (int i = 0; i < 8; ++i)
        objs.push_back(
            w().createObject("o" + std::to_string(i), i > 0 ? objs[size_t(i - 1) / 2].get() : nullptr)->ref());
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 20; ++tries)
            if (GameObject* o = objs[rng() % objs.size()].get()) return o;
        return nullptr;
    };
    for (int step = 0; step < 600; ++step) {
        GameObject* a = pick();
        GameObject* b = pick();
        if (a == nullptr) break;
        switch (rng() % 7) {
        case 0:
        case 1: a->setActive(!a->activeSelf()); break;
        case 2: a->setParent(b, rng() % 2 == 0); break;  // loops are refused
        case 3: a->setParent(nullptr); break;
        case 4:
            if (objs.size() > 4 && rng() % 3 == 0) w().destroy(a);
            break;
        case 5: objs.push_back(w().createObject("n" + std::to_string(step), a)->ref()); break;
        default: objs.push_back(w().instantiate(a, b)->ref()); break;
        }
        for (const ObjectRef& r : objs)
            if (const GameObject* o = r.get()) ASSERT_EQ(o->activeInHierarchy(), walkedActive(o)) << "step " << step;
        if (step % 50 == 0) frames(1);
    }
}

TEST_F(KeptStateTest, AnObjectAskedBeforeItsAncestorChangesAnswersAfresh) {
    GameObject* root = w().createObject("root");
    GameObject* mid = w().createObject("mid", root);
    GameObject* leaf = w().createObject("leaf", mid);
    GameObject* other = w().createObject("other");
    other->setActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy());
    root->setActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    root->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    mid->setParent(other);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(mid->activeInHierarchy());
    other->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    w().destroy(mid);
    EXPECT_FALSE(leaf->activeInHierarchy());  // dead at once with its parent
    EXPECT_TRUE(other->activeInHierarchy());
}

TEST_F(KeptStateTest, ComponentsOfInactiveObjectsStartInCreationOrderOnceSwitchedOn) {
    Starter* a = make("a", false);
    Starter* b = make("b", false);
    make("c");
    frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.start"}));
    g_log.clear();
    b->gameObject().setActive(true);
    make("d");
    a->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.start", "b.start", "d.start"}));
    g_log.clear();
    a->gameObject().setActive(false);
    a->gameObject().setActive(true);
    frames(2);
    EXPECT_TRUE(g_log.empty()) << "started twice";
}

TEST_F(KeptStateTest, ADisabledComponentStartsTheFrameAfterItIsEnabled) {
    Starter* a = make("a");
    a->setEnabled(false);
    frames(2);
    EXPECT_TRUE(g_log.empty());
    // Enabled on an inactive object it still waits for the object.
    a->gameObject().setActive(false);
    a->setEnabled(true);
    frames(1);
    EXPECT_TRUE(g_log.empty());
    a->gameObject().setActive(true);
    EXPECT_LE(w().nextDueTime(), w().time());  // the start is due: a still window must not sleep
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.start"}));
}

TEST_F(KeptStateTest, ComponentsSwitchedOnByAStartButMadeBeforeItWaitForTheNextFrame) {
    Starter* early = make("early", false);
    Starter* late = make("late", false);
    Starter* later = make("later");
    later->setEnabled(false);
    frames(1);  // all three parked
    EXPECT_TRUE(g_log.empty());
    Starter* kick = make("kick");
    kick->activateOnStart = late->object();
    Starter* kick2 = make("kick2");
    kick2->activateOnStart = early->object();
    kick2->enableOnStart = later;
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"kick.start", "kick2.start"}));
    g_log.clear();
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"early.start", "late.start", "later.start"}));
}

TEST_F(KeptStateTest, ComponentsWaitingInactiveAndSwitchedOnByAStartMadeBeforeThemStartInTheSamePass) {
    Starter* opener = make("opener", false);
    Starter* sleeper = make("sleeper", false);
    Starter* sleeper2 = make("sleeper2");
    sleeper2->setEnabled(false);
    frames(1);  // all waiting
    EXPECT_TRUE(g_log.empty());
    opener->activateOnStart = sleeper->object();
    opener->enableOnStart = sleeper2;
    opener->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"opener.start", "sleeper.start", "sleeper2.start"}));
}

TEST_F(KeptStateTest, AStartSwitchesOnOrOffOrDestroysComponentsLaterInTheQueue) {
    Starter* opener = make("opener");
    Starter* sleeper = make("sleeper", false);
    Starter* closer = make("closer");
    Starter* victim = make("victim");
    Starter* doomed = make("doomed");
    Starter* grower = make("grower");
    opener->activateOnStart = sleeper->object();  // made after opener: starts in this pass
    closer->deactivateOnStart = victim->object();
    closer->destroyOnStart = doomed->object();
    grower->addOnStart = true;  // made during the pass: starts next frame
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"opener.start", "sleeper.start", "closer.start", "grower.start"}));
    g_log.clear();
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"grower+.start"}));
    g_log.clear();
    victim->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"victim.start"}));
}

}  // namespace
