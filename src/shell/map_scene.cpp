/*
 * Drives the lobby: it turns saved progress into labels, bars and the play button, and turns taps
 * into loaded levels and popups. awake puts the scene mark and the hard level on Manager before
 * start draws, because the button's colour depends on that number. UpdateAllLabels reads GameData,
 * writes derived tiers back to it, and passes the values through the static rules, less the
 * winnings still pending. The level handlers share one path: set the StageLoader's Stage, load,
 * and open the level popup only if the load succeeded. Manager, GameData and the popup manager may
 * be absent, and the work that needs them is then skipped.
 */
#include "shell/map_scene.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "board/pieces/stage_loader.hpp"
#include "economy/achievement_list.hpp"
#include "economy/event_life.hpp"
#include "economy/reward_manager.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/outside/game_services.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/slider.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/background_music.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

platform::ComponentRef<MapScene> MapScene::instance;

namespace {

// The object name that both the back key and OpenLevelPopup search for; if the popup's object gets
// another name, the back key loses its first choice and a second level popup can open over the
// first.
constexpr const char* kLevelPopup = "LevelPopup(Clone)";

// Holds the header's default range [100, 200) until CheckRandomPlayRange replaces it.
RandomPlayRange g_randomPlay;

// The highest N for which "Levels/1" .. "Levels/N" all exist.
int highestLevelFile() {
    // Counts up from 1.json and stops at the first gap, so files 1, 2 and 4 give 2, and a folder
    // without 1.json gives 0. With the error_code overload, a path that can't be examined counts
    // as missing instead of throwing.
    const std::filesystem::path dir = platform::world().assetsDir() / "resources" / "Levels";
    std::error_code ec;
    int n = 0;
    while (n < 100000 && std::filesystem::is_regular_file(dir / (std::to_string(n + 1) + ".json"), ec)) ++n;
    return n;
}

void setBar(platform::Slider* bar, float value) {
    if (bar != nullptr) bar->setValue(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

// ---------------------------------------------------------------- plain rules

int MapScene::StepQuotient(int a, int b) { return b > 0 ? a / b : 0; }

// Writing the test as !(maximum > 0) also catches a NaN maximum, which maximum <= 0 would let
// through. A value that is not finite gives an empty bar; 30 of 40 gives 0.75 and 50 of 40 gives
// 1.
float MapScene::BarFraction(double value, double maximum) {
    if (!(maximum > 0) || !std::isfinite(value)) return 0;
    return float(std::clamp(value / maximum, 0.0, 1.0));
}

// The subtraction is done in long long so that extreme ints can't overflow. With 120 held and 20
// pending the text is "100", or "100/300" when the maximum is 300; with 10 held and 20 pending it
// is "0".
std::string MapScene::CounterText(int curruentValue, int WinAmountValue, int MaxAmount) {
    const long long v = std::max(0LL, (long long)curruentValue - WinAmountValue);
    return MaxAmount != 0 ? std::to_string(v) + "/" + std::to_string(MaxAmount) : std::to_string(v);
}

// Picks one of three forms by the largest unit left: years, months and days; or the total number
// of days once less than a year is left; or just the days in the last month. An ended season
// returns its own message without the heading.
std::string MapScene::SeasonLeftText(int endYear, int endMonth, int endDay, const platform::LocalDateTime& today,
                                     bool& ended) {
    // The season runs through its end day: it is over from the day after.
    const SeasonSpan left = SeasonSpanTo(endYear, endMonth, endDay, today);
    ended = left.passed;
    if (ended) return Language::Translate("Season ended. New season coming soon!");
    const std::string head = Language::Translate("Seasons Ends In ") + "\n";
    if (left.years > 0) {
        // The text key ends in a space, which would be left hanging at the end of the line here,
        // so one trailing space is removed.
        std::string days = Language::TranslateFilled("#Days ", std::to_string(left.days));
        if (!days.empty() && days.back() == ' ') days.pop_back();
        return head + std::to_string(left.years) + "Y " + std::to_string(left.months) + "M " + days;
    }
    // Months are not shown in this form, so it needs totalDays; left.days alone would be only the
    // remainder after the whole months.
    if (left.months > 0) return head + Language::TranslateFilled("# Days", std::to_string(left.totalDays));
    return head + Language::TranslateFilled("#Days ", std::to_string(left.days));
}

// Returns the opened level itself, not the period that matched. With periods 7 and 10, level 30
// gives 30 and level 31 gives nothing. The p > 0 test comes first because a remainder by 0 is
// undefined.
std::optional<int> MapScene::HardLevelFor(int openedLevel, const std::vector<int>& periods) {
    for (int p : periods)
        if (p > 0 && openedLevel % p == 0) return openedLevel;
    return std::nullopt;
}

// An empty list gives an empty name, and this must be settled first, since clamping to size - 1
// would otherwise produce -1. With three sprites, index 5 gives the third.
std::string MapScene::PickSprite(const std::vector<std::string>& sprites, int index) {
    if (sprites.empty()) return {};
    if (index < 0) index = 0;
    if (index >= int(sprites.size())) index = int(sprites.size()) - 1;
    return sprites[std::size_t(index)];
}

// high is exclusive, hence files + 1, which lets the highest file be drawn. With maxLevel 500 and
// 300 files the range is [100, 301), levels 100 to 300. With 60 files, high is 61, below low, so
// the fallback is [60, 61), level 60 alone. With no files the fallback is level 1, so the range is
// never empty.
RandomPlayRange CheckRandomPlayRange(int maxLevel) {
    const int files = highestLevelFile();
    RandomPlayRange r;
    r.low = 100;
    r.high = std::min(maxLevel, files + 1);
    if (r.low >= r.high) {
        r.low = std::max(files, 1);
        r.high = r.low + 1;
        platform::logInfo("Random play: no level from 100 to " + std::to_string(maxLevel - 1) +
                          "; random play plays level " + std::to_string(r.low));
    }
    g_randomPlay = r;
    return r;
}

const RandomPlayRange& randomPlayRange() { return g_randomPlay; }

// ---------------------------------------------------------------- lifecycle

void MapScene::awake() {
    // The first live controller keeps the reference; a later one does not take it over.
    if (!instance) instance = this;
    Manager* m = Manager::instance;
    platform::Prefs& p = platform::prefs();
    // This is the flag Idle reads, so it has to be set before the first tap can arrive. Nothing in
    // this function clears it when the preference exists.
    if (m != nullptr && !p.hasKey("FirstOpenTalk")) m->OnlySpeechBubble = true;
    const int lastSelected = p.getInt("LastSelectedFriend", 0);
    platform::logInfo("LastSelectedFriend :" + std::to_string(lastSelected));
    if (m != nullptr) {
        m->CurrentScene = CURRENT_SCENE::MAP;
        m->RewardPlay = false;
    }
    const AI* ai = AI::instance;
    const float simplicity = ai != nullptr ? ai->curruentsimplicity : 0;
    // The value is cut to a whole number before it is stored, so 12.9 is saved as 12. Without an
    // AI, 0 is stored.
    const int truncated = platform::truncateToInt(simplicity);
    p.setInt("Lastcurruentsimplicity", truncated);
    p.flush();
    FriendsManager* friends = FriendsManager::instance;
    if (friends != nullptr) friends->Stage = FriendsManager::STAGE_FRIEND::LOBBY;
    platform::logInfo(std::to_string(friends != nullptr ? friends->SelectedFriendNum : 0) + "/" +
                      std::to_string(truncated) + "/" + std::to_string(ai != nullptr ? ai->WinLevel() : 0) + "/" +
                      std::to_string(ai != nullptr ? ai->LoseLevel() : 0));

    // When no period divides the opened level, both HardLevelNumber and the saved preference keep
    // their earlier values. The play button is marked hard only while its level equals that
    // number, so an old number does not mark a new level.
    const GameData* data = GameData::instance;
    if (m != nullptr && data != nullptr) {
        if (const auto hard = HardLevelFor(data->openedLevel(), m->HardLevelPeriod)) {
            m->HardLevelNumber = *hard;
            p.setInt("hard_level_num", *hard);
            p.flush();
        }
    }
}

// The order matters: StarPassLeftTime may switch the star pass off, and the labels are filled
// before CheckRewards starts the arrival, so count-ups begin from values already on show.
void MapScene::start() {
    const Manager* m = Manager::instance;
    const GameData* data = GameData::instance;
    // Hidden at first; EventControlDays and EventControl both switch this one alert, so whichever
    // ran last decides whether it shows.
    showObject(ShopAlert, false);
    StarPassLeftTime();
    if (m != nullptr && data != nullptr) showObject(QuestButtonLock, data->openedLevel() < m->BeginLevelQuestEvent);
    // The text is set without notifying, so filling the field is not taken for an edit by the
    // player.
    if (platform::InputField* field = InputText.get(); field != nullptr && AI::instance != nullptr) {
        field->setTextWithoutNotify(std::to_string(AI::instance->curruentsimplicity));
    }
    if (platform::Slider* bar = PlayerTrophyRewardSlider.get()) showObject(bar->handleRect, false);
    // CurrentEpisode starts at 1 and the sprite list at 0, so episode 1 takes sprite 0. Without a
    // Manager the first episode's art is used.
    if (platform::Image* back = EpisodeBackground.get(); back != nullptr && !EpisodeSprites.empty()) {
        back->setSprite(PickSprite(EpisodeSprites, (m != nullptr ? m->CurrentEpisode : 1) - 1));
    }
    UpdateAllLabels();
    if (AdsManager* ads = AdsManager::instance) ads->HideBanner();
    // autoPopup within 1 to maxLevel marks an arrival from a win. In that case start itself does
    // not put the newly opened level on the play button; UpdateLevelButton remains a separate call
    // for the arrival.
    const bool backFromWin = m != nullptr && m->autoPopup >= 1 && m->autoPopup <= m->maxLevel;
    CheckRewards();
    if (!backFromWin && data != nullptr) UpdateLevelButton(data->openedLevel());
    if (m != nullptr) setLabelText(SeasonText, m->SeasonName);
    if (BackgroundMusic* music = BackgroundMusic::instance) music->MapMusic();
}

// One press does one thing: it closes the level popup, else the last opened popup that is not
// already closing, else it asks the engine to quit. Each of the first two cases returns at once,
// so a single press can't close two popups or close one and quit as well.
void MapScene::update() {
    const platform::Input* in = platform::Input::current();
    if (in == nullptr || !in->backPressed()) return;
    if (platform::GameObject* popup = platform::world().find(kLevelPopup)) {
        if (Popup* p = popup->getComponent<Popup>()) p->Close();
        // The return stands outside the component test, so the key is used up whenever the level
        // popup's object exists, even if it has no Popup on it.
        return;
    }
    // Any other popup closes too (the top one): the back key leaves a popup
    // before it leaves the game.
    if (const PopupManager* popups = PopupManager::instance) {
        // Walks from the back of the list, where the newest popup is. Entries whose object is gone
        // give null and are passed over. Returning straight after Close also means the iterator is
        // not used again, should closing change the list.
        for (auto it = popups->OpenedPopupList.rbegin(); it != popups->OpenedPopupList.rend(); ++it) {
            platform::GameObject* open = it->get();
            Popup* p = open != nullptr ? open->getComponent<Popup>() : nullptr;
            if (p != nullptr && !p->isClosing()) {
                p->Close();
                return;
            }
        }
    }
    if (platform::Engine* e = platform::Engine::current()) e->requestQuit();
}

void MapScene::onApplicationQuit() { Destroy(); }

void MapScene::onDestroy() {
    // Only the controller that holds the reference clears it; destroying a second one must not
    // leave the live map without an instance.
    if (instance.get() == this) instance = platform::ComponentRef<MapScene>();
    // A tutorial cut off by leaving the map must not leave popups unclosable
    // or upgrades free for the rest of the run.
    if (tutorialStarted_) {
        tutorialStarted_ = false;
        if (Manager::instance != nullptr) Manager::instance->UpgradeTutorial = false;
        for (const char* name : {"Hand(Clone)", "Diffuse(Clone)"})
            if (platform::GameObject* obj = platform::world().find(name)) platform::world().destroy(obj);
    }
}

// Without a Manager the map counts as not idle, so this test alone does not stop a tap.
bool MapScene::Idle() const {
    const Manager* m = Manager::instance;
    return m != nullptr && m->OnlySpeechBubble;
}

// ---------------------------------------------------------------- labels

void MapScene::UpdateLabels(platform::GameObject* CounterText_, int curruentValue, int WinAmountValue, int MaxAmount,
                            platform::Slider* SliderBar) {
    // v is what the player should see now: the new total less the amount still waiting to be
    // counted up.
    const long long v = std::max(0LL, (long long)curruentValue - WinAmountValue);
    // A text that a count-up is writing is skipped unless the call comes from a landing icon
    // (landing_). The bar below is not covered by this test and is updated on each call.
    if (landing_ || !isCounting(CounterText_))
        setLabelText(CounterText_, CounterText(curruentValue, WinAmountValue, MaxAmount));
    if (SliderBar == nullptr) return;
    // This bar leaves out nine tenths of the current value at both ends of its scale, so it stays
    // low and climbs steeply near the goal. For a maximum of 100, v = 50 gives k = 45 and 5/55,
    // about 0.09; v = 90 gives k = 81 and 9/19, about 0.47; v = 100 gives 10/10, full.
    if (SliderBar == FriendTrophySlider.get()) {
        const long long k = 9 * v / 10;
        setBar(SliderBar, BarFraction(double(v - k), double(MaxAmount - k)));
    } else {
        setBar(SliderBar, BarFraction(double(v), double(MaxAmount)));
    }
}

// Safe order is derived values first, labels second: the lower half reads back the tiers and
// remainders that the upper half has just stored in GameData. Without GameData or Manager nothing
// is touched.
void MapScene::UpdateAllLabels() {
    GameData* data = GameData::instance;
    const Manager* m = Manager::instance;
    if (data == nullptr || m == nullptr) return;

    // The lobby friend's record; a roster without it reads as a fresh friend.
    int trophyRank = 1, trophyCount = 0, powerRank = 1;
    if (const FriendsManager* friends = FriendsManager::instance) {
        const int index = friends->SelectedLobbyFriendNum;
        if (index >= 0 && index < int(friends->FriendsSectors.size())) {
            const FriendsSector& f = friends->FriendsSectors[std::size_t(index)];
            trophyRank = f.TrophyRank();
            trophyCount = f.TrophyCount();
            powerRank = f.Friend_Power_Rank();
        }
    }
    // Ranks won but not yet presented are taken off below, so the label, the badge and the bar's
    // maximum all still show the rank from before the win.
    const int pendingRanks = data->WinFriendTrophyRankAmount;
    const int rankStep = data->TrophyRankUpAmount;

    // Takes a getter and a setter of the same name; the parameter types choose the right overload.
    // The value arrives as long long and is clamped, so a large intermediate result can't wrap
    // round in an int.
    auto set = [&](int (GameData::*get)() const, void (GameData::*put)(int), long long value) {
        const int v = int(std::clamp(value, (long long)INT32_MIN, (long long)INT32_MAX));
        if ((data->*get)() != v) (data->*put)(v);  // an unchanged value needs no rewrite
    };
    const int starStep = data->StarPassTierUpAmount;
    const int tierStep = data->TrophyRoadTierUpAmount;
    const int episodeStep = data->TrophyRoadEpisodeUpAmount;
    // With 250 stars and a step of 100 the tier is 2 and 50 stars are left towards the next. With
    // a step of 0 or less the tier is 0 and std::max makes the product 0, so all the stars remain
    // in the counter.
    const int starTier = StepQuotient(data->PlayerStars(), starStep);
    set(&GameData::StarPassTier, &GameData::StarPassTier, starTier);
    set(&GameData::PlayerCurruentStars, &GameData::PlayerCurruentStars,
        (long long)data->PlayerStars() - (long long)starTier * std::max(starStep, 0));
    set(&GameData::TrophyRoadTier, &GameData::TrophyRoadTier, StepQuotient(data->PlayerTotalTrophy(), tierStep));
    // The episode comes from the total trophies, and its base is taken off both trophy counts.
    // With a step of 1000, a total of 2300 and 2100 trophies, the episode tier is 2, the base
    // 2000, and the remainders are 300 and 100. If the plain count is below the base, its
    // remainder is negative and UpdateLabels shows it as 0.
    const int episodeTier = StepQuotient(data->PlayerTotalTrophy(), episodeStep);
    set(&GameData::TrophyRoadEpisodeTier, &GameData::TrophyRoadEpisodeTier, episodeTier);
    const long long episodeBase = (long long)episodeTier * std::max(episodeStep, 0);
    set(&GameData::PlayerCurruentTrophy, &GameData::PlayerCurruentTrophy, data->PlayerTrophy() - episodeBase);
    set(&GameData::PlayerCurruentTotalTrophy, &GameData::PlayerCurruentTotalTrophy,
        data->PlayerTotalTrophy() - episodeBase);
    set(&GameData::PlayerRank, &GameData::PlayerRank, StepQuotient(data->PlayerXp(), data->PlayerRankUpAmount));

    // Points at the next reward, not the last one reached, hence the + 1. With tiers of 100 in an
    // episode of 1000, a remainder of 300 gives (3 + 1) / 10 = 0.4. It reads the remainder stored
    // just above, so it must come after it.
    setBar(PlayerTrophyRewardSlider.get(),
           BarFraction(double(StepQuotient(data->PlayerCurruentTotalTrophy(), tierStep) + 1),
                       double(StepQuotient(episodeStep, tierStep))));
    setLabelText(FriendTrophyRankText, std::to_string(trophyRank - pendingRanks));
    setLabelText(FriendPowerRankText, std::to_string(powerRank));
    // Rank 1 uses sprite 0. PickSprite holds the index within the list if the rank less the
    // pending ranks falls outside it.
    if (platform::Image* badge = FriendRankBadge.get(); badge != nullptr && !RankBadgeSprites.empty())
        badge->setSprite(PickSprite(RankBadgeSprites, trophyRank - pendingRanks - 1));

    // The goal grows with the rank on show: rank 4 with 1 pending and a step of 20 gives 60. The
    // product is formed in long long and clamped, since two ints could overflow.
    const long long friendMax = (long long)(trophyRank - pendingRanks) * rankStep;
    UpdateLabels(FriendTrophySliderText.get(), trophyCount, data->WinTrophyAmount,
                 int(std::clamp(friendMax, (long long)INT32_MIN, (long long)INT32_MAX)), FriendTrophySlider.get());
    UpdateLabels(StarSliderText.get(), data->PlayerCurruentStars(), data->WinStarAmount, starStep, StarSlider.get());
    // Tiers are stored from 0 and shown from 1.
    setLabelText(StarSliderTier, std::to_string(data->StarPassTier() + 1));
    // No counter text belongs to these two bars, so null is passed. This one holds back the
    // pending trophies, while the total bar passes 0 pending and shows the full amount at once.
    UpdateLabels(nullptr, data->PlayerCurruentTrophy(), data->WinTrophyAmount, episodeStep,
                 PlayerTrophyCurruentSlider.get());
    UpdateLabels(nullptr, data->PlayerCurruentTotalTrophy(), 0, episodeStep, PlayerTrophyTotalSlider.get());
    UpdateLabels(PlayerPuan.get(), data->PlayerPuan(), data->WinPuanAmount, m->WinPuanAmountMax,
                 PlayerPuanSlider.get());
    // A maximum of 0 makes these plain numbers without "/", and a null slider means there is no
    // bar to set.
    UpdateLabels(PlayerXp.get(), data->PlayerXp(), data->WinXpAmount, 0, nullptr);
    UpdateLabels(PlayerGems.get(), data->PlayerGems(), data->WinGemAmount, 0, nullptr);
    UpdateLabels(PlayerGold.get(), data->PlayerGold(), data->WinGoldAmount, 0, nullptr);

    // The friend's figure on the stand follows the selection.
    if (platform::GameObject* area = platform::world().find("LoobyFriendsArea")) area->sendMessage("CallLobbyFriend");
}

// The caption and the hard mark follow LevelNumber, while level, which LevelClick plays, follows
// the saved opened level; a caller can therefore show a number other than the one that will be
// played.
void MapScene::UpdateLevelButton(int LevelNumber) {
    const GameData* data = GameData::instance;
    const Manager* m = Manager::instance;
    if (data == nullptr || m == nullptr) return;
    level = data->openedLevel();
    // Past the episode limit level is held at the limit and the caption loses its number. The
    // early return leaves the hard icon and the button's colour as they were.
    if (data->openedLevel() > m->EpisodemaxLevel) {
        level = m->EpisodemaxLevel;
        setLabelText(PlayButtonText, "PLAY!");
        return;
    }
    setLabelText(PlayButtonText, Language::TranslateFilled("Play #", std::to_string(LevelNumber)));
    const bool hard = LevelNumber == m->HardLevelNumber;
    showObject(HardIcon, hard);
    if (platform::GameObject* button = PlayButton.get())
        if (platform::Image* image = button->getComponent<platform::Image>())
            image->color = hard ? platform::Color(1, 0.4f, 0.4f, 1) : platform::Color::white();
}

void MapScene::StarPassLeftTime() {
    Manager* m = Manager::instance;
    if (m == nullptr) return;
    bool ended = false;
    StarPassLeftTimeString =
        SeasonLeftText(m->SeasonEndYear, m->SeasonEndMonth, m->SeasonEndDay, platform::clock().localNow(), ended);
    // The pass is only ever switched off here, never on. OpenStarPass checks this flag, so after
    // the season's last day the button does nothing.
    if (ended) m->StarPassEnable = false;
    setLabelText(StarPassLeftTimeText, StarPassLeftTimeString);
}

void MapScene::EventControlDays(EVENT_NAME eventName) {
    const Manager* m = Manager::instance;
    const std::string id = eventName == EVENT_NAME::DAILY_FREE_CHEST_EVENT && m != nullptr ? m->DailyFreeChestID : "";
    const platform::Prefs& p = platform::prefs();
    // Both keys are needed to keep the alert dark. The claim key is built from the current local
    // time, so the answer can change as the clock moves on, without anything being cleared.
    if (p.hasKey("EventTime_" + id) && p.hasKey(DailyClaimKey(id, platform::clock().localNow()))) {
        showObject(ShopAlert, false);
        return;
    }
    showObject(ShopAlert, true);
    setLabelText(ShopAlertText, "1");
    AudioManager::Play(&AudioManager::giftgirisAudio);
}

// The alert shows once the saved timer plus the time since the stamp reaches the span. With a span
// of 3600 s and a timer of 600 s, 1200 s elapsed keeps it hidden (1800 is less than 3600), and
// 3000 s shows it.
void MapScene::EventControl(std::string EventName) {
    platform::Prefs& p = platform::prefs();
    const std::string stampKey = "event_UpdateTime" + EventName;
    // Until a span has been saved, each call sets the stamp to now; the span then reads as 0, so a
    // timer of 0 or more shows the alert at once.
    if (!p.hasKey("EventTimeSpan_" + EventName)) {
        p.setString(stampKey, platform::formatUtc(platform::clock().now()));
        p.flush();
    }
    const double span = p.getFloat("EventTimeSpan_" + EventName, 0);
    const double timer = p.getFloat("timer_" + EventName, 0);
    double elapsed = 0;
    // A stamp that can't be parsed counts as no time passed, and so does one in the future, for
    // example after the device clock was set back.
    if (const auto since = platform::parseUtc(p.getString(stampKey))) {
        elapsed = std::max(0.0, std::chrono::duration<double>(platform::clock().now() - *since).count());
    }
    if (span > timer + elapsed) {
        showObject(ShopAlert, false);
        return;
    }
    showObject(ShopAlert, true);
    setLabelText(ShopAlertText, "1");
    AudioManager::Play(&AudioManager::giftgirisAudio);
}

void MapScene::QuestClaimControl() {
    const Manager* m = Manager::instance;
    const GameData* data = GameData::instance;
    if (m == nullptr || data == nullptr || data->openedLevel() < m->BeginLevelQuestEvent) return;
    platform::Prefs& p = platform::prefs();
    // The mark is stored before the popup opens, so the announcement is made once even if the run
    // ends while it is on screen.
    if (!p.hasKey("QuestInfoPopupShowed")) {
        p.setInt("QuestInfoPopupShowed", 1);
        p.flush();
        Manager::instance->OpenInfoPopup(std::string("QUESTS UNLOCKED!"),
                                         std::string("Quests unlocked! Complete quests and collect gifts."));
    }
    // The alert lights while a quest waits to be claimed (the quest list's rule).
    const int claimable = AchievementList::ClaimableCount();
    showObject(QuestButtonAlert, claimable > 0);
    if (claimable > 0) platform::logInfo("QuestClaimControl: " + std::to_string(claimable) + " quests to claim");
}

// ---------------------------------------------------------------- buttons

void MapScene::OpenLevelPopup() {
    // A second tap must not stack another level popup. Callers load the level first, because this
    // function only opens the window.
    if (platform::world().find(kLevelPopup) != nullptr) return;
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->LevelPlayPopup, "", "", 0);
}

void MapScene::PlayClick() {
    if (Idle()) return;
    const GameData* data = GameData::instance;
    const Manager* m = Manager::instance;
    StageLoader* loader = StageLoader::Get();
    if (data == nullptr || m == nullptr || loader == nullptr) return;
    // From the episode limit on, the button plays a random level.
    if (data->openedLevel() >= m->EpisodemaxLevel) {
        RandomPlay();
        return;
    }
    // Uses the saved opened level directly, not the level field that LevelClick plays. A failed
    // load ends here without a popup, though Stage keeps the new number.
    loader->Stage = data->openedLevel();
    if (!loader->LoadLevel()) return;
    OpenLevelPopup();
}

void MapScene::LevelClick() {
    if (Idle()) return;
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    StageLoader* loader = StageLoader::Get();
    if (loader == nullptr) return;
    loader->Stage = level;
    if (!loader->LoadLevel()) return;
    OpenLevelPopup();
}

// Draws from the range worked out at start-up; high itself is never meant to be drawn. As in the
// other handlers, the popup opens only after a successful load.
void MapScene::RandomPlay() {
    StageLoader* loader = StageLoader::Get();
    if (loader == nullptr) return;
    const RandomPlayRange& r = randomPlayRange();
    loader->Stage = platform::gameplayRandom().range(r.low, r.high);
    if (!loader->LoadLevel()) return;
    OpenLevelPopup();
}

void MapScene::QuestButtonClick() {
    const Manager* m = Manager::instance;
    const GameData* data = GameData::instance;
    if (m == nullptr || data == nullptr) return;
    // The same threshold drives the lock in start and the check in QuestClaimControl, so the three
    // must change together. With a begin level of 5, level 4 gets the message and level 5 opens
    // the quests.
    if (data->openedLevel() < m->BeginLevelQuestEvent) {
        Manager::instance->OpenMiniInfoPopup(std::nullopt,
                                             "You need to \nreach level " + std::to_string(m->BeginLevelQuestEvent));
        return;
    }
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->QuestPopup, "", "", 0);
}

void MapScene::OpenStarPass() {
    const Manager* m = Manager::instance;
    if (m == nullptr || !m->StarPassEnable) return;
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->StarPassPopup, "", "", 0);
}

