/*
 * Drives the screen shown after a won level. start launches the Opening coroutine, which copies
 * the level numbers into level_ and openedLevel, updates the shared AI, GameData and Manager
 * objects, fills the rows and labels, and launches ShowStars as a second coroutine. The button and
 * reporting methods later read level_ and openedLevel, so they give sensible results only after
 * Opening has run its first part. The singletons can be null, and most steps are simply skipped
 * when theirs is. Rewarded-ad events arrive through a subscription held between onEnable and
 * onDisable.
 */
#include "economy/ui_win_popup.hpp"

#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/reward_manager.hpp"
#include "friends/ai.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/outside/game_services.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/background_music.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/transition.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Gives 0 when there is no loader, so Opening can store the result without a check of its own.
int currentLevel() {
    const StageLoader* loader = StageLoader::Get();
    return loader != nullptr ? loader->Stage : 0;
}

// A hidden row keeps its old text, because the label is written only for a row that is shown.
void showRow(const platform::ObjectRef& row, const platform::ObjectRef& text, bool shown, int amount) {
    showObject(row, shown);
    if (shown) setLabelText(text, std::to_string(amount));
}

}  // namespace

// The fixed level is tested first, so it wins even if the rating was already offered in this run.
// The check for showRateUsEvery <= 0 must stay ahead of the modulo, which would otherwise divide
// by zero. With beginLevelRateUs 10 and showRateUsEvery 5, level 10 gives true at once, level 14
// with 15 opened gives true if nothing was offered yet, and level 9 with 10 opened gives false.
bool UIWinPopup::RateOffered(int level, int opened, int beginLevelRateUs, int showRateUsEvery, bool offeredThisRun) {
    if (level == beginLevelRateUs) return true;
    if (offeredThisRun || showRateUsEvery <= 0) return false;
    return opened % showRateUsEvery == 0 && level > beginLevelRateUs;
}

void UIWinPopup::start() { startRoutine(Opening(), "Opening"); }

void UIWinPopup::update() {
    // The last flights of the level may still add to the score.
    if (const itemGrid* board = itemGrid::instance) setLabelText(ScoreText, std::to_string(board->score));
}

void UIWinPopup::onEnable() {
    // The callback captures a component reference instead of this, so an event that arrives after
    // the popup is gone finds null and returns.
    platform::ComponentRef<UIWinPopup> self(this);
    adToken_ = platform::ads().subscribe([self](const platform::AdEvent& e) {
        UIWinPopup* popup = self.get();
        if (popup == nullptr) return;
        if (e.kind == platform::AdEventKind::RewardedCompleted) popup->RewardedAdCompletedHandler(e);
        if (e.kind == platform::AdEventKind::RewardedSkipped) popup->RewardedAdSkippedHandler(e);
    });
}

void UIWinPopup::onDisable() {
    // Token 0 means no subscription. Resetting it afterwards keeps a second disable from
    // unsubscribing the same token again.
    if (adToken_ != 0) platform::ads().unsubscribe(adToken_);
    adToken_ = 0;
}

void UIWinPopup::showRows() {
    const GameData* gd = GameData::instance;
    const Manager* m = Manager::instance;
    // Without GameData there are no amounts to show, so the rows and their parent stay as they
    // were.
    if (gd == nullptr) return;
    showRow(RewardTrophy, TrophyText, gd->WinTrophyAmount > 0, gd->WinTrophyAmount);
    showRow(RewardGold, GoldText, gd->WinGoldAmount > 0, gd->WinGoldAmount);
    // The quest row needs both an amount and the quest event to have begun. Opening applies the
    // same level threshold before it credits the counters.
    const bool quests = gd->WinQuestAmount > 0 && m != nullptr && gd->openedLevel() >= m->BeginLevelQuestEvent;
    showRow(RewardQuest, RewardQuestText, quests, gd->WinQuestAmount);
    // One condition governs two rows: the star row follows the rank gain and not its own amount,
    // so the two appear and disappear together.
    const bool rankUp = gd->WinFriendTrophyRankAmount > 0;
    showRow(RewardTrophyRank, RewardTrophyRankText, rankUp, gd->WinFriendTrophyRankAmount);
    showRow(RewardStar, RewardStarText, rankUp, gd->RewardTrophyRankAmount);
    showRow(RewardXp, RewardXpText, gd->WinXpAmount > 0, gd->WinXpAmount);

    // The shown rows side by side, centred under their parent.
    if (RewardRows.get() == nullptr) return;
    // The active state is read back from the objects after the showRow calls above, so this list
    // must be built after them. The order in the braces is the order from left to right, and rows
    // without an object are left out.
    std::vector<platform::GameObject*> shown;
    for (const platform::ObjectRef* row :
         {&RewardTrophy, &RewardGold, &RewardQuest, &RewardTrophyRank, &RewardStar, &RewardXp})
        if (platform::GameObject* obj = row->get(); obj != nullptr && obj->activeSelf()) shown.push_back(obj);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        platform::Vec3 p = shown[i]->transform().localPosition();
        // Centres the row positions around x = 0. With a spacing of 170, three rows land at -170,
        // 0 and 170, and two rows at -85 and 85. Only x changes, so the y and z set in the
        // template survive. With no rows the loop body never runs, so the unsigned size() - 1 is
        // not evaluated for an empty list.
        p.x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * rowSpacing;
        shown[i]->transform().setLocalPosition(p);
    }
    showObject(RewardRows, !shown.empty());
}

