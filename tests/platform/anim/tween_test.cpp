/*
 * Steps a tween system by hand and checks where objects end up and which callbacks ran. A test
 * makes tweens through builders, advances time with step, then reads the transform or the shared
 * record of calls that the fixture's probe components keep. Making a tween changes nothing yet:
 * its start, values and completion come from later steps, in the order of creation. The groups
 * cover replacement, lifetime, callbacks, stopping, loops and the kinds of tween, and the ease
 * functions are tested on their own without a world.
 */
#include "platform/anim/tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "anim_fixture.hpp"

namespace {

using anim_test::AnimTest;
using anim_test::calls;
using anim_test::methodsCalled;
using platform::Ease;
using platform::GameObject;
using platform::LoopKind;
using platform::TweenBuilder;
using platform::TweenSystem;
using platform::Value;
using platform::Vec3;

using TweenTest = AnimTest;

// Steps 0.25 s are exact in binary, so pass ends fall on whole steps.
constexpr float kStep = 0.25f;

// Used for values reached by interpolation. Where a tween must land on its target exactly, the
// tests compare with EXPECT_EQ instead.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// ---------------------------------------------------------------- replacement

struct Maker {
    const char* what;
    // Makes the tween with its duration set to 1 s and returns the builder, so the test can still
    // add callbacks.
    std::function<TweenBuilder(TweenSystem&, GameObject*)> make;
    // Reads the property that this tween drives, so one loop can check positions, scales and
    // angles alike.
    std::function<Vec3(GameObject*)> read;
};

Vec3 pos(GameObject* o) { return o->transform().position(); }
Vec3 scale(GameObject* o) { return o->transform().localScale(); }
Vec3 rot(GameObject* o) { return o->transform().localEulerAngles(); }

using T = TweenSystem;
using O = GameObject*;
const Maker kMoveTo{"moveTo", [](T& t, O o) { return t.moveTo(o, {5, 0, 0}, 1); }, pos};
// Read through the world position like the other moves, which works as long as the object has no
// parent that shifts it.
const Maker kMoveLocal{"moveToLocal", [](T& t, O o) { return t.moveToLocal(o, {0, 7, 0}, 1); }, pos};
const Maker kPath{"movePath", [](T& t, O o) { return t.movePath(o, {{1, 1, 0}, {2, 3, 0}}, 1); }, pos};
const Maker kScale{"scaleTo", [](T& t, O o) { return t.scaleTo(o, {3, 3, 1}, 1); }, scale};
const Maker kRotate{"rotateTo", [](T& t, O o) { return t.rotateTo(o, 45.f, 1); }, rot};
// The amount is in whole turns, so 0.5 is 180 degrees, while rotateTo takes degrees.
const Maker kRotateBy{"rotateBy", [](T& t, O o) { return t.rotateBy(o, {0, 0, 0.5f}, 1); }, rot};

struct ReplaceCase {
    // Both drive the same property, though often through different calls: a path, a world move and
    // a local move all compete for the position.
    Maker first, second;
    Vec3 secondEnd;  // where the second one leaves its property
};

TEST_F(TweenTest, NewTweenOfSamePropertyReplacesOldOneWithoutItsCallbacks) {
    const ReplaceCase cases[] = {
        {kMoveTo, kMoveLocal, {0, 7, 0}},
        {kMoveLocal, kPath, {2, 3, 0}},
        {kPath, kMoveTo, {5, 0, 0}},
        {kScale, kScale, {3, 3, 1}},
        {kRotateBy, kRotate, {0, 0, 45}},
        // half a turn on from the quarter of 45 degrees reached so far
        {kRotate, kRotateBy, {0, 0, 191.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first.what) + " then " + c.second.what);
        GameObject* o = make("piece");
        std::vector<std::string> seen;
        c.first.make(tweens, o).onStart(
                                   [&] {
            seen.push_back("old start");
        }).onComplete([&] {
              seen.push_back("old complete");
          }).onComplete("Hit");
        // One step lets the old tween start and move the object, so its start callback is expected
        // and only its completion must stay away.
        tweens.step(kStep);  // the old one is running
        // The new tween begins from where the old one left off. For rotateTo then rotateBy that is
        // a quarter of 45, or 11.25, and half a turn more gives 191.25.
        c.second.make(tweens, o).onComplete([&] { seen.push_back("new complete"); });
        // 2 s is twice the duration, so an old tween that had survived would also have completed
        // and shown up in the record.
        for (int i = 0; i < 8; ++i) tweens.step(kStep);
        EXPECT_EQ(seen, (std::vector<std::string>{"old start", "new complete"}));
        // The lambda and the method name are separate completions of the old tween. This one
        // checks that the named one was dropped too.
        EXPECT_TRUE(calls().empty());
        expectNear(c.second.read(o), c.secondEnd);
        world.destroyImmediate(o);
    }
}

TEST_F(TweenTest, ReplacementAlsoEndsATweenStillWaitingOutItsDelay) {
    GameObject* o = make("piece");
    std::vector<std::string> seen;
    // The old tween has touched nothing when it is replaced, so the replacement has to look at
    // waiting tweens as well as running ones.
    tweens.scaleTo(o, {2, 2, 2}, 1).delay(1).onStart([&] { seen.push_back("old start"); });
    tweens.step(kStep);
    tweens.scaleTo(o, {0.5f, 0.5f, 0.5f}, 0.5f);
    // 3 s go past the old delay and duration together. A tween that was only overtaken would start
    // at 1 s and leave the scale at 2.
    for (int i = 0; i < 12; ++i) tweens.step(kStep);
    EXPECT_TRUE(seen.empty());
    expectNear(scale(o), {0.5f, 0.5f, 0.5f});
}

TEST_F(TweenTest, TweensOfDifferentPropertiesRunSideBySide) {
    GameObject* o = make("piece");
    int completed = 0;
    auto count = [&] { ++completed; };
    tweens.moveTo(o, {2, 0, 0}, 1).onComplete(count);
    tweens.scaleTo(o, {0, 0, 0}, 1).onComplete(count);
    tweens.rotateTo(o, 90.f, 1).onComplete(count);
    // Shakes add an offset to a property without owning it, so they do not replace the move or the
    // turn made above.
    tweens.shakePosition(o, {0.1f, 0.1f, 0}, 1).onComplete(count);
    tweens.shakeRotation(o, {0, 0, 5}, 1).onComplete(count);
    // Value tweens have no property in common, so the second does not end the first.
    tweens.valueTo(o, 0, 1, 1).onComplete(count);
    tweens.valueTo(o, 5, 6, 1).onComplete(count);
    for (int i = 0; i < 4; ++i) tweens.step(kStep);
    // Seven tweens of 1 s each, and all must complete in the fourth step.
    EXPECT_EQ(completed, 7);
    // The exact target shows that the shake took its offset away again instead of leaving it in
    // the move's result.
    expectNear(pos(o), {2, 0, 0});
    expectNear(scale(o), {0, 0, 0});
    expectNear(rot(o), {0, 0, 90});
}

// ---------------------------------------------------------------- lifetime

TEST_F(TweenTest, TweenOfDestroyedObjectEndsSilently) {
    for (bool beforeFirstStep : {false, true}) {
        SCOPED_TRACE(beforeFirstStep ? "destroyed before the first step" : "destroyed while running");
        GameObject* o = make("piece");
        GameObject* board = make("board");
        bool lambdaRan = false;
        // In the second round the duration is 0, so the very first step would run both callbacks
        // if the dead object went unnoticed.
        tweens.scaleTo(o, {0, 0, 0}, beforeFirstStep ? 0.f : 1.f)
            .onStart("Hit")
            .onStartTarget(board)
            .onComplete("OnCompleteDestroy")
            .onComplete([&] { lambdaRan = true; });
        if (!beforeFirstStep) tweens.step(kStep);
        // While running, the start callback has rightly been delivered already. Clearing it leaves
        // only calls made after the destruction.
        calls().clear();
        // Destruction is deferred, so the object still exists in memory during the steps below.
        // The system has to respect the mark and not wait for the removal.
        world.destroy(o);
        for (int i = 0; i < 8; ++i) tweens.step(kStep);
        EXPECT_TRUE(calls().empty());
        EXPECT_FALSE(lambdaRan);
        // Dead tweens must also leave the list, or they would pile up over a long session.
        EXPECT_EQ(tweens.count(), 0u);
        world.runDeferredDestruction();
        world.destroyImmediate(board);
    }
}

TEST_F(TweenTest, ZeroLengthTweenRunsItsCallbacksAtTheNextStepNotWhileBeingMade) {
    GameObject* o = make("piece");
    // If callbacks ran here, they would fire before the later calls in the chain had set the
    // remaining options.
    tweens.scaleTo(o, {0, 0, 0}, 0).onStart("OnStartDestroy").onComplete("OnCompleteDestroy");
    EXPECT_TRUE(calls().empty());
    expectNear(scale(o), {1, 1, 1});
    tweens.step(0.016f);
    // Even without any length the order holds: start, final value, completion, all in a single
    // step.
    EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"OnStartDestroy", "OnCompleteDestroy"}));
    expectNear(scale(o), {0, 0, 0});
    EXPECT_FALSE(tweens.isTweening(o));
}

