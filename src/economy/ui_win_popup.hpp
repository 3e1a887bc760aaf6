#pragma once
// UIWinPopup: the win popup (PopupManager::Win, shown as "Win(Clone)"),
// opened by the level end once the result is saved.
//
// In the frame it is shown it raises the win streaks, the hard-level wins and
// the booster-party streak, names the level the map opens next, lists the
// level's pending rewards (a row only when it has something to show), starts
// the win music, names the level ("Level N", or "RANDOM PLAY" from the
// episode limit on) and may offer the rating. The stars then come in one by
// one, 0.5 s apart after a 0.5 s wait, each with its sound and a burst. At
// the end of that first frame the continue button shows, the completion is
// reported and the level's quest counters are credited.
//
// Continue goes to the map, or, for the first levels (up to
// Manager::FirstGoMap), straight into the highest unlocked level (no life is
// spent on that road). It acts once per popup.
//
// A completed or skipped rewarded ad is only answered (sound, next ad
// loaded): nothing on this popup grants a reward for an ad.
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
struct AdEvent;
}

namespace tussle {

class UIWinPopup : public platform::Component {
public:
    platform::ObjectRef Label;  // the title
    platform::ObjectRef TrophyText, GoldText, RewardQuestText, RewardStarText, RewardTrophyRankText, RewardXpText;
    platform::ObjectRef RewardTrophy, RewardGold, RewardQuest, RewardStar, RewardTrophyRank, RewardXp;
    platform::ObjectRef star1, star2, star3;
    platform::ObjectRef ButtonPlay;
    platform::ObjectRef ScoreText;   // the level's score
    platform::ObjectRef RewardRows;  // the rows' parent: the shown rows stand centred in it
    float rowSpacing = 170;
    float burstScale = 2.5f;  // of the star burst
    int openedLevel = 0;      // GameData::openedLevel as the popup is shown (after the save)

    // The continue button.
    void MapAutoPopup();
    // The stars of the board "Board", revealed one by one.
    platform::Routine ShowStars();
    // The rating popup, unless this is the alternate-store build.
    void ShowRate();
    // The level-complete events (analytics and attribution).
    void AnalyticEvent();
    // Credits every non-zero quest counter of the board to its quest id.
    void QuestsSaveData();
    // Buttons no template binds: the click sound and a rewarded ad, rewarding nothing.
    void doubleScore();
    void doubleStar();
    // Animation-event sound hooks.
    void zipla();
    void bostikirti();
    void dolutikirti();
    void swosh();
    void bonuscoins();
    // Operations that nothing calls (a template may bind them).
    void achievementReport();
    platform::Routine ShowEpisodeReward();

    void RewardedAdCompletedHandler(const platform::AdEvent& event);
    void RewardedAdSkippedHandler(const platform::AdEvent& event);

    // Whether the rating is offered at a win of `level` with `openedLevel`
    // unlocked (the rating key absent): the fixed level, or once a run at the
    // periodic levels past it.
    static bool RateOffered(int level, int openedLevel, int beginLevelRateUs, int showRateUsEvery, bool offeredThisRun);

    bool continued() const { return continued_; }

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    platform::Routine Opening();
    void showRows();
    int level_ = 0;
    bool continued_ = false;
    int adToken_ = 0;
};

void registerUIWinPopup();

}  // namespace tussle
