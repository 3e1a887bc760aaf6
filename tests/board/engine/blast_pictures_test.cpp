// Pictures of the board in the middle of every special's blast and every
// kind of combination, of the goal popup and of the dead-board popup, drawn
// from the real play scene with the shipped art. Run by hand and looked at:
//   TUSSLE_PICTURES=/tmp/pictures ./tussle_tests --gtest_also_run_disabled_tests
//       --gtest_filter='BlastPictures.*'
// TUSSLE_PICTURE_CASES=bomb,hunter+hunter limits the run to those cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/engine/play_harness.hpp"
#include "platform/core/world.hpp"

namespace {

using tussle::Item;
using tussle::itemGrid;

using Change = void (Item::*)();

// One board cell and the Item method that turns its piece into a special.
struct Placed {
    int row, col;
    Change change;
};

// The order of pieces matters, since the test taps pieces[0] and the others only stand beside it.
// shotFrames must ascend, because the frame counter that reaches them never goes back.
struct PictureCase {
    std::string name;
    std::vector<Placed> pieces;   // the first is tapped
    std::vector<int> shotFrames;  // frames after the tap
};

Placed at(int row, int col, Change change) { return {row, col, change}; }

// Pairs sit at (4, 4) and (4, 5), side by side in one row, so the tapped piece has its partner as
// a neighbour.
std::vector<PictureCase> cases() {
    const std::vector<int> single = {10, 24, 28, 32, 36, 42, 50, 60};
    // Shots crowd between frames 100 and 132, at most 8 frames apart there, against gaps of up to
    // 40 before that.
    const std::vector<int> combo = {12, 30, 60, 100, 106, 110, 114, 118, 124, 132};
    return {
        {"mini_bomb", {at(4, 4, &Item::ChangeToMiniBombBreaker)}, single},
        {"bomb", {at(4, 4, &Item::ChangeToBombBreaker)}, single},
        {"med_bomb", {at(4, 4, &Item::ChangeToMedBomb)}, single},
        {"big_bomb", {at(4, 4, &Item::ChangeToBigBomb)}, single},
        {"x_breaker", {at(4, 4, &Item::ChangeToXBreaker)}, single},
        {"column", {at(4, 4, &Item::ChangeToColBreaker)}, single},
        {"row", {at(4, 4, &Item::ChangeToRowBreaker)}, single},
        {"hrocket", {at(4, 4, &Item::ChangeToHRocketBreaker)}, single},
        {"rotor", {at(4, 4, &Item::ChangeToRotorBreaker)}, {10, 30, 50, 70, 90}},
        {"colorcone", {at(4, 4, &Item::ChangeToRainbow)}, {4, 12, 24, 40, 60}},
        {"hunter", {at(4, 4, &Item::ChangeToHunterBreaker)}, {6, 16, 30, 50, 90, 110, 130}},
        {"mini+mini", {at(4, 4, &Item::ChangeToMiniBombBreaker), at(4, 5, &Item::ChangeToMiniBombBreaker)}, combo},
        {"bomb+mini", {at(4, 4, &Item::ChangeToBombBreaker), at(4, 5, &Item::ChangeToMiniBombBreaker)}, combo},
        {"bomb+bomb", {at(4, 4, &Item::ChangeToBombBreaker), at(4, 5, &Item::ChangeToBombBreaker)}, combo},
        {"big+big", {at(4, 4, &Item::ChangeToBigBomb), at(4, 5, &Item::ChangeToBigBomb)}, combo},
        {"big+med", {at(4, 4, &Item::ChangeToBigBomb), at(4, 5, &Item::ChangeToMedBomb)}, combo},
        {"big+x", {at(4, 4, &Item::ChangeToBigBomb), at(4, 5, &Item::ChangeToXBreaker)}, combo},
        {"big+row", {at(4, 4, &Item::ChangeToBigBomb), at(4, 5, &Item::ChangeToRowBreaker)}, combo},
        {"big+bomb", {at(4, 4, &Item::ChangeToBigBomb), at(4, 5, &Item::ChangeToBombBreaker)}, combo},
        {"big+cone", {at(4, 4, &Item::ChangeToBigBomb), at(4, 5, &Item::ChangeToRainbow)}, combo},
        {"big+rotor", {at(4, 4, &Item::ChangeToBigBomb), at(4, 5, &Item::ChangeToRotorBreaker)}, {10, 40, 70, 100}},
        {"med+x", {at(4, 4, &Item::ChangeToMedBomb), at(4, 5, &Item::ChangeToXBreaker)}, combo},
        {"med+row", {at(4, 4, &Item::ChangeToMedBomb), at(4, 5, &Item::ChangeToRowBreaker)}, combo},
        {"x+x", {at(4, 4, &Item::ChangeToXBreaker), at(4, 5, &Item::ChangeToXBreaker)}, combo},
        {"x+row", {at(4, 4, &Item::ChangeToXBreaker), at(4, 5, &Item::ChangeToRowBreaker)}, combo},
        {"x+bomb", {at(4, 4, &Item::ChangeToXBreaker), at(4, 5, &Item::ChangeToBombBreaker)}, combo},
        {"x+mini", {at(4, 4, &Item::ChangeToXBreaker), at(4, 5, &Item::ChangeToMiniBombBreaker)}, combo},
        {"rotor+row", {at(4, 4, &Item::ChangeToRotorBreaker), at(4, 5, &Item::ChangeToRowBreaker)}, {10, 40, 70, 100}},
        {"rotor+rotor",
         {at(4, 4, &Item::ChangeToRotorBreaker), at(4, 5, &Item::ChangeToRotorBreaker)},
         {10, 40, 70, 100}},
        {"row+col", {at(4, 4, &Item::ChangeToRowBreaker), at(4, 5, &Item::ChangeToColBreaker)}, combo},
        {"row+bomb", {at(4, 4, &Item::ChangeToRowBreaker), at(4, 5, &Item::ChangeToBombBreaker)}, combo},
        {"row+mini", {at(4, 4, &Item::ChangeToRowBreaker), at(4, 5, &Item::ChangeToMiniBombBreaker)}, combo},
        {"hunter+hunter",
         {at(4, 4, &Item::ChangeToHunterBreaker), at(4, 5, &Item::ChangeToHunterBreaker)},
         {10, 30, 60, 100, 124, 132, 140, 150}},
        {"hunter+bomb",
         {at(4, 4, &Item::ChangeToHunterBreaker), at(4, 5, &Item::ChangeToBombBreaker)},
         {10, 30, 50, 80, 110, 140, 170, 200}},
        {"hunter+row",
         {at(4, 4, &Item::ChangeToHunterBreaker), at(4, 5, &Item::ChangeToRowBreaker)},
         {10, 30, 50, 80, 110, 140, 170, 200}},
        {"cone+bomb", {at(4, 4, &Item::ChangeToRainbow), at(4, 5, &Item::ChangeToBombBreaker)}, combo},
    };
}

// An unset or empty variable selects every case. Entries are compared whole and spaces are kept:
// "bomb" does not select "bomb+mini", and in "bomb, row" the second entry is " row" and matches
// nothing.
bool wanted(const std::string& name) {
    const char* only = std::getenv("TUSSLE_PICTURE_CASES");
    if (only == nullptr || *only == 0) return true;
    std::stringstream list(only);
    for (std::string item; std::getline(list, item, ',');)
        if (item == name) return true;
    return false;
}

// An empty variable counts as unset. create_directories accepts a directory that already exists,
// so calling this for every picture is fine; it throws if the directory cannot be made.
std::filesystem::path pictureDir() {
    const char* dir = std::getenv("TUSSLE_PICTURES");
    std::filesystem::path p = dir != nullptr && *dir != 0 ? dir : "/tmp/tussle_pictures";
    std::filesystem::create_directories(p);
    return p;
}

// Takes a copy, so the case keeps its "+" for wanted() and the trace: "hunter+bomb" becomes
// "hunter_bomb" in the file name only.
std::string fileName(std::string name) {
    for (char& ch : name)
        if (ch == '+') ch = '_';
    return name;
}

class BlastPictures : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "blast-pictures"; }

    void shoot(const std::string& name) {
        const std::filesystem::path file = pictureDir() / (name + ".png");
        // EXPECT rather than ASSERT: a picture that fails to save is reported and the remaining
        // ones are still taken.
        EXPECT_TRUE(app->engine().saveScreenshot(file)) << file;
    }
};