TEST_F(TweenTest, TweenMadeInsideACallbackFirstActsAtTheFollowingStep) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    // The inner tween has no length, so it would finish in the same step if the system also walked
    // over tweens added during the walk.
    tweens.moveTo(a, {1, 0, 0}, 0).onComplete([&] { tweens.scaleTo(b, {0, 0, 0}, 0).onComplete("Hit"); });
    tweens.step(kStep);
    // Were it otherwise, a callback that keeps making such tweens could hold a single step
    // forever.
    EXPECT_TRUE(calls().empty());
    expectNear(scale(b), {1, 1, 1});
    tweens.step(kStep);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].object, "b");
}

TEST_F(TweenTest, DelayedTweenStartsWhenItsDelayHasPassedFromWhereTheObjectIsThen) {
    GameObject* o = make("piece");
    tweens.moveTo(o, {4, 0, 0}, 1).delay(0.5f).onStart("Hit");
    tweens.step(kStep);
    // The start value is taken when the delay ends, not when the tween is made, so the move has to
    // begin from 2.
    o->transform().setPosition({2, 0, 0});  // moved by someone else during the delay
    // The time is now 0.375 s, still short of the 0.5 s delay.
    tweens.step(kStep / 2);
    EXPECT_TRUE(calls().empty());
    expectNear(pos(o), {2, 0, 0});
    tweens.step(kStep);  // 0.625 s: 0.125 s past the delay
    EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"Hit"}));
    // 0.125 of the way from 2 to 4 is 2.25. Dropping the time past the delay would give 2, and a
    // start value taken too early would give 0.5.
    expectNear(pos(o), {2.25f, 0, 0});  // the time past the delay counts
    for (int i = 0; i < 4; ++i) tweens.step(kStep);
    expectNear(pos(o), {4, 0, 0});
}

