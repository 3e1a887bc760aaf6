// A frame's updates go through the components in creation order, and each
// runs when its turn comes if it is started, active and enabled at that
// moment, whatever the updates before it switched on or off, destroyed or
// made. The world keeps a short list of the components that may run; these
// tests hold it to that rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

class Runner;

// What the updates of one frame saw, checked as they go.
struct Pass {
    std::vector<ComponentRef<Runner>> all;  // every runner made, in creation order
    std::vector<std::string> log;
    uint64_t lastSerial = 0;  // the serial of the runner that ran last in this pass
    int number = 1;
    std::mt19937* rng = nullptr;  // set: each update does something at random
    std::vector<std::string> failures;
};
Pass g_pass;

bool mayRun(const Runner* r);

class Runner : public Component {
public:
    std::string tagName;
    bool started = false;
    int ranInPass = 0;
    // Scripted actions of the small scenario.
    ObjectRef switchOff, switchOn, destroyIt;
    ComponentRef<Runner> disable, enable;
    bool makeOne = false;

    void start() override { started = true; }
    void update() override {
        // Every runner between the last one that ran and this one was passed
        // over: none of them may run now.
        for (const auto& ref : g_pass.all)
            if (const Runner* o = ref.get(); o != nullptr && o->creationSerial() > g_pass.lastSerial &&
                                             o->creationSerial() < creationSerial() && mayRun(o))
                g_pass.failures.push_back(o->tagName + " passed over before " + tagName);
        if (!started) g_pass.failures.push_back(tagName + " ran before its start");
        if (ranInPass == g_pass.number) g_pass.failures.push_back(tagName + " ran twice");
        if (creationSerial() <= g_pass.lastSerial) g_pass.failures.push_back(tagName + " out of creation order");
        ranInPass = g_pass.number;
        g_pass.lastSerial = creationSerial();
        g_pass.log.push_back(tagName);
        if (GameObject* o = switchOff.get()) o->setActive(false);
        if (GameObject* o = switchOn.get()) o->setActive(true);
        if (GameObject* o = destroyIt.get()) world().destroy(o);
        if (Runner* r = disable.get()) r->setEnabled(false);
        if (Runner* r = enable.get()) r->setEnabled(true);
        if (makeOne) {
            makeOne = false;
            make(tagName + "+", nullptr);
        }
        if (g_pass.rng != nullptr) randomAction(*g_pass.rng);
    }

    static Runner* make(const std::string& tag, GameObject* parent) {
        GameObject* o = world().createObject(tag, parent);
        auto* r = o->addComponent<Runner>();
        r->tagName = tag;
        g_pass.all.push_back(r);
        return r;
    }

private:
    static constexpr size_t kMostMade = 300;
    static Runner* pick(std::mt19937& rng) {
        for (int tries = 0; tries < 10; ++tries)
            if (Runner* r = g_pass.all[rng() % g_pass.all.size()].get()) return r;
        return nullptr;
    }
    void randomAction(std::mt19937& rng) {
        Runner* a = pick(rng);
        Runner* b = pick(rng);
        if (a == nullptr) return;
        GameObject& o = a->gameObject();
        switch (rng() % 10) {
        case 0:
        case 1: o.setActive(!o.activeSelf()); break;
        case 2:
        case 3: a->setEnabled(!a->enabled()); break;
        case 4:
            if (b != nullptr) o.setParent(&b->gameObject(), rng() % 2 == 0);  // loops are refused
            break;
        case 5: o.setParent(nullptr); break;
        case 6:
            if (rng() % 3 == 0) world().destroy(&o);
            break;
        case 7:
            if (rng() % 3 == 0) world().destroy(a);
            break;
        case 8:
            if (g_pass.all.size() < kMostMade)
                make("n" + std::to_string(g_pass.all.size()), rng() % 2 == 0 ? &o : nullptr);
            break;
        default:
            if (g_pass.all.size() >= kMostMade) break;
            // A copy of a started runner: its copies start afresh next frame.
            if (GameObject* copy = world().instantiate(&o, b != nullptr ? &b->gameObject() : nullptr))
                for (Runner* r : copy->getComponentsInChildren<Runner>(true)) {
                    r->tagName = "c" + std::to_string(g_pass.all.size());
                    r->started = false;
                    r->ranInPass = 0;
                    g_pass.all.push_back(r);
                }
            break;
        }
    }
};

