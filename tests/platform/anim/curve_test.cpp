/*
 * Builds animation curves from keys, helpers and JSON, then samples them to check values and
 * slopes. Slopes are measured from outside with finite differences, so the tests judge the shape
 * that callers get and look at stored tangents only where those are the point. Bad keys and bad
 * data must leave a curve as it was.
 */
#include "platform/anim/curve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::AnimationCurve;
using platform::Keyframe;
using platform::TangentMode;

constexpr float kH = 1e-4f;
// Central difference, used at inner keys. Rounding in values near 3 is about 2.4e-7, which the
// division by a step of 1e-4 turns into a few thousandths, hence the loose tolerances on slopes.
float slopeAt(const AnimationCurve& c, float t) { return (c.evaluate(t + kH) - c.evaluate(t - kH)) / (2 * kH); }
// The one-sided versions look at a single segment, so they can show a kink at a key and also work
// at the first and last key.
float slopeBefore(const AnimationCurve& c, float t) { return (c.evaluate(t) - c.evaluate(t - kH)) / kH; }
float slopeAfter(const AnimationCurve& c, float t) { return (c.evaluate(t + kH) - c.evaluate(t)) / kH; }

// The flight of a goal ghost: flat ends, a smooth bend at 0.12.
AnimationCurve flight() {
    AnimationCurve c;
    c.addKey(0, 1, TangentMode::Flat);
    c.addKey(0.4f, 5, TangentMode::Flat);
    // Added last although it lies between the other two, so the flat keys must keep their tangents
    // and this one must find its neighbours on both sides.
    c.addKey(0.12f, 3);
    return c;
}

TEST(CurveTest, HoldsTheEndValuesOutsideItsKeys) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float before, after;
    };
    const Case cases[] = {
        {"flight", flight(), 1, 5},
        {"linear", AnimationCurve::linear(1, 10, 2, 20), 10, 20},
        {"ease in-out", AnimationCurve::easeInOut(0, -1, 3, 1), -1, 1},
        {"constant", AnimationCurve::constant(7), 7, 7},
        {"empty", AnimationCurve(), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.curve.evaluate(-100), c.before);
        EXPECT_EQ(c.curve.evaluate(c.curve.startTime()), c.before);
        EXPECT_EQ(c.curve.evaluate(c.curve.endTime()), c.after);
        EXPECT_EQ(c.curve.evaluate(100), c.after);
        // Not a number counts as before the first key, so it gives the start value instead of
        // spreading into the result.
        EXPECT_EQ(c.curve.evaluate(std::numeric_limits<float>::quiet_NaN()), c.before);
    }
}

TEST(CurveTest, SmoothKeyIsPassedWithoutAKinkAlongItsNeighboursSlope) {
    AnimationCurve c = flight();
    EXPECT_FLOAT_EQ(c.evaluate(0.12f), 3);
    // Catmull-Rom-like: the slope at the middle key is the slope between its neighbours.
    EXPECT_NEAR(slopeAt(c, 0.12f), (5.f - 1.f) / 0.4f, 0.05f);
    EXPECT_NEAR(slopeBefore(c, 0.12f), slopeAfter(c, 0.12f), 0.2f);
    // Flat ends level off.
    EXPECT_NEAR(slopeAfter(c, 0), 0, 0.1f);
    EXPECT_NEAR(slopeBefore(c, 0.4f), 0, 0.1f);
}

TEST(CurveTest, SmoothTangentsFollowKeysAddedLater) {
    AnimationCurve c;
    c.addKey(0, 0);
    c.addKey(1, 1);
    EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-5f);  // two smooth keys: a straight line
    c.addKey(2, 0);                              // the peak at 1 is now a turning point
    // The smooth slope at 1 was 1 while it was the last key. Now it is (0 - 0) / (2 - 0) = 0.
    EXPECT_NEAR(slopeAt(c, 1), 0, 0.01f);
    EXPECT_EQ(c.keys()[1].outTangent, 0);
}