TEST_F(TweenTest, CompletionCallbackMayStartANewTweenOfTheSameProperty) {
    GameObject* o = make("piece");
    bool secondDone = false;
    // When this runs, the finished tween is still being handled, and the new one replaces tweens
    // of the same property. Neither may disturb the other.
    tweens.moveTo(o, {1, 0, 0}, 0.5f).onComplete([&] {
        tweens.moveTo(o, {1, 5, 0}, 0.5f).ease(Ease::OutBounce).onComplete([&] { secondDone = true; });
    });
    for (int i = 0; i < 2; ++i) tweens.step(kStep);
    // The first tween ended in the second step, so what is still running can only be the one made
    // in its callback.
    EXPECT_TRUE(tweens.isTweening(o));
    // The second tween needs two steps of its own, since it does not act in the step that made it.
    for (int i = 0; i < 2; ++i) tweens.step(kStep);
    EXPECT_TRUE(secondDone);
    expectNear(pos(o), {1, 5, 0});
}

TEST_F(TweenTest, TweensStepInCreationOrder) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    std::vector<std::string> order;
    tweens.valueTo(b, 0, 1, 1).onUpdate([&](float) { order.push_back("b"); });
    tweens.valueTo(a, 0, 1, 1).onUpdate([&](float) { order.push_back("a"); });
    // The second tween on b comes after the one on a, so the order goes by creation and is not
    // grouped by object.
    tweens.valueTo(b, 0, 1, 1).onUpdate([&](float) { order.push_back("b2"); });
    tweens.step(kStep);
    tweens.step(kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "b2", "b", "a", "b2"}));
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenTest, CallbacksByNameGoToTheFirstComponentOfTheTargetWithTheArgument) {
    GameObject* piece = make("piece");
    GameObject* board = make("board");
    board->addComponent<anim_test::Probe>();  // a second receiver that must stay silent
    tweens.moveTo(piece, {1, 1, 0}, 0.5f)
        .onStart("Tick", Value(3))
        .onComplete("Hit", Value(piece->ref()))
        .onCompleteTarget(board);
    for (int i = 0; i < 2; ++i) tweens.step(kStep);
    // Two calls in all also prove that the extra probe on the board stayed out. The assertion
    // stops the test here if a call is missing, before the indexing below.
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].object, "piece");
    EXPECT_EQ(calls()[0].method, "Tick");
    EXPECT_EQ(platform::valueAsInt(calls()[0].arg), 3);
    EXPECT_EQ(calls()[1].object, "board");
    EXPECT_EQ(calls()[1].method, "Hit");
    EXPECT_EQ(platform::valueAsObject(calls()[1].arg).get(), piece);
}