bool mayRun(const Runner* r) { return r->isAlive() && r->started && r->isActiveAndEnabled(); }

// Its late update closes the pass: no runner after the last one that ran may run.
class PassEnd : public Component {
public:
    void lateUpdate() override {
        for (const auto& ref : g_pass.all)
            if (const Runner* o = ref.get(); o != nullptr && o->creationSerial() > g_pass.lastSerial && mayRun(o))
                g_pass.failures.push_back(o->tagName + " passed over at the end");
        g_pass.lastSerial = 0;
        ++g_pass.number;
    }
};

class UpdateOrderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registry().add<Runner>("Runner");
        registry().add<PassEnd>("PassEnd");
        g_pass = Pass{};
        w().createObject("pass end")->addComponent<PassEnd>();
    }
    void TearDown() override {
        g_pass = Pass{};
        EngineTest::TearDown();
    }
    std::vector<std::string> frame() {
        g_pass.log.clear();
        frames(1);
        return g_pass.log;
    }
};

using Log = std::vector<std::string>;

TEST_F(UpdateOrderTest, EachUpdateRunsIfItMayWhenItsTurnComes) {
    Runner* a = Runner::make("a", nullptr);
    Runner* b = Runner::make("b", nullptr);
    Runner* c = Runner::make("c", nullptr);
    Runner* d = Runner::make("d", nullptr);
    Runner* e = Runner::make("e", nullptr);
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "e"}));

    // Switched off before its turn and on again before it: it runs.
    a->switchOff = c->object();
    b->switchOn = c->object();
    d->switchOff = a->object();  // after its turn: it has run
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "e"}));
    a->switchOff = {};
    b->switchOn = {};
    d->switchOff = {};
    // Switched on after its turn: it waits for the next frame.
    e->switchOn = a->object();
    EXPECT_EQ(frame(), (Log{"b", "c", "d", "e"}));
    e->switchOn = {};
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "e"}));

    // Disabled ahead of its turn: skipped until enabled; one made during
    // the pass starts and runs in the next frame.
    b->disable = d;
    b->makeOne = true;
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "e"}));
    b->disable = {};
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "e", "b+"}));
    e->enable = d;
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "e", "b+"}));
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "e", "b+"}));

    // Destroyed ahead of its turn: it never runs again.
    a->destroyIt = e->object();
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "b+"}));
    a->destroyIt = {};
    // A whole branch switched off and on again by the updates around it.
    GameObject* branch = w().createObject("branch");
    Runner* f = Runner::make("f", branch);
    Runner::make("g", &f->gameObject());
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "b+", "f", "g"}));
    c->switchOff = branch->ref();
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "b+"}));
    c->switchOff = {};
    d->switchOn = branch->ref();
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "d", "b+", "f", "g"}));
    EXPECT_TRUE(g_pass.failures.empty()) << g_pass.failures.front();
}

TEST_F(UpdateOrderTest, RandomChangesDuringUpdatesKeepTheOrderAndTheRule) {
    // Every update does one random thing to the runners: switch an object
    // or a runner on or off, reparent, destroy, make or copy one. Each pass
    // is checked as it goes against the rule above.
    std::mt19937 rng(5);
    GameObject* root = w().createObject("root");
    for (int i = 0; i < 24; ++i) {
        GameObject* parent = i % 3 == 0 ? root : nullptr;
        if (i % 3 == 2) parent = g_pass.all.back()->object().get();
        Runner::make("r" + std::to_string(i), parent);
    }
    frames(1);
    g_pass.rng = &rng;
    size_t ran = 0;
    for (int f = 0; f < 300; ++f) {
        ran += frame().size();
        ASSERT_TRUE(g_pass.failures.empty()) << "frame " << f << ": " << g_pass.failures.front();
        // Keep a population to work on.
        size_t live = 0;
        for (const auto& r : g_pass.all) live += r.get() != nullptr ? 1 : 0;
        if (live < 10) Runner::make("top" + std::to_string(f), root);
    }
    EXPECT_GT(ran, 1000u);  // the scenario keeps runners running
}

}  // namespace
