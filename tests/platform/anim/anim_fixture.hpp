/*
 * Runs animation code one hand-stepped frame at a time, passing a chosen time step through the
 * world's phases and the tween system. Registered callbacks append the object, method name and
 * argument to one list shared by the whole process, which tests read back in call order. SetUp
 * makes the fixture's world current and empties that list before a test builds its objects with
 * make().
 */
#pragma once
// A world and a tween system driven by hand, and a probe component that
// records the methods called on it by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/register_anim.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"

namespace anim_test {

struct Call {
    std::string object;
    std::string method;
    platform::Value arg;
};

inline std::vector<Call>& calls() {
    static std::vector<Call> c;
    return c;
}

inline std::vector<std::string> methodsCalled() {
    std::vector<std::string> out;
    for (const auto& c : calls()) out.push_back(c.method);
    return out;
}

// Answers the names the tween, animator and pool callers use.
class Probe : public platform::Component {};

inline void registerProbe() {
    static bool done = false;
    if (done) return;
    done = true;
    auto b = platform::registry().add<Probe>("AnimProbe");
    for (const char* m : {"Hit", "OnStartDestroy", "OnCompleteDestroy", "SetAlpha", "Opened", "Tick"}) {
        std::string name = m;
        // The name is captured by value because the callback outlives the loop.
        b.methodFn(name, [name](Probe& p, const platform::Value& v) { calls().push_back({p.name(), name, v}); });
    }
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        platform::World::setCurrent(&world);
        platform::registerAnimComponents();
        registerProbe();
        calls().clear();
    }
    void TearDown() override {
        calls().clear();
        // Cleared while the world is still current, so that anything looking it up during
        // destruction still finds it.
        world.clear();
        platform::World::setCurrent(nullptr);
        platform::setLogToStderr(true);
    }

    platform::GameObject* make(const std::string& name, bool withProbe = true) {
        platform::GameObject* o = world.createObject(name);
        if (withProbe) o->addComponent<Probe>();
        return o;
    }

    // One frame in the engine's order, tweens included.
    void frame(float dt) {
        world.beginFrame(dt);
        world.runStarts();
        world.runUpdates();
        world.runRoutines();
        world.runDelayedCalls();
        // Tweens move after the updates and before the late updates, which therefore see this
        // frame's values.
        tweens.step(dt);
        world.runLateUpdates();
        world.runEndOfFrame();
        world.runDeferredDestruction();
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    platform::World world;
    platform::TweenSystem tweens;
};

}  // namespace anim_test
