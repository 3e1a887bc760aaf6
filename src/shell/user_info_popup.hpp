#pragma once
// UserInfoPopup: the player's profile: name, rank and experience, trophies,
// episode, wins and losses, hard levels won, levels played, score points,
// stars and the balancer's simplicity, read once when it opens. Only the
// name follows later changes (a name saved in the name popup shows in the
// next frame; an empty name never replaces the shown one).
//
// PlayerNameInput: the name popup ("PlayerNameInputPopup(Clone)"), one text
// field. The name is stored trimmed, without control characters and cut to
// 20 characters; an empty name is stored too. Names are only ever shown in
// plain labels.
#include <string>

#include "platform/core/object.hpp"

namespace platform {
class Slider;
class InputField;
}  // namespace platform

namespace tussle {

class UserInfoPopup : public platform::Component {
public:
    platform::ObjectRef PlayerName, PlayerRank, PlayerXp, PlayerTrophies, PlayerEpisode, PlayerVictories, PlayerDefeats,
        PlayerHardLevelVictories, PlayerTotalPlay, PlayerScore, PlayerStar, CurruentSimlicityText;
    platform::ComponentRef<platform::Slider> XpSlider;

    // Opens the name popup.
    void ChangeName();

    // The experience label ("50/100") and the slider's value for the
    // experience and the rank's step; a step not above 0 shows 0 and 0.
    static std::string XpText(int xp, int step);
    static float XpFraction(int xp, int step);

    void start() override;
    void update() override;
};

class PlayerNameInput : public platform::Component {
public:
    platform::ComponentRef<platform::InputField> InputText;

    static constexpr int kMaxNameLength = 20;
    // The name as it is stored.
    static std::string CleanName(const std::string& typed);

    void SaveName();
    void CloseNamePopup();

    // The field takes the typing at once.
    void start() override;
};

void registerUserInfoPopup();

}  // namespace tussle