// Everything up to the co_await of endOfFrame runs without a pause, so the popup is filled before
// the routine first yields. What follows that wait runs at the end of the same frame.
platform::Routine UIWinPopup::Opening() {
    GameData* gd = GameData::instance;
    Manager* m = Manager::instance;
    // Kept for the whole life of the popup, because MapAutoPopup and AnalyticEvent use it later,
    // when the loader may already name another stage.
    level_ = currentLevel();
    const int opened = gd != nullptr ? gd->openedLevel() : 0;

    if (AI* ai = AI::instance) {
        // Both setters write to the preferences at once. AI::FirstStartBalance reads the two
        // streaks at a later level start, where they scale its simplicity value.
        ai->WinLevel(ai->WinLevel() + 1);
        ai->LoseLevel(0);
    }
    if (gd != nullptr && m != nullptr) {
        // The opened level has already moved on, so a win of hard level 20 is recognised by opened
        // being 21. Testing opened > 1 first keeps an opened level of 1 from matching a
        // HardLevelNumber of 0.
        if (opened > 1 && opened - 1 == m->HardLevelNumber)
            gd->PlayerTotalHardLevelWin(gd->PlayerTotalHardLevelWin() + 1);
        if (opened >= m->BeginLevelBoosterPartyEvent) ++m->BoosterPartyWinLevel;
    }
    if (m != nullptr) m->autoPopup = level_ + 1;
    showRows();
    if (const itemGrid* board = itemGrid::instance) setLabelText(ScoreText, std::to_string(board->score));

    // The stars must be hidden before ShowStars starts, since that routine only switches them on.
    // The button stays hidden until the end of the frame.
    showObject(ButtonPlay, false);
    showObject(star1, false);
    showObject(star2, false);
    showObject(star3, false);
    if (BackgroundMusic* music = BackgroundMusic::instance) music->WinMusic();
    // Has to be set before the rating test below, which takes it as an argument, and before
    // MapAutoPopup can be pressed.
    openedLevel = opened;

    if (m != nullptr && level_ < m->EpisodemaxLevel)
        Language::StartGlobalTranslateWord(Label.get(), "Level ", 0, std::to_string(level_));
    else Language::StartGlobalTranslateWord(Label.get(), "RANDOM PLAY", 0, "");

    // An existing RateKey rules the offer out for good, while RateGosterildi only blocks the
    // periodic offers. It is set after an offer at the fixed level too, so a periodic one does not
    // follow it.
    if (m != nullptr && !platform::prefs().hasKey(m->RateKey) &&
        RateOffered(level_, openedLevel, m->BeginLevelRateUs, m->ShowRateUsEvery, m->RateGosterildi)) {
        ShowRate();
        m->RateGosterildi = true;
    }

    // Started as a routine of its own and not awaited, so the star delays do not hold back the
    // continue button or the reports below.
    startRoutine(ShowStars(), "ShowStars");
    co_await platform::endOfFrame();

    showObject(ButtonPlay, true);
    AnalyticEvent();
    if (gd != nullptr && m != nullptr && gd->openedLevel() >= m->BeginLevelQuestEvent) QuestsSaveData();
}

