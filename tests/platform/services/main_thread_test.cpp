/*
 * Exercises the queue that carries work from any thread to the one that calls drain. Tasks posted
 * with post wait until drain runs them in order; clear discards them. The queue is static and
 * shared by the whole process, so the fixture empties it before and after a test.
 */
#include "platform/services/main_thread.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/services/log.hpp"

namespace {

using platform::MainThread;

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::clear(); }
    void TearDown() override { MainThread::clear(); }
};

TEST_F(MainThreadTest, DrainRunsTasksInPostingOrderAndOnlyOnce) {
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) {
        MainThread::post([&ran, i] { ran.push_back(i); });
    }
    EXPECT_TRUE(ran.empty());
    MainThread::drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    MainThread::drain();
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(MainThreadTest, TaskPostedWhileDrainingWaitsForNextFrame) {
    std::vector<int> ran;
    MainThread::post([&ran] {
        ran.push_back(1);
        // Posted in mid-drain, this task must land behind the batch already being run; otherwise a
        // task that reposts itself would keep one drain going forever.
        MainThread::post([&ran] { ran.push_back(3); });
    });
    MainThread::post([&ran] { ran.push_back(2); });
    MainThread::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    MainThread::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadTest, PostsFromOtherThreadsAllArrive) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::vector<int> perThread(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &perThread] {
            for (int i = 0; i < kPosts; ++i) {
                // The increments run inside drain on the test's own thread, so perThread needs no
                // lock even though four threads post.
                MainThread::post([t, &perThread] { ++perThread[static_cast<size_t>(t)]; });
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    // Draining only after the joins guarantees that all 2000 posts are already queued.
    MainThread::drain();
    EXPECT_EQ(perThread, std::vector<int>(kThreads, kPosts));
}

TEST_F(MainThreadTest, ThrowingTaskIsLoggedAndLaterTasksStillRun) {
    platform::setLogToStderr(false);
    platform::LogCapture capture;
    bool after = false;
    MainThread::post([] { throw std::runtime_error("boom"); });
    // An int is not a std::exception, so drain needs a catch-all as well; this throw accounts for
    // the second log line.
    MainThread::post([] { throw 7; });
    MainThread::post([&after] { after = true; });
    MainThread::drain();
    platform::setLogToStderr(true);
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.contains("boom"));
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(MainThreadTest, ClearDropsPendingTasks) {
    bool ran = false;
    MainThread::post([&ran] { ran = true; });
    MainThread::clear();
    MainThread::drain();
    EXPECT_FALSE(ran);
}

}  // namespace
