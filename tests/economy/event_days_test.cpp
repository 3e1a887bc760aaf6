// The daily offer by the device's own calendar, its claim keys and the map's
// badge that reads them, and the season text as a true calendar difference.
#include <gtest/gtest.h>

#include "economy/event_life.hpp"
#include "economy/event_names.hpp"
#include "economy/event_time_days.hpp"
#include "economy/reward_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager_fixture.hpp"
#include "shell/map_scene.hpp"

namespace {

using tussle::EventLife;
using tussle::EventTimeDays;

// A clock set by hand takes the daily offer and the season text across day boundaries. The offer
// decides from the device's local date whether its object shows, and a claim writes a preferences
// key made from the event's name and that date. The map's badge reads the same key, so offer and
// badge must build it alike. LeftTime and EventControlDays have to be called again after each
// clock change, as nothing here runs them by frame. The season tests check the text for given
// dates first and then the widget that displays it.
platform::LocalDateTime day(int y, int m, int d) {
    platform::LocalDateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

class DailyOfferTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        platform::registerEngineComponents();
        tussle::registerEventTimeDays();
        tussle::registerRewardManager();
        tussle::registerMapScene();
        make<tussle::Manager>("Manager");
        make<tussle::RewardManager>("RewardManager");
    }
    // The daily free chest as the map lays it out, started.
    EventTimeDays* offer() {
        // The shown object is a child, so hiding it leaves the root with the component active.
        platform::GameObject* root = world->createObject("DailyGift");
        shown = world->createObject("Offer", root);
        EventTimeDays* d = root->addComponent<EventTimeDays>();
        d->eventName = tussle::EVENT_NAME::DAILY_FREE_CHEST_EVENT;
        d->EventObje = shown;
        d->LeftTime();
        return d;
    }
    // The parse result is dereferenced unchecked, so pass only well-formed UTC text.
    void at(const char* utc) { clock->set(*platform::parseUtc(utc)); }
    platform::GameObject* shown = nullptr;
};

TEST_F(DailyOfferTest, OncePerLocalDayAndTheMapsBadgeAgrees) {
    // With eleven hours added, the local date turns at 13:00 UTC, so a key built from the UTC date
    // would fail the last checks.
    clock->setUtcOffset(std::chrono::hours(11));
    at("2026-03-01T12:30:00Z");  // 23:30 on 1 March on the device
    EventTimeDays* d = offer();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(platform::prefs().hasKey("EventTime_DailyFreeChest"));

    tussle::MapScene* map = make<tussle::MapScene>("MapScene");
    platform::GameObject* badge = world->createObject("ShopAlert");
    map->ShopAlert = badge;
    map->EventControlDays(tussle::EVENT_NAME::DAILY_FREE_CHEST_EVENT);
    EXPECT_TRUE(badge->activeSelf());

    // The capture opens before the first claim, so the count below covers both calls of
    // EventReset.
    platform::LogCapture log;
    d->EventReset();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(platform::prefs().getString("RewardClaimed_DailyFreeChest20260301"), "Claimed");
    EXPECT_FALSE(badge->activeSelf()) << "the badge goes with the chest";
    // Switched on by hand, so that only the map's own reading of the key can turn it off again.
    badge->setActive(true);
    map->EventControlDays(tussle::EVENT_NAME::DAILY_FREE_CHEST_EVENT);
    EXPECT_FALSE(badge->activeSelf()) << "the map reads the key the offer wrote";
    d->EventReset();  // claimed already today: nothing more
    int chests = 0;
    // Searching back from position 0 matches only at the start of a line, and the comparison adds
    // 0 or 1.
    for (const std::string& line : log.lines()) chests += line.rfind("StartRewardChest", 0) == 0;
    EXPECT_EQ(chests, 1);

    at("2026-03-01T12:59:59Z");
    d->LeftTime();
    EXPECT_FALSE(shown->activeSelf()) << "still 1 March on the device";
    at("2026-03-01T13:00:00Z");  // local midnight; still 1 March in UTC
    d->LeftTime();
    EXPECT_TRUE(shown->activeSelf());
    map->EventControlDays(tussle::EVENT_NAME::DAILY_FREE_CHEST_EVENT);
    EXPECT_TRUE(badge->activeSelf());
}

// Without the padding, 15 January and 5 November of one year both read
// year + "115": a claim on one counted for the other.
TEST_F(DailyOfferTest, TwoDatesWithTheSameDigitsAreTwoDays) {
    EXPECT_EQ(tussle::DailyClaimKey("DailyFreeChest", day(2024, 1, 15)), "RewardClaimed_DailyFreeChest20240115");
    EXPECT_EQ(tussle::DailyClaimKey("DailyFreeChest", day(2024, 11, 5)), "RewardClaimed_DailyFreeChest20241105");
    at("2024-01-15T10:00:00Z");
    offer()->EventReset();
    at("2024-11-05T10:00:00Z");
    // This second offer replaces shown, so the check below looks at the November object, not at
    // the one claimed in January.
    offer();
    EXPECT_TRUE(shown->activeSelf());
}

TEST(SeasonText, ATrueCalendarDifference) {
    // Days stand alone below a month, and once a year is counted the months and days are written
    // even at 0. From 20 December 2021 to 5 March 2023 it is one year, two months to 20 February,
    // then 8 + 5 = 13 days.
    struct Case {
        int ey, em, ed;
        platform::LocalDateTime today;
        const char* text;
    } cases[] = {
        {2021, 11, 1, day(2021, 10, 20), "Seasons End Time \n12 Days"},
        {2021, 11, 1, day(2021, 11, 1), ""},  // the end day: hidden
        {2021, 11, 1, day(2022, 2, 3), ""},
        {2022, 1, 10, day(2021, 12, 20), "Seasons End Time \n21 Days"},  // over the new year
        {2022, 2, 10, day(2021, 12, 20), "Seasons End Time \n1 Month21 Days"},
        {2023, 3, 5, day(2021, 12, 20), "Seasons End Time \n1Year2 Month13 Days"},
        {2022, 12, 20, day(2021, 12, 20), "Seasons End Time \n1Year0 Month0 Days"},
        {2024, 3, 1, day(2024, 1, 31), "Seasons End Time \n1 Month1 Days"},  // a month from 31 January: 29 February
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventLife::SeasonText(c.ey, c.em, c.ed, c.today), c.text)
            << c.today.year << "-" << c.today.month << "-" << c.today.day;
    }
    // Month 13 is read as 12 and day 40 as 31, which leaves 30 days from 1 December.
    const tussle::SeasonSpan odd = tussle::SeasonSpanTo(2025, 13, 40, day(2025, 12, 1));
    EXPECT_FALSE(odd.reached) << "an end read within the calendar: 31 December";
    EXPECT_EQ(odd.totalDays, 30);
}

TEST_F(DailyOfferTest, TheSeasonWidgetHidesOnItsEndDay) {
    tussle::registerEventLife();
    at("2021-10-20T09:00:00Z");
    platform::GameObject* root = world->createObject("Season");
    platform::GameObject* text = world->createObject("Text", root);
    text->addComponent<platform::LegacyText>();
    // No end date is set, so the widget's default applies: 12 days after 20 October is 1 November.
    EventLife* season = root->addComponent<EventLife>();
    season->EventLeftTimeText = text;
    season->LeftTime();
    EXPECT_EQ(text->getComponent<platform::Label>()->text, "Seasons End Time \n12 Days");
    EXPECT_TRUE(root->activeSelf());
    at("2021-11-01T09:00:00Z");
    season->LeftTime();
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
