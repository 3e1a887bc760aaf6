/*
 * Keeps one game-wide settings object alive across scene changes, stamps launch and close times in
 * the preferences, and offers helpers for quest counters, achievements, the current episode and
 * countdown text. The first object to run awake() becomes the shared instance and starts a remote
 * fetch whose result goes to ApplySettings; later copies are destroyed. The pause, quit and
 * destroy hooks act only for that instance, and a one-time flag lets quit and destroy share a
 * single end-of-run save. Quest and episode operations take the player's level from GameData, so
 * they change nothing until that object exists. Preference writes here are flushed at once, so a
 * sudden end of the process loses little.
 */
#include "shell/manager.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "economy/new_life.hpp"
#include "economy/new_life_reward_time.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/math.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/remote_config.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/game_data.hpp"

namespace tussle {

// Set by the first awake() and cleared by that same object's onDestroy(), so a duplicate never
// takes it over or clears it. Code that runs early or during shutdown must expect null.
Manager* Manager::instance = nullptr;

namespace {

// The device's local date and time, as the launch and close stamps store it.
std::string localTimeText() {
    // One reading of the clock supplies every part, so the date and time cannot come from two
    // different moments around midnight.
    const platform::LocalDateTime t = platform::clock().localNow();
    char text[32];
    // The usual result takes 19 characters and a terminator, well inside the 32 bytes, and
    // snprintf cuts off rather than overruns if a part is unexpectedly wide. Zero padding keeps
    // texts with four-digit years in time order when compared as strings. No time zone is stored,
    // so a change of zone or clock can make a later stamp look earlier.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Adds to an integer preference (a missing key or one that holds no integer
// counts from 0), saturating at the ends of the int range, and flushes.
int addToCounter(std::string_view id, int value) {
    platform::Prefs& p = platform::prefs();
    const std::int64_t current = p.hasKey(id) ? p.getInt(id, 0) : 0;
    // The sum is formed in 64 bits because adding two ints could overflow, which is undefined for
    // signed types. For example, 2147483640 plus 10 gives 2147483650 here, and the next line
    // brings it down to 2147483647. A negative value lowers the counter and meets the lower limit
    // in the same way.
    std::int64_t sum = current + value;
    if (sum > std::numeric_limits<std::int32_t>::max()) sum = std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) sum = std::numeric_limits<std::int32_t>::min();
    p.setInt(id, static_cast<std::int32_t>(sum));
    p.flush();
    // Returns the stored number after limiting, so a caller that logs it shows what the preference
    // really holds.
    return static_cast<int>(sum);
}

// Pads to at least two digits but does not cut longer numbers: 5 becomes 05 and 123 stays 123. The
// 24 bytes hold any 64-bit number with its sign and terminator.
std::string twoDigits(std::int64_t n) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Manager::awake() {
    // Remembered before instance is assigned, because after that the test could no longer tell the
    // first object from a copy, and the early return further down depends on it.
    const bool first = instance == nullptr;
    if (first) {
        instance = this;
    } else {
        // The method goes on after this call and still uses the object, so it relies on destroy()
        // not freeing it on the spot. Because instance is left alone, the copy's own onDestroy()
        // returns at once and writes no end-of-run keys.
        platform::world().destroy(&gameObject());
    }
    platform::world().dontDestroyOnLoad(&gameObject());

    platform::Prefs& p = platform::prefs();
    // Taken once, so on the very first launch FirstSetupTime and OpenGameTime hold exactly the
    // same text. FirstSetupTime is written only while its key is missing and so survives later
    // launches, whereas OpenGameTime is replaced each time.
    const std::string now = localTimeText();
    if (!p.hasKey("FirstSetupTime")) {
        p.setString("FirstSetupTime", now);
        p.flush();
    }
    p.setString("OpenGameTime", now);
    p.flush();

    // A copy on its way out would only fetch values for nobody.
    if (!first) return;

    // The completion holds a weak handle: once this object is gone the
    // callback finds nothing and applies nothing.
    platform::ComponentRef<Manager> self(this);
    // The handle is captured by value, so the callback stays valid after awake() has returned. A
    // failed fetch is passed on as well, with ok false, so ApplySettings has to handle both
    // outcomes.
    platform::remoteConfig().fetch([self](bool ok) {
        if (Manager* manager = self.get()) manager->ApplySettings(ok);
    });
}

// At quit the preferences are saved before the objects are destroyed, so the
// end-of-run keys are written here; onDestroy covers every other ending.
void Manager::onApplicationQuit() {
    if (instance == this) saveRunEnd();
}

// A mobile system may end a paused app without any quit call, so the close keys are saved on the
// way into the background. This path leaves runEndSaved_ alone, so it can run on every pause and
// the full save still happens at the end. Resuming writes nothing.
void Manager::onApplicationPause(bool paused) {
    if (paused && instance == this) saveCloseKeys();
}

void Manager::saveCloseKeys() {
    platform::Prefs& p = platform::prefs();
    // Without a FriendsManager the key is not touched, so the selection saved earlier stays in
    // place instead of being overwritten by a default.
    if (const FriendsManager* friends = FriendsManager::instance) {
        p.setInt("LastSelectedFriend", friends->SelectedLobbyFriendNum);
        p.flush();
    }
    p.setString("CloseGameTime", localTimeText());
    p.flush();
}

// The save comes before instance is cleared. After a normal quit it has already run and its flag
// makes this second call do nothing; when the object is destroyed without a quit, this is the call
// that saves.
void Manager::onDestroy() {
    if (instance != this) return;
    saveRunEnd();
    instance = nullptr;
}

void Manager::saveRunEnd() {
    if (runEndSaved_) return;
    // Set before any work, so the first call wins. That matters at quit: by the time onDestroy()
    // calls again, FriendsManager or AI may already be gone, and the close time would be later
    // than the one saved.
    runEndSaved_ = true;
    platform::logInfo("--APPLY SETTINGS");

    platform::Prefs& p = platform::prefs();
    std::string line;
    if (const FriendsManager* friends = FriendsManager::instance) {
        p.setInt("LastSelectedFriend", friends->SelectedLobbyFriendNum);
        p.flush();
        line += std::to_string(friends->SelectedLobbyFriendNum) + "/";
    }
    // AI and FriendsManager are checked separately, so either may be missing and the other's
    // values are still saved. The converted whole number is kept in a variable so that the
    // preference and the log line agree.
    if (const AI* ai = AI::instance) {
        const int simplicity = platform::truncateToInt(ai->curruentsimplicity);
        p.setInt("Lastcurruentsimplicity", simplicity);
        p.flush();
        line += std::to_string(simplicity) + std::to_string(ai->WinLevel()) + "/" + std::to_string(ai->LoseLevel());
    }
    // The text is empty only when neither object was alive, and then there is nothing to log. The
    // close time below is written in either case.
    if (!line.empty()) platform::logInfo(line);

    p.setString("CloseGameTime", localTimeText());
    p.flush();
}

// ---------------------------------------------------------------- operations

std::optional<int> Manager::unlockedLevel() {
    // An empty result means there is no player state, which callers must keep apart from a real
    // level of 0. The level is read from the live object at each call, so a change counts
    // immediately.
    if (GameData::instance == nullptr) return std::nullopt;
    return GameData::instance->openedLevel();
}

void Manager::QuestAddValue(std::string_view id, int value) {
    const std::optional<int> level = unlockedLevel();
    if (!level) {
        platform::logInfo("QuestAddValue: no saved player state; " + std::string(id) + " not counted");
        return;
    }
    // Players below the starting level are skipped without a log line, while the starting level
    // itself counts: with a start of 10, level 9 is ignored and level 10 is counted. The limit is
    // one of the remote values, so nothing should assume it is fixed.
    if (*level < BeginLevelQuestEvent) return;
    const int stored = addToCounter(id, value);
    platform::logInfo(std::string(id) + " =" + std::to_string(stored));
}

// Replaces the stored number instead of adding to it, behind the same two gates as QuestAddValue.
// The value is already an int, so no limiting is needed.
void Manager::QuestSetValue(std::string_view id, int value) {
    const std::optional<int> level = unlockedLevel();
    if (!level) {
        platform::logInfo("QuestSetValue: no saved player state; " + std::string(id) + " not set");
        return;
    }
    if (*level < BeginLevelQuestEvent) return;
    platform::prefs().setInt(id, value);
    platform::prefs().flush();
    platform::logInfo(std::string(id) + " =" + std::to_string(value));
}

// Unlike the quest operations this has no level gate and needs no GameData, so achievements count
// from the first level on. The new total is neither returned nor logged.
void Manager::SaveAchievement(std::string_view id, int count) { addToCounter(id, count); }

void Manager::SetCurrentEpisode() {
    // Also protects the conversion to an unsigned size below, where a negative count would turn
    // into a huge one.
    if (episode <= 0) return;
    const std::optional<int> level = unlockedLevel();
    if (!level) {
        platform::logInfo("SetCurrentEpisode: no saved player state; the episode stays " +
                          std::to_string(CurrentEpisode));
        return;
    }
    std::size_t count = static_cast<std::size_t>(episode);
    if (count > EpisodesRange.size()) {
        platform::logInfo("SetCurrentEpisode: " + std::to_string(episode) + " episodes but " +
                          std::to_string(EpisodesRange.size()) + " ranges; using the ranges there are");
        // Limiting the count keeps the loop inside EpisodesRange when the configured episode
        // number is larger than the list.
        count = EpisodesRange.size();
    }
    std::int64_t sum = 0;
    std::optional<int> found;
    for (std::size_t i = 0; i < count; ++i) {
        sum += EpisodesRange[i];
        // The sum is the total of the ranges up to and including i, and the last one that lies
        // strictly below the level decides. With ranges 0, 20 and 30 the sums are 0, 20 and 50:
        // level 20 gives episode 1, level 21 gives 2 and level 51 gives 3. The loop does not stop
        // at the first match, since a later one must replace it.
        if (*level > sum) found = static_cast<int>(i) + 1;
    }
    // If the level exceeds none of the sums, as with level 20 and a first range of 20, both
    // CurrentEpisode and its preference keep their old values.
    if (!found) return;
    CurrentEpisode = *found;
    platform::prefs().setInt("CurrentEpisode", CurrentEpisode);
    platform::prefs().flush();
}

// Shows at most the two largest units and drops the rest without rounding. Negative input counts
// as 0 and gives 0m.
std::string Manager::ShowLifeTimeInMinutes(int seconds) {
    const std::int64_t s = seconds > 0 ? seconds : 0;
    const std::int64_t days = s / 86400;
    const std::int64_t hours = (s / 3600) % 24;
    const std::int64_t minutes = (s / 60) % 60;
    const std::int64_t secs = s % 60;
    // A second unit of zero is left out: 90000 seconds gives 1d 01h, but 88200 gives just 1d,
    // although half an hour remains on top.
    if (days >= 1)
        return hours >= 1 ? std::to_string(days) + "d " + twoDigits(hours) + "h" : std::to_string(days) + "d";
    // 3725 seconds gives 1h 02m and loses its 5 seconds, while 3605 gives 1h.
    if (hours >= 1) {
        return minutes >= 1 ? std::to_string(hours) + "h " + twoDigits(minutes) + "m" : std::to_string(hours) + "h";
    }
    // Minutes are shown even when they are zero, so 45 seconds reads 0m 45s, 125 reads 2m 05s and
    // 120 reads 2m.
    return secs >= 1 ? std::to_string(minutes) + "m " + twoDigits(secs) + "s" : std::to_string(minutes) + "m";
}

#ifndef NDEBUG
// Exists only in builds without NDEBUG, so any caller needs the same condition or release builds
// will not link. Stored data goes first, then the live objects are reset. Remote values and prices
// are not touched, and the end-of-run save will still write its own keys afterwards.
void Manager::deleteallkey() {
    platform::Prefs& p = platform::prefs();
    p.deleteAll();
    p.flush();
    for (std::string_view file : {FriendsManager::friend_data, GameData::game_data, AI::game_data}) {
        platform::dataFolder().remove(file);  // a missing file counts as removed
    }

    // The objects of the run would write their progress straight back with
    // their next save; put them back to a fresh install's state instead.
    CurrentEpisode = 0;
    HardLevelNumber = 0;
    BoosterPartyWinLevel = 0;
    BoosterPartyInfoPopupShowed = false;
    autoPopup = 0;
    RewardPlay = false;
    RateGosterildi = false;
    // Each object may be absent in the current scene, hence the separate checks. A new object that
    // keeps progress in memory needs its own reset here, or its next save would bring the old
    // progress back.
    if (FriendsManager::instance != nullptr) FriendsManager::instance->ResetToDefaults();
    if (AI::instance != nullptr) AI::instance->ResetToDefaults();
    if (NewLife::instance != nullptr) NewLife::instance->ResetToDefaults();
    if (NewLifeRewardTime::instance != nullptr) NewLifeRewardTime::instance->ResetToDefaults();
    if (GameData::instance != nullptr) GameData::instance->ResetToDefaults();
    platform::logInfo("deleteallkey: all progress deleted");
}
#endif

// ---------------------------------------------------------------- registration

void registerManager() {
    // Each entry pairs a text name with a member pointer. The compiler checks the pointer but not
    // the text, so renaming a member leaves its registered name as it was until the string is
    // edited too. A new member is not registered until it is added here; runEndSaved_, for one, is
    // not in the list.
    auto t = platform::registry().add<Manager>("Manager");
    // run-time state
    t.field("pause", &Manager::pause)
        .field("OnlySpeechBubble", &Manager::OnlySpeechBubble)
        .field("UpgradeTutorial", &Manager::UpgradeTutorial)
        .field("CurrentScene", &Manager::CurrentScene)
        .field("Lang", &Manager::Lang)
        .field("PurchasedId", &Manager::PurchasedId)
        .field("MessageBoardTitle", &Manager::MessageBoardTitle)
        .field("MessageBoardInfo", &Manager::MessageBoardInfo)
        .field("SpeechBubbleText", &Manager::SpeechBubbleText)
        .field("Direction", &Manager::Direction)
        .field("BoosterPartyWinLevel", &Manager::BoosterPartyWinLevel)
        .field("BoosterPartyInfoPopupShowed", &Manager::BoosterPartyInfoPopupShowed)
        .field("HardLevelNumber", &Manager::HardLevelNumber)
        .field("CurrentEpisode", &Manager::CurrentEpisode)
        .field("RewardPlay", &Manager::RewardPlay)
        .field("autoPopup", &Manager::autoPopup)
        .field("MenuToMap", &Manager::MenuToMap)
        .field("PlayedLevel", &Manager::PlayedLevel)
        .field("playing", &Manager::playing)
        .field("RateGosterildi", &Manager::RateGosterildi)
        .field("RepeatCalled", &Manager::RepeatCalled)
        .field("StarPassEnable", &Manager::StarPassEnable);
    // remote values
    t.field("BoosterPartyEventEnable", &Manager::BoosterPartyEventEnable)
        .field("BeginLevelBoosterPartyEvent", &Manager::BeginLevelBoosterPartyEvent)
        .field("BeginLevelQuestEvent", &Manager::BeginLevelQuestEvent)
        .field("InterAds", &Manager::InterAds)
        .field("RewardAds", &Manager::RewardAds)
        .field("BannerAds", &Manager::BannerAds)
        .field("MoreMovesReward", &Manager::MoreMovesReward)
        .field("LevelBeginReward", &Manager::LevelBeginReward)
        .field("ExtraRewardAds", &Manager::ExtraRewardAds)
        .field("MediationInter", &Manager::MediationInter)
        .field("MediationReward", &Manager::MediationReward)
        .field("InterAdsKey", &Manager::InterAdsKey)
        .field("RewardAdsKey", &Manager::RewardAdsKey)
        .field("AdmobAdsInter", &Manager::AdmobAdsInter)
        .field("AdmobAdsReward", &Manager::AdmobAdsReward)
        .field("AdmobAdsBanner", &Manager::AdmobAdsBanner)
        .field("VantorAdsReward", &Manager::VantorAdsReward)
        .field("VantorAdsInter", &Manager::VantorAdsInter)
        .field("ShowAdsEvery", &Manager::ShowAdsEvery)
        .field("FirstShowAds", &Manager::FirstShowAds)
        .field("ChrAdsReward", &Manager::ChrAdsReward)
        .field("ChrAdsInter", &Manager::ChrAdsInter)
        .field("lifeReplenishTime", &Manager::lifeReplenishTime)
        .field("recoveryCostPerLife", &Manager::recoveryCostPerLife)
        .field("AdmobInterFloorA", &Manager::AdmobInterFloorA)
        .field("AdmobInterFloorB", &Manager::AdmobInterFloorB)
        .field("AdmobInterFloorC", &Manager::AdmobInterFloorC)
        .field("AdmobInterFloorD", &Manager::AdmobInterFloorD)
        .field("AdmobInterFloorE", &Manager::AdmobInterFloorE)
        .field("AdmobInterFloorF", &Manager::AdmobInterFloorF)
        .field("AdmobInterFloorG", &Manager::AdmobInterFloorG)
        .field("AdmobInterFloorH", &Manager::AdmobInterFloorH)
        .field("AdmobRewardFloorA", &Manager::AdmobRewardFloorA)
        .field("AdmobRewardFloorB", &Manager::AdmobRewardFloorB)
        .field("AdmobRewardFloorC", &Manager::AdmobRewardFloorC)
        .field("AdmobRewardFloorD", &Manager::AdmobRewardFloorD)
        .field("AdmobRewardFloorE", &Manager::AdmobRewardFloorE)
        .field("AdmobRewardFloorF", &Manager::AdmobRewardFloorF)
        .field("AdmobRewardFloorG", &Manager::AdmobRewardFloorG)
        .field("AdmobRewardFloorH", &Manager::AdmobRewardFloorH)
        .field("VantorInterFloorA", &Manager::VantorInterFloorA)
        .field("VantorInterFloorB", &Manager::VantorInterFloorB)
        .field("VantorInterFloorC", &Manager::VantorInterFloorC)
        .field("VantorInterFloorD", &Manager::VantorInterFloorD)
        .field("VantorInterFloorE", &Manager::VantorInterFloorE)
        .field("VantorInterFloorF", &Manager::VantorInterFloorF)
        .field("VantorInterFloorG", &Manager::VantorInterFloorG)
        .field("VantorInterFloorH", &Manager::VantorInterFloorH)
        .field("VantorRewardFloorA", &Manager::VantorRewardFloorA)
        .field("VantorRewardFloorB", &Manager::VantorRewardFloorB)
        .field("VantorRewardFloorC", &Manager::VantorRewardFloorC)
        .field("VantorRewardFloorD", &Manager::VantorRewardFloorD)
        .field("VantorRewardFloorE", &Manager::VantorRewardFloorE)
        .field("VantorRewardFloorF", &Manager::VantorRewardFloorF)
        .field("VantorRewardFloorG", &Manager::VantorRewardFloorG)
        .field("VantorRewardFloorH", &Manager::VantorRewardFloorH)
        .field("VersionCodeIos", &Manager::VersionCodeIos)
        .field("VersionCodeGp", &Manager::VersionCodeGp)
        .field("VersionCodeAmz", &Manager::VersionCodeAmz)
        .field("VersionUpdatePopup", &Manager::VersionUpdatePopup)
        .field("VersionForceUpdate", &Manager::VersionForceUpdate);
    // prices and pack sizes
    t.field("keepPlayingCost", &Manager::keepPlayingCost)
        .field("SpecialPackCost", &Manager::SpecialPackCost)
        .field("LuckChestCost", &Manager::LuckChestCost)
        .field("EpicChestCost", &Manager::EpicChestCost)
        .field("BoosterPack1Cost", &Manager::BoosterPack1Cost)
        .field("BoosterPack2Cost", &Manager::BoosterPack2Cost)
        .field("BoosterPack1Amount", &Manager::BoosterPack1Amount)
        .field("BoosterPack2Amount", &Manager::BoosterPack2Amount)
        .field("GoldPack1Cost", &Manager::GoldPack1Cost)
        .field("GoldPack2Cost", &Manager::GoldPack2Cost)
        .field("GoldPack3Cost", &Manager::GoldPack3Cost)
        .field("GoldPack4Cost", &Manager::GoldPack4Cost)
        .field("GoldPack5Cost", &Manager::GoldPack5Cost)
        .field("GoldPack1Amount", &Manager::GoldPack1Amount)
        .field("GoldPack2Amount", &Manager::GoldPack2Amount)
        .field("GoldPack3Amount", &Manager::GoldPack3Amount)
        .field("GoldPack4Amount", &Manager::GoldPack4Amount)
        .field("GoldPack5Amount", &Manager::GoldPack5Amount)
        .field("GemPack1Amount", &Manager::GemPack1Amount)
        .field("GemPack2Amount", &Manager::GemPack2Amount)
        .field("GemPack3Amount", &Manager::GemPack3Amount)
        .field("GemPack4Amount", &Manager::GemPack4Amount)
        .field("GemPack5Amount", &Manager::GemPack5Amount)
        .field("packageAmount", &Manager::packageAmount)
        .field("singleBreakerCost1", &Manager::singleBreakerCost1)
        .field("rowBreakerCost1", &Manager::rowBreakerCost1)
        .field("columnBreakerCost1", &Manager::columnBreakerCost1)
        .field("RateKey", &Manager::RateKey)
        .field("BeginLevelRateUs", &Manager::BeginLevelRateUs)
        .field("ShowRateUsEvery", &Manager::ShowRateUsEvery);
    // events, season, levels
    t.field("SeasonName", &Manager::SeasonName)
        .field("SeasonEndYear", &Manager::SeasonEndYear)
        .field("SeasonEndMonth", &Manager::SeasonEndMonth)
        .field("SeasonEndDay", &Manager::SeasonEndDay)
        .field("DailyFreeChestID", &Manager::DailyFreeChestID)
        .field("maxLevel", &Manager::maxLevel)
        .field("EpisodemaxLevel", &Manager::EpisodemaxLevel)
        .field("episode", &Manager::episode)
        .field("EpisodesRange", &Manager::EpisodesRange)
        .field("HardLevelPeriod", &Manager::HardLevelPeriod)
        .field("FirstGoMap", &Manager::FirstGoMap)
        .field("beginBoosterFirstLevel", &Manager::beginBoosterFirstLevel);
    // board timings and tuning
    t.field("swapTime", &Manager::swapTime)
        .field("destroyTime", &Manager::destroyTime)
        .field("dropTime", &Manager::dropTime)
        .field("changingTime", &Manager::changingTime)
        .field("hintDelay", &Manager::hintDelay)
        .field("showHint", &Manager::showHint)
        .field("scoreItem", &Manager::scoreItem)
        .field("finishedScoreItem", &Manager::finishedScoreItem)
        .field("touchIsSwallowed", &Manager::touchIsSwallowed)
        .field("encouragingPopup", &Manager::encouragingPopup)
        .field("WinPuanAmountMax", &Manager::WinPuanAmountMax)
        .field("WinXpAmountMax", &Manager::WinXpAmountMax);
    // notifications and build switches
    t.field("DailyGiftCall", &Manager::DailyGiftCall)
        .field("StarChallengeCall", &Manager::StarChallengeCall)
        .field("LifeCall", &Manager::LifeCall)
        .field("RepeatCall", &Manager::RepeatCall)
        .field("RepeatHour", &Manager::RepeatHour)
        .field("repeatType", &Manager::repeatType)
        .field("repeatTitle", &Manager::repeatTitle)
        .field("repeatMessage", &Manager::repeatMessage)
        .field("debug", &Manager::debug)
        .field("Amazon", &Manager::Amazon)
        .field("Xalt", &Manager::Xalt)
        .field("GameServices", &Manager::GameServices)
        .field("GamePlayReward", &Manager::GamePlayReward)
        .field("Bildirim", &Manager::Bildirim);
#ifndef NDEBUG
    // The map's delete-progress button; absent from release builds.
    t.method("deleteallkey", &Manager::deleteallkey);
#endif
}

}  // namespace tussle