void MapScene::OpenLifePopup() {
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->LifePopup, "", "", 0);
}

// When the services are not ready, the tap only starts them; the board does not open by itself,
// and it takes another tap once they are up. Showachievement works the same way.
void MapScene::Showleaderboard() {
    platform::GameServices& services = platform::gameServices();
    if (services.isInitialised()) {
        services.showLeaderboards();
    } else {
        services.initialise();
    }
}

void MapScene::Showachievement() {
    platform::GameServices& services = platform::gameServices();
    if (services.isInitialised()) {
        services.showAchievements();
    } else {
        services.initialise();
    }
}

void MapScene::GetRewardGold(int GoldValue) {
    if (Idle()) return;
    if (RewardManager* rewards = RewardManager::instance)
        rewards->StartRewardChest(CHEST_TYPE::Gold, GoldValue, 0, 0, 0);
}

// Each rank has its own mark, such as "7Claimed" for rank 7, so claiming one leaves the others
// open. The rank is the stored one that UpdateAllLabels derives from the XP.
void MapScene::UserRankRewardClaimed() {
    const GameData* data = GameData::instance;
    if (data == nullptr) return;
    platform::prefs().setInt(std::to_string(data->PlayerRank()) + "Claimed", 1);
    platform::prefs().flush();
}

