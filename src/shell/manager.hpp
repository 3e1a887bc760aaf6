#pragma once
// Manager: the one configuration and run-state object of the game.
//
// It lives on an object of the start-up scene and survives every scene
// change; every other part of the game reaches it through Manager::instance
// and reads and writes its public fields directly.
//
// Where the values come from:
// - Fields marked "scene value" are set on the object in the start-up scene
//   (assets/scenes/Start.json). Their C++ defaults below are the very values
//   the scene ships with, so code and tests that run without the scene see
//   the same game.
// - Fields marked "remote" are overwritten once per launch when the remote
//   configuration arrives (ApplySettings, remote_settings.cpp). Until then
//   they hold the default written here, which is often not the default used
//   when the remote set lacks the key. Every remote value is range-checked:
//   one outside its range keeps the current value and logs one line.
// - Everything else is a code default.
//
// The remote texts (MessageBoardTitle, MessageBoardInfo) are outside input:
// whoever shows them puts them into a plain text label, never into one that
// interprets markup.
//
// Singleton: the first Manager becomes `instance`; a later copy destroys its
// own object. `instance` is a raw pointer, cleared in onDestroy() when it
// points to this object (the engine frees a component only after its
// onDestroy has run).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"

namespace platform {
class RemoteConfig;
}

namespace tussle {

// The scene on show.
enum class CURRENT_SCENE : int { MENU = 0, MAP = 1, PLAY = 2 };

// Side of the speech bubble; Manager carries it to the bubble in `Direction`.
enum class SWAP_DIRECTION : int { NONE = 0, TOP = 1, RIGHT = 2, BOTTOM = 3, LEFT = 4 };

// How the daily party notification repeats.
enum class RepeatKind { Once = 0, EveryDay = 1 };

// Which remote version code applies to this build (the stores number their
// builds independently).
enum class VersionPlatform { Ios, Android, Desktop, Other };

class Manager : public platform::Component {
public:
    static Manager* instance;

    // ---- run-time flags and shared state
    bool pause = false;             // the board is held (popups, tutorials, shop, menus)
    bool OnlySpeechBubble = false;  // first-meeting dialogue: popups refused, map buttons idle
    bool UpgradeTutorial = false;   // the map's upgrade tutorial runs
    CURRENT_SCENE CurrentScene = CURRENT_SCENE::MENU;
    std::string Lang;               // two capital letters, set at start-up
    int PurchasedId = 0;            // store item picked in the shop, 0 = none
    std::string MessageBoardTitle;  // remote text; the popup openers overwrite it
    std::string MessageBoardInfo;   // remote text; the popup openers overwrite it
    std::string SpeechBubbleText;
    SWAP_DIRECTION Direction = SWAP_DIRECTION::NONE;
    int BoosterPartyWinLevel = 0;  // win streak of the booster party, memory only
    bool BoosterPartyInfoPopupShowed = false;
    int HardLevelNumber = 0;
    int CurrentEpisode = 0;
    bool RewardPlay = false;
    int autoPopup = 0;  // level whose popup the map opens by itself
    bool MenuToMap = false;
    int PlayedLevel = 0;  // levels started in this run
    bool playing = false;
    bool RateGosterildi = false;  // the rate prompt was shown in this run
    bool RepeatCalled = false;    // the daily notification was scheduled in this run
    bool StarPassEnable = true;   // scene value

