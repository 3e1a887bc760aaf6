#pragma once
// FriendState: the component on every friend card (sticker). The roster's
// card lists and the chest popup create cards and call StateStart; the
// card's count-up, its stats panel and its taps belong to the collection
// screens.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class FriendState : public platform::Component {
public:
    int FrndIndex = 0;
    std::string Id;
    int RewardCardValue = 0;         // cards won, on a chest-popup card
    bool Locked = false;             // a locked slot (template data)
    platform::ObjectRef FriendName;  // the name label
    platform::ObjectRef LockedArt;   // the locked card's art, shown over the card while the friend is locked

    // Sets the card up for friend `Frnd` (999: the card's own FrndIndex):
    // its opening clip (not on the selection screen), its name, and on the
    // collection screen its locked art while the friend is not unlocked.
    void StateStart(int Frnd);
    // Times StateStart ran (tests).
    int starts() const { return starts_; }

private:
    int starts_ = 0;
};

void registerFriendState();

}  // namespace tussle
