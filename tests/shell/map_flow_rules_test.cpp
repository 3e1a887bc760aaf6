// The rules behind the map's count-ups, remarks, profile, widgets and links,
// as tables on plain values.
#include <gtest/gtest.h>

#include "services/store_links.hpp"
#include "shell/map_scene.hpp"
#include "shell/map_widgets.hpp"
#include "shell/user_info_popup.hpp"

namespace {

using tussle::MapScene;

TEST(CountUp, IconsAndTheirValues) {
    // Counting goes on from total - pending, which is 100 in the rows with a total. 25 pending
    // still moves in steps of 1, 26 in steps of 2 (ending at 120, short of 126) and 30 in steps of
    // 3, which lands exactly on 130.
    struct Case {
        int total, pending;
        std::vector<int> values;
    } cases[] = {
        {100, 0, {}},
        {107, 7, {101, 102, 103, 104, 105, 106, 107}},
        // 25: ten icons of 1, to total - 15; the count-up's end shows the total
        {125, 25, {101, 102, 103, 104, 105, 106, 107, 108, 109, 110}},
        {126, 26, {102, 104, 106, 108, 110, 112, 114, 116, 118, 120}},
        {130, 30, {103, 106, 109, 112, 115, 118, 121, 124, 127, 130}},
        // a counter without numbers: icons only
        {0, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(MapScene::CountUpValues(c.total, c.pending), c.values) << c.pending;
}

TEST(CountUp, FlightTimeAndLandingText) {
    // One icon takes 0.792 s and a second adds 0.072 s, so two take 0.864 s.
    EXPECT_NEAR(MapScene::FlightSeconds(1), 0.792f, 1e-5);
    EXPECT_NEAR(MapScene::FlightSeconds(2) - MapScene::FlightSeconds(1), 0.072f, 1e-5);
    EXPECT_EQ(MapScene::FlightText(5, 10), "5/10");
    EXPECT_EQ(MapScene::FlightText(-2, 10), "0/10");
    EXPECT_EQ(MapScene::FlightText(-2, 0), "0");
    EXPECT_EQ(MapScene::FlightText(7, 0), "7");
    // An exact 0 with a limit gives no text, while a negative amount is shown as "0/10". Clamping
    // before the test for 0 would merge the two cases.
    EXPECT_EQ(MapScene::FlightText(0, 10), "");
}

TEST(Remarks, NamesAndIndices) {
    EXPECT_EQ(MapScene::WinRemark(0, "Robin"), "Robin you definitely know this business.");
    EXPECT_EQ(MapScene::WinRemark(9, "Robin"), "We are stronger together, aren't we?");
    EXPECT_EQ(MapScene::LoseRemark(9, "Robin"), "Robin Losing makes me very tired.");
    EXPECT_EQ(MapScene::LoseRemark(2, "Robin"), "Let's try again.");
    // Index 12 is past the end of the remarks and must still give a valid one, the same as index
    // 2.
    EXPECT_EQ(MapScene::LoseRemark(12, "Robin"), MapScene::LoseRemark(2, "Robin"));
}

TEST(Profile, ExperienceWithinTheRank) {
    // 250 with 100 per rank leaves 50 for the current rank. A step of 0 or less must not be
    // divided by: the amount and the fraction become 0, but the text still shows the step as it
    // was given.
    EXPECT_EQ(tussle::UserInfoPopup::XpText(250, 100), "50/100");
    EXPECT_FLOAT_EQ(tussle::UserInfoPopup::XpFraction(250, 100), 0.5f);
    EXPECT_EQ(tussle::UserInfoPopup::XpText(250, 0), "0/0");
    EXPECT_FLOAT_EQ(tussle::UserInfoPopup::XpFraction(250, 0), 0);
    EXPECT_EQ(tussle::UserInfoPopup::XpText(250, -5), "0/-5");
    EXPECT_FLOAT_EQ(tussle::UserInfoPopup::XpFraction(250, -5), 0);
}

TEST(Profile, NamesAreCleanedBeforeTheyAreStored) {
    // The limit is 20 characters, not bytes. Five times "Zoë " is 20 characters but 25 bytes, and
    // the space left at the cut is trimmed as well, so 19 characters are stored.
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"  Robin  ", "Robin"},
        {"Ro\tb\x01in\n", "Robin"},
        {"", ""},
        {"   ", ""},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {"Zoë Zoë Zoë Zoë Zoë Zoë", "Zoë Zoë Zoë Zoë Zoë"},
        {"<b>Bold</b>", "<b>Bold</b>"},  // shown as it is in plain labels
    };
    for (const Case& c : cases) EXPECT_EQ(tussle::PlayerNameInput::CleanName(c.typed), c.stored) << c.typed;
}

TEST(Widgets, BackdropByLevel) {
    const std::vector<int> ranges = {20, 30, 40};
    // Level 30 still has backdrop 0 and 31 is the first with 1, so the bound belongs to the lower
    // range.
    EXPECT_EQ(tussle::bgController::BackdropIndex(3, ranges, 31), 1);
    EXPECT_EQ(tussle::bgController::BackdropIndex(3, ranges, 30), 0);
    EXPECT_EQ(tussle::bgController::BackdropIndex(3, ranges, 71), 2);
    // A count of 1 holds the index at 0 however high the level is.
    EXPECT_EQ(tussle::bgController::BackdropIndex(1, ranges, 500), 0);
    EXPECT_EQ(tussle::bgController::BackdropIndex(9, ranges, 500), 2) << "past the table's end";
}

TEST(Links, ShapesAndEncoding) {
    namespace links = tussle::store_links;
    const tussle::StoreGame game{"games.x.y", "B0X", "Fun & Games"};
    EXPECT_EQ(links::MainStorePage(game), "https://play.google.com/store/apps/details?id=games.x.y");
    EXPECT_EQ(links::AmazonStorePage(game), "https://www.amazon.com/dp/B0X");
    EXPECT_EQ(links::StorePage(game, true), links::AmazonStorePage(game));
    // a game without an Amazon listing opens the main store's page in the Amazon build
    EXPECT_EQ(links::StorePage({"games.x.z", "", "Z"}, true),
              "https://play.google.com/store/apps/details?id=games.x.z");
    EXPECT_EQ(links::FeedbackMail(game),
              "mailto:feedback@tussle.games?subject=Fun%20%26%20Games%20Feedback&body=Please%20send%20us%20your%20"
              "advice%3A%20");
    // A space becomes %20, not a plus sign, and separators are escaped so that a value cannot end
    // its own parameter. Letters outside ASCII are escaped byte by byte from UTF-8.
    EXPECT_EQ(links::EncodeQueryValue("a b&c=d?e#f/g"), "a%20b%26c%3Dd%3Fe%23f%2Fg");
    EXPECT_EQ(links::EncodeQueryValue("ü"), "%C3%BC");
    EXPECT_EQ(links::DeveloperPage(false), "https://play.google.com/store/apps/developer?id=Tussle%20Games");
}

}  // namespace