    // ---- remote values (key of the same name unless said otherwise)
    bool BoosterPartyEventEnable = false;
    int BeginLevelBoosterPartyEvent = 20;
    int BeginLevelQuestEvent = 20;
    bool InterAds = false;
    bool RewardAds = false;
    bool BannerAds = false;
    bool MoreMovesReward = false;
    bool LevelBeginReward = false;
    bool ExtraRewardAds = false;
    bool MediationInter = true;
    bool MediationReward = true;
    int InterAdsKey = 213;   // network order of the interstitial slots
    int RewardAdsKey = 213;  // network order of the rewarded slots
    bool AdmobAdsInter = false;
    bool AdmobAdsReward = false;
    bool AdmobAdsBanner = false;
    bool VantorAdsReward = false;
    bool VantorAdsInter = false;
    int ShowAdsEvery = 0;  // the ad layer turns a 0 into 1 when it first shows
    int FirstShowAds = 0;
    bool ChrAdsReward = false;
    bool ChrAdsInter = false;
    float lifeReplenishTime = 900;  // seconds per life; key "LifeReplenishTime"
    int recoveryCostPerLife = 0;    // gems per missing life; key "LiferecoveryCostPerLife"
    bool AdmobInterFloorA = false, AdmobInterFloorB = false, AdmobInterFloorC = false, AdmobInterFloorD = false,
         AdmobInterFloorE = false, AdmobInterFloorF = false, AdmobInterFloorG = false, AdmobInterFloorH = false;
    bool AdmobRewardFloorA = false, AdmobRewardFloorB = false, AdmobRewardFloorC = false, AdmobRewardFloorD = false,
         AdmobRewardFloorE = false, AdmobRewardFloorF = false, AdmobRewardFloorG = false, AdmobRewardFloorH = false;
    bool VantorInterFloorA = false, VantorInterFloorB = false, VantorInterFloorC = false, VantorInterFloorD = false,
         VantorInterFloorE = false, VantorInterFloorF = false, VantorInterFloorG = false, VantorInterFloorH = false;
    bool VantorRewardFloorA = false, VantorRewardFloorB = false, VantorRewardFloorC = false, VantorRewardFloorD = false,
         VantorRewardFloorE = false, VantorRewardFloorF = false, VantorRewardFloorG = false, VantorRewardFloorH = false;
    std::string VersionCodeIos;
    std::string VersionCodeGp;
    std::string VersionCodeAmz;
    bool VersionUpdatePopup = false;  // run the version check
    bool VersionForceUpdate = false;  // the update popup hides its "later" button

    // ---- prices and pack sizes (gems unless said otherwise)
    int keepPlayingCost = 50;
    int SpecialPackCost = 500;
    int LuckChestCost = 80;
    int EpicChestCost = 150;
    int BoosterPack1Cost = 100;
    int BoosterPack2Cost = 1000;
    int BoosterPack1Amount = 1;
    int BoosterPack2Amount = 12;
    int GoldPack1Cost = 12, GoldPack2Cost = 48, GoldPack3Cost = 120, GoldPack4Cost = 240, GoldPack5Cost = 490;
    int GoldPack1Amount = 1500, GoldPack2Amount = 4000, GoldPack3Amount = 12000, GoldPack4Amount = 25000,
        GoldPack5Amount = 60000;
    int GemPack1Amount = 200, GemPack2Amount = 600, GemPack3Amount = 1500, GemPack4Amount = 3500, GemPack5Amount = 8000;
    int packageAmount = 3;  // boosters per purchase from the booster bar
    int singleBreakerCost1 = 100;
    int rowBreakerCost1 = 100;
    int columnBreakerCost1 = 100;
    std::string RateKey = "Rate";  // preference key set once the player has rated
    int BeginLevelRateUs = 12;
    int ShowRateUsEvery = 10;  // scene value: levels between rate prompts (0 = never)

    // ---- events and the season
    std::string SeasonName = "Season 1";  // scene value
    int SeasonEndYear = 2021;
    int SeasonEndMonth = 11;
    int SeasonEndDay = 1;
    std::string DailyFreeChestID = "DailyFreeChest";

    // ---- levels and episodes (scene values). The episode ranges add up to
    // the shipped level count; maxLevel must equal the number of level files.
    int maxLevel = 200;
    int EpisodemaxLevel = 200;  // the last level of the episodes; from here the map plays random levels
    int episode = 8;            // entries of EpisodesRange in use
    std::vector<int> EpisodesRange = {10, 15, 20, 25, 30, 30, 35, 35};
    std::vector<int> HardLevelPeriod = {10};
    int FirstGoMap = 5;  // up to this unlocked level a win goes straight on to the next level
    int beginBoosterFirstLevel = 10;

