#pragma once
// AudioManager: the one sound-effect player of the game and the keeper of the
// four user switches (sound, music, notifications, vibration).
//
// Every game event that makes a sound calls one named player; each plays one
// clip (or one drawn from a list) once over the manager's single AudioSource,
// on top of whatever it already plays, and only while sound is on. Loud
// effects are throttled: once one has started, further calls of the same
// kind stay silent for `delay` seconds, so a blast of dozens of pieces in one
// frame sounds once. Random picks use the cosmetic stream, so sound never
// changes a game.
//
// Clip slots hold clip names in the engine mixer; their defaults are the
// names of the game's own synthesised clips (sound_bank.hpp), which the
// manager registers in the mixer when it wakes. A scene may name others. A
// list shorter than the indices its player draws plays nothing for an index
// past its end.
//
// Switches live in the preferences: "isSoundEnabled", "isMusicEnabled" and
// "isVibrationEnabled" store the negation (0 = on, missing = on),
// "isNotifEnabled" the switch itself (1 = on, missing = on). They are read
// each time the manager is enabled, and every toggle stores, flushes and
// raises the switch's event.
//
// Singleton: `instance()` is the registered manager; when none is registered
// it takes the first live AudioManager in the loaded scenes. A manager made
// while one on another object is registered destroys its own object. The
// registered one is kept as a weak handle (_instance), which reads as none
// once that manager is destroyed. Callers that may run without a manager use
// AudioManager::Play(&AudioManager::ButtonClickAudio).
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

// A static event of one switch: subscribers get the new state.
class SwitchEvent {
public:
    using Handler = std::function<void(bool)>;
    // Returns a token for unsubscribe (never 0).
    int subscribe(Handler handler);
    void unsubscribe(int token);
    bool hasSubscribers() const { return !handlers_.empty(); }
    // Every subscriber present when the event is raised is called once, even
    // if a handler unsubscribes another on the way.
    void raise(bool state) const;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

class AudioManager : public platform::Component {
public:
    static platform::ComponentRef<AudioManager> _instance;
    static AudioManager* instance();
    // Calls one player on the registered manager; nothing when there is none.
    static void Play(void (AudioManager::*player)());

    static SwitchEvent OnSoundStatusChangedEvent;
    static SwitchEvent OnMusicStatusChangedEvent;
    static SwitchEvent OnNotifStatusChangedEvent;
    static SwitchEvent OnVibrationStatusChangedEvent;

    // ---- switches (all on until read from the preferences)
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isNotifEnabled = true;
    bool isVibrationEnabled = true;

    // The source every player plays over: the one on this object.
    platform::ComponentRef<platform::AudioSource> audioSource;

    // ---- clip slots (mixer clip names)
    std::string SFX_ButtonClick = "SFX_ButtonClick";
    std::string Click = "Click";
    std::string RewardBoxDrop = "RewardBoxDrop";
    std::string RewardBoxOpen = "RewardBoxOpen";
    std::string RewardBoxWait = "RewardBoxWait";
    std::string tapBck = "tapBck";
    std::string tap = "tap";
    std::vector<std::string> itemCrush{"itemCrush_0", "itemCrush_1", "itemCrush_2"};
    std::string LeafCrush = "LeafCrush";
    std::string bomb = "bomb";
    std::string bigbombExplode = "bigbombExplode";
    std::string medbombExplode = "medbombExplode";
    std::string bombExplode = "bombExplode";
    std::string colRowBreaker = "colRowBreaker";
    std::vector<std::string> colRowBreakerExplode{"colRowBreakerExplode_0", "colRowBreakerExplode_1"};
    std::string rainbow = "rainbow";
    std::string rainbowExplode = "rainbowExplode";
    std::string rainbowRotate = "rainbowRotate";
    std::vector<std::string> drop{"drop_0", "drop_1", "drop_2", "drop_3"};
    std::string waffleExplode = "waffleExplode";
    std::vector<std::string> collectTarget{"collectTarget_0", "collectTarget_1", "collectTarget_2"};
    std::string cageExplode = "cageExplode";
    std::vector<std::string> gingerbread{"gingerbread_0", "gingerbread_1", "gingerbread_2", "gingerbread_3",
                                         "gingerbread_4", "gingerbread_5", "gingerbread_6", "gingerbread_7"};
    std::vector<std::string> girlWowSound{"girlWowSound_0", "girlWowSound_1", "girlWowSound_2", "girlWowSound_3",
                                          "girlWowSound_4", "girlWowSound_5", "girlWowSound_6", "girlWowSound_7",
                                          "girlWowSound_8", "girlWowSound_9", "girlWowSound_10"};
    std::string Rotor = "Rotor";
    std::string RotorFlying = "RotorFlying";
    std::string FriendAtackFx = "FriendAtackFx";
    std::string FriendAtack = "FriendAtack";
    std::string Boing = "Boing";
    std::string RotorCarpma = "RotorCarpma";
    std::vector<std::string> girlTickSound{"girlTickSound_0", "girlTickSound_1", "girlTickSound_2"};
    std::string marshmallowExplode = "marshmallowExplode";
    std::string chocolateExplode = "chocolateExplode";
    std::string rockCandyExplode = "rockCandyExplode";
    std::string Target = "Target";
    std::string completed = "completed";
    std::vector<std::string> completedMusic{"completedMusic_0", "completedMusic_1"};
    std::string bostikirti = "bostikirti";
    std::string dolutikirti = "dolutikirti";
    std::string swosh = "swosh";
    std::string bonuscoins = "bonuscoins";
    std::string Win = "Win";
    std::string Lose = "Lose";
    std::string LoseAlert = "LoseAlert";
    std::string coinPay = "coinPay";
    std::string coinAdd = "coinAdd";
    std::string UIPopupLevelSkipped = "UIPopupLevelSkipped";
    std::string NoMatch = "NoMatch";
    std::string Gift = "Gift";
    std::string giftvar = "giftvar";
    std::string giftgiris = "giftgiris";
    std::string singleBooster = "singleBooster";
    std::string rowBooster = "rowBooster";
    std::string columnBooster = "columnBooster";
    std::string rainbowBooster = "rainbowBooster";
    std::string ovenBooster = "ovenBooster";
    std::string amazing = "amazing";
    std::string exellent = "exellent";
    std::string great = "great";
    std::string star1 = "star1";
    std::string star2 = "star2";
    std::string star3 = "star3";

