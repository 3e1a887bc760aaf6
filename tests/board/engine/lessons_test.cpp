// The lessons of the first levels, played as a new player would: a play
// script waits for each lesson, taps the cells it points at and touches the
// screen where it only explains; and what happens to a lesson that cannot
// be given, or that the player skips.
#include <gtest/gtest.h>

#include <string>

#include "board/engine/play_harness.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "shell/manager.hpp"

namespace {

using tussle::Item;
using tussle::itemGrid;

class Lessons : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "lessons"; }
    static bool held() { return tussle::Manager::instance != nullptr && tussle::Manager::instance->pause; }
    static bool overlaysGone() {
        for (const char* name : {"Diffuse(Clone)", "Arrow(Clone)", "Hand(Clone)", "HandBoard(Clone)"})
            if (platform::world().find(name) != nullptr) return false;
        return true;
    }
    // Every coloured piece on the board is drawn on its own layer again.
    static void expectPiecesDown(const itemGrid& g) {
        for (Item* p : g.GetListItems()) {
            if (p == nullptr || !p->IsCookie()) continue;
            const auto* r = p->gameObject().getComponent<platform::SpriteRenderer>();
            if (r == nullptr) r = p->ShapeSprite.get();
            ASSERT_NE(r, nullptr);
            EXPECT_NE(r->sortingLayerName, "UILayer") << "cell " << p->node->i << "," << p->node->j;
            EXPECT_NE(p->gameObject().layer(), platform::kUiRenderLayer);
        }
    }
};

struct LessonCase {
    int level;
    const char* lesson;
    const char* script;  // after the lesson has started
};

// The first lesson is tapped on the cell the hand points at; the second
// (where there is one) on the special it made.
const LessonCase kCases[] = {
    {1, "ShowHelpTap2",
     "tap-cell 4 4\n"
     "wait-lesson touch\n"
     "touch-lesson\n"
     "wait-lesson touch\n"
     "touch-lesson\n"
     "wait-lesson touch\n"
     "touch-lesson\n"},
    {2, "ShowHelpRotor", "tap-cell 5 4\nwait-lesson tap\ntap-lesson\n"},
    {3, "ShowHelpBomb", "tap-cell 5 4\nwait-lesson tap\ntap-lesson\n"},
    {4, "ShowHelpRocket", "tap-cell 4 4\nwait-lesson tap\ntap-lesson\n"},
    {5, "ShowHelpXbreaker", "tap-cell 4 4\nwait-lesson tap\ntap-lesson\n"},
    {6, "ShowHelpColorHunterAndCollectToy", "tap-cell 4 4\nwait-lesson tap\ntap-lesson\n"},
    {7, "ShowHelpMergeBoosters", "tap-cell 4 5\n"},
};

class LessonLevel : public Lessons, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(LessonLevel, PlaysToItsEndWhenTheListedCellsAreTapped) {
    const LessonCase& c = GetParam();
    // From a fresh data folder, as a new player meets it: first a tap beside
    // the lesson's pieces (the bottom-left corner), which does nothing, then
    // the lesson's own cells.
    const std::string lesson = c.lesson;
    start(c.level,
          "wait-lesson tap 30\n"
          "expect-lesson " +
              lesson +
              "\n"
              "wait-seconds 1.1\n");
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    itemGrid& g = *board();
    ASSERT_TRUE(g.helpBoard);
    ASSERT_FALSE(g.TutorialCubesList.empty());
    EXPECT_FALSE(held());
    EXPECT_NE(platform::world().find("Diffuse(Clone)"), nullptr);
    EXPECT_NE(platform::world().find("HandBoard(Clone)"), nullptr);
    EXPECT_NE(platform::world().find("SpeechBubblePopup(Clone)"), nullptr);
    for (const auto& r : g.TutorialCubesList)
        if (const Item* p = r.get()) EXPECT_EQ(p->gameObject().layer(), platform::kUiRenderLayer);
    app.reset();

    start(c.level,
          "wait-lesson tap 30\n"
          "tap-cell 8 0\n"
          "wait-seconds 1\n"
          "expect-lesson " +
              lesson +
              "\n"
              "wait-lesson tap 1\n" +
              std::string(c.script) + "wait-seconds 2\n",
          "played");
    ASSERT_TRUE(scriptDone(60 * 90)) << app->script()->failure();
    itemGrid& h = *board();
    EXPECT_FALSE(h.helpBoard);
    EXPECT_FALSE(held());
    EXPECT_TRUE(overlaysGone());
    EXPECT_TRUE(h.TutorialCubesList.empty());
    expectPiecesDown(h);
    app.reset();