void MapScene::ButtonClickAudio() { AudioManager::Play(&AudioManager::ButtonClickAudio); }

// Destroys nothing, despite its name: it reports the end of the session on the map with the opened
// level, or 0 without GameData. It runs on application quit and can also be called by its
// registered name.
void MapScene::Destroy() {
    const GameData* data = GameData::instance;
    platform::analytics().gameOver(data != nullptr ? data->openedLevel() : 0, "Map Scene");
}

// ---------------------------------------------------------------- registration

void registerMapScene() {
    // These strings are the names by which the scene's references reach the members, so they are
    // part of the scene's data: renaming one here without changing the scene would break the link.
    auto t = platform::registry().add<MapScene>("MapScene");
    t.field("Canvas", &MapScene::Canvas)
        .field("PlayButton", &MapScene::PlayButton)
        .field("PlayButtonText", &MapScene::PlayButtonText)
        .field("HardIcon", &MapScene::HardIcon)
        .field("HeroesButton", &MapScene::HeroesButton)
        .field("FriendsButton", &MapScene::FriendsButton)
        .field("QuestButton", &MapScene::QuestButton)
        .field("QuestButtonLock", &MapScene::QuestButtonLock)
        .field("QuestButtonAlert", &MapScene::QuestButtonAlert)
        .field("ShopAlert", &MapScene::ShopAlert)
        .field("ShopAlertText", &MapScene::ShopAlertText)
        .field("StarPassLeftTimeText", &MapScene::StarPassLeftTimeText)
        .field("SeasonText", &MapScene::SeasonText)
        .field("LobbyFriend", &MapScene::LobbyFriend)
        .field("LobbyFriendStand", &MapScene::LobbyFriendStand)
        .field("SpeechBubbleTarget", &MapScene::SpeechBubbleTarget)
        .field("FriendRankLabel", &MapScene::FriendRankLabel)
        .field("FriendTrophySlider", &MapScene::FriendTrophySlider)
        .field("FriendTrophySliderText", &MapScene::FriendTrophySliderText)
        .field("FriendTrophyRankText", &MapScene::FriendTrophyRankText)
        .field("FriendPowerRankText", &MapScene::FriendPowerRankText)
        .field("StarSlider", &MapScene::StarSlider)
        .field("StarSliderText", &MapScene::StarSliderText)
        .field("StarSliderTier", &MapScene::StarSliderTier)
        .field("PassIcon", &MapScene::PassIcon)
        .field("StarPassClaimButton", &MapScene::StarPassClaimButton)
        .field("PlayerTrophyCurruentSlider", &MapScene::PlayerTrophyCurruentSlider)
        .field("PlayerTrophyTotalSlider", &MapScene::PlayerTrophyTotalSlider)
        .field("PlayerTrophyRewardSlider", &MapScene::PlayerTrophyRewardSlider)
        .field("TrophyIcon", &MapScene::TrophyIcon)
        .field("TrophyRoadClaimButton", &MapScene::TrophyRoadClaimButton)
        .field("PlayerPuan", &MapScene::PlayerPuan)
        .field("PlayerPuanSlider", &MapScene::PlayerPuanSlider)
        .field("PuanIcon", &MapScene::PuanIcon)
        .field("PlayerXp", &MapScene::PlayerXp)
        .field("XpIcon", &MapScene::XpIcon)
        .field("XpRewardButton", &MapScene::XpRewardButton)
        .field("PlayerGems", &MapScene::PlayerGems)
        .field("GemsIcon", &MapScene::GemsIcon)
        .field("PlayerGold", &MapScene::PlayerGold)
        .field("GoldIcon", &MapScene::GoldIcon)
        .field("InputText", &MapScene::InputText)
        .field("EpisodeBackground", &MapScene::EpisodeBackground)
        .field("EpisodeSprites", &MapScene::EpisodeSprites)
        .field("FriendRankBadge", &MapScene::FriendRankBadge)
        .field("RankBadgeSprites", &MapScene::RankBadgeSprites);
    // Makes handlers callable by name, as the scene's buttons need. A new handler has to be added
    // here as well as in the class.
    t.method("UpdateAllLabels", &MapScene::UpdateAllLabels)
        .method("UpdateLevelButton", &MapScene::UpdateLevelButton)
        .method("StarPassLeftTime", &MapScene::StarPassLeftTime)
        .method("EventControl", &MapScene::EventControl)
        .method("QuestClaimControl", &MapScene::QuestClaimControl)
        .method("CheckRewards", &MapScene::CheckRewards)
        .method("PlayClick", &MapScene::PlayClick)
        .method("LevelClick", &MapScene::LevelClick)
        .method("RandomPlay", &MapScene::RandomPlay)
        .method("QuestButtonClick", &MapScene::QuestButtonClick)
        .method("OpenStarPass", &MapScene::OpenStarPass)
        .method("OpenLifePopup", &MapScene::OpenLifePopup)
        .method("Showleaderboard", &MapScene::Showleaderboard)
        .method("Showachievement", &MapScene::Showachievement)
        .method("GetRewardGold", &MapScene::GetRewardGold)
        .method("UserRankRewardClaimed", &MapScene::UserRankRewardClaimed)
        .method("ButtonClickAudio", &MapScene::ButtonClickAudio)
        .method("Destroy", &MapScene::Destroy);
#ifndef NDEBUG
    // The same NDEBUG condition guards the declarations in the class, so the two must stay in step
    // or release builds won't compile.
    t.method("GetReward", &MapScene::GetReward)
        .method("Getgold", &MapScene::Getgold)
        .method("GetGems", &MapScene::GetGems)
        .method("GetStarPass", &MapScene::GetStarPass)
        .method("deleteallkey", &MapScene::deleteallkey)
        .method("ChangeSimplity", &MapScene::ChangeSimplity);
#endif
}

}  // namespace tussle
