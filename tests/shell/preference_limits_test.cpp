// The game's bounds on its preferences, seen by the readers: a value a
// player edited out of range reads as if it were absent.
#include <gtest/gtest.h>

#include <filesystem>

#include "economy/new_life.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/preference_limits.hpp"
#include "support/engine_fixture.hpp"

namespace {

// Runs damaged preference files through the real reading path. Each test writes a prefs.json into
// a fresh data folder, loads it, registers the limits, and then reads the result back through the
// preferences and a NewLife component. The preferences, their limits and the data folder are
// shared by the whole process, so TearDown has to put all three back or the next test would
// inherit them.
class PreferenceLimits : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = testsupport::freshDir("pref-limits");
        platform::setDataFolder(data);
        tussle::registerNewLife();
    }
    void TearDown() override {
        platform::prefs().deleteAll();
        platform::prefs().shutdown();
        platform::Prefs::clearLimits();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }
    std::filesystem::path data;
};

TEST_F(PreferenceLimits, ANegativeLivesCountReadsAsFullLives) {
    testsupport::writeFile(data / "prefs.json", R"({"int": {"Lives": -3, "Q_CreateBomb": -8, "7": 4}})");
    platform::prefs().load();
    platform::LogCapture log;
    tussle::registerPreferenceLimits();
    // The file was loaded before the limits were registered, so these lines show that registering
    // also checks values already in memory.
    EXPECT_TRUE(log.contains("preference \"Lives\" is -3, outside 0..100, and was ignored"));
    EXPECT_TRUE(log.contains("preference \"Q_CreateBomb\" is -8"));
    EXPECT_EQ(platform::prefs().getInt("7"), 4);

    auto* life = w().createObject("NewLife")->addComponent<tussle::NewLife>();
    EXPECT_EQ(life->lives(), life->maxLives);
    EXPECT_EQ(platform::prefs().getInt("Lives"), life->maxLives);
}

TEST_F(PreferenceLimits, MoreLivesThanTheMaximumReadAsFullLives) {
    // 40 lies inside the registered range 0..100, so that check lets it through; NewLife's own
    // comparison with its maximum of 5 is what catches it.
    testsupport::writeFile(data / "prefs.json", R"({"int": {"Lives": 40}})");
    platform::prefs().load();
    tussle::registerPreferenceLimits();
    platform::LogCapture log;
    auto* life = w().createObject("NewLife")->addComponent<tussle::NewLife>();
    EXPECT_EQ(life->lives(), life->maxLives);
    EXPECT_TRUE(log.contains("preference \"Lives\" is 40, above the maximum 5; lives are full"));
}

}  // namespace