platform::Routine UIWinPopup::ShowStars() {
    const platform::GameObject* boardObject = platform::world().find("Board");
    const itemGrid* board = boardObject != nullptr ? boardObject->getComponent<itemGrid>() : nullptr;
    // The star count is copied before the first wait. The loop therefore never touches the board
    // again, even if it goes away during the delays.
    const int stars = board != nullptr ? board->star : 0;
    co_await platform::waitSeconds(0.5f);
    // Images and sounds are matched by index, so both arrays must keep the same order.
    const platform::ObjectRef images[] = {star1, star2, star3};
    void (AudioManager::*sounds[])() = {&AudioManager::Star1Audio, &AudioManager::Star2Audio,
                                        &AudioManager::Star3Audio};
    // The count is capped at three, the number of images, whatever the board holds.
    for (int i = 0; i < 3 && i < stars; ++i) {
        if (i > 0) co_await platform::waitSeconds(0.5f);
        platform::GameObject* star = images[i].get();
        // A missing image skips its sound and burst but not the delay before it, so the remaining
        // stars keep their timing.
        if (star == nullptr) continue;
        star->setActive(true);
        AudioManager::Play(sounds[i]);
        // The template is checked before it is instantiated; without it the star still appears
        // with its sound, only without the burst.
        if (platform::world().hasTemplate(Manager::StarExplode())) {
            if (platform::GameObject* fx = platform::world().instantiate(Manager::StarExplode(), star)) {
                fx->transform().setLocalPosition(transform().localPosition());
                // The burst is drawn for the board; on the popup's star it is shown larger.
                fx->transform().setLocalScale({burstScale, burstScale, 1});
            }
        }
    }
    co_await platform::waitSeconds(0.2f);
}

void UIWinPopup::ShowRate() {
    const Manager* m = Manager::instance;
    if (m != nullptr && m->Xalt) return;
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->RatePopup, "", "", 0);
}

void UIWinPopup::AnalyticEvent() {
    // Uses the level stored by Opening, so a call made earlier would report level 0.
    const std::string level = std::to_string(level_);
    platform::analytics().levelComplete(level);
    platform::analytics().trackEvent(level, {}, platform::AttributionType::LevelComplete);
    platform::analytics().trackEvent("LEVEL COMPLETE CUSTOM", {{"Level Number ", level_}},
                                     platform::AttributionType::View);
}

void UIWinPopup::QuestsSaveData() {
    const itemGrid* board = itemGrid::instance;
    Manager* m = Manager::instance;
    if (board == nullptr || m == nullptr) return;
    // The counters are read and not cleared here, so a second call would credit the same values
    // again. Opening calls this once per popup.
    for (const itemGrid::QuestCount& q : board->QuestCounters())
        if (q.value > 0) m->QuestAddValue(q.name, q.value);
}

void UIWinPopup::MapAutoPopup() {
    // continued_ is set only once a transition has been accepted. A refused one leaves it false,
    // so the player can press the button again.
    if (continued_) return;
    const Manager* m = Manager::instance;
    if (m == nullptr) return;
    // With FirstGoMap 10, an opened level of 11 goes to the map, while 10 goes straight on to the
    // play scene.
    if (m->FirstGoMap < openedLevel) {
        AudioManager::Play(&AudioManager::ButtonClickAudio);
        if (!Transition::LoadLevel("Map", 0.1f, platform::Color::black())) return;
        continued_ = true;
        Manager::instance->autoPopup = level_ + 1;
        return;
    }
    StageLoader* loader = StageLoader::Get();
    if (loader == nullptr) return;
    // The stage number must be set before LoadLevel, which takes no argument. The play scene is
    // requested only after the level has loaded.
    loader->Stage = openedLevel;
    if (!loader->LoadLevel()) {
        // The next level does not load: the map is the way on.
        platform::logError("Win popup: level " + std::to_string(openedLevel) + " does not load; back to the map");
        if (Transition::LoadLevel("Map", 0.1f, platform::Color::black())) continued_ = true;
        return;
    }
    if (Transition::LoadLevel("Play", 0.1f, platform::Color::black())) continued_ = true;
}

void UIWinPopup::doubleScore() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (AdsManager* ads = AdsManager::instance) ads->ShowReward();
}

void UIWinPopup::doubleStar() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (AdsManager* ads = AdsManager::instance) ads->ShowReward();
}

