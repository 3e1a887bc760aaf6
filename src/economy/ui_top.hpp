#pragma once
// UITop: the header above the board: the level label, the score that counts
// up, a bar whose thirds end at the level's three star scores with a star
// marker that turns gold at each, and the move counter. Destroyed pieces hand
// it the score as it grows.
//
// Left5Moves: beside the header, it warns once per level when the friend
// health falls to 5.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class UITop : public platform::Component {
public:
    platform::ObjectRef levelText;  // labels
    platform::ObjectRef scoreText;
    platform::ObjectRef movesText;
    platform::ObjectRef progess;                                      // the score bar (an Image, fill 0..1)
    platform::ObjectRef progessmoves;                                 // the moves bar (an Image)
    platform::ObjectRef progressStar1, progressStar2, progressStar3;  // the markers (Images)
    int star1 = 0, star2 = 0, star3 = 0;                              // the level's star scores
    float progress1 = 0.33f, progress2 = 0.66f, progress3 = 1.0f;
    float progress = 0;                                            // the last bar target
    bool greeting1 = false, greeting2 = false, greeting3 = false;  // the marker has been turned gold
    float duration = 0.5f;                                         // count-up, bar movement and marker delay
    int start_ = 0;  // the score shown at the end of the last count-up ("start")

    // On the first frame: "Level N", a score of 0, the star scores of the
    // level, an empty score bar and a full moves bar.
    void start() override;
    // Counts the score label up to `score` over `duration`.
    void UpdateScoreAmount(int score);
    platform::Routine StartUpdateScore(int target);
    // Moves the bar toward the fraction of `score` and turns the marker of a
    // band reached for the first time gold.
    void UpdateProgressBar(int score);
    platform::Routine StartUpdateProgress(float p);
    platform::Routine Star2Gold(platform::ObjectRef marker);
    // The bar fraction of `score` against the star scores. Star scores that
    // are not increasing make a division they would break give 0, and no marker.
    float ProgressFor(int score, int* band) const;
    void Set5Moves();
    void Set2Moves();
    void DecreaseMoves(bool effect);
    void UpdateProgressBarMoves(int moves);

    // The last score handed to the count-up and to the bar.
    int scoreShown() const { return scoreTarget_; }
    int progressShown() const { return progressScore_; }

private:
    void showMoves();
    int scoreTarget_ = 0;
    int progressScore_ = 0;
};

class Left5Moves : public platform::Component {
public:
    bool animated = false;  // the warning has been given
    void update() override;
};

void registerUITop();

}  // namespace tussle
