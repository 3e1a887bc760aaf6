// Lifecycle hooks, frame order, destruction and weak handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/tween.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

// Drives the engine one frame at a time and checks which hooks ran, and in what order. Probe
// hooks, named calls and one routine append short strings to this shared global log, and a test
// clears it, acts, runs frames and compares the whole log or its ends. SetUp registers Probe so
// that scene data, delayed calls and tweens can reach its fields and methods by name. Tests about
// lifetime hold weak handles across a destroy and count frames at 60 fps to tell what is due.
std::vector<std::string> g_log;

class Probe : public Component {
public:
    std::string tagName = "p";
    void awake() override { g_log.push_back(tagName + ".awake"); }
    void onEnable() override { g_log.push_back(tagName + ".enable"); }
    void start() override { g_log.push_back(tagName + ".start"); }
    void update() override {
        if (logUpdates) g_log.push_back(tagName + ".update");
        // Clearing the flag before creating keeps this to one spawn; left set, a new object would
        // appear in every later frame.
        if (spawnInUpdate) {
            spawnInUpdate = false;
            auto* o = world().createObject("spawned");
            auto* p = o->addComponent<Probe>();
            (void)p;
        }
    }
    void fixedUpdate() override {
        if (logUpdates) g_log.push_back(tagName + ".fixed");
    }
    void lateUpdate() override {
        if (logUpdates) g_log.push_back(tagName + ".late");
    }
    void onDisable() override { g_log.push_back(tagName + ".disable"); }
    void onDestroy() override { g_log.push_back(tagName + ".destroy"); }
    void mark() { g_log.push_back(tagName + ".delayed"); }
    void tweenDone() { g_log.push_back(tagName + ".tween"); }
    bool logUpdates = false;
    bool spawnInUpdate = false;
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Data and delayed calls use these strings, not the C++ names: a scene writes "tag" to set
        // tagName, and invoke("Mark", ...) ends in mark().
        registry()
            .add<Probe>("Probe")
            .field("tag", &Probe::tagName)
            .field("logUpdates", &Probe::logUpdates)
            .method("Mark", &Probe::mark)
            .method("TweenDone", &Probe::tweenDone);
        // The log outlives each test, so entries left by an earlier one must go before the next
        // begins.
        g_log.clear();
    }
    // addComponent runs awake and enable before the tag is assigned, so those two entries read
    // "p." whatever tag is passed. Callers that compare the log clear it after this call.
    Probe* make(const std::string& name, const std::string& tag, GameObject* parent = nullptr) {
        auto* p = w().createObject(name, parent)->addComponent<Probe>();
        p->tagName = tag;
        return p;
    }
};

TEST_F(LifecycleTest, AwakeIsSynchronousAndStartWaitsForTheNextFrame) {
    auto* o = w().createObject("a");
    auto* p = o->addComponent<Probe>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.awake", "p.enable"}));
    g_log.clear();
    // With updates logged as well, finding p.start at the front proves that start precedes them,
    // not merely that it ran.
    p->logUpdates = true;
    frames(1);
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ(g_log.front(), "p.start");
}

TEST_F(LifecycleTest, ComponentMadeDuringAFrameStartsAtTheNextFrameBeforeUpdates) {
    auto* spawner = make("spawner", "s");
    // Uses up the spawner's own start, which would otherwise show in the log compared below.
    frames(1);
    spawner->spawnInUpdate = true;
    g_log.clear();
    frames(1);  // spawned during update: awake now, no start yet
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.awake", "p.enable"}));
    g_log.clear();
    auto* spawned = w().find("spawned")->getComponent<Probe>();
    spawned->logUpdates = true;
    frames(1);
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log[0], "p.start");
    EXPECT_EQ(g_log[1], "p.fixed");
}