TEST_F(TweenTest, CallbackThatNobodyAnswersIsLogged) {
    platform::LogCapture log;
    GameObject* o = make("piece");
    tweens.scaleTo(o, {0, 0, 0}, 0).onComplete("NoSuchMethod");
    tweens.step(kStep);
    // The log line names both the method and the object, so a misspelt callback can be found.
    EXPECT_TRUE(log.contains("tween callback not delivered: NoSuchMethod on piece"));
}

TEST_F(TweenTest, ValueTweenHandsItsValueToTheMethodByName) {
    GameObject* o = make("label");
    tweens.valueTo(o, 10, 20, 1).onUpdate("Tick");
    for (int i = 0; i < 4; ++i) tweens.step(kStep);
    std::vector<float> got;
    for (const auto& c : calls()) got.push_back(platform::valueAsFloat(c.arg));
    // Each step reports once, the last with the exact end value. The start value 10 is not
    // reported by itself.
    EXPECT_EQ(got, (std::vector<float>{12.5f, 15, 17.5f, 20}));
}

// ---------------------------------------------------------------- stopping

TEST_F(TweenTest, StopByNameStopsOnlyThatTweenOfThatObject) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    tweens.shakeRotation(a).name("HintAnimation").onComplete("Hit");
    tweens.moveTo(a, {1, 0, 0}, 0.5f).onComplete("Tick");
    // Same name on another object: names are looked up per object, so this one must run to its
    // end.
    tweens.shakeRotation(b).name("HintAnimation").onComplete("Hit");
    tweens.step(kStep);
    // The result is the number of tweens stopped.
    EXPECT_EQ(tweens.stopByName(a, "HintAnimation"), 1);
    for (int i = 0; i < 4; ++i) tweens.step(kStep);
    std::vector<std::string> got;
    for (const auto& c : calls()) got.push_back(c.object + "." + c.method);
    // The move on a ends after 0.5 s and the shake on b later, so the record also shows the order
    // in time.
    EXPECT_EQ(got, (std::vector<std::string>{"a.Tick", "b.Hit"}));
}