    // The level goes on: the player taps whatever group.
    start(c.level, "wait-lesson tap 30\n" + std::string(c.script) + "wait-seconds 2\nwait-quiet 30\nautoplay 2\n",
          "after");
    ASSERT_TRUE(scriptDone(60 * 120)) << app->script()->failure();
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, LessonLevel, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(Lessons, ATapBesideTheLessonsPiecesIsRefusedAndTheLessonWaits) {
    start(2, "wait-lesson tap 30\ntap-cell 8 0\nwait-seconds 1\n");
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    itemGrid& g = *board();
    EXPECT_EQ(g.helpWaiting(), itemGrid::HelpWait::Tap);
    EXPECT_EQ(g.runningHelp(), "ShowHelpRotor");
    EXPECT_TRUE(g.GetNode(8, 0)->item) << "the piece beside the lesson stays";
    EXPECT_EQ(g.Q_CreateDrone(), 0);
    // Its pieces are lifted again.
    for (const auto& r : g.TutorialCubesList)
        if (const Item* p = r.get()) EXPECT_EQ(p->gameObject().layer(), platform::kUiRenderLayer);
}

// The lesson waits for a tap on the special it lifted; a blast set off
// meanwhile takes that special. The lesson lets the board go.
TEST_F(Lessons, ALessonWhosePiecesAreAllGoneWaitsForNothing) {
    start(5, "wait-lesson tap 30\ntap-cell 4 4\nwait-lesson tap\n");
    ASSERT_TRUE(scriptDone(60 * 60)) << app->script()->failure();
    itemGrid& g = *board();
    ASSERT_EQ(g.helpWaiting(), itemGrid::HelpWait::Tap);
    ASSERT_FALSE(g.TutorialCubesList.empty());
    for (const auto& r : g.TutorialCubesList)
        if (Item* p = r.get()) platform::world().destroy(&p->gameObject());
    EXPECT_TRUE(runUntil([&] { return !g.helpBoard; }, 60 * 5)) << "the lesson still waits for a piece that is gone";
    EXPECT_FALSE(held());
}

TEST_F(Lessons, ALessonWhoseCellsHoldNoPieceIsLeftOut) {
    struct Case {
        const char* what;
        int level;
        int emptyCell;  // -1: a level whose board lacks the cells
    } cases[] = {
        {"an empty cell", 1, 40},
        {"an empty cell of a make-and-fire lesson", 2, 49},
        {"the pair of the combination lesson", 7, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(9, "wait-quiet 30\n", std::string("data") + std::to_string(&c - cases));
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
        itemGrid& g = *board();
        // The cell's piece goes; the lesson starts in the same frame.
        tussle::Node* cell = g.nodes[c.emptyCell].get();
        ASSERT_NE(cell, nullptr);
        platform::world().destroy(&cell->item->gameObject());
        cell->item = {};
        g.StartGetHelpPopup(c.level, "");
        for (int f = 0; f < 150; ++f) app->frame();
        EXPECT_FALSE(g.helpBoard);
        EXPECT_FALSE(held());
        EXPECT_TRUE(g.TutorialCubesList.empty());
        EXPECT_TRUE(overlaysGone());
        EXPECT_EQ(g.runningHelp(), "");
        app.reset();
    }
}

TEST_F(Lessons, TheSkipEndsTheLessonForGood) {
    start(2,
          "wait-lesson tap 30\n"
          "wait-for SkipHelpButon(Clone) 2\n"
          "click SkipHelpButon(Clone)\n"
          "wait-seconds 0.5\n"
          "expect-lesson none\n");
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    itemGrid& g = *board();
    EXPECT_FALSE(g.helpBoard);
    EXPECT_FALSE(g.lockSwapHelp);
    EXPECT_FALSE(held());
    EXPECT_TRUE(overlaysGone());
    EXPECT_EQ(platform::world().find("SkipHelpButon(Clone)"), nullptr);
    expectPiecesDown(g);
    // The board takes any tap at once, and no later step of the lesson comes back.
    const int turns = g.turnRequests();
    bool tapped = false;
    for (const auto& group : g.GetMatches(tussle::FIND_DIRECTION::NONE, 2))
        if (!group.empty()) {
            tapped = g.TapAt(group.front()->transform().position());
            break;
        }
    ASSERT_TRUE(tapped);
    for (int f = 0; f < 60 * 8; ++f) {
        app->frame();
        ASSERT_EQ(platform::world().find("Diffuse(Clone)"), nullptr) << "frame " << f;
        ASSERT_FALSE(g.helpBoard) << "frame " << f;
    }
    EXPECT_GT(g.turnRequests(), turns);
}

TEST_F(Lessons, OnlyTheLessonLevelsHaveALesson) {
    for (int level = 0; level <= 60; ++level) {
        const bool listed = (level >= 1 && level <= 9) || level == 11 || level == 13 || level == 15 || level == 18 ||
                            level == 27 || level == 29 || level == 40;
        EXPECT_EQ(itemGrid::IsTutorialLevel(level), listed) << level;
    }
    // Level 9 is in the set and starts nothing; a level without one neither.
    for (int level : {9, 10, 12}) {
        start(level, "wait-quiet 30\nwait-seconds 1\nexpect-lesson none\n", "l" + std::to_string(level));
        ASSERT_TRUE(scriptDone(60 * 40)) << level << ": " << app->script()->failure();
        EXPECT_FALSE(board()->helpBoard);
        app.reset();
    }
}

TEST_F(Lessons, TheObstacleAndBoosterLessonsHoldTheBoardUntilATouch) {
    struct Case {
        int level;
        const char* lifted;  // what the lesson shows above the dim
    } cases[] = {{8, "Single Booster"}, {15, nullptr}, {40, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start(c.level, "wait-lesson touch 30\nwait-seconds 0.3\n", "o" + std::to_string(c.level));
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
        EXPECT_TRUE(held());
        EXPECT_NE(platform::world().find("Diffuse(Clone)"), nullptr);
        if (c.lifted != nullptr) {
            platform::GameObject* button = platform::world().find(c.lifted);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->layer(), platform::kUiRenderLayer);
            EXPECT_NE(platform::world().find("Arrow(Clone)"), nullptr);
        } else {
            EXPECT_FALSE(board()->TutorialCubesList.empty());
        }
        app->script()->finished();
        app.reset();
        start(c.level, "wait-lesson touch 30\ntouch-lesson\nwait-seconds 0.5\nexpect-lesson none\n",
              "p" + std::to_string(c.level));
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
        EXPECT_FALSE(held());
        EXPECT_TRUE(overlaysGone());
        app.reset();
    }
}

}  // namespace
