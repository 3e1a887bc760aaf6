// A damaged file of an outside service is kept aside and logged; the service
// starts empty instead of failing, and its next save writes a clean file.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "outside_fixture.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/game_services.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/outside/store.hpp"
#include "platform/services/json.hpp"

namespace {

using namespace platform;

// One service and its file. The names of the kept copy and of the expected log line are both built
// from file, and name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct Case {
    const char* name;
    const char* file;
    std::string wrongShape;  // valid JSON, not what the service writes
    // Reads the file as the service does, then checks the service started
    // empty and saves once.
    std::function<void()> loadCheckAndSave;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table =
        {
            {"Notifications", "notifications.json", R"({"badge":"1","pending":[]})",
             [] {
        DesktopNotifications service;
        service.initialise();
        EXPECT_TRUE(service.pending().empty());
        Notification n;
        n.id = "LifeCall";
        // Scheduling is the change that makes the service save.
        service.schedule(n);
             }},
            {"RemovedAds", "ads.json", R"({"removeAds":1})",
             [] {
        DesktopAds service;
        // The number 1 is not taken for true: a value of the wrong type makes the file damaged,
        // and the setting falls back to false.
        EXPECT_FALSE(service.adsRemoved());
        service.setAdsRemoved(true);
             }},
                                   {"StorePurchases", "store.json", R"({"owned":[1,2]})",
                                    [] {
        DesktopStore service;
        // A purchase needs a known product, so it is added before anything is asked about it.
        service.addProduct("com.dravogames.zqRemoveAds", ProductKind::NonConsumable);
        EXPECT_FALSE(service.isOwned("com.dravogames.zqRemoveAds"));
        service.purchase("com.dravogames.zqRemoveAds");
        // The purchase is answered from the drain, which must run while the service still exists.
        MainThread::drain();
                                    }},
        {"GameServices", "game_services.json", R"({"leaderboards":{"level leaderboard":"12"},"achievements":[]})",
         [] {
        DesktopGameServices service;
        service.initialise();
        // Sign-in finishes in the drain, so scores are read and reported after it.
        MainThread::drain();
        EXPECT_TRUE(service.bestScores().empty());
        service.reportScore("level leaderboard", 3);
         }},
        };
    return table;
}

class DamagedFileTest : public outside_test::OutsideTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DamagedFileTest, IsKeptAsideAndLogged) {
    const Case& c = GetParam();
    // Three depths of damage: text cut off in the middle, valid JSON that is not an object, and an
    // object with values of the wrong type.
    for (const std::string& damaged : {std::string("{\"truncated\": "), std::string("[]"), c.wrongShape}) {
        SCOPED_TRACE(damaged);
        // Clears the kept copy and the rewritten file of the previous round, which could otherwise
        // satisfy the checks of this one. The log capture is new in each round for the same
        // reason.
        std::filesystem::remove_all(dataPath());
        writeData(c.file, damaged);
        LogCapture log;
        c.loadCheckAndSave();
        // The kept copy must equal the damaged text byte for byte, so nothing a player had is
        // lost.
        EXPECT_EQ(services_test::readFile(dataPath() / (std::string(c.file) + ".corrupt")), damaged);
        EXPECT_TRUE(log.contains(std::string(c.file) + " is damaged")) << "no log line";
        std::optional<nlohmann::json> rewritten = parseJsonBounded(services_test::readFile(dataPath() / c.file));
        EXPECT_TRUE(rewritten && rewritten->is_object()) << "no clean file after the next save";
    }
}

INSTANTIATE_TEST_SUITE_P(Services, DamagedFileTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
