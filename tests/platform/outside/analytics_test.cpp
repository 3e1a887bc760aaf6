/*
 * Checks how events are recorded: DesktopAnalytics appends each one to analytics.jsonl as a JSON
 * object on its own line, and FakeAnalytics keeps them in memory. The tests send events, read the
 * file back through lines() and compare the fields.
 */
#include "platform/outside/analytics.hpp"

#include <sstream>
#include <string>
#include <vector>

#include "outside_fixture.hpp"
#include "platform/services/json.hpp"

namespace {

using namespace platform;

class AnalyticsTest : public outside_test::OutsideTest {
protected:
    // A line that does not parse fails the test and is left out, so the entries after it move up
    // by one.
    std::vector<nlohmann::json> lines() const {
        std::istringstream in(services_test::readFile(dataPath() / "analytics.jsonl"));
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) {
            std::optional<nlohmann::json> parsed = parseJsonBounded(line);
            EXPECT_TRUE(parsed) << line;
            if (parsed) out.push_back(*parsed);
        }
        return out;
    }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineAppended) {
    // The closing newline matters: without it the first new event would join this line and neither
    // would parse.
    writeData("analytics.jsonl", R"({"kind":"event","name":"earlier run"})"
                                 "\n");
    DesktopAnalytics analytics;
    analytics.levelStart("12");
    analytics.logEvent("Quest 3", {{"count", 2}, {"ratio", 0.5}, {"who", "line\nbreak"}});
    analytics.trackEvent("LEVEL START", {{"Level Number ", "12"}}, AttributionType::View);
    analytics.gameOver(12, "Map Scene");
    // 0xFF cannot occur in UTF-8, and nlohmann's dump() throws on such text by default, so the
    // service has to deal with it before or while writing.
    analytics.logEvent("bad \xFF byte");

    std::vector<nlohmann::json> got = lines();
    // One line from the earlier run and five new ones. The line break inside a value must be
    // written escaped, or it would split its event in two.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0]["name"], "earlier run");
    EXPECT_EQ(got[1]["kind"], "level_start");
    EXPECT_EQ(got[1]["name"], "12");
    EXPECT_EQ(got[1]["time"], "2026-03-01T12:00:00Z");
    EXPECT_EQ(got[2]["values"], nlohmann::json({{"count", 2}, {"ratio", 0.5}, {"who", "line\nbreak"}}));
    // The attribution type becomes part of the kind, and keys are kept exactly as given, here with
    // a trailing space.
    EXPECT_EQ(got[3]["kind"], "attribution_view");
    EXPECT_EQ(got[3]["values"]["Level Number "], "12");
    EXPECT_EQ(got[4]["kind"], "game_over");
    EXPECT_EQ(got[4]["values"]["levelIndex"], 12);
    EXPECT_EQ(got[5]["kind"], "event") << "an invalid byte does not lose the event";
}

TEST_F(AnalyticsTest, FakeRecordsInMemory) {
    FakeAnalytics fake;
    fake.levelFail("7");
    fake.trackEvent("7", {}, AttributionType::LevelComplete);
    EXPECT_EQ(fake.events(),
              (std::vector<AnalyticsEvent>{{"level_fail", "7", {}}, {"attribution_level_complete", "7", {}}}));
    EXPECT_FALSE(std::filesystem::exists(dataPath() / "analytics.jsonl"));
}

}  // namespace
