#pragma once
// MapScene: the controller of the scene "Map", the lobby between levels.
//
// The map shows one play button for the highest unlocked level, the lobby
// friend's stand, and the player's progress as counters and bars. Its object
// is named "MapScene"; other screens find the map by that name.
//
// Creation marks the scene and the hard level; start fills every label, sets
// the play button, runs the arrival sequence and starts the map music. The
// play button loads the level and opens the level popup, which spends the
// life. While the first-meeting dialogue has not run (no preference
// "FirstOpenTalk"), Manager::OnlySpeechBubble holds and the play, reward and
// test handlers ignore taps.
//
// Every quotient of the derived values and bars whose step or maximum is not
// above 0 counts as 0, and every bar value is kept within [0, 1]. Art picked
// by episode or tier takes the last sprite of its list past the list's end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/event_names.hpp"
#include "platform/core/object.hpp"
#include "platform/services/clock.hpp"

namespace platform {
class Slider;
class InputField;
class Image;
}  // namespace platform

namespace tussle {

class MapScene : public platform::Component {
public:
    // The controller of the map on show; none outside the map.
    static platform::ComponentRef<MapScene> instance;

    // ---- references set in the scene
    platform::ObjectRef Canvas;
    platform::ObjectRef PlayButton, PlayButtonText, HardIcon;
    platform::ObjectRef HeroesButton, FriendsButton, QuestButton;
    platform::ObjectRef QuestButtonLock, QuestButtonAlert;
    platform::ObjectRef ShopAlert, ShopAlertText;
    platform::ObjectRef StarPassLeftTimeText, SeasonText;
    platform::ObjectRef LobbyFriend, LobbyFriendStand, SpeechBubbleTarget;
    platform::ObjectRef FriendRankLabel;
    platform::ComponentRef<platform::Slider> FriendTrophySlider;
    platform::ObjectRef FriendTrophySliderText, FriendTrophyRankText, FriendPowerRankText;
    platform::ComponentRef<platform::Slider> StarSlider;
    platform::ObjectRef StarSliderText, StarSliderTier, PassIcon, StarPassClaimButton;
    platform::ComponentRef<platform::Slider> PlayerTrophyCurruentSlider, PlayerTrophyTotalSlider,
        PlayerTrophyRewardSlider;
    platform::ObjectRef TrophyIcon, TrophyRoadClaimButton;
    platform::ObjectRef PlayerPuan;
    platform::ComponentRef<platform::Slider> PlayerPuanSlider;
    platform::ObjectRef PuanIcon;
    platform::ObjectRef PlayerXp, XpIcon, XpRewardButton;
    platform::ObjectRef PlayerGems, GemsIcon, PlayerGold, GoldIcon;
    platform::ComponentRef<platform::InputField> InputText;
    // The episode's backdrop and the friend's rank badge, with their art by
    // episode (1 first) and by trophy rank (0 first).
    platform::ComponentRef<platform::Image> EpisodeBackground;
    std::vector<std::string> EpisodeSprites;
    platform::ComponentRef<platform::Image> FriendRankBadge;
    std::vector<std::string> RankBadgeSprites;

    // ---- state
    int level = 0;  // what LevelClick plays
    std::string StarPassLeftTimeString;
    bool NextAnimation = false;
    int flyingItems = 0;
    bool RequestUpdateLabels = false;
    bool speechbubbleshowed = false;
    bool UpdatedLevelButon1 = false;
    bool UpdatedLevelButon2 = false;

    // ---- operations
    void UpdateAllLabels();
    void UpdateLevelButton(int LevelNumber);
    void UpdateLabels(platform::GameObject* CounterText, int curruentValue, int WinAmountValue, int MaxAmount,
                      platform::Slider* SliderBar);
    void StarPassLeftTime();
    void EventControlDays(EVENT_NAME eventName);
    void EventControl(std::string EventName);
    void QuestClaimControl();
    // Starts the arrival sequence unless one runs.
    void CheckRewards();

    // ---- button handlers bound in the scene
    void PlayClick();
    void LevelClick();
    void RandomPlay();
    void QuestButtonClick();
    void OpenStarPass();
    void OpenLifePopup();
    void Showleaderboard();
    void Showachievement();
    void GetRewardGold(int GoldValue);
    void UserRankRewardClaimed();
    void ButtonClickAudio();
    void Destroy();
#ifndef NDEBUG
    // Development handlers; not in release builds.
    void GetReward();
    void Getgold();
    void GetGems();
    void GetStarPass();
    void deleteallkey();
    void ChangeSimplity();
#endif

    // ---- the rules behind the labels, on plain values
    // a / b in integer division; 0 when b is not above 0.
    static int StepQuotient(int a, int b);
    // A bar's value, kept within [0, 1]; 0 when the maximum is not above 0.
    static float BarFraction(double value, double maximum);
    // The counter text of UpdateLabels: v, or v + "/" + max when max is not 0,
    // with v = current - pending floored at 0.
    static std::string CounterText(int curruentValue, int WinAmountValue, int MaxAmount);
    // The season countdown for the end date and today, in whole calendar
    // years, months and days (SeasonSpanTo); `ended` tells whether the season
    // is over, which it is from the day after its end day.
    static std::string SeasonLeftText(int endYear, int endMonth, int endDay, const platform::LocalDateTime& today,
                                      bool& ended);
    // The first hard-level period that divides `openedLevel` (0 never does).
    static std::optional<int> HardLevelFor(int openedLevel, const std::vector<int>& periods);
    // The sprite for a 0-based index: the first below 0, the last past the end.
    static std::string PickSprite(const std::vector<std::string>& sprites, int index);

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    platform::Routine ArrivalSequence();
    void OpenLevelPopup();
    bool Idle() const;  // the first-meeting dialogue holds the buttons
};

// The random-play range [low, high): from level 100 to one below maxLevel,
// within the level files there are. When it is empty, the highest level file
// alone. Worked out at start-up.
struct RandomPlayRange {
    int low = 100;
    int high = 200;  // exclusive
};
RandomPlayRange CheckRandomPlayRange(int maxLevel);
const RandomPlayRange& randomPlayRange();

void registerMapScene();

}  // namespace tussle
