// The application's pause and resume reach every component: a minimised
// window pauses, a restored one resumes, and the end of a run pauses first.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/registry.hpp"
#include "support/engine_fixture.hpp"

namespace {

std::vector<std::string> g_events;

class PauseProbe : public platform::Component {
public:
    void onApplicationPause(bool paused) override { g_events.push_back(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { g_events.push_back("quit"); }
};

class PauseTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::registry().add<PauseProbe>("PauseProbe");
        g_events.clear();
        w().createObject("Probe")->addComponent<PauseProbe>();
    }
};

TEST_F(PauseTest, MinimiseAndRestoreAreDeliveredOnceEach) {
    engine->injectedInput().paused = true;
    frames(1);
    engine->injectedInput().paused = true;  // already in the background
    frames(1);
    EXPECT_TRUE(engine->paused());
    engine->injectedInput().resumed = true;
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(PauseTest, TheEndOfARunPausesBeforeItQuits) {
    engine->shutdown();
    EXPECT_EQ(g_events, (std::vector<std::string>{"pause", "quit"}));
}

}  // namespace
