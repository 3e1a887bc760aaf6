#pragma once
// NewLife: the lives singleton. For now it holds the lives count with its
// setter rule and the fields the shell resets; the refill timer, the
// catch-up of the time spent closed and the lives screens come with the
// economy's own work.
//
// Singleton: the first object becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own
// object. The object survives scene loads.
#include "platform/core/object.hpp"

namespace tussle {

class NewLife : public platform::Component {
public:
    static NewLife* instance;

    int maxLives = 5;
    double timerForLife = 0;              // seconds gathered toward the next life
    bool unlimitedLifePurchased = false;  // permanent unlimited lives
    bool rewardLifeLive = false;          // a timed unlimited-life window runs

    // The lives count. The setter ignores every write while lives are
    // unlimited (bought or timed); otherwise it stores the value in the
    // preference "Lives" and flushes. It does not clamp.
    int lives() const { return lives_; }
    void lives(int value);

    // Puts the state held in memory back to a fresh install's, writing
    // nothing (used when all progress is deleted): full lives, no timer, no
    // unlimited lives.
    void ResetToDefaults();

    // Takes the singleton and restores the lives from "Lives" (full when
    // absent).
    void awake() override;
    void onDestroy() override;

private:
    int lives_ = 5;
};

void registerNewLife();

}  // namespace tussle
