#pragma once
// UITop: the level header. Pieces hand it the score as it grows; the count-up
// of the score label and the star bar belong to the header itself.
#include "platform/core/object.hpp"

namespace tussle {

class UITop : public platform::Component {
public:
    // Starts the count-up of the score display to `score`.
    void UpdateScoreAmount(int score);
    // Moves the star bar to `score`.
    void UpdateProgressBar(int score);

    // The last values handed over (what the display heads for).
    int scoreShown() const { return scoreShown_; }
    int progressShown() const { return progressShown_; }

private:
    int scoreShown_ = 0;
    int progressShown_ = 0;
};

void registerUITop();

}  // namespace tussle