TEST_F(TweenTest, StopAllAndStopByIdEndTweensWithoutCallbacks) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    tweens.moveTo(a, {1, 0, 0}, 1).onComplete("Hit");
    tweens.scaleTo(a, {2, 2, 2}, 1).onComplete("Hit");
    // The builder converts to the id of its tween, which is the handle to keep for stopping it
    // later.
    platform::TweenId id = tweens.moveTo(b, {1, 0, 0}, 1).onComplete("Hit");
    EXPECT_TRUE(tweens.isTweening(a));
    EXPECT_EQ(tweens.stopAll(a), 2);
    EXPECT_FALSE(tweens.isTweening(a));
    EXPECT_TRUE(tweens.stop(id));
    // A second stop finds nothing, so an old id is harmless to use and its result tells whether it
    // still did something.
    EXPECT_FALSE(tweens.stop(id));
    for (int i = 0; i < 8; ++i) tweens.step(kStep);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(tweens.count(), 0u);
}

// ---------------------------------------------------------------- loops

struct LoopCase {
    LoopKind kind;
    // One pass is one way through. For ping-pong the way back is a pass of its own, so a full
    // there and back takes 2.
    int passes;
    float endX;  // where the tween leaves x after its passes
    float midX;  // x at 1.5 passes (when it lasts that long)
};

TEST_F(TweenTest, LoopAndPingPongPassCountsDecideWhereTheTweenEnds) {
    // An even number of ping-pong passes ends at the start, 0, and an odd one at the target, 4. A
    // loop jumps back to the start for each pass, so it ends at 4 with any count.
    const LoopCase cases[] = {
        {LoopKind::None, 1, 4, 4},     {LoopKind::Loop, 2, 4, 2},     {LoopKind::Loop, 3, 4, 2},
        {LoopKind::PingPong, 2, 0, 2}, {LoopKind::PingPong, 3, 4, 2}, {LoopKind::PingPong, 1, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(int(c.kind)) + ", passes " + std::to_string(c.passes));
        GameObject* o = make("heart");
        int completed = 0;
        tweens.moveToLocal(o, {4, 0, 0}, 1).loop(c.kind, c.passes).onComplete([&] { ++completed; });
        for (int i = 0; i < 6; ++i) tweens.step(kStep);  // 1.5 passes
        // At 1.5 passes a loop is halfway out again and a ping-pong halfway back, and both are at
        // 2. A single pass has ended and stays at 4.
        EXPECT_NEAR(o->transform().localPosition().x, c.midX, 1e-4f);
        // Far more time than the longest case needs, to show that completion comes once and not
        // once per pass.
        for (int i = 0; i < 30; ++i) tweens.step(kStep);
        EXPECT_EQ(completed, 1);
        EXPECT_NEAR(o->transform().localPosition().x, c.endX, 1e-4f);
        EXPECT_FALSE(tweens.isTweening(o));
        world.destroyImmediate(o);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    GameObject* o = make("button");
    bool completed = false;
    // Without a number of passes the loop has no end, so the completion must never be called.
    tweens.scaleTo(o, {1.2f, 1.2f, 1}).ease("easeInOutQuart").loop(LoopKind::PingPong).onComplete([&] {
        completed = true;
    });
    tweens.rotateBy(o, {0, 0, -0.25f}).ease("easeInOutCirc").loop(LoopKind::Loop).delay(0.4f);
    // 100 passes of the ping-pong are an even number. The rotation has run 100 - 0.4 = 99.6 s.
    for (int i = 0; i < 400; ++i) tweens.step(kStep);  // 100 s of the default one-second passes
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tweens.isTweening(o));
    // 100 s: the ping-pong is back at its start; the rotation is 0.6 s into a pass.
    expectNear(scale(o), {1, 1, 1});
    float z = rot(o).z;
    // A quarter turn backwards is read as 0 down to -90, so the angle is kept signed and not
    // wrapped to 270 to 360.
    EXPECT_LT(z, 0);
    EXPECT_GT(z, -90);
}

// ---------------------------------------------------------------- kinds