void UIWinPopup::RewardedAdCompletedHandler(const platform::AdEvent&) {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

void UIWinPopup::RewardedAdSkippedHandler(const platform::AdEvent&) {
    platform::logInfo("Rewarded ad was skipped. The user should NOT be rewarded.");
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

void UIWinPopup::zipla() { AudioManager::Play(&AudioManager::DropAudio); }
void UIWinPopup::bostikirti() { AudioManager::Play(&AudioManager::PopupBosTikirtiAudio); }
void UIWinPopup::dolutikirti() { AudioManager::Play(&AudioManager::PopupDolutikirtiAudio); }
void UIWinPopup::swosh() { AudioManager::Play(&AudioManager::PopupSwoshAudio); }
void UIWinPopup::bonuscoins() { AudioManager::Play(&AudioManager::PopupBonusCoinsAudio); }

void UIWinPopup::achievementReport() {
    const Manager* m = Manager::instance;
    const GameData* gd = GameData::instance;
    // Scores are sent only when game services are enabled and the Amazon flag is off.
    if (m == nullptr || gd == nullptr || m->Amazon || !m->GameServices) return;
    platform::gameServices().reportScore("score leaderboard", gd->toplamScore());
    int stars = 0;
    // Adds up the stars of levels 1 to openedLevel, both included. With openedLevel still 0 the
    // loop does not run and the total is 0.
    for (int level = 1; level <= openedLevel; ++level) stars += gd->GetLevelStar(level);
    platform::gameServices().reportScore("star leaderboard", stars);
    // The threshold includes 75: a total of 74 does not unlock the achievement, 75 does.
    if (stars > 74) platform::gameServices().unlockAchievement("collect star 75");
}

platform::Routine UIWinPopup::ShowEpisodeReward() {
    RewardManager* rewards = RewardManager::instance;
    if (rewards == nullptr) co_return;
    rewards->RewardPopup = true;
    // Acts as the signal for the wait below. It is raised before the popup is created, so that a
    // popup closing early cannot have its reset overwritten.
    rewards->infoPopupOpened = true;
    constexpr const char* kNewEpisode = "Prefabs/Promo/NewEpisodePopup";
    platform::GameObject* canvas = platform::world().find("Canvas");
    if (canvas != nullptr && platform::world().hasTemplate(kNewEpisode)) {
        platform::world().instantiate(kNewEpisode, canvas);
    } else {
        platform::logError(std::string("missing template: ") + kNewEpisode);
        // No popup exists to lower the flag, so it is lowered here; otherwise the loop below would
        // wait without end.
        rewards->infoPopupOpened = false;
    }
    // The manager is looked up again on each frame, because it may disappear during the wait. A
    // null instance ends the loop, and the chest is then skipped.
    while (RewardManager::instance != nullptr && RewardManager::instance->infoPopupOpened)
        co_await platform::nextFrame();
    if (RewardManager* r = RewardManager::instance) r->StartRewardChest(CHEST_TYPE::SilverChest, 0, 0, 0, 0);
    co_await platform::waitSeconds(0.5f);
}

// Registers members under string names. Anything that refers to a member by name depends on the
// string, so renaming a C++ member should leave its string alone.
void registerUIWinPopup() {
    platform::registry()
        .add<UIWinPopup>("UIWinPopup")
        .field("Label", &UIWinPopup::Label)
        .field("TrophyText", &UIWinPopup::TrophyText)
        .field("GoldText", &UIWinPopup::GoldText)
        .field("RewardQuestText", &UIWinPopup::RewardQuestText)
        .field("RewardStarText", &UIWinPopup::RewardStarText)
        .field("RewardTrophyRankText", &UIWinPopup::RewardTrophyRankText)
        .field("RewardXpText", &UIWinPopup::RewardXpText)
        .field("RewardTrophy", &UIWinPopup::RewardTrophy)
        .field("RewardGold", &UIWinPopup::RewardGold)
        .field("RewardQuest", &UIWinPopup::RewardQuest)
        .field("RewardStar", &UIWinPopup::RewardStar)
        .field("RewardTrophyRank", &UIWinPopup::RewardTrophyRank)
        .field("RewardXp", &UIWinPopup::RewardXp)
        .field("star1", &UIWinPopup::star1)
        .field("star2", &UIWinPopup::star2)
        .field("star3", &UIWinPopup::star3)
        .field("ButtonPlay", &UIWinPopup::ButtonPlay)
        .field("ScoreText", &UIWinPopup::ScoreText)
        .field("RewardRows", &UIWinPopup::RewardRows)
        .field("rowSpacing", &UIWinPopup::rowSpacing)
        .field("burstScale", &UIWinPopup::burstScale)
        .field("openedLevel", &UIWinPopup::openedLevel)
        .method("MapAutoPopup", &UIWinPopup::MapAutoPopup)
        .method("ShowRate", &UIWinPopup::ShowRate)
        .method("AnalyticEvent", &UIWinPopup::AnalyticEvent)
        .method("QuestsSaveData", &UIWinPopup::QuestsSaveData)
        .method("doubleScore", &UIWinPopup::doubleScore)
        .method("doubleStar", &UIWinPopup::doubleStar)
        .method("zipla", &UIWinPopup::zipla)
        .method("bostikirti", &UIWinPopup::bostikirti)
        .method("dolutikirti", &UIWinPopup::dolutikirti)
        .method("swosh", &UIWinPopup::swosh)
        .method("bonuscoins", &UIWinPopup::bonuscoins)
        .method("achievementReport", &UIWinPopup::achievementReport)
        .routine("ShowStars", &UIWinPopup::ShowStars)
        .routine("ShowEpisodeReward", &UIWinPopup::ShowEpisodeReward);
}

}  // namespace tussle