    // ---- throttles: set while their kind is silent
    bool playingCookieCrush = false;
    bool playingBomb = false;  // shared by the three bomb players
    bool playingBombExplode = false;
    bool playingColRowBreaker = false;
    bool playingColRowBreakerExplode = false;
    bool playingRainbow = false;
    bool playingRainbowExplode = false;
    bool playingDrop = false;
    bool playingWaffleExplode = false;
    bool playingCageExplode = false;
    bool playingMarshmallowExplode = false;
    bool playingChocolateExplode = false;
    bool playingRockCandyExplode = false;
    float delay = 0.01f;  // seconds a throttle stays set

    // ---- switches
    void ToggleSoundStatus(bool state);
    void ToggleMusicStatus(bool state);
    void ToggleVibrationStatus(bool state);
    void ToggleNotifStatus(bool state);
    // Reads the four switches and raises the event of each one that is off.
    void initAudioStatus();

    // ---- players
    void PlayOneShotClip(std::string clip);
    void PlayButtonClickSound();
    void ButtonClickAudio();
    void RewardBoxDropFx();
    void RewardBoxOpenFx();
    void RewardBoxWaitFx();
    void SwapBackAudio();
    void SwapAudio();
    void CookieCrushAudio();
    void LeafCrushAudio();
    void BombBreakerAudio();
    void BigBombBreakerAudio();
    void MedBombBreakerAudio();
    void BombExplodeAudio();
    void ColRowBreakerAudio();
    void ColRowBreakerExplodeAudio();
    void RainbowAudio();
    void RainbowExplodeAudio();
    void RainbowRotateAudio();
    void DropAudio();
    void WaffleExplodeAudio();
    void CollectTargetAudio();
    void CageExplodeAudio();
    void GingerbreadExplodeAudio();
    void GirlWowSound(int sound);
    void RotorSound();
    void RotorFlyingSound();
    void FriendAtackFxSound();
    void FriendAtackSound();
    void BoingSound();
    void RotorCarpmaSound();
    void GirlTickSound();
    void GingerbreadAudio();
    void MarshmallowExplodeAudio();
    void ChocolateExplodeAudio();
    void CollectibleExplodeAudio();
    void RockCandyExplodeAudio();
    void PopupTargetAudio();
    void PopupCompletedAudio();
    void PopupCompletedMusicAudio();
    void PopupBosTikirtiAudio();
    void PopupDolutikirtiAudio();
    void PopupSwoshAudio();
    void PopupBonusCoinsAudio();
    void PopupWinAudio();
    void PopupLoseAudio();
    void PopupLoseAlertAudio();
    void CoinPayAudio();
    void CoinAddAudio();
    void PopupLevelSkippedAudio();
    void PopupNoMatchesAudio();
    void giftsound();
    void giftbuton();
    void giftgirisAudio();
    void SingleBoosterAudio();
    void RowBoosterAudio();
    void ColumnBoosterAudio();
    void RainbowBoosterAudio();
    void OvenBoosterAudio();
    void amazingAudio();
    void exellentAudio();
    void greatAudio();
    void Star1Audio();
    void Star2Audio();
    void Star3Audio();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Plays one clip by the playback rule (sound on, the one source, volume 1).
    void play(const std::string& clip);
    // One clip of `list` at `index`; nothing when the list has no such entry.
    void playFrom(const std::vector<std::string>& list, int index);
    // A uniformly drawn index in [0, end).
    static int draw(int end);
    // The throttle: false when the kind is silent; else sets the flag and
    // starts its release.
    bool claim(bool AudioManager::*flag);
    platform::Routine releaseLater(bool AudioManager::*flag);
    void clearThrottles();
};

// Scene components that let animation clips play manager sounds by event.
class AnimationSound : public platform::Component {
public:
    void zipla();
    void ToySound() {}
    void BadSound() {}
};

class sescal : public platform::Component {
public:
    void zipla();
    void bostikirti();
    void dolutikirti();
};

void registerAudioManager();

}  // namespace tussle
