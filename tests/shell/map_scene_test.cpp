// The map's rules as tables: the season countdown, the counters and bars
// with their pending amounts, steps of 0, the play button around the episode
// limit, the hard level, the random-play range and the art picked by index.
#include <gtest/gtest.h>

#include "board/pieces/stage_loader.hpp"
#include "economy/event_names.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "shell/manager_fixture.hpp"
#include "shell/map_scene.hpp"

namespace {

using tussle::MapScene;

// Sets the date alone; the time of day keeps its default, as the rules tested with it count in
// days.
platform::LocalDateTime day(int y, int m, int d) {
    platform::LocalDateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

TEST(MapRules, SeasonCountdown) {
    // January 25 to March 10 is one month (31 days) and 13 days, shown as 44 Days; with a year or
    // more left, the months and days are listed apart. The spacing around "Days" differs between
    // the rows and is compared exactly.
    struct Case {
        int ey, em, ed;
        platform::LocalDateTime today;
        const char* text;
        bool ended;
    } cases[] = {
        // whole calendar months and days, as the season text counts them
        {2025, 3, 10, day(2025, 1, 25), "Seasons Ends In \n44 Days", false},
        {2025, 3, 10, day(2025, 3, 9), "Seasons Ends In \n1Days ", false},
        {2025, 3, 10, day(2025, 3, 10), "Seasons Ends In \n0Days ", false},  // its last day
        {2025, 3, 10, day(2025, 3, 11), "Season ended. New season coming soon!", true},
        {2025, 3, 10, day(2026, 1, 1), "Season ended. New season coming soon!", true},
        {2025, 1, 5, day(2024, 12, 20), "Seasons Ends In \n16Days ", false},  // over the new year
        {2026, 3, 10, day(2025, 1, 25), "Seasons Ends In \n1Y 1M 13Days", false},
        {2026, 1, 25, day(2025, 1, 25), "Seasons Ends In \n1Y 0M 0Days", false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a true from an ended season cannot carry over into the
        // next row.
        bool ended = false;
        EXPECT_EQ(MapScene::SeasonLeftText(c.ey, c.em, c.ed, c.today, ended), c.text)
            << c.today.year << "-" << c.today.month << "-" << c.today.day;
        EXPECT_EQ(ended, c.ended);
    }
}

TEST(MapRules, CountersBarsAndSteps) {
    // The pending part is taken off first: 7 - 10 is below zero and shows as 0. A step of 0 drops
    // the "/step" part.
    EXPECT_EQ(MapScene::CounterText(7, 10, 10), "0/10");  // the pending part counts up later
    EXPECT_EQ(MapScene::CounterText(7, 10, 0), "0");
    EXPECT_EQ(MapScene::CounterText(25, 5, 100), "20/100");
    EXPECT_EQ(MapScene::CounterText(-4, 0, 0), "0");
    EXPECT_EQ(MapScene::StepQuotient(25, 10), 2);
    // Steps of 0 or less give 0 instead of a division.
    EXPECT_EQ(MapScene::StepQuotient(25, 0), 0);
    EXPECT_EQ(MapScene::StepQuotient(25, -5), 0);
    EXPECT_FLOAT_EQ(MapScene::BarFraction(3, 4), 0.75f);
    EXPECT_FLOAT_EQ(MapScene::BarFraction(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(MapScene::BarFraction(3, -2), 0.0f);
    // 9 of 4 would be 2.25 and -1 of 4 would be negative; both are held to the ends of the bar.
    EXPECT_FLOAT_EQ(MapScene::BarFraction(9, 4), 1.0f);
    EXPECT_FLOAT_EQ(MapScene::BarFraction(-1, 4), 0.0f);
}

TEST(MapRules, HardLevelsAndArtByIndex) {
    EXPECT_EQ(MapScene::HardLevelFor(20, {10}), 20);
    EXPECT_EQ(MapScene::HardLevelFor(21, {10}), std::nullopt);
    // The 0 has to be skipped before the remainder is taken, and the search must go on after it: 7
    // divides 21.
    EXPECT_EQ(MapScene::HardLevelFor(21, {0, 7}), 21) << "a period of 0 never matches";
    EXPECT_EQ(MapScene::HardLevelFor(5, {}), std::nullopt);
    const std::vector<std::string> art = {"a", "b", "c"};
    EXPECT_EQ(MapScene::PickSprite(art, 1), "b");
    // An index outside the list takes the nearest end, and an empty list gives an empty name
    // instead of an access out of range.
    EXPECT_EQ(MapScene::PickSprite(art, 7), "c");
    EXPECT_EQ(MapScene::PickSprite(art, -1), "a");
    EXPECT_EQ(MapScene::PickSprite({}, 0), "");
}

TEST(MapRules, DailyClaimKeyIsZeroPadded) {
    EXPECT_EQ(tussle::DailyClaimKey("DailyFreeChest", day(2024, 5, 7)), "RewardClaimed_DailyFreeChest20240507");
    // Without the zeros January 11 and November 1 would both end in 2024111, and a claim on one
    // day would count for the other.
    EXPECT_NE(tussle::DailyClaimKey("X", day(2024, 1, 11)), tussle::DailyClaimKey("X", day(2024, 11, 1)));
}

class MapSceneTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        platform::registerEngineComponents();
        tussle::registerMapScene();
        // Manager and GameData are made before the map, because creating a map reads the
        // hard-level periods from the one and the opened level from the other.
        m = make<tussle::Manager>("Manager");
        data = make<tussle::GameData>("GameData");
        map = make<MapScene>("MapScene");
        button = world->createObject("PlayButton");
        buttonImage = button->addComponent<platform::Image>();
        caption = world->createObject("Caption");
        captionLabel = caption->addComponent<platform::LegacyText>();
        hard = world->createObject("HardIcon");
        map->PlayButton = button;
        map->PlayButtonText = caption;
        map->HardIcon = hard;
    }
    platform::GameObject* labelled(const char* name) {
        platform::GameObject* o = world->createObject(name);
        o->addComponent<platform::LegacyText>();
        return o;
    }
    // Finds the LegacyText through its Label base. The object must have one, since the result is
    // not checked for null.
    static std::string textOf(platform::GameObject* o) { return o->getComponent<platform::Label>()->text; }

    tussle::Manager* m = nullptr;
    tussle::GameData* data = nullptr;
    MapScene* map = nullptr;
    platform::GameObject* button = nullptr;
    platform::Image* buttonImage = nullptr;
    platform::GameObject* caption = nullptr;
    platform::LegacyText* captionLabel = nullptr;
    platform::GameObject* hard = nullptr;
};

TEST_F(MapSceneTest, PlayButtonBelowAtAndAboveTheEpisodeLimit) {
    m->EpisodemaxLevel = 50;
    // Set by hand, as the hard level is otherwise worked out when a map is created, and that has
    // already happened in SetUp.
    m->HardLevelNumber = 20;
    // The rows share one map, so their order matters: the row for 51 finds the mark hidden because
    // the row for 50 left it so.
    struct Case {
        int opened, shown;
        const char* caption;
        int level;
        bool hardMark;
    } cases[] = {
        {12, 12, "Play 12", 12, false},
        {20, 20, "Play 20", 20, true},  // the hard level: mark and red tint
        {50, 50, "Play 50", 50, false},
        {51, 51, "PLAY!", 50, false},  // past the limit the mark keeps its last state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        data->openedLevel(c.opened);
        map->UpdateLevelButton(c.shown);
        EXPECT_EQ(captionLabel->text, c.caption);
        EXPECT_EQ(map->level, c.level);
        EXPECT_EQ(hard->activeSelf(), c.hardMark);
        if (c.hardMark) {
            EXPECT_EQ(buttonImage->color, platform::Color(1, 0.4f, 0.4f, 1));
        }
    }
}

TEST_F(MapSceneTest, TheHardLevelIsMarkedWhenTheMapIsCreated) {
    m->HardLevelPeriod = {10};
    data->openedLevel(20);
    // The map from SetUp was created before the period was set, so a new one is needed to run the
    // check. 20 is a multiple of 10 and is kept in Manager and in the preferences.
    make<MapScene>("MapScene2");
    EXPECT_EQ(m->HardLevelNumber, 20);
    EXPECT_EQ(platform::prefs().getInt("hard_level_num", 0), 20);
    data->openedLevel(21);
    make<MapScene>("MapScene3");
    EXPECT_EQ(m->HardLevelNumber, 20) << "no period divides 21: the last hard level stays";
}

TEST_F(MapSceneTest, DerivedValuesWithStepsOfZero) {
    data->PlayerStars(25);
    data->PlayerTotalTrophy(730);
    data->PlayerTrophy(610);
    data->PlayerXp(350);
    // With steps of 0 the tiers and the rank are 0, the whole amount counts as the current one,
    // and the star label has no "/step" part.
    data->StarPassTierUpAmount = 0;
    data->TrophyRoadTierUpAmount = 0;
    data->TrophyRoadEpisodeUpAmount = 0;
    data->PlayerRankUpAmount = 0;
    platform::GameObject* stars = labelled("Stars");
    map->StarSliderText = stars;
    map->UpdateAllLabels();
    EXPECT_EQ(data->StarPassTier(), 0);
    EXPECT_EQ(data->PlayerCurruentStars(), 25);
    EXPECT_EQ(data->TrophyRoadTier(), 0);
    EXPECT_EQ(data->TrophyRoadEpisodeTier(), 0);
    EXPECT_EQ(data->PlayerCurruentTrophy(), 610);
    EXPECT_EQ(data->PlayerCurruentTotalTrophy(), 730);
    EXPECT_EQ(data->PlayerRank(), 0);
    EXPECT_EQ(textOf(stars), "25");

    data->StarPassTierUpAmount = 10;
    data->TrophyRoadTierUpAmount = 100;
    data->TrophyRoadEpisodeUpAmount = 500;
    data->PlayerRankUpAmount = 100;
    // Two of the stars are still pending: 25 in steps of 10 leaves 5, less 2 shows as "3/10"
    // below, while the stored current value stays 5.
    data->WinStarAmount = 2;
    map->UpdateAllLabels();
    EXPECT_EQ(data->StarPassTier(), 2);
    EXPECT_EQ(data->PlayerCurruentStars(), 5);
    // The tier divides the total trophies, 730 by 100. Both remainders use the episode step of
    // 500: 610 leaves 110 and 730 leaves 230.
    EXPECT_EQ(data->TrophyRoadTier(), 7);
    EXPECT_EQ(data->TrophyRoadEpisodeTier(), 1);
    EXPECT_EQ(data->PlayerCurruentTrophy(), 110);
    EXPECT_EQ(data->PlayerCurruentTotalTrophy(), 230);
    EXPECT_EQ(data->PlayerRank(), 3);
    EXPECT_EQ(textOf(stars), "3/10");
}

TEST_F(MapSceneTest, BarsStayWithinZeroAndOne) {
    platform::GameObject* o = world->createObject("Bar");
    platform::Slider* bar = o->addComponent<platform::Slider>();
    bar->minValue = -5;  // a bar whose limits would let a value out
    bar->maxValue = 5;
    // The null label is accepted and the bar is still set. 50 of 10 is 5, which these limits would
    // let through, so the fraction has to be clamped to 1 before it reaches the bar.
    map->UpdateLabels(nullptr, 50, 0, 10, bar);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    map->UpdateLabels(nullptr, 5, 0, 0, bar);
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

TEST_F(MapSceneTest, RandomPlayRangeIsCheckedAgainstTheLevelFiles) {
    world->setAssetsDir(TUSSLE_ASSETS_DIR);
    tussle::RandomPlayRange r = tussle::CheckRandomPlayRange(200);
    // The range starts at 100 and its high end is exclusive: 201 still includes level file 200. A
    // limit of 60 would give 100 to 60, which is empty, so it becomes 200 to 201 and holds just
    // one level.
    EXPECT_EQ(r.low, 100);
    EXPECT_EQ(r.high, 200);
    r = tussle::CheckRandomPlayRange(500);
    EXPECT_EQ(r.high, 201) << "no further than the last level file";
    r = tussle::CheckRandomPlayRange(60);
    EXPECT_EQ(r.low, 200) << "an empty range plays the highest level file";
    EXPECT_EQ(r.high, 201);
}

TEST_F(MapSceneTest, TheFirstMeetingKeepsThePlayButtonIdle) {
    EXPECT_TRUE(m->OnlySpeechBubble) << "no \"FirstOpenTalk\" yet";
    platform::prefs().setInt("FirstOpenTalk", 1);
    // Cleared by hand, because the map made in SetUp has set it. The second map, created with the
    // key present, must leave it false.
    m->OnlySpeechBubble = false;
    make<MapScene>("MapScene2");
    EXPECT_FALSE(m->OnlySpeechBubble);
    EXPECT_EQ(m->CurrentScene, tussle::CURRENT_SCENE::MAP);
}

}  // namespace

namespace {

class MapScenePlayTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        world->setAssetsDir(TUSSLE_ASSETS_DIR);
        tussle::registerStageLoader();
        make<tussle::StageLoader>("StageLoader");
        // The map made in SetUp found no "FirstOpenTalk" and set this flag, which would keep the
        // play button idle.
        m->OnlySpeechBubble = false;
        m->EpisodemaxLevel = 50;
        m->maxLevel = 200;
        tussle::CheckRandomPlayRange(m->maxLevel);
    }
};

// At the episode limit and past it the button plays a random level of the range.
TEST_F(MapScenePlayTest, FromTheEpisodeLimitOnPlayIsRandom) {
    // 50 already plays at random, although its caption still names the level; 49 is the last one
    // that plays itself.
    for (int opened : {49, 50, 51, 80}) {
        SCOPED_TRACE(opened);
        data->openedLevel(opened);
        map->PlayClick();
        const int stage = tussle::StageLoader::Get()->Stage;
        if (opened < 50) {
            EXPECT_EQ(stage, opened);
        } else {
            EXPECT_GE(stage, 100);
            EXPECT_LT(stage, 200);
        }
    }
}

TEST_F(MapSceneTest, TheShopBadgeWaitsForTodaysClaim) {
    platform::GameObject* alert = world->createObject("ShopAlert");
    map->ShopAlert = alert;
    map->EventControlDays(tussle::EVENT_NAME::DAILY_FREE_CHEST_EVENT);
    EXPECT_TRUE(alert->activeSelf()) << "no chest seen yet";
    // Two entries are needed to hide the badge: that a chest has been seen, and a claim under the
    // key for today's date.
    platform::prefs().setString("EventTime_DailyFreeChest", "seen");
    platform::prefs().setString(tussle::DailyClaimKey("DailyFreeChest", platform::clock().localNow()), "Claimed");
    map->EventControlDays(tussle::EVENT_NAME::DAILY_FREE_CHEST_EVENT);
    EXPECT_FALSE(alert->activeSelf());
    // A day in seconds. The claim stays stored, but the key made for the new date no longer
    // matches it.
    clock->advance(86400);
    map->EventControlDays(tussle::EVENT_NAME::DAILY_FREE_CHEST_EVENT);
    EXPECT_TRUE(alert->activeSelf()) << "a new day, a new chest";
}

}  // namespace
