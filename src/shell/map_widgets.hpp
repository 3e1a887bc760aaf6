#pragma once
// Small widgets the scenes place on their objects; each acts once when its
// object starts (EpisodeShow on a button):
//   HeartTween         pulses its object between its own scale and 1.2, forever
//   AddButtonRotation  turns its object a quarter turn backwards, again and again
//   BackMap            shows "MAP/stageblur" + (trophy-road episode tier + 1)
//   LobbyBackMap       places "Prefabs/EPISODES/Stage " + tier under its object
//   RandomSelect       activates one of its `node` objects, chosen at random
//   UpdateLaterButton  hides the update popup's "later" when the update is forced
//   EpisodeShow        a button that only clicks
//   bgController       the board's backdrop by the level's episode
#include <string>
#include <vector>

#include "platform/core/object.hpp"

namespace tussle {

class HeartTween : public platform::Component {
public:
    void start() override;
};

class AddButtonRotation : public platform::Component {
public:
    void start() override;
};

class BackMap : public platform::Component {
public:
    platform::ObjectRef BackSprite;  // scene data; the component's own renderer is used
    void start() override;
};

class LobbyBackMap : public platform::Component {
public:
    void start() override;
};

class RandomSelect : public platform::Component {
public:
    std::vector<platform::ObjectRef> node;
    void start() override;
};

class UpdateLaterButton : public platform::Component {
public:
    void start() override;
};

class EpisodeShow : public platform::Component {
public:
    static platform::ComponentRef<EpisodeShow> instance;  // never set
    void EpisodeGoster();
};

class bgController : public platform::Component {
public:
    std::vector<std::string> levels_Bgsprite;  // one per episode; 0 is the scene's own
    platform::ObjectRef current_Bgsprite;      // taken from the own object at start
    // The sprite index for the level (0: keep the scene's own): the last k in
    // 1 .. episode - 1 whose sum of EpisodesRange[1..k] is below the level.
    static int BackdropIndex(int episode, const std::vector<int>& EpisodesRange, int level);
    void start() override;
};

void registerMapWidgets();

}  // namespace tussle
