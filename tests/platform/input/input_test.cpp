// The frame's pointer state from raw events: the primary pointer, touches and bad events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/services/log.hpp"

using namespace platform;

namespace {

using B = RawInputBuilder;

// One Input lives through a whole test, so what one frame() call leaves behind is the starting
// point of the next. gtest builds a new fixture for each test, so nothing carries over between
// tests. The stderr log setting is not part of the fixture, which is why TearDown has to put it
// back.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { setLogToStderr(false); }
    void TearDown() override { setLogToStderr(true); }
    void frame(const RawInput& raw) { in.beginFrame(raw, 1080, 1920); }
    // Null when no touch has that id. The pointer leads into the list held by Input, so look it up
    // again after each frame() instead of keeping it.
    const Touch* touch(int id) const {
        for (const Touch& t : in.touches())
            if (t.id == id) return &t;
        return nullptr;
    }
    Input in;
};

TEST_F(InputTest, PrimaryPointerAcrossFrames) {
    // The rows are consecutive frames of one Input, so their order matters: each row expects what
    // the rows before it left. down and up last for the frame of the change, while held and pos
    // stay until something changes them. The press at (10, 20) gives down and held; the empty
    // frame after it still has held and (10, 20), but no down.
    struct Step {
        RawInput raw;
        bool down, up, held;
        Vec2 pos;
    } steps[] = {
        {B(), false, false, false, {0, 0}},
        {B().down(10, 20), true, false, true, {10, 20}},
        {B(), false, false, true, {10, 20}},
        {B().move(15, 25).move(30, 40), false, false, true, {30, 40}},
        {B().down(500, 500, 7), false, false, true, {30, 40}},  // a second finger is not primary
        {B().up(31, 41), false, true, false, {31, 41}},
        {B().move(600, 600, 7), false, false, false, {31, 41}},  // still not primary
        // A tap inside one frame: the press now, the release in the next frame.
        {B().down(5, 5).up(6, 6), true, false, true, {5, 5}},
        {B(), false, true, false, {6, 6}},
        {B(), false, false, false, {6, 6}},
    };
    // The row number, printed with a failed expectation because the rows have no names.
    int i = 0;
    for (const Step& s : steps) {
        frame(s.raw);
        EXPECT_EQ(in.pointerDown(), s.down) << i;
        EXPECT_EQ(in.pointerUp(), s.up) << i;
        EXPECT_EQ(in.pointerHeld(), s.held) << i;
        EXPECT_EQ(in.pointerPosition(), s.pos) << i;
        ++i;
    }
}

TEST_F(InputTest, TouchesReportTheirPhases) {
    frame(B().down(100, 100, 1).down(200, 200, 2));
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
    frame(B().move(110, 90, 1));
    EXPECT_EQ(touch(1)->phase, TouchPhase::Moved);
    // delta is the step since the previous frame, (110, 90) - (100, 100) = (10, -10), while
    // startPosition stays where the finger went down.
    EXPECT_EQ(touch(1)->delta, (Vec2{10, -10}));
    EXPECT_EQ(touch(1)->startPosition, (Vec2{100, 100}));
    // Finger 2 sent no event in this frame; a finger that is still down stays listed.
    EXPECT_EQ(touch(2)->phase, TouchPhase::Stationary);
    frame(B().up(120, 90, 1).down(300, 300, 3).up(300, 300, 3));
    EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(touch(3)->phase, TouchPhase::Began);  // its release waits for the next frame
    frame(B());
    EXPECT_EQ(touch(3)->phase, TouchPhase::Ended);
    frame(B());
    // An ended touch is listed for one frame and then removed. Touch 1 ended in the third frame
    // and touch 3 in the fourth, so only finger 2, never lifted, is left.
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, 2);
}

TEST_F(InputTest, BadEventsAreIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    // Each event is bad in its own way: a release without a press, a move of a pointer that is not
    // down, a NaN and an infinite coordinate.
    frame(B().up(1, 1).move(2, 2, 4).down(nan, 3).down(INFINITY, 0));
    EXPECT_FALSE(in.pointerDown());
    EXPECT_FALSE(in.pointerUp());
    EXPECT_TRUE(in.touches().empty());
    EXPECT_TRUE(in.pointerEvents().empty());
    EXPECT_TRUE(log.contains("pointer event with a position that is not a number ignored"));
    // The bad move follows a good press in the same frame: it is dropped alone, and the press and
    // its position stand.
    frame(B().down(1, 1).move(nan, 0));
    EXPECT_EQ(in.pointerPosition(), (Vec2{1, 1}));
}