TEST_F(LifecycleTest, SceneLoadAwakesEverythingBeforeAnyStart) {
    scene("Two", R"({"objects":[
        {"name":"A","components":[{"type":"Probe","tag":"a"}]},
        {"name":"B","children":[{"name":"C","components":[{"type":"Probe","tag":"c"}]}],
         "components":[{"type":"Probe","tag":"b"}]}]})");
    w().loadScene("Two");
    EXPECT_TRUE(g_log.empty()) << "a scene load waits for the next frame";
    frames(1);
    // The tags are already a, b and c in the awake entries, so fields from data are set before
    // awake runs. B comes before its child C although the data lists "children" ahead of B's
    // components.
    std::vector<std::string> expect{"a.awake",  "a.enable", "b.awake", "b.enable", "c.awake",
                                    "c.enable", "a.start",  "b.start", "c.start"};
    EXPECT_EQ(g_log, expect);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* o = w().createObject("sleeper");
    // Must precede addComponent: on an active object awake and enable would run inside that call.
    o->setActive(false);
    auto* p = o->addComponent<Probe>();
    frames(2);
    EXPECT_TRUE(g_log.empty());
    o->setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.awake", "p.enable"}));
    frames(1);
    EXPECT_EQ(g_log.back(), "p.start");
    g_log.clear();
    o->setActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.disable"}));
    (void)p;
}

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInTheFixedOrder) {
    auto* p = make("probe", "p");
    // Gets p's start out of the way, so the two lists below hold only the phases of a running
    // component.
    frames(1);
    p->logUpdates = true;
    struct Waiter : Component {};
    p->startRoutine(
        []() -> Routine {
            co_await fixedStep();
            g_log.push_back("routine.fixed");
            co_await nextFrame();
            g_log.push_back("routine.frame");
            co_await endOfFrame();
            g_log.push_back("routine.eof");
        }(),
        "order");
    // A delay of 0 does not call at once: the log is still empty after the destroy below, and
    // p.delayed appears after p.update in the next frame.
    p->invoke("Mark", 0);
    tweens().moveTo(&p->gameObject(), Vec3{1, 0, 0}, 0).onComplete("TweenDone");
    // Destroyed before its first frame, so no d.start is logged, yet disable and destroy still
    // run.
    auto* doomed = make("doomed", "d");
    g_log.clear();
    w().destroy(&doomed->gameObject());
    EXPECT_TRUE(g_log.empty()) << "destroy hooks wait for the end of the frame";
    frames(1);
    // The routine resumes right after the fixed updates, then waits for nextFrame, which is not
    // met by the rest of this same frame. The delayed call, the zero-length tween and the late
    // update follow in turn, and the destroy hooks close the frame.
    std::vector<std::string> first{"p.fixed", "routine.fixed", "p.update",  "p.delayed",
                                   "p.tween", "p.late",        "d.disable", "d.destroy"};
    EXPECT_EQ(g_log, first);
    g_log.clear();
    frames(1);
    // The call and the tween were one-shot, so neither returns. A nextFrame wait resumes between
    // update and late update, and endOfFrame after the late update.
    std::vector<std::string> second{"p.fixed", "p.update", "routine.frame", "p.late", "routine.eof"};
    EXPECT_EQ(g_log, second);
}

TEST_F(LifecycleTest, DestroyedObjectIsDeadAtOnceAndFreedWithItsChildrenAtFrameEnd) {
    auto* parent = make("parent", "a");
    auto* child = make("child", "b", &parent->gameObject());
    ObjectRef pr = &parent->gameObject(), cr = &child->gameObject();
    ComponentRef<Probe> ch(child);
    int resumed = 0;
    // The counter goes in as an argument because a coroutine copies its arguments into its own
    // frame. A capture would live in the temporary lambda, which is gone once this statement ends,
    // long before the first resume.
    child->startRoutine(
        [](int* count) -> Routine {
            for (;;) {
                co_await nextFrame();
                ++*count;
            }
        }(&resumed),
        "ticker");
    frames(2);
    ASSERT_EQ(resumed, 2);
    // Due after about 30 frames, so the 40 frames run below would show b.delayed if the call
    // outlived its component.
    child->invoke("Mark", 0.5f);
    g_log.clear();
    w().destroy(&parent->gameObject());
    // No frame has run since the destroy: the object, its child and the child's component all read
    // as none while their hooks are still pending.
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_FALSE(ch);
    EXPECT_EQ(w().find("child"), nullptr);
    frames(40);
    EXPECT_EQ(resumed, 2) << "routines of destroyed objects end without resuming";
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.delayed"), 0);
    // Hooks go in two sweeps, parent first in each: both disables, then both destroys.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.disable", "b.disable", "a.destroy", "b.destroy"}));
    // A new object may reuse the slot: the old handle must still read as none.
    auto* again = w().createObject("again");
    EXPECT_FALSE(pr);
    EXPECT_NE(pr.get(), again);
}