TEST_F(TweenTest, PathStartsWhereTheObjectIsAndPassesThroughItsPoints) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "linear");
        GameObject* o = make("piece");
        o->transform().setPosition({0, 4, 0});
        // Three stretches of length 2: a third of the time each.
        tweens.movePath(o, {{0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, 3).smoothPath(smooth);
        tweens.step(0.5f);
        // Only checked for straight stretches. A smooth path bends between its points and is bound
        // to agree with them only at the points themselves.
        if (!smooth) expectNear(pos(o), {0, 3, 0});  // on the way to the first point, not jumped to it
        tweens.step(0.5f);
        expectNear(pos(o), {0, 2, 0});
        tweens.step(1);
        expectNear(pos(o), {2, 2, 0});
        tweens.step(1);
        // The end must be the given point itself, with no rounding left from the interpolation.
        EXPECT_EQ(pos(o), (Vec3{2, 0, 0}));
        world.destroyImmediate(o);
    }
}

TEST_F(TweenTest, RotateToTurnsTheShortWayAndLandsOnTheAskedAngle) {
    GameObject* o = make("rocket");
    o->transform().setLocalEulerAngles({0, 0, 270});
    tweens.rotateTo(o, 0.f, 0.5f);
    tweens.step(kStep);
    // From 270 to 0 the short way is 90 degrees up through 360, with 315 at the middle. The long
    // way down would give 135.
    EXPECT_NEAR(rot(o).z, 315, 1e-3f);
    tweens.step(kStep);
    // Climbing ends at 360, the same direction, but later code compares angles, so the asked 0 has
    // to be stored.
    EXPECT_EQ(rot(o).z, 0);
}

TEST_F(TweenTest, ShakeStaysWithinItsAmplitudeAndPutsTheObjectBack) {
    GameObject* o = make("piece");
    o->transform().setLocalPosition({1, 2, 3});
    // An amplitude of 0 on z must leave that axis untouched, which is why the loop compares z
    // exactly.
    tweens.shakePosition(o, {0.05f, 0.05f, 0}, 1);
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        tweens.step(kStep);
        Vec3 p = o->transform().localPosition();
        // The bound is on the distance from the original place, not from the last step, so offsets
        // must not add up.
        EXPECT_LE(std::fabs(p.x - 1), 0.05f + 1e-6f);
        EXPECT_LE(std::fabs(p.y - 2), 0.05f + 1e-6f);
        EXPECT_EQ(p.z, 3);
        moved = moved || !(p == Vec3{1, 2, 3});
    }
    EXPECT_TRUE(moved);
    tweens.step(kStep);
    // The fourth step ends the shake, and the object is back exactly, with no trace of added and
    // subtracted offsets.
    EXPECT_EQ(o->transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenTest, ShakeKeepsAMoveMadeMeanwhile) {
    GameObject* o = make("piece");
    tweens.shakeRotation(o, {0, 0, 10}, 1);
    tweens.step(kStep);
    // The angle now differs from what the shake wrote last. The shake must take 90 as its new base
    // instead of restoring the old 0 at its end.
    o->transform().setLocalEulerAngles({0, 0, 90});  // turned by someone else
    for (int i = 0; i < 4; ++i) tweens.step(kStep);
    EXPECT_EQ(rot(o), (Vec3{0, 0, 90}));
}

TEST_F(TweenTest, BadInputIsIgnoredWithALogLine) {
    platform::LogCapture log;
    TweenBuilder none = tweens.moveTo(nullptr, {1, 1, 0});
    // The builder refers to no tween, so a chain of options needs no check even when the object is
    // gone.
    none.delay(1).onComplete("Hit");  // setting options on it is harmless
    GameObject* o = make("piece");
    tweens.scaleTo(o, {0, 0, 0}, -3).onComplete("Hit");
    // The step size is not a number either, and the step still has to happen: the negative
    // duration became 0, so the tween completes in it.
    tweens.step(std::nanf(""));
    EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"Hit"}));
    EXPECT_TRUE(log.contains("tween on no live object ignored"));
    EXPECT_TRUE(log.contains("tween duration below 0 or not a number; using 0"));
}

TEST_F(TweenTest, TweensReachesTheSystemMadeLast) {
    EXPECT_EQ(&platform::tweens(), &tweens);
    {
        // The inner scope ends this system's life before the last check.
        TweenSystem other;
        EXPECT_EQ(&platform::tweens(), &other);
    }
    // The pointer does not fall back to the fixture's system, although that one still exists.
    // Destroying the current system leaves none.
    EXPECT_EQ(TweenSystem::current(), nullptr);
}

