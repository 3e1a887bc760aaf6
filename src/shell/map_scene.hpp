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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/event_names.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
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

    // ---- count-ups and flying icons (map_scene_counter.cpp). Icons fly on
    // the map's canvas from SourceObje to TargetObje; a count-up launches at
    // most 10 of them, 0.05 s apart, each landing advancing the counter. All
    // count-ups share one count of icons in flight, so one can end while its
    // last icons still fly: once it has shown its full value, those icons no
    // longer write the counter (they would put it back below the total).
    // While a counter counts up, only its icons write its text: the label
    // refreshes of the arrival leave it alone, so it never jumps ahead.
    platform::Routine UpdateCounter(platform::ObjectRef CounterText, int curruentValue, int WinAmountValue,
                                    int MaxAmount, platform::ComponentRef<platform::Slider> SliderBar,
                                    std::string FlyObje, platform::ObjectRef SourceObje, float scale,
                                    platform::ObjectRef TargetObje, std::string Clip);
    platform::Routine FlyToTarget(platform::ObjectRef CounterText, int curruentValue, int MaxAmount,
                                  platform::ComponentRef<platform::Slider> SliderBar, std::string FlyObje,
                                  platform::ObjectRef SourceObje, platform::ObjectRef TargetObje, float scale,
                                  int flying, std::string Clip, std::shared_ptr<const bool> countUpEnded = {});
    // The values shown by the icons of one count-up, in launch order (empty
    // when nothing is pending); all 0 for a counter that shows no numbers.
    static std::vector<int> CountUpValues(int curruentValue, int WinAmountValue);
    // How long icon number `flying` (1 for the first) is in the air.
    static float FlightSeconds(int flying);
    // A landing icon's counter text for `value` ("" means no change: value 0).
    static std::string FlightText(int value, int MaxAmount);

    // ---- the friend's words (map_scene_dialogue.cpp)
    // One remark: a bubble on SpeechBubbleTarget for 6 s (only the bubble it
    // opened is taken away when the time is up).
    platform::Routine FriendTalk(std::string Message);
    // The first meeting: greeting, the friend's name, the name prompt and the
    // closing bubble; the buttons stay idle until that bubble is closed.
    platform::Routine FriendFirstTalk();
    // The overlay and hand that lead through the friend screens to a free
    // upgrade.
    platform::Routine UpgradeTutorial();
    // The remarks after three wins or losses in a row, index 0 to 9 (taken
    // modulo 10), for the player's name.
    static std::string WinRemark(int index, const std::string& name);
    static std::string LoseRemark(int index, const std::string& name);
    // The player's name as the remarks write it ("" when none).
    static std::string PlayerNameText();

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
    void StarPassClaimCheck();
    void TrophyRoadClaimCheck();
    // Starts a count-up beside the caller.
    void StartCounter(platform::ObjectRef text, int value, int pending, int maximum,
                      platform::ComponentRef<platform::Slider> bar, const std::string& icon, platform::ObjectRef from,
                      float scale, platform::ObjectRef to, const std::string& clip = {});
    bool tutorialStarted_ = false;               // this controller started the upgrade tutorial
    std::vector<platform::ObjectRef> counting_;  // counter texts a count-up writes
    bool landing_ = false;                       // an icon writes its counter
    bool isCounting(const platform::GameObject* text) const;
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