// Every case gets its own freshly started level, so one blast leaves nothing behind for the next.
// A failed ASSERT leaves the whole test, not just its case; SCOPED_TRACE puts the case's name in
// the message.
TEST_F(BlastPictures, DISABLED_EverySpecialAndCombination) {
    for (const PictureCase& c : cases()) {
        if (!wanted(c.name)) continue;
        SCOPED_TRACE(c.name);
        start(1, "wait-quiet 30\n");
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
        itemGrid& g = *board();
        for (const Placed& p : c.pieces) {
            Item* piece = g.GetNode(p.row, p.col)->item.get();
            // A cell can be without a piece, and the member call below needs one.
            ASSERT_NE(piece, nullptr);
            (piece->*p.change)();
        }
        // The births play out and the board takes taps again.
        ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 10));
        // Thirty more frames pass after the board turns quiet and before the tap, and they are not
        // counted in the shot numbers.
        for (int f = 0; f < 30; ++f) app->frame();
        // The piece is looked up again, since frames have run since the change and the cell is
        // what the case names. TapAt takes a position, so the tap goes where the piece now stands.
        Item* tapped = g.GetNode(c.pieces[0].row, c.pieces[0].col)->item.get();
        ASSERT_NE(tapped, nullptr);
        ASSERT_TRUE(g.TapAt(tapped->transform().position()));
        // Counts frames since the tap. The loop runs only the difference to the next shot: for 10
        // and then 24 it runs 10 frames, shoots, runs 14 more and shoots again.
        int frame = 0;
        for (int shot : c.shotFrames) {
            while (frame < shot) {
                app->frame();
                ++frame;
            }
            shoot(fileName(c.name) + "_" + std::to_string(shot));
        }
        // Drops the running game before the next start(). The reference g belongs to that game and
        // must not be used after this.
        app.reset();
    }
}