// ---------------------------------------------------------------- eases

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutJumps) {
    for (int i = 0; i < platform::kEaseCount; ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(platform::easeName(e));
        EXPECT_EQ(platform::applyEase(e, 0), 0.f);
        EXPECT_EQ(platform::applyEase(e, 1), 1.f);
        // Input outside 0 to 1 is held at the ends, so a time past the duration cannot push a
        // value beyond its target.
        EXPECT_EQ(platform::applyEase(e, -2), 0.f);
        EXPECT_EQ(platform::applyEase(e, 3), 1.f);
        // Exact ends alone could hide a jump, if they were handled as special cases beside a
        // formula that starts or stops elsewhere. These two look just inside.
        EXPECT_NEAR(platform::applyEase(e, 1e-4f), 0, 0.02f);
        EXPECT_NEAR(platform::applyEase(e, 1 - 1e-4f), 1, 0.02f);
        // No step between neighbouring samples is a jump.
        float prev = 0;
        // At 1000 samples a change of 0.05 means a slope of 50, which leaves room for steep eases
        // but not for a break between two pieces.
        for (int k = 1; k <= 1000; ++k) {
            float v = platform::applyEase(e, float(k) / 1000);
            EXPECT_LT(std::fabs(v - prev), 0.05f) << "at " << k;
            prev = v;
        }
        // Each name must lead back to its own ease, which also catches a missing or doubled name.
        EXPECT_EQ(platform::easeFromName(platform::easeName(e)), e);
    }
}

TEST(EaseTest, OutIsInMirroredAndInOutMeetsAtTheMiddle) {
    // sameShape: the in-out curve is the in curve squeezed into the first half
    // (back and elastic use their own constants in the in-out form).
    struct Family {
        Ease in, out, inOut;
        // Left out for most families below. The two that set it to false still take part in the
        // mirror and middle checks.
        bool sameShape = true;
    };
    const Family families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(platform::easeName(f.in));
        // The out form is the in form turned by half a turn: for the quadratic at 0.1 that is 1 -
        // 0.9^2 = 0.19.
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            EXPECT_NEAR(platform::applyEase(f.out, t), 1 - platform::applyEase(f.in, 1 - t), 1e-4f) << t;
        EXPECT_NEAR(platform::applyEase(f.inOut, 0.5f), 0.5f, 1e-4f);
        if (f.sameShape) {
            // For the quadratic, 0.5^2 / 2 = 0.125, which is also 2 x 0.25^2, the first half of
            // the in-out form.
            EXPECT_NEAR(platform::applyEase(f.inOut, 0.25f), platform::applyEase(f.in, 0.5f) / 2, 1e-4f);
        }
    }
    EXPECT_GT(platform::applyEase(Ease::OutBack, 0.7f), 1.f);  // the overshoot that gives it its name
    EXPECT_LT(platform::applyEase(Ease::InBack, 0.3f), 0.f);
}

TEST(EaseTest, NamesAreReadWithOrWithoutPrefixInAnyCaseAndUnknownIsLinear) {
    // The unknown name below logs on purpose. This is a global switch, so it is turned on again at
    // the end for later tests.
    platform::setLogToStderr(false);
    EXPECT_EQ(platform::easeFromName("easeInOutQuart"), Ease::InOutQuart);
    EXPECT_EQ(platform::easeFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(platform::easeFromName("easeoutbounce"), Ease::OutBounce);
    EXPECT_EQ(platform::easeFromName("Linear"), Ease::Linear);
    EXPECT_EQ(platform::easeFromName("spring"), Ease::Spring);
    platform::LogCapture log;
    // An unknown name still gives a usable ease, so a misspelling in data costs the shape of a
    // motion and not the motion itself.
    EXPECT_EQ(platform::easeFromName("easeWobble"), Ease::Linear);
    EXPECT_TRUE(log.contains("unknown ease \"easeWobble\"; using linear"));
    platform::setLogToStderr(true);
}

}  // namespace
