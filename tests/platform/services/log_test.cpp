/*
 * Checks the logger's three outputs: stderr, an optional log file and in-memory captures. Messages
 * go in through logInfo and logError; captures hold them bare, while the file holds them with a
 * level prefix. The outputs are process-wide, so the fixture silences stderr before a test, then
 * detaches the file and restores stderr after it.
 */
#include "platform/services/log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.hpp"

namespace {

using services_test::readFile;
using services_test::TempFolder;
using services_test::writeFile;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLogToStderr(false); }
    void TearDown() override {
        platform::setLogFile({});
        platform::setLogToStderr(true);
    }
};

TEST_F(LogTest, CaptureRecordsMessagesVerbatimWithoutPrefix) {
    platform::LogCapture capture;
    platform::logInfo("RESET BOARD!!!");
    platform::logError("Can not load level data");
    platform::logInfo("");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"RESET BOARD!!!", "Can not load level data", ""}));
    EXPECT_TRUE(capture.contains("BOARD!"));
    EXPECT_FALSE(capture.contains("[info]"));
    EXPECT_FALSE(capture.contains("missing"));
}

TEST_F(LogTest, CaptureSeesOnlyLinesWhileAliveAndNestedCapturesBothRecord) {
    platform::logInfo("before");
    platform::LogCapture outer;
    {
        platform::LogCapture inner;
        platform::logInfo("both");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"both"});
    }
    platform::logInfo("outer only");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"both", "outer only"}));
}

TEST_F(LogTest, FileGetsPrefixedLinesAppendedToExistingContent) {
    TempFolder dir;
    // The "sub" folder does not exist yet, so this also requires the logger to create missing
    // parent folders.
    const auto file = dir.path() / "sub" / "tussle.log";
    platform::setLogFile(file);
    platform::logInfo("first");
    platform::setLogFile({});
    platform::logInfo("not in the file");

    // Naming the same file a second time must append: the final text holds the line from before
    // the detach as well.
    platform::setLogFile(file);
    platform::logError("second \"quoted\"");
    platform::setLogFile({});
    EXPECT_EQ(readFile(file), "[info] first\n[error] second \"quoted\"\n");
}

TEST_F(LogTest, LinesFromManyThreadsAreAllRecordedWhole) {
    TempFolder dir;
    const auto file = dir.path() / "tussle.log";
    writeFile(file, "");
    platform::setLogFile(file);
    platform::LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                platform::logInfo("thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    platform::setLogFile({});
    EXPECT_EQ(capture.lines().size(), static_cast<size_t>(kThreads * kLines));
    const std::string text = readFile(file);
    size_t count = 0;
    // Stepping pos by one after a match makes the next search start past it, so a prefix is
    // counted once.
    for (size_t pos = 0; (pos = text.find("[info] thread ", pos)) != std::string::npos; ++pos) {
        ++count;
    }
    EXPECT_EQ(count, static_cast<size_t>(kThreads * kLines));
    // 800 prefixes and 800 newlines together show that no line was lost or split by another
    // thread's line.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), count);
}

}  // namespace
