/*
 * Checks that a UTC stamp such as 2026-12-27T11:22:43Z and a clock time point turn into each other
 * exactly, and that a clock moved by hand can stand in for the real one. The stamp tests pin some
 * moments to known numbers, run text through parseUtc and back through formatUtc, and compare a
 * long run of days with gmtime_r and strftime. The last test swaps the process-wide clock and puts
 * the system clock back before it ends.
 */
#include "platform/services/clock.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::formatUtc;
using platform::parseUtc;
using std::chrono::seconds;
using std::chrono::system_clock;

system_clock::time_point at(long long epochSeconds) { return system_clock::time_point(seconds(epochSeconds)); }

TEST(UtcStamp, FormatsKnownMomentsAndDropsTheFraction) {
    struct Case {
        system_clock::time_point t;
        const char* text;
    };
    // The fraction is dropped towards the past, not towards zero: one millisecond before the epoch
    // belongs to 23:59:59 of the day before, where cutting towards zero would give
    // 1970-01-01T00:00:00Z.
    const std::vector<Case> cases = {
        {at(0), "1970-01-01T00:00:00Z"},
        {at(1798370563), "2026-12-27T11:22:43Z"},
        {at(1798370563) + std::chrono::milliseconds(999), "2026-12-27T11:22:43Z"},
        {at(951782400), "2000-02-29T00:00:00Z"},
        {at(0) - std::chrono::milliseconds(1), "1969-12-31T23:59:59Z"},
        {at(-9223372036), "1677-09-21T00:12:44Z"},
        {at(9223372036), "2262-04-11T23:47:16Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatUtc(c.t), c.text);
    }
}

TEST(UtcStamp, ParsesWhatItFormats) {
    for (const char* text :
         {"1970-01-01T00:00:00Z", "2026-12-27T11:22:43Z", "2000-02-29T12:00:00Z", "2024-02-29T23:59:59Z",
          "1999-12-31T23:59:59Z", "2100-03-01T00:00:00Z", "1677-09-21T00:12:44Z", "2262-04-11T23:47:16Z"}) {
        const auto t = parseUtc(text);
        ASSERT_TRUE(t.has_value()) << text;
        EXPECT_EQ(formatUtc(*t), text);
    }
    EXPECT_EQ(parseUtc("2026-12-27T11:22:43Z"), at(1798370563));
}

TEST(UtcStamp, AgreesWithTheCLibraryOnEveryDayOfFourCenturies) {
    for (long long day = -25567; day < 120000; ++day) {  // 1900-01-01 .. 2298
        // The 3723 seconds are 01:02:03, so hour, minute and second differ and a swap between them
        // would show.
        const long long s = day * 86400 + 3723;
        const std::time_t t = static_cast<std::time_t>(s);
        std::tm tm{};
        ASSERT_NE(gmtime_r(&t, &tm), nullptr);
        char expected[32];
        std::strftime(expected, sizeof expected, "%Y-%m-%dT%H:%M:%SZ", &tm);
        // Only seconds the clock type can hold may go through at(). Day 106751 gives 9223290123
        // and still fits; day 106752 gives 9223376523, so from there on parseUtc has to refuse a
        // well-formed date.
        if (s >= -9223372036 && s <= 9223372036) {
            ASSERT_EQ(formatUtc(at(s)), expected);
            ASSERT_EQ(parseUtc(expected), at(s)) << expected;
        } else {
            ASSERT_EQ(parseUtc(expected), std::nullopt) << expected;
        }
    }
}

TEST(UtcStamp, RefusesAnythingButTheExactForm) {
    for (const char* text : {
             "",
             "2026-12-27T11:22:43",
             "2026-12-27T11:22:43z",
             "2026-12-27t11:22:43Z",
             "2026-12-27 11:22:43Z",
             "2026-12-27T11:22:43.5Z",
             "2026-12-27T11:22:43+00:00",
             " 2026-12-27T11:22:43Z",
             "2026-12-27T11:22:43Z ",
             "26-12-27T11:22:43Z",
             "2026-1-27T11:22:43Z",
             "2026/12/27T11:22:43Z",
             "+026-12-27T11:22:43Z",
             "2026-12-2xT11:22:43Z",
             "2026-00-10T00:00:00Z",
             "2026-13-10T00:00:00Z",
             "2026-12-00T00:00:00Z",
             "2026-12-32T00:00:00Z",
             "2026-04-31T00:00:00Z",
             "2023-02-29T00:00:00Z",
             "1900-02-29T00:00:00Z",
             "2026-12-27T24:00:00Z",
             "2026-12-27T11:60:00Z",
             "2026-12-27T11:22:60Z",
             "1677-09-21T00:12:43Z",  // one second before the clock type begins
             "2262-04-11T23:47:17Z",  // one second after it ends
             "9999-12-31T23:59:59Z",
         }) {
        EXPECT_EQ(parseUtc(text), std::nullopt) << text;
    }
}

TEST(FakeClock, MovesOnlyWhenToldAndGivesItsLocalTime) {
    platform::FakeClock fake(at(1798370563));
    EXPECT_EQ(fake.now(), at(1798370563));
    // The last field is the weekday counted from Sunday as 0, so the Monday below gives 1 and the
    // Wednesday in 1969 gives 3.
    EXPECT_EQ(fake.localNow(), (platform::LocalDateTime{2026, 12, 27, 11, 22, 43, 0}));  // a Sunday

    // Thirteen hours carry 11:22:43 past midnight to 00:22:43 on the 28th. The half second stays
    // in now() but has no place in the local time.
    fake.advance(3600 * 13 + 0.5);
    EXPECT_EQ(fake.now(), at(1798370563 + 3600 * 13) + std::chrono::milliseconds(500));
    EXPECT_EQ(fake.localNow(), (platform::LocalDateTime{2026, 12, 28, 0, 22, 43, 1}));

    fake.setUtcOffset(seconds(-3600));
    EXPECT_EQ(fake.localNow(), (platform::LocalDateTime{2026, 12, 27, 23, 22, 43, 0}));

    fake.advance(-86400.0 * 365);
    EXPECT_EQ(formatUtc(fake.now()), "2025-12-28T00:22:43Z");
    // set() moves the time but keeps the offset of minus one hour, so the epoch reads as 23:00 on
    // the day before.
    fake.set(at(0));
    EXPECT_EQ(fake.localNow(), (platform::LocalDateTime{1969, 12, 31, 23, 0, 0, 3}));
}

TEST(FakeClock, ReplacesTheProcessClockUntilReset) {
    auto fake = std::make_shared<platform::FakeClock>(at(1000));
    platform::setClock(fake);
    EXPECT_EQ(platform::clock().now(), at(1000));
    fake->advance(5);
    EXPECT_EQ(platform::clock().now(), at(1005));

    platform::setClock(nullptr);
    EXPECT_NE(dynamic_cast<platform::SystemClock*>(&platform::clock()), nullptr);
    // The bound is 730 days before that moment, 2024-12-27, so the test needs a machine whose
    // clock is set later than that.
    EXPECT_GT(platform::clock().now(), at(1798370563 - 86400LL * 365 * 2));
}

}  // namespace