    // ---- board timings and tuning (scene values; seconds for the timings)
    float swapTime = 0.2f;
    float destroyTime = 0.2f;
    float dropTime = 0.15f;
    float changingTime = 0.3f;
    float hintDelay = 5.0f;
    bool showHint = true;
    int scoreItem = 40;
    int finishedScoreItem = 50;
    bool touchIsSwallowed = false;
    int encouragingPopup = 6;
    int WinPuanAmountMax = 1000;
    int WinXpAmountMax = 1000;

    // ---- notification settings
    bool DailyGiftCall = true;
    bool StarChallengeCall = true;
    bool LifeCall = true;
    bool RepeatCall = true;
    int RepeatHour = 20;
    RepeatKind repeatType = RepeatKind::EveryDay;
    std::string repeatTitle = "Started Party";
    std::string repeatMessage = "Starting Blast Party! Come and open gift boxes";

    // ---- build switches (scene values)
    bool debug = false;
    bool Amazon = false;
    bool Xalt = false;
    bool GameServices = true;
    bool GamePlayReward = true;
    bool Bildirim = true;

    // ---- shared operations
    // Adds `value` to the quest counter preference `id`, from the unlocked
    // level BeginLevelQuestEvent on (below it nothing changes). Flushes and
    // logs "<id> =<stored value>". Needs GameData; without it nothing counts.
    void QuestAddValue(std::string_view id, int value);
    // Sets the quest counter `id` under the same gate.
    void QuestSetValue(std::string_view id, int value);
    // Adds `count` to the achievement counter `id` at any level; no log.
    static void SaveAchievement(std::string_view id, int count);
    // Recomputes CurrentEpisode from the unlocked level and the episode
    // ranges and stores it under "CurrentEpisode".
    void SetCurrentEpisode();
    // "1d 01h", "2h 05m", "3m 09s", "0m": the two largest units of a time
    // span for chest timers. A negative span reads as 0.
    static std::string ShowLifeTimeInMinutes(int seconds);
#ifndef NDEBUG
    // Deletes all progress: every preference, the three save files, and the
    // progress held in memory by the objects that would write it back.
    // A development tool: it does not exist in release builds, so the map
    // button that names it does nothing there.
    void deleteallkey();
#endif

    // ==== popup openers (manager_popups.cpp) ================================
    // The three ready-made information popups, under the scene's "Canvas".
    // A title or body that is passed (an empty text too) becomes the shared
    // message-board text the popup shows; none leaves it as it is. Unlike
    // PopupManager::OpenPopup they also open during the first-meeting
    // dialogue. With no "Canvas" or no template nothing changes (logged).
    // Each returns the opened copy, or null.
    platform::GameObject* OpenInfoPopup(std::optional<std::string> Title, std::optional<std::string> infotext);
    platform::GameObject* OpenMiniInfoPopup(std::optional<std::string> Title, std::optional<std::string> infotext);
    // Closes itself after `time` seconds; the swoosh sound instead of the click.
    platform::GameObject* OpenInfoPopupAutoClose(std::optional<std::string> Title, std::optional<std::string> infotext,
                                                 float time);
    // The one speech bubble: replaces a shown one, goes under "Canvas" at
    // `Target` (the canvas centre without one), shifted by `position` canvas
    // units towards `direction` (the caller gives the sign: RIGHT and LEFT
    // both add to x, TOP and BOTTOM to y; BOTTOM also centres it
    // horizontally; NONE with a distance puts it at the canvas centre).
    // Shows its continue button when `button`. Returns the bubble, or null.
    platform::GameObject* SpeechBubble(platform::GameObject* Target, std::string Message, SWAP_DIRECTION direction,
                                       float position, bool button);
    // ==== end of popup openers ===============================================