TEST_F(LifecycleTest, DelayedDestroyAndDelayedCallsHonourGameTime) {
    auto* p = make("late", "p");
    frames(1);
    g_log.clear();
    p->invoke("Mark", 0.1f);
    // At 60 fps the call is due after 6 frames and the destroy after 30. The checks fall at 3, 8
    // and 38 frames, well to either side of both, so rounding of the frame time cannot change the
    // result.
    w().destroy(&p->gameObject(), 0.5f);
    frames(3);  // 0.05 s at 60 fps
    EXPECT_TRUE(g_log.empty());
    frames(5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.delayed"}));
    frames(30);
    EXPECT_EQ(w().find("late"), nullptr);
    EXPECT_EQ(g_log.back(), "p.destroy");
}

TEST_F(LifecycleTest, CancelledAndRepeatingInvokes) {
    auto* p = make("r", "p");
    frames(1);
    g_log.clear();
    p->invokeRepeating("Mark", 0, 0.1f);
    frames(30);  // 0.5 s
    size_t n = g_log.size();
    // Calls fall at 0, 0.1, 0.2, 0.3 and 0.4 s, which makes five. A sixth at 0.5 s lies right on
    // the edge of the 30 frames, so either count passes.
    EXPECT_GE(n, 5u);
    EXPECT_LE(n, 6u);
    EXPECT_TRUE(p->isInvoking("Mark"));
    p->cancelInvoke("Mark");
    frames(30);
    EXPECT_EQ(g_log.size(), n);
    EXPECT_FALSE(p->isInvoking("Mark"));
}

TEST_F(LifecycleTest, ReparentKeepsWorldOrLocalPlacement) {
    auto* a = w().createObject("a");
    a->transform().setLocalPosition({10, 0, 0});
    a->transform().setLocalScale({2, 2, 1});
    auto* b = w().createObject("b");
    b->transform().setLocalPosition({1, 1, 0});
    b->setParent(a, true);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
    // Keeping the world place means undoing the parent's offset and scale: (1 - 10) / 2 = -4.5.
    EXPECT_NEAR(b->transform().localPosition().x, -4.5, 1e-5);
    auto* c = w().createObject("c");
    c->transform().setLocalPosition({1, 1, 0});
    c->setParent(a, false);
    // Keeping the local place lets the parent move it: 10 + 2 * 1 = 12.
    EXPECT_NEAR(c->transform().position().x, 12, 1e-5);
    // Sibling order.
    EXPECT_EQ(b->siblingIndex(), 0);
    b->setAsLastSibling();
    EXPECT_EQ(c->siblingIndex(), 0);
    EXPECT_EQ(b->siblingIndex(), 1);
    b->setSiblingIndex(0);
    EXPECT_EQ(a->transform().child(0), b);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, SelfEndingObjectsGoAfterTheirTimeOrWhenTold) {
    // The handle is checked at 20 frames (0.33 s) and 40 frames (0.67 s), either side of the 0.5 s
    // set here.
    resource("Effects/Burst", R"({"name":"Burst","components":[{"type":"DestroyAfter","seconds":0.5}]})");
    ObjectRef timed = w().instantiate("Effects/Burst");
    ASSERT_TRUE(timed);
    frames(20);  // 0.33 s
    EXPECT_TRUE(timed);
    frames(20);
    EXPECT_FALSE(timed);

    resource("Effects/Manual", R"({"name":"Manual","components":[{"type":"DestroyAfter","seconds":0}]})");
    ObjectRef manual = w().instantiate("Effects/Manual");
    frames(120);
    ASSERT_TRUE(manual) << "no time set: it waits to be told";
    // Reaches the component by method name through its object, and the handle reads as none
    // straight after, with no frame in between.
    manual->sendMessage("DestroySelf");
    EXPECT_FALSE(manual);
}

}  // namespace
