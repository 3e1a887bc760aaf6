// A forked copy answers its parent with one number and leaves the parent's
// memory, random numbers and data folder as they were; a copy that crashes,
// hangs, gives up or answers nonsense gives nothing, and the parent goes on.
#include "platform/services/forked_copy.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/outside/analytics.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "temp_folder.hpp"

namespace {

using namespace std::chrono_literals;
using services_test::TempFolder;
using services_test::writeFile;

// Every file under a folder with its content.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        out[std::filesystem::relative(entry.path(), root).string()] = services_test::readFile(entry.path());
    }
    return out;
}

class ForkedCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        platform::setDataFolder(folder.path() / "data");
        platform::prefs().load();
        platform::setLogFile(folder.path() / "data" / "tussle.log");
    }
    void TearDown() override {
        platform::setLogFile({});
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        platform::setLogToStderr(true);
    }
    TempFolder folder;
};

int g_touched = 0;

TEST_F(ForkedCopyTest, TheParentGetsTheCopysNumberAndKeepsItsOwnState) {
    platform::seedRandom(77);
    g_touched = 1;
    const auto answer = platform::runInCopy(
        [] {
        g_touched = 99;
        int sum = 0;
        for (int k = 0; k < 100; ++k) sum += platform::gameplayRandom().range(0, 1000);
        return 0.25 + sum * 0;
        },
        10s);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, 0.25);
    EXPECT_EQ(g_touched, 1) << "the copy's memory is its own";
    EXPECT_FALSE(platform::inForkedCopy());
    // The parent's random stream goes on where it was, whatever the copy drew.
    const int next = platform::gameplayRandom().range(0, 1000000);
    platform::seedRandom(77);
    EXPECT_EQ(next, platform::gameplayRandom().range(0, 1000000));
}

// The copy saves, logs, keeps a file aside, removes one, records analytics and
// takes a screenshot's path: the data folder stays byte for byte as it was.
TEST_F(ForkedCopyTest, TheCopyLeavesTheDataFolderUntouched) {
    platform::prefs().setInt("coins", 10);
    platform::prefs().saveNow();
    platform::logInfo("before the copy");
    ASSERT_TRUE(platform::dataFolder().replace("game.dat", "parent"));
    ASSERT_TRUE(platform::dataFolder().replace("old.dat", "old"));
    const auto before = snapshot(folder.path());
    ASSERT_GE(before.size(), 4u);

    const auto answer = platform::runInCopy(
        [] {
        bool ok = platform::writesNothing();
        platform::logInfo("a line from the copy");
        platform::logError("an error from the copy");
        ok = platform::dataFolder().replace("game.dat", "copy") && ok;
        ok = platform::dataFolder().replace("new.dat", "copy") && ok;
        ok = platform::dataFolder().remove("old.dat") && ok;
        ok = platform::dataFolder().keepAside("game.dat") && ok;
        platform::prefs().setInt("coins", 99);
        platform::prefs().flush();
        platform::prefs().endFrame();
        platform::prefs().shutdown();
        platform::DesktopAnalytics().logEvent("level_start");
        std::printf("a stray print\n");
        return ok ? 1.0 : 0.0;
        },
        10s);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, 1.0) << "the copy's writes report success, so its game goes on as the parent's would";
    EXPECT_EQ(snapshot(folder.path()), before);
    EXPECT_FALSE(platform::writesNothing()) << "the parent still writes";
    EXPECT_EQ(platform::prefs().getInt("coins"), 10);
}

struct FailCase {
    const char* name;
    double (*body)();
    const char* logged;
};

double crash() { std::abort(); }
double hang() {
    for (;;) std::this_thread::sleep_for(1s);
}
double giveUp() { platform::ForkedCopy::giveUp(); }
double notANumber() { return std::nan(""); }
double throwOut() { throw std::runtime_error("no"); }
double exitEarly() { ::_exit(0); }

const FailCase kFails[] = {
    {"a crash", crash, "ended by signal"},
    {"a hang", hang, "no answer within 300 ms"},
    {"giving up", giveUp, "ended without an answer"},
    {"a number that is not finite", notANumber, "ended without an answer"},
    {"an exception", throwOut, "ended without an answer"},
    {"an end without a word", exitEarly, "a malformed answer"},
};

TEST_F(ForkedCopyTest, ACopyThatFailsGivesNothingAndTheParentGoesOn) {
    for (const FailCase& c : kFails) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        const auto answer = platform::runInCopy(c.body, 300ms);
        EXPECT_FALSE(answer.has_value());
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back());
        // Every copy was reaped: no child is left behind.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    }
    // And the next copy answers as usual.
    EXPECT_EQ(platform::runInCopy([] { return 2.0; }, 10s), 2.0);
}

TEST_F(ForkedCopyTest, ACopyEndsOnceItsFramesAreSpent) {
    platform::ForkedCopy copy = platform::ForkedCopy::start(5, 10);
    if (copy.isCopy()) {
        for (int k = 0; k < 10; ++k) platform::endCopyPastBudget();
        platform::ForkedCopy::answer(1.0);
    }
    ASSERT_TRUE(copy.started());
    platform::LogCapture log;
    EXPECT_FALSE(copy.wait(10s).has_value());
    EXPECT_TRUE(log.contains("its frames ran out before an answer"));
    // In the original process the budget means nothing.
    for (int k = 0; k < 10; ++k) platform::endCopyPastBudget();
}

}  // namespace
