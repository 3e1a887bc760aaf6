/*
 * Tests the seeded random generator and the two process-wide streams built on it. Integer ranges
 * exclude their upper end, while float ranges include both. Fixed seeds make each test draw the
 * same numbers on every run, so even the statistical checks give a steady result.
 */
#include "platform/services/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using platform::Random;

// Takes the generator by reference, so successive calls continue its sequence and do not restart
// it.
std::vector<int> draws(Random& r, int n, int a = 0, int b = 1000) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(r.range(a, b));
    }
    return out;
}

TEST(Random, SequenceIsFixedBySeedOnEveryMachine) {
    // xoshiro256** seeded through splitmix64; changing these numbers breaks
    // every recorded seed.
    Random r(42);
    EXPECT_EQ(draws(r, 8), (std::vector<int>{83, 378, 680, 924, 991, 769, 719, 850}));

    Random again;
    // Seeding a default-built generator must give the same sequence as passing the seed to the
    // constructor.
    again.seed(42);
    Random other(43);
    Random first(42);
    EXPECT_EQ(draws(again, 50), draws(first, 50));
    Random reference(42);
    EXPECT_NE(draws(other, 50), draws(reference, 50));
}

TEST(Random, EmptyRangesGiveTheLowerEnd) {
    Random r(1);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 3), 5);
    // The upper end lies below the lower one, and their difference does not fit an int, so the
    // empty case has to be settled without a signed subtraction.
    EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, IntegerRangeHitsEveryValueAndNeverTheUpperEnd) {
    struct Case {
        int a;
        int b;
    };
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{0, 1}, Case{INT_MAX - 2, INT_MAX}}) {
        Random r(7);
        // One counter per possible value; the widest case has four, so 2000 draws reach each of
        // them easily.
        std::vector<int> seen(static_cast<size_t>(c.b - c.a), 0);
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            ++seen[static_cast<size_t>(v - c.a)];
        }
        for (int count : seen) {
            EXPECT_GT(count, 0) << c.a << ".." << c.b;
        }
    }
    Random r(9);
    for (int i = 0; i < 1000; ++i) {
        // This range is 2^32 - 1 values wide, more than a signed int can hold.
        ASSERT_LT(r.range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(Random, WideIntegerRangeIsNotSkewedTowardsItsStart) {
    // A plain modulo of a 32-bit draw would put half the values in the first
    // third of this range.
    const int a = INT_MIN;
    const int b = INT_MAX - (1 << 30) + 1;  // INT_MIN + 3 * 2^30
    const int firstThirdEnd = INT_MIN + (1 << 30);
    Random r(11);
    int low = 0;
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) {
        low += r.range(a, b) < firstThirdEnd ? 1 : 0;
    }
    // An even spread gives about 10000 of 30000 draws, a share of 0.333. The skewed modulo would
    // give 0.5, far outside the tolerance of 0.02.
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    // Seeds found by search whose first draw lands exactly on an end.
    Random low(15115159);
    EXPECT_EQ(low.value(), 0.0f);
    Random high(8280086);
    EXPECT_EQ(high.value(), 1.0f);
    // The call to value() used up the first draw, so the seed is set again to get the same draw
    // through range.
    low.seed(15115159);
    EXPECT_EQ(low.range(0.1f, 0.7f), 0.1f);
    high.seed(8280086);
    EXPECT_EQ(high.range(0.1f, 0.7f), 0.7f);
    high.seed(8280086);
    EXPECT_EQ(high.range(-3.0f, -1.0f), -1.0f);

    Random r(3);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        // Reversed float ends still give values between them, unlike reversed integer ends, which
        // return the first argument.
        const float w = r.range(1.0f, -1.0f);
        ASSERT_GE(w, -1.0f);
        ASSERT_LE(w, 1.0f);
    }
}

TEST(Random, CosmeticDrawsLeaveGameplayDrawsAlone) {
    platform::seedRandom(2024);
    const std::vector<int> alone = draws(platform::gameplayRandom(), 20);

    platform::seedRandom(2024);
    std::vector<int> interleaved;
    std::vector<int> cosmetic;
    for (int i = 0; i < 20; ++i) {
        // Two cosmetic draws for each gameplay draw: if both shared one state, the gameplay
        // sequence would shift at once.
        cosmetic.push_back(platform::cosmeticRandom().range(0, 1000));
        (void)platform::cosmeticRandom().value();
        interleaved.push_back(platform::gameplayRandom().range(0, 1000));
    }
    EXPECT_EQ(interleaved, alone);
    // One seed feeds both streams, yet they must not run in step.
    EXPECT_NE(cosmetic, alone);
}

}  // namespace
