// The in-level header: the star bar's target and markers, the score
// count-up, and the last-health warning.
#include <gtest/gtest.h>

#include <string>

#include "board/engine/battle_fixture.hpp"
#include "economy/ui_top.hpp"
#include "platform/ui/graphics.hpp"

namespace {

using battletest::BattleBoard;

// Builds a header with a fill bar, three grey star markers and a score label, sets the star scores
// to 1000, 2000 and 3000, and checks what it shows as the score changes. The band arithmetic is
// checked by calling ProgressFor directly; the tests of the bar, the markers and the count-up call
// an update once and then run frames, since these change over time. The last test leaves the
// header alone and drives the warning through the board's health and its merging flag.
class Header : public BattleBoard {
protected:
    void SetUp() override {
        BattleBoard::SetUp();
        top = header;
        auto image = [&](const std::string& name, const std::string& sprite) {
            platform::GameObject* obj = w().createObject(name);
            obj->addComponent<platform::Image>()->sprite = sprite;
            return obj;
        };
        top->progess = image("Bar", "fixture/bar");
        top->progess.get()->getComponent<platform::Image>()->setFillAmount(0);  // as the header's first frame leaves it
        top->progressStar1 = image("Star1", "fixture/grey");
        top->progressStar2 = image("Star2", "fixture/grey");
        top->progressStar3 = image("Star3", "fixture/grey");
        platform::GameObject* score = w().createObject("Score");
        score->addComponent<platform::LegacyText>();
        top->scoreText = score;
        top->star1 = 1000;
        top->star2 = 2000;
        top->star3 = 3000;
    }
    // k counts from 1 as the star fields do, so it is lowered by one for the array; the sprite
    // name tells a grey marker from a gold one.
    std::string marker(int k) {
        const platform::ObjectRef* m[3] = {&top->progressStar1, &top->progressStar2, &top->progressStar3};
        return m[k - 1]->get()->getComponent<platform::Image>()->sprite;
    }
    float fill() { return top->progess.get()->getComponent<platform::Image>()->fillAmount; }
    tussle::UITop* top = nullptr;
};

struct BarCase {
    int s1, s2, s3, score;
    float progress;
    int marker;  // the one turned gold, 0 for none
};

TEST_F(Header, TheBarsThirdsEndAtTheStarScores) {
    // Each of the first two bands is worth 0.33 of the bar and fills in proportion: 500 of 1000
    // gives 0.5 x 0.33 = 0.165, and 1500 lies halfway through the second, 0.33 + 0.165 = 0.495. A
    // score equal to a star score already counts as reaching it.
    const BarCase cases[] = {
        {1000, 2000, 3000, 500, 0.165f, 0},
        {1000, 2000, 3000, 1500, 0.495f, 1},
        {1000, 2000, 3000, 2000, 0.66f, 2},
        {1000, 2000, 3000, 3200, 1.0f, 3},
        {1000, 1000, 3000, 1500, 0.0f, 0},  // star scores that do not rise: no bar,
                                            // no marker
        {0, 2000, 3000, 500, 0.0f, 0},
        {3000, 2000, 1000, 2500, 0.0f, 0},
    };
    for (const BarCase& c : cases) {
        top->star1 = c.s1;
        top->star2 = c.s2;
        top->star3 = c.s3;
        // No case expects -1, so ProgressFor has to write the band even when the answer is 0.
        int band = -1;
        EXPECT_NEAR(top->ProgressFor(c.score, &band), c.progress, 1e-5f) << c.score;
        EXPECT_EQ(band, c.marker) << c.score;
    }
}

TEST_F(Header, AMarkerTurnsGoldHalfASecondAfterItsBandIsReached) {
    top->UpdateProgressBar(1500);
    EXPECT_FLOAT_EQ(top->progress, 0.495f);
    frames(20);
    EXPECT_EQ(marker(1), "fixture/grey");
    frames(15);
    EXPECT_EQ(marker(1), "fixture/Star");
    // The fill may still be on its way to 0.495, so a range is checked; the margin above it only
    // allows for float rounding.
    EXPECT_GT(fill(), 0.40f);
    EXPECT_LT(fill(), 0.495f + 1e-6f) << "the bar stops a little short of its target";
}

TEST_F(Header, AJumpPastTwoBandsTurnsOnlyTheLastMarker) {
    // 900 is below the first star and turns nothing. The jump to 3200 then passes 1000 and 2000 as
    // well, yet only the third marker may change.
    top->UpdateProgressBar(900);
    frames(40);
    top->UpdateProgressBar(3200);
    frames(40);
    EXPECT_EQ(marker(1), "fixture/grey");
    EXPECT_EQ(marker(2), "fixture/grey");
    EXPECT_EQ(marker(3), "fixture/Star");
    EXPECT_GT(fill(), 0.9f);
}

TEST_F(Header, TheScoreCountsUpToTheNewScore) {
    std::string first;
    top->UpdateScoreAmount(400);
    // No frame has run yet, so UpdateScoreAmount itself must have written the starting number.
    first = top->scoreText.get()->getComponent<platform::Label>()->text;
    EXPECT_EQ(first, "0") << "the first frame shows where it counts from";
    frames(10);
    const int midway = std::stoi(top->scoreText.get()->getComponent<platform::Label>()->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 400);
    frames(30);
    EXPECT_EQ(top->scoreText.get()->getComponent<platform::Label>()->text, "400");
    EXPECT_EQ(top->start_, 400);
}

TEST_F(Header, TheLastHealthWarningComesOnceAndWaitsForBlasts) {
    resource("Prefabs/Map/InfoPopupAutoClose", R"({"name": "InfoPopupAutoClose", "components": [{"type": "Popup"}]})");
    auto* warning = w().createObject("Left5Moves")->addComponent<tussle::Left5Moves>();
    frames(2);
    EXPECT_FALSE(warning->animated) << "health 30";
    board->SetupFriendHealth(5);
    board->merging = true;
    frames(2);
    EXPECT_FALSE(warning->animated) << "not while a combination runs";
    // Only the flag changes here; the health is not set again, so the warning has to notice by
    // itself in a later frame.
    board->merging = false;
    frames(2);
    EXPECT_TRUE(warning->animated);
    ASSERT_NE(w().find("InfoPopupAutoClose(Clone)"), nullptr);
    EXPECT_EQ(manager->MessageBoardInfo, "Last 5 Healt!");
}

}  // namespace