    // ---- remote configuration (remote_settings.cpp)
    // The fetch's completion handler: copies the remote values in their fixed
    // order, runs the version check when it is switched on and starts the ad
    // layer again. The outcome of the fetch is not looked at: a failed fetch
    // applies the lookup defaults.
    void ApplySettings(bool fetchOk);
    // The version check: opens the update popup when the running version is
    // lower than the one the store expects.
    void UpdateControl();
    // The version text of this build without the program name ("0.1.0").
    static std::string RunningVersion();
    // True when both texts are dotted numbers ("1.2.10") and `running` is the
    // lower one; missing parts count as 0. Anything unparsable gives false.
    static bool VersionIsLower(std::string_view running, std::string_view expected);
    static VersionPlatform CurrentVersionPlatform();
    // The remote version code that applies on `platform`, none where there is
    // no check.
    std::optional<std::string> ExpectedVersionCode(VersionPlatform platform) const;
    // Logs "OpenUpdateMePopup: ..." and opens PopupManager.UpdateMePopup
    // (its screen is a later issue's; a missing template only logs).
    void OpenUpdateMePopup(std::string_view running, std::string_view expected);

    // ---- resource path table (resource_paths.cpp). Paths are relative to
    // the resources root, without extension, case-sensitive.
    // Board
    static std::string_view NodePrefab();
    static std::string_view LightTilePrefab();
    static std::string_view DarkTilePrefab();
    static std::string_view NoneTilePrefab();
    static std::string_view TileBorderTop();  // folder prefixes: the caller appends the piece name
    static std::string_view TileBorderBottom();
    static std::string_view TileBorderLeft();
    static std::string_view TileBorderRight();
    static std::string_view Mask();
    static std::string_view Confeti();
    static std::string_view StarGold();
    static std::string_view ProgressGoldStar();
    static std::string_view RingStick();
    // Pieces
    static std::string_view Item1();
    static std::string_view Item2();
    static std::string_view Item3();
    static std::string_view Item4();
    static std::string_view Item5();
    static std::string_view Item6();
    static std::string_view Item1Bomb();
    static std::string_view Item1MiniBomb();
    static std::string_view Item1Column();
    static std::string_view Item1Row();
    static std::string_view Item1Cross();
    static std::string_view HRocketRow();
    static std::string_view ItemColorCone();
    static std::string_view BigBomb();
    static std::string_view MedBomb();
    static std::string_view ItemRotor();
    static std::string_view ColorHunter();
    static std::string_view ColorHunter1();
    static std::string_view ColorHunter2();
    static std::string_view ColorHunter3();
    static std::string_view ColorHunter4();
    static std::string_view ColorHunter5();
    static std::string_view ColorHunter6();
    static std::string_view ItemRotorFlying();
    static std::string_view ItemRotor_Mini_Bomb_Flying();
    static std::string_view ItemRotor_Bomb_Flying();
    static std::string_view ItemRotor_MedBomb_Flying();
    static std::string_view ItemRotor_Bigomb_Flying();
    static std::string_view ItemRotor_HRocket_Flying();
    static std::string_view ItemRotor_Rocket_Flying();
    static std::string_view ItemRotor_XCross_Flying();
    // Blockers
    static std::string_view Breakable();
    static std::string_view BADBreakable();
    static std::string_view BAD2Breakable();
    static std::string_view Rocket1();
    static std::string_view Rocket2();
    static std::string_view Rocket3();
    static std::string_view Rocket4();
    static std::string_view Rocket5();
    static std::string_view Rocket6();
    static std::string_view RocketGeneric();
    static std::string_view BADRocket1();
    static std::string_view BADRocket2();
    static std::string_view BADRocket3();
    static std::string_view BADRocket4();
    static std::string_view BADRocket5();
    static std::string_view BADRocket6();
    static std::string_view BADRocketGeneric();
    static std::string_view ToyMine1();
    static std::string_view ToyMine2();
    static std::string_view ToyMine3();
    static std::string_view ToyMine4();
    static std::string_view ToyMine5();
    static std::string_view ToyMine6();
    static std::string_view BADToyMine1();
    static std::string_view BADToyMine2();
    static std::string_view BADToyMine3();
    static std::string_view LegoBox1();
    static std::string_view LegoBox2();
    static std::string_view LegoBox3();
    static std::string_view LegoBox4();
    static std::string_view LegoBox5();
    static std::string_view LegoBox6();
    static std::string_view LegoBoxGeneric();
    static std::string_view BADLegoBox1();
    static std::string_view BADLegoBox2();
    static std::string_view BADLegoBox3();
    static std::string_view BADLegoBox4();
    static std::string_view BADLegoBox5();
    static std::string_view BADLegoBox6();
    static std::string_view BADLegoBoxGeneric();
    static std::string_view BAD2LegoBox1();
    static std::string_view BAD2LegoBox2();
    static std::string_view BAD2LegoBox3();
    static std::string_view BAD2LegoBox4();
    static std::string_view BAD2LegoBox5();
    static std::string_view BAD2LegoBox6();
    static std::string_view BAD2LegoBoxGeneric();
    static std::string_view Waffle1();
    static std::string_view Waffle2();
    static std::string_view Waffle3();
    static std::string_view Lock1();
    static std::string_view BADLock1();
    static std::string_view BADLock2();
    static std::string_view Collectible1();
    static std::string_view Collectible2();
    static std::string_view Collectible3();
    static std::string_view Collectible4();
    static std::string_view Collectible5();
    static std::string_view Collectible6();
    static std::string_view Collectible7();
    static std::string_view Collectible8();
    static std::string_view Collectible9();
    static std::string_view Collectible10();
    static std::string_view Collectible11();
    static std::string_view Collectible12();
    static std::string_view Collectible13();
    static std::string_view Collectible14();
    static std::string_view Collectible15();
    static std::string_view Collectible16();
    static std::string_view Collectible17();
    static std::string_view Collectible18();
    static std::string_view Collectible19();
    static std::string_view Collectible20();
    static std::string_view CollectibleBox();
    static std::string_view ColumnRowBreaker();
    static std::string_view GenericBombBreaker();
    static std::string_view GenericXBreaker();
    // Stage skins
    static std::string_view Breakable1();
    static std::string_view Breakable2();
    static std::string_view Breakable3();
    static std::string_view Breakable4();
    static std::string_view Breakable5();
    static std::string_view Breakable6();
    static std::string_view Breakable7();
    static std::string_view Breakable8();
    static std::string_view ToyMine1a();
    static std::string_view ToyMine1b();
    static std::string_view ToyMine1c();
    static std::string_view ToyMine1d();
    static std::string_view ToyMine1e();
    static std::string_view ToyMine2a();
    static std::string_view ToyMine2b();
    static std::string_view ToyMine2c();
    static std::string_view ToyMine2d();
    static std::string_view ToyMine2e();
    static std::string_view ToyMine3a();
    static std::string_view ToyMine3b();
    static std::string_view ToyMine3c();
    static std::string_view ToyMine3d();
    static std::string_view ToyMine3e();
    static std::string_view ToyMine4a();
    static std::string_view ToyMine4b();
    static std::string_view ToyMine4c();
    static std::string_view ToyMine4d();
    static std::string_view ToyMine4e();
    static std::string_view ToyMine5a();
    static std::string_view ToyMine5b();
    static std::string_view ToyMine5c();
    static std::string_view ToyMine5d();
    static std::string_view ToyMine5e();
    static std::string_view ToyMine6a();
    static std::string_view ToyMine6b();
    static std::string_view ToyMine6c();
    static std::string_view ToyMine6d();
    static std::string_view ToyMine6e();
    static std::string_view LegoBox1a();
    static std::string_view LegoBox1b();
    static std::string_view LegoBox1c();
    static std::string_view LegoBox1d();
    static std::string_view LegoBox2a();
    static std::string_view LegoBox2b();
    static std::string_view LegoBox2c();
    static std::string_view LegoBox2d();
    static std::string_view LegoBox3a();
    static std::string_view LegoBox3b();
    static std::string_view LegoBox3c();
    static std::string_view LegoBox3d();
    static std::string_view LegoBox4a();
    static std::string_view LegoBox4b();
    static std::string_view LegoBox4c();
    static std::string_view LegoBox4d();
    static std::string_view LegoBox5a();
    static std::string_view LegoBox5b();
    static std::string_view LegoBox5c();
    static std::string_view LegoBox5d();
    static std::string_view LegoBox6a();
    static std::string_view LegoBox6b();
    static std::string_view LegoBox6c();
    static std::string_view LegoBox6d();
    static std::string_view LegoBoxGenerica();
    static std::string_view LegoBoxGenericb();
    static std::string_view LegoBoxGenericc();
    static std::string_view LegoBoxGenericd();
    static std::string_view Waffle1a();
    static std::string_view Waffle1b();
    static std::string_view Waffle2a();
    static std::string_view Waffle2b();
    static std::string_view Waffle3a();
    static std::string_view Waffle3b();
    // Effects
    static std::string_view BlueBoxExplosion();
    static std::string_view GreenBoxExplosion();
    static std::string_view OrangeCookieExplosion();
    static std::string_view PurpleCookieExplosion();
    static std::string_view RedCookieExplosion();
    static std::string_view YellowCookieExplosion();
    static std::string_view BreakerExplosion1();
    static std::string_view BreakerExplosion2();
    static std::string_view BreakerExplosion3();
    static std::string_view BreakerExplosion4();
    static std::string_view BreakerExplosion5();
    static std::string_view BreakerExplosion6();
    static std::string_view ColRowBreaker1();
    static std::string_view ColRowBreaker2();
    static std::string_view ColRowBreaker3();
    static std::string_view ColRowBreaker4();
    static std::string_view ColRowBreaker5();
    static std::string_view ColRowBreaker6();
    static std::string_view Explosion();
    static std::string_view ForceExplosion();
    static std::string_view MergeFx();
    static std::string_view Fx_Rainbow();
    static std::string_view RainbowExplosion();
    static std::string_view RingExplosion();
    static std::string_view BreakableExplosion();
    static std::string_view MineExplosion();
    static std::string_view BoosterActive();
    static std::string_view Rare();
    static std::string_view StarGoldFX();
    static std::string_view StarExplode();
    // Stripes
    static std::string_view ColumnBreakerAnimation1();
    static std::string_view ColumnBreakerAnimation2();
    static std::string_view ColumnBreakerAnimation3();
    static std::string_view ColumnBreakerAnimation4();
    static std::string_view ColumnBreakerAnimation5();
    static std::string_view ColumnBreakerAnimation6();
    static std::string_view BigColumnBreakerAnimation1();
    static std::string_view BigColumnBreakerAnimation2();
    static std::string_view BigColumnBreakerAnimation3();
    static std::string_view BigColumnBreakerAnimation4();
    static std::string_view BigColumnBreakerAnimation5();
    static std::string_view BigColumnBreakerAnimation6();
    // Map
    static std::string_view LoadingImage();
    // Promotion and tutorial windows
    static std::string_view promoWindow600();
    static std::string_view promoWindow1200();
    static std::string_view promoWindowPromo0();
    static std::string_view promoWindowPromo1();
    static std::string_view promoWindowPromo2();
    static std::string_view Moregamesilkilkilk();
    static std::string_view Newgames();
    static std::string_view ShowStarChallenge();
    static std::string_view ShowMissionChallenge();
    static std::string_view ShowMiniMissionChallenge();
    static std::string_view NewEpisodePopup();
    static std::string_view RateUsPopup();
    static std::string_view ThankYouForPurchase();
    static std::string_view PurchaseFailed();
    static std::string_view GiftBoxPopup();
    static std::string_view Help();
    // Friends
    static std::string_view FriendInfoPopup();
    // Pages
    static std::string_view page1();
    static std::string_view page2();
    static std::string_view page3();
    static std::string_view page4();
    static std::string_view page5();
    static std::string_view page6();
    static std::string_view page7();
    // Dolls: "Doll/" + name
    static std::string Doll(std::string_view name);

    // ---- lifecycle
    void awake() override;
    // Going to the background may be the end of the run (a phone may stop
    // the app there): the last friend and the close time are written then too.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    void saveCloseKeys();
    // The remote lookups with their range checks (remote_settings.cpp).
    void applyRemoteValues(const platform::RemoteConfig& config);
    // What the run leaves behind in the preferences when it ends.
    void saveRunEnd();
    // The highest unlocked level; none while there is no saved state.
    static std::optional<int> unlockedLevel();

    bool runEndSaved_ = false;
};

void registerManager();

}  // namespace tussle