// Births: pieces turned into specials all at once, and their change glow.
TEST_F(BlastPictures, DISABLED_Births) {
    start(1, "wait-quiet 30\n");
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    itemGrid& g = *board();
    // Nine cells, three apart in rows and columns 1, 4 and 7, so no two changed pieces touch and
    // each glow has room around it.
    const std::vector<Placed> births = {
        at(1, 1, &Item::ChangeToBombBreaker),   at(1, 4, &Item::ChangeToXBreaker),
        at(1, 7, &Item::ChangeToRotorBreaker),  at(4, 1, &Item::ChangeToHunterBreaker),
        at(4, 4, &Item::ChangeToColRowBreaker), at(4, 7, &Item::ChangeToBigBomb),
        at(7, 1, &Item::ChangeToMedBomb),       at(7, 4, &Item::ChangeToMiniBombBreaker),
        at(7, 7, &Item::ChangeToHRocketBreaker)};
    // No frame runs between the changes, so all nine births start together and one counter serves
    // them all.
    for (const Placed& p : births) (g.GetNode(p.row, p.col)->item.get()->*p.change)();
    int frame = 0;
    for (int shot : {1, 4, 8, 12, 18, 26, 40}) {
        for (; frame < shot; ++frame) app->frame();
        shoot("births_" + std::to_string(shot));
    }
}

// Waffles and cages losing a layer, and going.
TEST_F(BlastPictures, DISABLED_WafflesAndCages) {
    // Each level is started afresh, and its number goes into the file names, which keeps the two
    // sets apart.
    for (int level : {15, 40}) {
        start(level, "wait-quiet 30\n");
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
        itemGrid& g = *board();
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColumnCount(); ++c) {
                tussle::Node* cell = g.GetNode(r, c);
                // The grid can have positions without a cell.
                if (cell == nullptr) continue;
                // A cage is hit before any waffle is considered, so one cell loses a layer of one
                // kind only. Waffles are hit in a chequer pattern, and only under a piece: (0, 0)
                // and (1, 1) qualify, (0, 1) does not, which leaves untouched waffles beside the
                // hit ones for comparison.
                if (cell->cage) cell->CageExplode();
                else if (cell->waffle && cell->item && (r + c) % 2 == 0) cell->WaffleExplode();
            }
        int frame = 0;
        for (int shot : {1, 6, 12, 20, 40}) {
            for (; frame < shot; ++frame) app->frame();
            shoot("layers_" + std::to_string(level) + "_" + std::to_string(shot));
        }
        app.reset();
    }
}

TEST_F(BlastPictures, DISABLED_GoalPopup) {
    for (int level : {1, 12, 40}) {
        // Waits a fixed 40 frames, not for a quiet board as the other tests do, so the picture
        // falls in the level's opening.
        start(level, "wait-frames 40\n");
        ASSERT_TRUE(scriptDone(60 * 5)) << app->script()->failure();
        shoot("goal_popup_level" + std::to_string(level));
        app.reset();
    }
}

TEST_F(BlastPictures, DISABLED_DeadBoardPopup) {
    start(1, "wait-quiet 30\n");
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    itemGrid& g = *board();
    // A board without a move: a chequer of two colours.
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c)
            if (Item* p = g.GetNode(r, c)->item.get()) {
                // Cells that share an edge differ by one in r + c, so they get different colours:
                // (0, 0) gets 1, while (0, 1) and (1, 0) get 5. No group of two is left anywhere.
                const int colour = (r + c) % 2 == 0 ? 1 : 5;
                // The colour number is set along with the sprite and type, so what the piece
                // counts as agrees with what it shows.
                p->color = colour;
                p->ChangeSpriteAndType(colour);
            }
    // The popup is not opened by the test; the game has to notice the dead board itself. Shot
    // times count from the moment the popup is found.
    ASSERT_TRUE(runUntil([] { return platform::world().find("NoMatchesdPopup(Clone)") != nullptr; }, 60 * 10));
    int frame = 0;
    // Shot 0 runs no frame, so it shows the popup as it was found.
    for (int shot : {0, 6, 20, 40, 60}) {
        for (; frame < shot; ++frame) app->frame();
        shoot("dead_board_" + std::to_string(shot));
    }
}

}  // namespace
