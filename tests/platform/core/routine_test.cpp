// Every wait kind, stopping, and the owner's lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

// Runs small coroutines on a host component and checks when each resumes, what stops it and what
// its owner's state does to it. A routine runs as far as its first wait inside startRoutine, and
// after that it moves only as frames pass. Routines report through pointers to a log or a counter
// owned by the test, so those must outlive them. The later tests end routines by name, all
// together, from within, and by switching off or destroying the owner.
class Host : public Component {};

class RoutineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = w().createObject("host")->addComponent<Host>();
        // Gets the host's first frame over with, so every test begins with a started component.
        frames(1);
    }
    Host* host = nullptr;
    std::vector<std::string> log;
};

// The kind picks a single wait between the two entries, so a log of size 2 means that the wait is
// over. Any other kind would run to the end without waiting.
Routine steps(std::vector<std::string>* log, int kind) {
    log->push_back("begin");
    switch (kind) {
    case 0: co_await nextFrame(); break;
    case 1: co_await waitSeconds(0.09f); break;
    case 2: co_await endOfFrame(); break;
    case 3: co_await fixedStep(); break;
    default: break;
    }
    log->push_back("end");
}

TEST_F(RoutineTest, StartingRunsToTheFirstWait) {
    host->startRoutine(steps(&log, 0));
    // No frame has run yet, so "begin" was written inside startRoutine itself.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(RoutineTest, EachWaitResumesWhenDue) {
    struct Case {
        int kind;
        int framesUntilEnd;
    };
    // 60 fps: 0.09 s is due in the 6th frame (0.1 s have passed); the others in the first.
    for (Case c : {Case{0, 1}, Case{1, 6}, Case{2, 1}, Case{3, 1}}) {
        log.clear();
        host->startRoutine(steps(&log, c.kind));
        int n = 0;
        // The bound turns a wait that never resumes into a failed count instead of an endless
        // loop.
        while (log.size() < 2 && n < 100) {
            frames(1);
            ++n;
        }
        EXPECT_EQ(n, c.framesUntilEnd) << "wait kind " << c.kind;
    }
}

TEST_F(RoutineTest, ConditionIsCheckedAtOnceThenOncePerFrame) {
    int checks = 0;
    bool open = true;
    // Pointers are passed as arguments, which the coroutine frame keeps. The inner lambda copies
    // those pointers, so it reads the test's live variables at each check.
    host->startRoutine([](int* checks, bool* open, std::vector<std::string>* log) -> Routine {
        co_await waitUntil([=] {
            ++*checks;
            return *open;
        });
        log->push_back("passed at once");
    }(&checks, &open, &log));
    // The condition already holds, so the routine passes its wait without a single frame.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(checks, 1);
    open = false;
    checks = 0;
    host->startRoutine([](int* checks, bool* open, std::vector<std::string>* log) -> Routine {
        co_await waitUntil([=] {
            ++*checks;
            return *open;
        });
        log->push_back("passed later");
    }(&checks, &open, &log));
    frames(3);
    // One check when the wait begins plus one in each of the 3 frames.
    EXPECT_EQ(checks, 4);
    open = true;
    frames(1);
    EXPECT_EQ(log.back(), "passed later");
}

TEST_F(RoutineTest, EndOfFrameWaitsAreFirstInFirstOutAndARewaitGoesToTheNextFrame) {
    // The name is taken by value so that each coroutine frame owns its string; the two routines
    // run on after these calls return.
    auto looper = [](std::vector<std::string>* log, std::string name) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await endOfFrame();
            log->push_back(name + std::to_string(i));
        }
    };
    host->startRoutine(looper(&log, "a"));
    host->startRoutine(looper(&log, "b"));
    frames(1);
    // A wait begun during the end-of-frame phase must not be served in that same phase, or a1 and
    // b1 would already be here.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    // Due after 3 frames (0.05 s at 60 fps), so the 10 frames below leave ample room for the outer
    // one to follow.
    RoutineId inner = host->startRoutine([](std::vector<std::string>* log) -> Routine {
        co_await waitSeconds(0.05f);
        log->push_back("inner");
    }(&log));
    host->startRoutine([](std::vector<std::string>* log, RoutineId id) -> Routine {
        co_await waitRoutine(id);
        log->push_back("outer");
    }(&log, inner));
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(RoutineTest, StopByNameStopAllAndSelfStop) {
    auto forever = [](std::vector<std::string>* log, std::string name) -> Routine {
        for (;;) {
            co_await nextFrame();
            log->push_back(name);
        }
    };
    // The first name is what the routine logs; the second is the one that stopRoutine and
    // isRoutineRunning look up.
    host->startRoutine(forever(&log, "x"), "x");
    host->startRoutine(forever(&log, "y"), "y");
    frames(1);
    EXPECT_TRUE(host->isRoutineRunning("x"));
    host->stopRoutine("x");
    EXPECT_FALSE(host->isRoutineRunning("x"));
    log.clear();
    frames(2);
    // Two frames give two entries from y alone: stopping one name leaves the owner's other
    // routines running.
    EXPECT_EQ(log, (std::vector<std::string>{"y", "y"}));
    host->stopAllRoutines();
    log.clear();
    frames(2);
    EXPECT_TRUE(log.empty());

    // A routine that stops itself runs on to its next wait and is then gone.
    host->startRoutine(
        [](Host* h, std::vector<std::string>* log) -> Routine {
            co_await nextFrame();
            h->stopRoutine("self");
            log->push_back("after stop");
            // The stop takes hold at this wait, which is never resumed.
            co_await nextFrame();
            log->push_back("never");
        }(host, &log),
        "self");
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndTheOwnersRoutines) {
    auto counter = [](int* n) -> Routine {
        for (;;) {
            co_await nextFrame();
            ++*n;
        }
    };
    int a = 0, b = 0;
    auto* child = w().createObject("child", &host->gameObject())->addComponent<Host>();
    child->startRoutine(counter(&a));
    host->gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(a, 0) << "deactivating a parent ends its children's routines";
    // Switching back on does not revive the ended routine; the count of 0 further down would show
    // it if it did.
    host->gameObject().setActive(true);
    child->startRoutine(counter(&b));
    // Nothing has resumed b's routine when its owner goes, so b stays 0 if it ends without another
    // step.
    w().destroy(&child->gameObject());
    frames(2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(w().routineCount(), 0u);
    // An inactive object cannot start one.
    host->gameObject().setActive(false);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(host->startRoutine(counter(&a)), 0u);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    host->startRoutine([](Host* h, std::vector<std::string>* log) -> Routine {
        co_await nextFrame();
        // The object reads as destroyed from here, but the step already under way is not cut
        // short: the next line still logs, and only the wait after it never returns.
        world().destroy(&h->gameObject());
        log->push_back("went on to the end of the step");
        co_await nextFrame();
        log->push_back("never");
    }(host, &log));
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"went on to the end of the step"}));
}

}  // namespace
