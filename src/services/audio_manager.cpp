/*
 * Plays the game's one-shot sound effects and keeps the user switches that gate or announce them.
 * A player of a throttled kind first asks claim(), which refuses while sound is off or the kind's
 * flag is set and otherwise starts a routine that clears the flag later; list players then draw an
 * index for playFrom(), and the path ends in play(). The switches are loaded in initAudioStatus()
 * whenever the component is enabled, and the Toggle methods write them back and raise static
 * events. awake() settles which manager is registered and finds its AudioSource, so it has to run
 * before a player can be heard. registerAudioManager() binds the fields and methods to names in
 * the platform registry.
 */
#include "services/audio_manager.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "services/sound_bank.hpp"
#include "shell/camera_size.hpp"
#include "shell/manager.hpp"

namespace tussle {

// ---- SwitchEvent ------------------------------------------------------------

int SwitchEvent::subscribe(Handler handler) {
    // Tokens count up from 1 and are not handed out again after an unsubscribe: two subscriptions
    // get 1 and 2, and after unsubscribe(1) the next one gets 3.
    const int token = next_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
}

// An unknown or already removed token matches no entry and leaves the list as it is.
void SwitchEvent::unsubscribe(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

// The loop runs over a copy, because a handler that changed handlers_ during the walk would
// invalidate its iterators. A handler removed on the way is therefore still called this time, and
// one added on the way first hears the next raise.
void SwitchEvent::raise(bool state) const {
    const auto handlers = handlers_;  // a handler may (un)subscribe while we go
    // An empty std::function throws when called, so a subscriber registered without a target is
    // skipped.
    for (const auto& [token, handler] : handlers)
        if (handler) handler(state);
}

// ---- singleton --------------------------------------------------------------

platform::ComponentRef<AudioManager> AudioManager::_instance;
// The events belong to the class, so subscriptions outlast any single manager and a replacement
// reaches the same listeners. A listener that goes away has to unsubscribe itself.
SwitchEvent AudioManager::OnSoundStatusChangedEvent;
SwitchEvent AudioManager::OnMusicStatusChangedEvent;
SwitchEvent AudioManager::OnNotifStatusChangedEvent;
SwitchEvent AudioManager::OnVibrationStatusChangedEvent;

// The search through the world runs only while the weak handle reads as none; its result is
// stored, so later calls return at the first line. Without a current world, or with no manager in
// it, the result is null and callers must check for it.
AudioManager* AudioManager::instance() {
    if (AudioManager* registered = _instance.get()) return registered;
    platform::World* w = platform::World::current();
    if (!w) return nullptr;
    _instance = w->findObjectOfType<AudioManager>();
    return _instance.get();
}

// Takes a pointer to a member function, so the caller names the player without holding a manager.
// The null check covers the manager only; the player pointer itself must be valid.
void AudioManager::Play(void (AudioManager::*player)()) {
    if (AudioManager* manager = instance()) (manager->*player)();
}

void AudioManager::awake() {
    AudioManager* registered = _instance.get();
    // A second AudioManager on the registered manager's own object is let through, since
    // destroying the object would take the registered one with it.
    if (registered && registered != this && &registered->gameObject() != &gameObject()) {
        platform::world().destroy(&gameObject());
        // Leaving here keeps the duplicate from being marked to survive scene loads, from
        // replacing the handle and from registering the clips again.
        return;
    }
    platform::world().dontDestroyOnLoad(&gameObject());
    // The search may find another live manager than this one; this object registers itself only
    // when the search finds none.
    _instance = platform::world().findObjectOfType<AudioManager>();
    if (!_instance) _instance = this;

    // A source assigned beforehand wins, then one already on this object, and only then is a new
    // one added. After this step the players have a source to play over.
    if (!audioSource) audioSource = getComponent<platform::AudioSource>();
    if (!audioSource) {
        platform::logInfo("AudioManager: no AudioSource on \"" + name() + "\", one added");
        audioSource = gameObject().addComponent<platform::AudioSource>();
    }
    registerSoundBank(platform::mixer());
}

// Enabling again rereads the preferences, so listeners hear once more about each switch that is
// off.
void AudioManager::onEnable() { initAudioStatus(); }

void AudioManager::onDisable() {
    // Deactivating the object ends the release routines; without this their
    // kinds would stay silent for the rest of the run.
    clearThrottles();
}

void AudioManager::onDestroy() {
    // Only the registered manager clears the handle. A duplicate that awake() destroys also comes
    // through here and must not unregister the survivor.
    if (_instance == this) _instance = platform::ComponentRef<AudioManager>();
}

// ---- switches -----------------------------------------------------------------

void AudioManager::initAudioStatus() {
    const platform::Prefs& p = platform::prefs();
    // Three switches are stored inverted: a missing key gives 0, and 0 == 0 reads as on, while a
    // stored 1 reads as off. The notification switch is stored directly, so its default has to be
    // 1 to start as on.
    isSoundEnabled = p.getInt("isSoundEnabled", 0) == 0;
    isMusicEnabled = p.getInt("isMusicEnabled", 0) == 0;
    isNotifEnabled = p.getInt("isNotifEnabled", 1) != 0;
    isVibrationEnabled = p.getInt("isVibrationEnabled", 0) == 0;

    // All four fields are set before the first event goes out, so a handler that looks at another
    // switch sees its loaded value. Nothing is raised for a switch that is on, so listeners have
    // to start out assuming on.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.raise(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.raise(false);
    if (!isNotifEnabled) OnNotifStatusChangedEvent.raise(false);
    if (!isVibrationEnabled) OnVibrationStatusChangedEvent.raise(false);
}

// Each toggle is flushed at once, so a switch never reverts after a kill.
void AudioManager::ToggleSoundStatus(bool state) {
    // The field and the stored value are updated before the event, so a handler that reads either
    // sees the new state. ToggleSoundStatus(false) stores 1, which initAudioStatus() reads back as
    // off. Passing the current state again still writes and raises.
    isSoundEnabled = state;
    platform::prefs().setInt("isSoundEnabled", state ? 0 : 1);
    platform::prefs().flush();
    OnSoundStatusChangedEvent.raise(isSoundEnabled);
}

// The players here test only isSoundEnabled; the music switch takes effect through the listeners
// of its event.
void AudioManager::ToggleMusicStatus(bool state) {
    isMusicEnabled = state;
    platform::prefs().setInt("isMusicEnabled", state ? 0 : 1);
    platform::prefs().flush();
    OnMusicStatusChangedEvent.raise(isMusicEnabled);
}

// Nothing in this class vibrates or reads the flag when playing; the switch is stored, inverted
// like sound, and passed on to listeners.
void AudioManager::ToggleVibrationStatus(bool state) {
    isVibrationEnabled = state;
    platform::prefs().setInt("isVibrationEnabled", state ? 0 : 1);
    platform::prefs().flush();
    OnVibrationStatusChangedEvent.raise(isVibrationEnabled);
}

void AudioManager::ToggleNotifStatus(bool state) {
    isNotifEnabled = state;
    platform::Prefs& p = platform::prefs();
    // Stored without the inversion of the other three: on is 1 and off is 0. Copying the
    // expression from a sibling toggle would flip the switch at the next load.
    p.setInt("isNotifEnabled", state ? 1 : 0);
    p.flush();
    OnNotifStatusChangedEvent.raise(isNotifEnabled);

    // The service follows the value read back from the preferences, not the parameter, and
    // listeners have already been told by this point.
    const int stored = p.getInt("isNotifEnabled", 0);
    platform::Notifications& service = platform::notifications();
    if (stored != 0) {
        // Switching on initialises the service only when a Manager exists, its Bildirim is set and
        // the service is not yet initialised; otherwise the service is left as it is.
        platform::logInfo("isNotifEnables= " + std::to_string(stored));
        // Scheduling is left to the notification code; here only the service is made ready.
        if (Manager::instance && Manager::instance->Bildirim && !service.isInitialised()) service.initialise();
    } else {
        // Switching off has no such conditions: both calls go out even without a Manager or an
        // initialised service.
        service.cancelAll();
        service.clearDelivered();
        platform::logInfo("isNotifEnables= " + std::to_string(stored));
        platform::logInfo("CancelAllNotifications");
    }
}

// ---- playback ------------------------------------------------------------------

void AudioManager::play(const std::string& clip) {
    // Every player ends here, so the sound switch holds even for those that do not test it
    // themselves. An empty slot is silent, and so is a manager whose source has been destroyed,
    // because the weak handle then gives null.
    if (!isSoundEnabled || clip.empty()) return;
    if (platform::AudioSource* source = audioSource.get()) source->playOneShot(clip, 1);
}

void AudioManager::playFrom(const std::vector<std::string>& list, int index) {
    // The default girlWowSound list has eleven names, so index 10 plays the last one and 11 plays
    // nothing. An empty list has no valid index at all.
    if (index < 0 || size_t(index) >= list.size()) return;  // a short list: nothing, not a crash
    play(list[size_t(index)]);
}

int AudioManager::draw(int end) { return platform::cosmeticRandom().range(0, end); }

// True means the caller may play, not that a sound was heard: the flag stays set even if the clip
// slot turns out empty or the drawn index lies past the end of its list.
bool AudioManager::claim(bool AudioManager::*flag) {
    // With sound off the flag is left alone, so switching sound on does not begin with a silent
    // kind.
    if (!isSoundEnabled || this->*flag) return false;
    // On an inactive object the call passes without setting the flag, so sounds are not throttled
    // there.
    if (!gameObject().activeInHierarchy()) return true;  // no routine could release it
    this->*flag = true;
    // The flag is set before the routine starts, so a release can never be overwritten by a late
    // set. A result of 0 is taken as not started: the flag is cleared at once and the sound plays
    // unthrottled, instead of the kind staying silent.
    if (startRoutine(releaseLater(flag), "releaseThrottle") == 0) this->*flag = false;
    return true;
}

// The member pointer tells the routine which kind to release, so one routine body serves all
// throttles. The default delay of 0.01 s is shorter than a frame at 60 frames a second (about
// 0.0167 s), so it mainly merges calls made in the same frame.
platform::Routine AudioManager::releaseLater(bool AudioManager::*flag) {
    co_await platform::waitSeconds(delay);
    this->*flag = false;
}

void AudioManager::clearThrottles() {
    // A new throttle flag has to be added to this list, or disabling the manager during its delay
    // would leave that kind silent.
    for (bool AudioManager::*flag :
         {&AudioManager::playingCookieCrush, &AudioManager::playingBomb, &AudioManager::playingBombExplode,
          &AudioManager::playingColRowBreaker, &AudioManager::playingColRowBreakerExplode,
          &AudioManager::playingRainbow, &AudioManager::playingRainbowExplode, &AudioManager::playingDrop,
          &AudioManager::playingWaffleExplode, &AudioManager::playingCageExplode,
          &AudioManager::playingMarshmallowExplode, &AudioManager::playingChocolateExplode,
          &AudioManager::playingRockCandyExplode})
        this->*flag = false;
}

// Plays a clip named by the caller, without a throttle: repeated calls overlap. The sound switch
// and the empty-name check of play() still apply.
void AudioManager::PlayOneShotClip(std::string clip) { play(clip); }
void AudioManager::PlayButtonClickSound() { play(SFX_ButtonClick); }
void AudioManager::ButtonClickAudio() { play(Click); }
void AudioManager::RewardBoxDropFx() { play(RewardBoxDrop); }
void AudioManager::RewardBoxOpenFx() { play(RewardBoxOpen); }
void AudioManager::RewardBoxWaitFx() { play(RewardBoxWait); }
void AudioManager::SwapBackAudio() { play(tapBck); }
void AudioManager::SwapAudio() { play(tap); }

// The index is drawn only after claim() agrees, so silenced calls take nothing from the random
// stream.
void AudioManager::CookieCrushAudio() {
    if (claim(&AudioManager::playingCookieCrush)) playFrom(itemCrush, draw(int(itemCrush.size())));
}

// Tests the cookie throttle without setting it. A leaf crush right after a cookie crush is silent,
// but in the reverse order both sound, and several leaf crushes in a row all play.
void AudioManager::LeafCrushAudio() {
    if (!playingCookieCrush) play(LeafCrush);
}

// The three breaker sizes share one flag and the first call wins. If this one is followed at once
// by BigBombBreakerAudio(), only the small bomb is heard, though the big shake is still requested.
void AudioManager::BombBreakerAudio() {
    if (claim(&AudioManager::playingBomb)) play(bomb);
}

// The camera requests of the blasts go out whether or not the sound plays.
void AudioManager::BigBombBreakerAudio() {
    CameraSize::Raise(&CameraSize::BigShake);
    if (claim(&AudioManager::playingBomb)) play(bigbombExplode);
}

void AudioManager::MedBombBreakerAudio() {
    CameraSize::Raise(&CameraSize::Med);
    if (claim(&AudioManager::playingBomb)) play(medbombExplode);
}

// Has a flag of its own, so an explosion can sound over a bomb breaker that has just started.
void AudioManager::BombExplodeAudio() {
    CameraSize::Raise(&CameraSize::Shake);
    if (claim(&AudioManager::playingBombExplode)) play(bombExplode);
}

void AudioManager::ColRowBreakerAudio() {
    if (claim(&AudioManager::playingColRowBreaker)) play(colRowBreaker);
}

void AudioManager::ColRowBreakerExplodeAudio() {
    CameraSize::Raise(&CameraSize::Min);
    if (claim(&AudioManager::playingColRowBreakerExplode))
        playFrom(colRowBreakerExplode, draw(int(colRowBreakerExplode.size())));
}

void AudioManager::RainbowAudio() {
    if (claim(&AudioManager::playingRainbow)) play(rainbow);
}

void AudioManager::RainbowExplodeAudio() {
    if (claim(&AudioManager::playingRainbowExplode)) play(rainbowExplode);
}

// Stays silent while the rainbow explosion is throttled, but sets no flag, so it neither limits
// itself nor delays the explosion.
void AudioManager::RainbowRotateAudio() {
    if (!playingRainbowExplode) play(rainbowRotate);
}

void AudioManager::DropAudio() {
    // The range is fixed at the four default names. Names added after the fourth are never drawn,
    // and with a list of three the index 3 plays nothing yet still uses up the throttle.
    if (claim(&AudioManager::playingDrop)) playFrom(drop, draw(4));
}

void AudioManager::WaffleExplodeAudio() {
    if (claim(&AudioManager::playingWaffleExplode)) play(waffleExplode);
}

void AudioManager::CollectTargetAudio() {
    // play() would stop the sound anyway; testing here also skips the draw, so no random number is
    // used while sound is off.
    if (isSoundEnabled) playFrom(collectTarget, draw(int(collectTarget.size())));
}

void AudioManager::CageExplodeAudio() {
    if (claim(&AudioManager::playingCageExplode)) play(cageExplode);
}

// Unthrottled, with indices 0 to 7 whatever the list's length. GingerbreadAudio() does exactly the
// same.
void AudioManager::GingerbreadExplodeAudio() {
    if (isSoundEnabled) playFrom(gingerbread, draw(8));
}

// The caller chooses the entry; an index outside the list is ignored by playFrom().
void AudioManager::GirlWowSound(int sound) { playFrom(girlWowSound, sound); }
void AudioManager::RotorSound() { play(Rotor); }
void AudioManager::RotorFlyingSound() { play(RotorFlying); }
void AudioManager::FriendAtackFxSound() { play(FriendAtackFx); }
void AudioManager::FriendAtackSound() { play(FriendAtack); }
void AudioManager::BoingSound() { play(Boing); }
void AudioManager::RotorCarpmaSound() { play(RotorCarpma); }

void AudioManager::GirlTickSound() {
    if (isSoundEnabled) playFrom(girlTickSound, draw(int(girlTickSound.size())));
}

void AudioManager::GingerbreadAudio() {
    if (isSoundEnabled) playFrom(gingerbread, draw(8));
}

void AudioManager::MarshmallowExplodeAudio() {
    if (claim(&AudioManager::playingMarshmallowExplode)) play(marshmallowExplode);
}

void AudioManager::ChocolateExplodeAudio() {
    if (claim(&AudioManager::playingChocolateExplode)) play(chocolateExplode);
}

// Uses the gingerbread list too, but draws over its actual size, so it can reach names past the
// eighth.
void AudioManager::CollectibleExplodeAudio() {
    if (isSoundEnabled) playFrom(gingerbread, draw(int(gingerbread.size())));
}

void AudioManager::RockCandyExplodeAudio() {
    if (claim(&AudioManager::playingRockCandyExplode)) play(rockCandyExplode);
}

void AudioManager::PopupTargetAudio() { play(Target); }
void AudioManager::PopupCompletedAudio() { play(completed); }

// Despite its clips this follows the sound switch, not the music switch, and it picks from the
// first two names only.
void AudioManager::PopupCompletedMusicAudio() {
    if (isSoundEnabled) playFrom(completedMusic, draw(2));
}

void AudioManager::PopupBosTikirtiAudio() { play(bostikirti); }
void AudioManager::PopupDolutikirtiAudio() { play(dolutikirti); }
void AudioManager::PopupSwoshAudio() { play(swosh); }
void AudioManager::PopupBonusCoinsAudio() { play(bonuscoins); }
void AudioManager::PopupWinAudio() { play(Win); }
void AudioManager::PopupLoseAudio() { play(Lose); }
void AudioManager::PopupLoseAlertAudio() { play(LoseAlert); }
void AudioManager::CoinPayAudio() { play(coinPay); }
void AudioManager::CoinAddAudio() { play(coinAdd); }
void AudioManager::PopupLevelSkippedAudio() { play(UIPopupLevelSkipped); }
void AudioManager::PopupNoMatchesAudio() { play(NoMatch); }
void AudioManager::giftsound() { play(Gift); }
void AudioManager::giftbuton() { play(giftvar); }
void AudioManager::giftgirisAudio() { play(giftgiris); }
void AudioManager::SingleBoosterAudio() { play(singleBooster); }
void AudioManager::RowBoosterAudio() { play(rowBooster); }
void AudioManager::ColumnBoosterAudio() { play(columnBooster); }
void AudioManager::RainbowBoosterAudio() { play(rainbowBooster); }
void AudioManager::OvenBoosterAudio() { play(ovenBooster); }
void AudioManager::amazingAudio() { play(amazing); }
void AudioManager::exellentAudio() { play(exellent); }
void AudioManager::greatAudio() { play(great); }
void AudioManager::Star1Audio() { play(star1); }
void AudioManager::Star2Audio() { play(star2); }
void AudioManager::Star3Audio() { play(star3); }

// ---- animation-event components -------------------------------------------

void AnimationSound::zipla() { AudioManager::Play(&AudioManager::DropAudio); }
// Goes through the static Play(), so an animation event fired without a manager does nothing. It
// shares the drop throttle with AnimationSound::zipla(), so events from both in quick succession
// sound once.
void sescal::zipla() { AudioManager::Play(&AudioManager::DropAudio); }
void sescal::bostikirti() { AudioManager::Play(&AudioManager::PopupBosTikirtiAudio); }
void sescal::dolutikirti() { AudioManager::Play(&AudioManager::PopupDolutikirtiAudio); }

// ---- registration --------------------------------------------------------------

void registerAudioManager() {
    using A = AudioManager;
    auto t = platform::registry().add<A>("AudioManager");
    t.field("audioSource", &A::audioSource).field("delay", &A::delay);

    // Pairs each registered name with its member so that one loop can bind them. The two halves of
    // a row must match: a wrong member still compiles, because all the slots have the same type.
    const std::pair<const char*, std::string A::*> slots[] = {
        {"SFX_ButtonClick", &A::SFX_ButtonClick},
        {"Click", &A::Click},
        {"RewardBoxDrop", &A::RewardBoxDrop},
        {"RewardBoxOpen", &A::RewardBoxOpen},
        {"RewardBoxWait", &A::RewardBoxWait},
        {"tapBck", &A::tapBck},
        {"tap", &A::tap},
        {"LeafCrush", &A::LeafCrush},
        {"bomb", &A::bomb},
        {"bigbombExplode", &A::bigbombExplode},
        {"medbombExplode", &A::medbombExplode},
        {"bombExplode", &A::bombExplode},
        {"colRowBreaker", &A::colRowBreaker},
        {"rainbow", &A::rainbow},
        {"rainbowExplode", &A::rainbowExplode},
        {"rainbowRotate", &A::rainbowRotate},
        {"waffleExplode", &A::waffleExplode},
        {"cageExplode", &A::cageExplode},
        {"Rotor", &A::Rotor},
        {"RotorFlying", &A::RotorFlying},
        {"FriendAtackFx", &A::FriendAtackFx},
        {"FriendAtack", &A::FriendAtack},
        {"Boing", &A::Boing},
        {"RotorCarpma", &A::RotorCarpma},
        {"marshmallowExplode", &A::marshmallowExplode},
        {"chocolateExplode", &A::chocolateExplode},
        {"rockCandyExplode", &A::rockCandyExplode},
        {"Target", &A::Target},
        {"completed", &A::completed},
        {"bostikirti", &A::bostikirti},
        {"dolutikirti", &A::dolutikirti},
        {"swosh", &A::swosh},
        {"bonuscoins", &A::bonuscoins},
        {"Win", &A::Win},
        {"Lose", &A::Lose},
        {"LoseAlert", &A::LoseAlert},
        {"coinPay", &A::coinPay},
        {"coinAdd", &A::coinAdd},
        {"UIPopupLevelSkipped", &A::UIPopupLevelSkipped},
        {"NoMatch", &A::NoMatch},
        {"Gift", &A::Gift},
        {"giftvar", &A::giftvar},
        {"giftgiris", &A::giftgiris},
        {"singleBooster", &A::singleBooster},
        {"rowBooster", &A::rowBooster},
        {"columnBooster", &A::columnBooster},
        {"rainbowBooster", &A::rainbowBooster},
        {"ovenBooster", &A::ovenBooster},
        {"amazing", &A::amazing},
        {"exellent", &A::exellent},
        {"great", &A::great},
        {"star1", &A::star1},
        {"star2", &A::star2},
        {"star3", &A::star3},
    };
    for (const auto& [field, member] : slots) t.field(field, member);

    // Lists need a table of their own, since a pointer to a vector member is a different type from
    // a pointer to a string member.
    const std::pair<const char*, std::vector<std::string> A::*> lists[] = {
        {"itemCrush", &A::itemCrush},
        {"colRowBreakerExplode", &A::colRowBreakerExplode},
        {"drop", &A::drop},
        {"collectTarget", &A::collectTarget},
        {"gingerbread", &A::gingerbread},
        {"girlWowSound", &A::girlWowSound},
        {"girlTickSound", &A::girlTickSound},
        {"completedMusic", &A::completedMusic},
    };
    for (const auto& [field, member] : lists) t.field(field, member);

    // All of these but initAudioStatus take an argument and so do not fit the table below, whose
    // rows hold players without parameters.
    t.method("ToggleSoundStatus", &A::ToggleSoundStatus)
        .method("ToggleMusicStatus", &A::ToggleMusicStatus)
        .method("ToggleVibrationStatus", &A::ToggleVibrationStatus)
        .method("ToggleNotifStatus", &A::ToggleNotifStatus)
        .method("initAudioStatus", &A::initAudioStatus)
        .method("PlayOneShotClip", &A::PlayOneShotClip)
        .method("GirlWowSound", &A::GirlWowSound);

    // A new player without parameters needs a row here to be reachable by name through the
    // registry; calls from C++ work without one.
    const std::pair<const char*, void (A::*)()> players[] = {
        {"PlayButtonClickSound", &A::PlayButtonClickSound},
        {"ButtonClickAudio", &A::ButtonClickAudio},
        {"RewardBoxDropFx", &A::RewardBoxDropFx},
        {"RewardBoxOpenFx", &A::RewardBoxOpenFx},
        {"RewardBoxWaitFx", &A::RewardBoxWaitFx},
        {"SwapBackAudio", &A::SwapBackAudio},
        {"SwapAudio", &A::SwapAudio},
        {"CookieCrushAudio", &A::CookieCrushAudio},
        {"LeafCrushAudio", &A::LeafCrushAudio},
        {"BombBreakerAudio", &A::BombBreakerAudio},
        {"BigBombBreakerAudio", &A::BigBombBreakerAudio},
        {"MedBombBreakerAudio", &A::MedBombBreakerAudio},
        {"BombExplodeAudio", &A::BombExplodeAudio},
        {"ColRowBreakerAudio", &A::ColRowBreakerAudio},
        {"ColRowBreakerExplodeAudio", &A::ColRowBreakerExplodeAudio},
        {"RainbowAudio", &A::RainbowAudio},
        {"RainbowExplodeAudio", &A::RainbowExplodeAudio},
        {"RainbowRotateAudio", &A::RainbowRotateAudio},
        {"DropAudio", &A::DropAudio},
        {"WaffleExplodeAudio", &A::WaffleExplodeAudio},
        {"CollectTargetAudio", &A::CollectTargetAudio},
        {"CageExplodeAudio", &A::CageExplodeAudio},
        {"GingerbreadExplodeAudio", &A::GingerbreadExplodeAudio},
        {"RotorSound", &A::RotorSound},
        {"RotorFlyingSound", &A::RotorFlyingSound},
        {"FriendAtackFxSound", &A::FriendAtackFxSound},
        {"FriendAtackSound", &A::FriendAtackSound},
        {"BoingSound", &A::BoingSound},
        {"RotorCarpmaSound", &A::RotorCarpmaSound},
        {"GirlTickSound", &A::GirlTickSound},
        {"GingerbreadAudio", &A::GingerbreadAudio},
        {"MarshmallowExplodeAudio", &A::MarshmallowExplodeAudio},
        {"ChocolateExplodeAudio", &A::ChocolateExplodeAudio},
        {"CollectibleExplodeAudio", &A::CollectibleExplodeAudio},
        {"RockCandyExplodeAudio", &A::RockCandyExplodeAudio},
        {"PopupTargetAudio", &A::PopupTargetAudio},
        {"PopupCompletedAudio", &A::PopupCompletedAudio},
        {"PopupCompletedMusicAudio", &A::PopupCompletedMusicAudio},
        {"PopupBosTikirtiAudio", &A::PopupBosTikirtiAudio},
        {"PopupDolutikirtiAudio", &A::PopupDolutikirtiAudio},
        {"PopupSwoshAudio", &A::PopupSwoshAudio},
        {"PopupBonusCoinsAudio", &A::PopupBonusCoinsAudio},
        {"PopupWinAudio", &A::PopupWinAudio},
        {"PopupLoseAudio", &A::PopupLoseAudio},
        {"PopupLoseAlertAudio", &A::PopupLoseAlertAudio},
        {"CoinPayAudio", &A::CoinPayAudio},
        {"CoinAddAudio", &A::CoinAddAudio},
        {"PopupLevelSkippedAudio", &A::PopupLevelSkippedAudio},
        {"PopupNoMatchesAudio", &A::PopupNoMatchesAudio},
        {"giftsound", &A::giftsound},
        {"giftbuton", &A::giftbuton},
        {"giftgirisAudio", &A::giftgirisAudio},
        {"SingleBoosterAudio", &A::SingleBoosterAudio},
        {"RowBoosterAudio", &A::RowBoosterAudio},
        {"ColumnBoosterAudio", &A::ColumnBoosterAudio},
        {"RainbowBoosterAudio", &A::RainbowBoosterAudio},
        {"OvenBoosterAudio", &A::OvenBoosterAudio},
        {"amazingAudio", &A::amazingAudio},
        {"exellentAudio", &A::exellentAudio},
        {"greatAudio", &A::greatAudio},
        {"Star1Audio", &A::Star1Audio},
        {"Star2Audio", &A::Star2Audio},
        {"Star3Audio", &A::Star3Audio},
    };
    for (const auto& [method, player] : players) t.method(method, player);

    // ToySound and BadSound have empty bodies: their names are registered, but calling them plays
    // nothing.
    platform::registry()
        .add<AnimationSound>("AnimationSound")
        .method("zipla", &AnimationSound::zipla)
        .method("ToySound", &AnimationSound::ToySound)
        .method("BadSound", &AnimationSound::BadSound);
    platform::registry()
        .add<sescal>("sescal")
        .method("zipla", &sescal::zipla)
        .method("bostikirti", &sescal::bostikirti)
        .method("dolutikirti", &sescal::dolutikirti);
}

}  // namespace tussle
