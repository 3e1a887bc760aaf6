// The level bot's look-ahead on a shipped level: the copies it forks play
// the candidate taps out and end, and the run itself stays the same for a
// seed, whatever the copies did with their own random numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/play_harness.hpp"

namespace {

class LookAhead : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "look-ahead"; }

    // The taps the bot logged and the board it left.
    std::vector<std::string> play(const std::string& dataName) {
        platform::LogCapture log;
        start(8, "wait-quiet 30\nbotplay 4 lookahead 3\nwait-quiet 60\n", dataName);
        EXPECT_TRUE(scriptDone(60 * 60 * 5)) << app->script()->failure();
        std::vector<std::string> out;
        for (const std::string& line : log.lines())
            if (line.rfind("autoplay: tap", 0) == 0 || line.rfind("forked copy", 0) == 0) out.push_back(line);
        if (board() != nullptr) out.push_back(boardText(*board()));
        app.reset();
        return out;
    }
};

TEST_F(LookAhead, ASeedPlaysTheSameTapsEveryTime) {
    const std::vector<std::string> first = play("first");
    ASSERT_EQ(first.size(), 5u) << "four taps and the board, no copy that failed";
    for (size_t k = 0; k < 4; ++k) EXPECT_NE(first[k].find("played out"), std::string::npos) << first[k];
    EXPECT_EQ(play("second"), first);
}

}  // namespace
