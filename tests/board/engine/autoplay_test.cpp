// The play-script command `autoplay` on the small fixture board: it taps a
// special piece when no colour group exists, and on a board with nothing to
// tap it gives up one tap at a time and goes on with the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/item_grid_bot.hpp"
#include "board/engine/item_grid_script.hpp"
#include "board/pieces/fixture_board.hpp"
#include "platform/app/script.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/log.hpp"

namespace {

constexpr const char* kBotplayUsage =
    "line 1: botplay takes a number of taps from 0 to 2147483647 and then, optionally, \"lookahead K\" with K from 0 "
    "to 32";

using tussle::ITEM_TYPE;
constexpr ITEM_TYPE B = ITEM_TYPE::BlueBox;
constexpr ITEM_TYPE G = ITEM_TYPE::GreenBox;

class Autoplay : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        platform::GameObject* cameraObject = w().createObject("Main Camera");
        auto* camera = cameraObject->addComponent<platform::Camera>();
        camera->orthographicSize = 5;
        cameraObject->transform().setPosition({0, 0, -10});
        // No hint routine: a dead board stays dead instead of being recoloured.
        manager->showHint = false;
    }

    // Runs `text` until it ends or fails, at most `cap` frames.
    bool runScript(const std::string& text, int cap) {
        std::string error;
        if (!script.load(text, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        engine->beforeInput = [this] { script.step(*engine); };
        for (int f = 0; f < cap && !script.finished() && !script.failed(); ++f) frames(1);
        engine->beforeInput = nullptr;
        return script.finished() && !script.failed();
    }

    static int linesWith(const platform::LogCapture& log, const std::string& text) {
        int n = 0;
        for (const std::string& line : log.lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    platform::ScriptRunner script;
};

// No two touching pieces share a colour; the rotor beside the bomb is the
// board's only move, and autoplay takes it.
TEST_F(Autoplay, TapsASpecialPieceWhenNoColourGroupExists) {
    build(3, 3, {B, G, B, G, ITEM_TYPE::ITEM_ROTOR, ITEM_TYPE::ITEM_BOMB, B, G, B});
    platform::LogCapture log;
    ASSERT_TRUE(runScript("autoplay 1\n", 600)) << script.failure();
    EXPECT_EQ(linesWith(log, "autoplay: tap 1 1, a special piece"), 1);
    ASSERT_TRUE(settle());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const tussle::Item* p = at(r, c);
            EXPECT_TRUE(p == nullptr || !p->IsBooster())
                << "the pair fired, yet a special is left at " << r << " " << c;
        }
}

// With nothing to tap, each tap waits its time for a recovery and is then
// given up on its own: the command goes on and ends after all of them.
TEST_F(Autoplay, GivesUpOneTapAtATimeOnABoardWithNothingToTap) {
    build(2, 2, {B, G, G, B});
    platform::LogCapture log;
    ASSERT_TRUE(runScript("autoplay 2\n", 3000)) << script.failure();
    EXPECT_EQ(linesWith(log, "autoplay: nothing to tap; this tap is given up"), 2);
}

// The one-step rating prefers the group of six yellow pieces (it leaves a
// special) to the lone rocket in the bottom row; played out, the rocket's
// blast takes both red pieces the goal wants, and the look-ahead sees it.
TEST_F(Autoplay, TheLookAheadTakesTheTapWhoseBlastFinishesAGoal) {
    using tussle::ITEM_TYPE;
    constexpr ITEM_TYPE R = ITEM_TYPE::REDBOX, Y = ITEM_TYPE::YELLOWBOX, P = ITEM_TYPE::PURPLEBOX,
                        Row = ITEM_TYPE::ITEM_ROW;
    const std::vector<ITEM_TYPE> cells = {R,   Y, Y, Y, G,  //
                                          B,   Y, Y, Y, P,  //
                                          R,   G, B, G, B,  //
                                          Row, B, R, B, R};
    build(4, 5, cells);
    goal(1, tussle::TARGET_TYPE::ITEM, 2, 5);  // two red pieces
    const tussle::BotTap oneStep = tussle::ChooseBotTap(*board);
    ASSERT_NE(oneStep.piece, nullptr);
    EXPECT_EQ(oneStep.what, "a group of 6");

    platform::LogCapture log;
    ASSERT_TRUE(runScript("botplay 1 lookahead 4\n", 6000)) << script.failure();
    EXPECT_EQ(linesWith(log, "autoplay: tap 3 0, a special piece, best of 2 played out"), 1)
        << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_EQ(linesWith(log, "autoplay: tap"), 1) << "the copies log nothing";
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->target1Left, 0);
}

// Without a look-ahead the same board takes the one-step choice.
TEST_F(Autoplay, WithoutALookAheadTheBotTakesTheOneStepChoice) {
    using tussle::ITEM_TYPE;
    constexpr ITEM_TYPE R = ITEM_TYPE::REDBOX, Y = ITEM_TYPE::YELLOWBOX, P = ITEM_TYPE::PURPLEBOX,
                        Row = ITEM_TYPE::ITEM_ROW;
    build(4, 5, {R, Y, Y, Y, G, B, Y, Y, Y, P, R, G, B, G, B, Row, B, R, B, R});
    goal(1, tussle::TARGET_TYPE::ITEM, 2, 5);
    platform::LogCapture log;
    ASSERT_TRUE(runScript("botplay 1 lookahead 1\n", 6000)) << script.failure();
    EXPECT_EQ(linesWith(log, "autoplay: tap 0 1, a group of 6"), 1) << (log.lines().empty() ? "" : log.lines().back());
}

// The board's script commands take whole numbers only, each within what it
// is stored in; a bad one refuses the script with its line.
TEST(BoardScriptCommands, NumbersOutOfRangeAreRefusedWithTheirLine) {
    tussle::registerBoardScript();
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tap-cell 2147483648 0\n", "line 1: tap-cell needs a row and a column (whole numbers)"},
        {"tap-cell 1.5 0\n", "line 1: tap-cell needs a row and a column (whole numbers)"},
        {"expect-goal 1 3000000000\n", "line 1: expect-goal needs a goal 1..5 and a count (a whole number)"},
        {"expect-goal 4294967297 0\n", "line 1: expect-goal needs a goal 1..5 and a count (a whole number)"},
        {"autoplay 2147483648\n", "line 1: autoplay takes a number of taps from 0 to 2147483647"},
        {"autoplay -1\n", "line 1: autoplay takes a number of taps from 0 to 2147483647"},
        {"wait-quiet 1e9\n", "line 1: wait-quiet takes at most a number of seconds (up to a million)"},
        {"botplay 3 lookahead\n", kBotplayUsage},
        {"botplay lookahead 33\n", kBotplayUsage},
        {"botplay 3 ahead 2\n", kBotplayUsage},
        {"botplay 3 lookahead 2 4\n", kBotplayUsage},
        {"botplay -1 lookahead 2\n", kBotplayUsage},
    };
    for (const Case& c : cases) {
        platform::ScriptRunner s;
        std::string err;
        EXPECT_FALSE(s.load(c.text, err)) << c.text;
        EXPECT_EQ(err, c.error);
    }
    platform::ScriptRunner s;
    std::string err;
    EXPECT_TRUE(s.load("tap-cell -2147483648 2147483647\nexpect-goal 5 -3\nautoplay 2147483647\n", err)) << err;
    EXPECT_TRUE(s.load("botplay\nbotplay 4\nbotplay 4 lookahead 32\nbotplay lookahead 0\n", err)) << err;
}

}  // namespace