// What arrives between two frames, and the events each following frame takes
// (phase letter and pointer id), in order.
TEST_F(InputTest, EachPointerGoesDownOrUpOncePerFrameAndNothingIsLost) {
    struct Case {
        const char* what;
        RawInput raw;
        std::vector<std::string> frames;
    } cases[] = {
        {"a quick click", B().down(5, 5).up(5, 5), {"D0", "U0", ""}},
        {"a double click", B().down(5, 5).up(5, 5).down(5, 5).up(5, 5), {"D0", "U0", "D0", "U0", ""}},
        {"a drag inside one frame keeps its moves with the press",
         B().down(5, 5).move(50, 5).up(60, 5),
         {"D0 M0", "U0", ""}},
        {"two fingers tapping together",
         B().down(5, 5, 1).down(9, 9, 2).up(5, 5, 1).up(9, 9, 2),
         {"D1 D2", "U1 U2", ""}},
        {"what comes after a waiting release waits with it",
         B().down(5, 5, 1).up(5, 5, 1).down(9, 9, 2),
         {"D1", "U1 D2", ""}},
        {"a stray release is dropped, not kept", B().up(5, 5).down(5, 5), {"D0", ""}},
    };
    for (const Case& c : cases) {
        Input fresh;
        std::vector<std::string> seen;
        fresh.beginFrame(c.raw, 1080, 1920);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // The raw events go in with the first frame only. The later frames bring nothing new,
            // so whatever they report was held back earlier: a double click takes four frames, D0,
            // U0, D0, U0, and the empty fifth shows that nothing is left.
            if (f > 0) fresh.beginFrame({}, 1080, 1920);
            std::string line;
            for (const PointerEvent& e : fresh.pointerEvents()) {
                if (!line.empty()) line += ' ';
                line += e.phase == PointerPhase::Down ? 'D' : e.phase == PointerPhase::Up ? 'U' : 'M';
                line += std::to_string(e.id);
            }
            seen.push_back(line);
        }
        EXPECT_EQ(seen, c.frames) << c.what;
        EXPECT_FALSE(fresh.hasPendingPointerEvents()) << c.what;
    }
}

TEST_F(InputTest, AFloodOfWaitingEventsKeepsItsPressesAndReleases) {
    LogCapture log;
    RawInputBuilder b;
    b.down(0, 0).up(0, 0).down(1, 1);
    // Pointer 0 changes state four times here, and one change fits in a frame, so the second press
    // and all 400 moves have to wait. Moves may be given up to limit the queue, but a lost press
    // or release would leave the pointer in the wrong state.
    for (int i = 0; i < 400; ++i) b.move(float(i), 1);
    b.up(2, 2);
    frame(b);
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(log.contains("the moves between them were dropped"));
    frame(B());
    EXPECT_TRUE(in.pointerUp());
    frame(B());
    EXPECT_TRUE(in.pointerDown());
    frame(B());
    EXPECT_TRUE(in.pointerUp());
    // The position comes from the last release, not from the flood, whose moves ran up to (399,
    // 1).
    EXPECT_EQ(in.pointerPosition(), (Vec2{2, 2}));
    EXPECT_FALSE(in.hasPendingPointerEvents());
}

TEST_F(InputTest, KeysAndTextLastOneFrame) {
    // The two text pieces are joined in order, and the two bytes of the second are one UTF-8
    // character. back() sets backPressed() and leaves backspace() alone.
    frame(B().text("ab").text("\xC3\xA9").back().enter());
    EXPECT_EQ(in.textInput(), "ab\xC3\xA9");
    EXPECT_TRUE(in.backPressed());
    EXPECT_TRUE(in.enter());
    EXPECT_FALSE(in.backspace());
    frame(B());
    EXPECT_EQ(in.textInput(), "");
    EXPECT_FALSE(in.backPressed());
    EXPECT_FALSE(in.enter());
    EXPECT_EQ(Input::current(), &in);
}

}  // namespace