TEST(CurveTest, FlatAndLinearHelpersHaveTheirShapes) {
    AnimationCurve in = AnimationCurve::easeInOut(0, 0, 2, 4);
    EXPECT_NEAR(in.evaluate(1), 2, 1e-5f);
    // A straight line would be at 1 here. The flat-ended cubic gives 4 x (3 x 0.25^2 - 2 x 0.25^3)
    // = 0.625.
    EXPECT_LT(in.evaluate(0.5f), 0.5f * 2);  // slow start
    EXPECT_NEAR(slopeAfter(in, 0), 0, 0.01f);
    AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
    for (float t : {0.25f, 0.5f, 1.f, 1.5f}) EXPECT_NEAR(line.evaluate(t), 2 * t, 1e-5f) << t;
}

TEST(CurveTest, KeysStayInTimeOrderAndAKeyAtTheSameTimeReplacesTheOld) {
    AnimationCurve c;
    // The result is the key's index after sorting: time 0 goes in front of time 2 and also gets 0,
    // and the second key at time 1 gets the index of the one it replaces.
    EXPECT_EQ(c.addKey(2, 20), 0);
    EXPECT_EQ(c.addKey(0, 0), 0);
    EXPECT_EQ(c.addKey(1, 10), 1);
    EXPECT_EQ(c.addKey(1, 15), 1);
    ASSERT_EQ(c.keyCount(), 3u);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.keys()[1].value, 15);
    EXPECT_EQ(c.keys()[2].time, 2);
    // A time or value that is not finite is refused with -1 and nothing is stored.
    EXPECT_EQ(c.addKey(std::nanf(""), 1), -1);
    EXPECT_EQ(c.addKey(3, std::numeric_limits<float>::infinity()), -1);
    EXPECT_EQ(c.keyCount(), 3u);
}

TEST(CurveTest, ExplicitTangentsAreKept) {
    AnimationCurve c;
    // The straight slope between the two keys is 1, so 4 and -4 can only come from the given
    // tangents.
    c.addKey(Keyframe{0, 0, 0, 4, TangentMode::Free});
    c.addKey(Keyframe{1, 1, -4, 0, TangentMode::Free});
    EXPECT_NEAR(slopeAfter(c, 0), 4, 0.01f);
    EXPECT_NEAR(slopeBefore(c, 1), -4, 0.01f);
}

TEST(CurveTest, ReadsKeysFromData) {
    platform::LoadContext ctx;
    AnimationCurve c;
    // The three accepted forms: a time and value pair, an object without tangents, which becomes
    // smooth, and an object with them, which becomes free.
    auto keys = nlohmann::json::parse(R"([[0, 1], {"t": 1, "v": 3}, {"t": 2, "v": 2, "in": 0, "out": 0}])");
    ASSERT_TRUE(platform::readField(keys, c, ctx));
    ASSERT_EQ(c.keyCount(), 3u);
    EXPECT_EQ(c.keys()[1].mode, TangentMode::Smooth);
    EXPECT_NEAR(c.keys()[1].outTangent, 0.5f, 1e-6f);  // (2 - 1) / (2 - 0)
    EXPECT_EQ(c.keys()[2].mode, TangentMode::Free);
    EXPECT_EQ(c.evaluate(1), 3);

    // In turn: no array around the key, no value, a value that is text, an object without a value,
    // a tangent that is text, and a bare number as a key.
    for (const char* bad :
         {R"({"t": 0})", R"([[0]])", R"([[0, "x"]])", R"([{"t": 1}])", R"([{"t": 0, "v": 1, "in": "a"}])", R"([7])"}) {
        SCOPED_TRACE(bad);
        // The target starts with content of its own, so a failed read that cleared or half filled
        // it would show.
        AnimationCurve kept = AnimationCurve::constant(9);
        EXPECT_FALSE(platform::readField(nlohmann::json::parse(bad), kept, ctx));
        EXPECT_EQ(kept.evaluate(0), 9);
    }
}

}  // namespace
