// AudioManager: what each player plays, the throttles of loud effects, the
// camera requests of the blasts, the user switches in the preferences (their
// stored negation, the enable-time read, the flush, the events), short clip
// lists, the singleton rule and the synthesised clips it registers.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "services/audio_manager.hpp"
#include "services/sound_bank.hpp"
#include "shell/camera_size.hpp"
#include "shell/manager.hpp"
#include "support/engine_fixture.hpp"

namespace {

using tussle::AudioManager;
using tussle::CameraSize;

class AudioManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = testsupport::freshDir("audio-data");
        // The folder has to be set before the preferences are loaded, or they would be read from
        // the folder in use before.
        platform::setDataFolder(data);
        platform::prefs().load();
        auto fake = std::make_unique<platform::FakeNotifications>();
        notes = fake.get();
        platform::setNotifications(std::move(fake));
        // Players that draw a clip from a list use random numbers, so a fixed seed makes the tests
        // that count draws repeat exactly.
        platform::seedRandom(12345);
        tussle::registerCameraSize();
        tussle::registerAudioManager();
        AudioManager::_instance = {};
        CameraSize::instance = {};
    }
    void TearDown() override {
        // The engine goes first, so that its objects are destroyed while the preferences and the
        // notification service are still there. The folder is removed only after the preferences
        // are shut down and the platform points back at its default root.
        engine.reset();
        AudioManager::_instance = {};
        CameraSize::instance = {};
        platform::setNotifications(nullptr);
        platform::prefs().deleteAll();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }

    // A manager on its own object, with its audio source, as the start-up scene holds it.
    AudioManager* makeManager(const std::string& name = "AudioManager") {
        platform::GameObject* o = w().createObject(name);
        // The source is added before the manager, because the manager wakes as it is added: the
        // tests use its audioSource and its switches straight afterwards, without running a frame.
        o->addComponent<platform::AudioSource>();
        return o->addComponent<AudioManager>();
    }
    // A registered scene camera, to see the requests the blast players raise.
    CameraSize* makeCamera() {
        platform::GameObject* o = w().createObject("Main Camera");
        o->addComponent<platform::Camera>();
        o->addComponent<CameraSize>();
        // One frame lets the camera component register itself as the instance. The result can
        // still be null, so callers assert on it before use.
        frames(1);
        return CameraSize::instance.get();
    }
    // Clip names started since the last call.
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        // Taking the record also empties it. Tests therefore call played() and drop the result
        // when they want to forget what was started so far.
        for (const platform::PlayRecord& r : platform::mixer().takeRecord()) names.push_back(r.clip);
        return names;
    }
    // The value a fresh store reads from the data folder: what was saved.
    int savedInt(const std::string& key) {
        // A second store over the same folder sees only what has reached the disk, not values held
        // in memory by the running one. The switches store 0 or 1, so -1 can only mean that the
        // key was never saved.
        platform::DataFolder folder(data);
        platform::Prefs saved(folder);
        return saved.getInt(key, -1);
    }

    std::filesystem::path data;
    platform::FakeNotifications* notes = nullptr;
};

// Every player called by name (as scenes and animation events bind them)
// plays its own clip, or one of its own list.
TEST_F(AudioManagerTest, EachPlayerPlaysItsClipOnceOverTheOneSource) {
    // Each pair holds a method name and the clip it should start. For a player that draws from a
    // list, the second entry is the common stem of the clip names. Some clips serve several
    // players: gingerbread is expected from three of them.
    const std::vector<std::pair<const char*, const char*>> players = {
        {"PlayButtonClickSound", "SFX_ButtonClick"},
        {"ButtonClickAudio", "Click"},
        {"RewardBoxDropFx", "RewardBoxDrop"},
        {"RewardBoxOpenFx", "RewardBoxOpen"},
        {"RewardBoxWaitFx", "RewardBoxWait"},
        {"SwapBackAudio", "tapBck"},
        {"SwapAudio", "tap"},
        {"CookieCrushAudio", "itemCrush"},
        {"LeafCrushAudio", "LeafCrush"},
        {"BombBreakerAudio", "bomb"},
        {"BigBombBreakerAudio", "bigbombExplode"},
        {"MedBombBreakerAudio", "medbombExplode"},
        {"BombExplodeAudio", "bombExplode"},
        {"ColRowBreakerAudio", "colRowBreaker"},
        {"ColRowBreakerExplodeAudio", "colRowBreakerExplode"},
        {"RainbowAudio", "rainbow"},
        {"RainbowExplodeAudio", "rainbowExplode"},
        {"RainbowRotateAudio", "rainbowRotate"},
        {"DropAudio", "drop"},
        {"WaffleExplodeAudio", "waffleExplode"},
        {"CollectTargetAudio", "collectTarget"},
        {"CageExplodeAudio", "cageExplode"},
        {"GingerbreadExplodeAudio", "gingerbread"},
        {"RotorSound", "Rotor"},
        {"RotorFlyingSound", "RotorFlying"},
        {"FriendAtackFxSound", "FriendAtackFx"},
        {"FriendAtackSound", "FriendAtack"},
        {"BoingSound", "Boing"},
        {"RotorCarpmaSound", "RotorCarpma"},
        {"GirlTickSound", "girlTickSound"},
        {"GingerbreadAudio", "gingerbread"},
        {"MarshmallowExplodeAudio", "marshmallowExplode"},
        {"ChocolateExplodeAudio", "chocolateExplode"},
        {"CollectibleExplodeAudio", "gingerbread"},
        {"RockCandyExplodeAudio", "rockCandyExplode"},
        {"PopupTargetAudio", "Target"},
        {"PopupCompletedAudio", "completed"},
        {"PopupCompletedMusicAudio", "completedMusic"},
        {"PopupBosTikirtiAudio", "bostikirti"},
        {"PopupDolutikirtiAudio", "dolutikirti"},
        {"PopupSwoshAudio", "swosh"},
        {"PopupBonusCoinsAudio", "bonuscoins"},
        {"PopupWinAudio", "Win"},
        {"PopupLoseAudio", "Lose"},
        {"PopupLoseAlertAudio", "LoseAlert"},
        {"CoinPayAudio", "coinPay"},
        {"CoinAddAudio", "coinAdd"},
        {"PopupLevelSkippedAudio", "UIPopupLevelSkipped"},
        {"PopupNoMatchesAudio", "NoMatch"},
        {"giftsound", "Gift"},
        {"giftbuton", "giftvar"},
        {"giftgirisAudio", "giftgiris"},
        {"SingleBoosterAudio", "singleBooster"},
        {"RowBoosterAudio", "rowBooster"},
        {"ColumnBoosterAudio", "columnBooster"},
        {"RainbowBoosterAudio", "rainbowBooster"},
        {"OvenBoosterAudio", "ovenBooster"},
        {"amazingAudio", "amazing"},
        {"exellentAudio", "exellent"},
        {"greatAudio", "great"},
        {"Star1Audio", "star1"},
        {"Star2Audio", "star2"},
        {"Star3Audio", "star3"},
    };
    AudioManager* manager = makeManager();
    const int source = manager->audioSource->sourceId();
    played();
    for (const auto& [player, clip] : players) {
        SCOPED_TRACE(player);
        // The method is looked up by its text name at run time, so renaming a player without
        // updating its binding is caught here and not by the compiler.
        ASSERT_TRUE(platform::callMethod(*manager, player)) << "bound by name";
        const auto records = platform::mixer().takeRecord();
        ASSERT_EQ(records.size(), 1u);
        const std::string& name = records[0].clip;
        // Either the exact clip or an entry of its list passes. For the stem "drop" the name
        // "drop_2" is accepted, while "bombExplode" would not pass for "bomb", since an underscore
        // has to follow the stem.
        EXPECT_TRUE(name == clip || name.rfind(std::string(clip) + "_", 0) == 0) << name;
        EXPECT_EQ(records[0].source, source);
        EXPECT_TRUE(records[0].oneShot);
        EXPECT_FLOAT_EQ(records[0].volume, 1);
        frames(1);  // past every throttle
    }

    manager->ToggleSoundStatus(false);
    for (const auto& [player, clip] : players) platform::callMethod(*manager, player);
    // These two take an argument, an index and a clip name, so they cannot stand in the table and
    // are called by hand.
    manager->GirlWowSound(0);
    manager->PlayOneShotClip("Win");
    EXPECT_TRUE(played().empty()) << "sound off: nothing plays";
}

TEST_F(AudioManagerTest, ALoudEffectStartsAtMostOncePerDelayHoweverManyCallsComeInOneFrame) {
    struct Case {
        void (AudioManager::*player)();
        const char* label;
        // A throttled player starts 1 clip out of 20 calls, and an unthrottled one starts all 20.
        // LeafCrushAudio belongs to the second group because it only looks at the flag of the
        // cookie effect, which nobody has raised when its turn comes.
        size_t inOneFrame;  // of 20 calls
    };
    const Case cases[] = {
        {&AudioManager::CookieCrushAudio, "CookieCrushAudio", 1},
        {&AudioManager::BombBreakerAudio, "BombBreakerAudio", 1},
        {&AudioManager::BigBombBreakerAudio, "BigBombBreakerAudio", 1},
        {&AudioManager::MedBombBreakerAudio, "MedBombBreakerAudio", 1},
        {&AudioManager::BombExplodeAudio, "BombExplodeAudio", 1},
        {&AudioManager::ColRowBreakerAudio, "ColRowBreakerAudio", 1},
        {&AudioManager::ColRowBreakerExplodeAudio, "ColRowBreakerExplodeAudio", 1},
        {&AudioManager::RainbowAudio, "RainbowAudio", 1},
        {&AudioManager::RainbowExplodeAudio, "RainbowExplodeAudio", 1},
        {&AudioManager::DropAudio, "DropAudio", 1},
        {&AudioManager::WaffleExplodeAudio, "WaffleExplodeAudio", 1},
        {&AudioManager::CageExplodeAudio, "CageExplodeAudio", 1},
        {&AudioManager::MarshmallowExplodeAudio, "MarshmallowExplodeAudio", 1},
        {&AudioManager::ChocolateExplodeAudio, "ChocolateExplodeAudio", 1},
        {&AudioManager::RockCandyExplodeAudio, "RockCandyExplodeAudio", 1},
        {&AudioManager::LeafCrushAudio, "LeafCrushAudio (reads a flag, sets none)", 20},
        {&AudioManager::GingerbreadExplodeAudio, "GingerbreadExplodeAudio (not throttled)", 20},
        {&AudioManager::ButtonClickAudio, "ButtonClickAudio (not throttled)", 20},
    };
    AudioManager* manager = makeManager();
    played();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // No frame runs inside this loop, so no time passes and a throttle raised by the first
        // call holds for the other 19.
        for (int i = 0; i < 20; ++i) (manager->*c.player)();
        EXPECT_EQ(played().size(), c.inOneFrame);
        frames(1);  // 1/60 s: longer than the 0.01 s delay
        (manager->*c.player)();
        EXPECT_EQ(played().size(), 1u) << "free again once the delay has passed";
        // This frees the throttle that the last call has just set. The bomb players share one, so
        // without this frame BigBombBreakerAudio would start its case already blocked by
        // BombBreakerAudio.
        frames(1);
    }
}

TEST_F(AudioManagerTest, TheThreeBombPlayersShareOneThrottleButEachRaisesItsCameraRequest) {
    AudioManager* manager = makeManager();
    CameraSize* camera = makeCamera();
    ASSERT_NE(camera, nullptr);
    played();
    manager->BombBreakerAudio();
    // The first player has taken the shared throttle, so this call and the next make no sound. The
    // camera request must be raised regardless of the throttle, or a big blast right after a small
    // one would not shake the view.
    manager->BigBombBreakerAudio();
    manager->MedBombBreakerAudio();
    EXPECT_EQ(played(), std::vector<std::string>{"bomb"});
    // Checked before any frame runs, because the camera clears its requests in its fixed step.
    EXPECT_TRUE(camera->BigShake);
    EXPECT_TRUE(camera->Med);
    frames(1);
    manager->BigBombBreakerAudio();
    EXPECT_EQ(played(), std::vector<std::string>{"bigbombExplode"});
}

TEST_F(AudioManagerTest, WithSoundOffTheBlastsStillRaiseTheirCameraRequests) {
    // Each blast is paired with the camera flag it raises. The flags are distinct, so a player
    // that raised the wrong one would fail its own row.
    const std::vector<std::pair<void (AudioManager::*)(), bool CameraSize::*>> cases = {
        {&AudioManager::BigBombBreakerAudio, &CameraSize::BigShake},
        {&AudioManager::MedBombBreakerAudio, &CameraSize::Med},
        {&AudioManager::BombExplodeAudio, &CameraSize::Shake},
        {&AudioManager::ColRowBreakerExplodeAudio, &CameraSize::Min},
    };
    AudioManager* manager = makeManager();
    CameraSize* camera = makeCamera();
    ASSERT_NE(camera, nullptr);
    // Sound is switched off before the first blast, so any flag seen below was raised by a call
    // that played nothing.
    manager->ToggleSoundStatus(false);
    played();
    for (const auto& [player, flag] : cases) {
        (manager->*player)();
        EXPECT_TRUE(camera->*flag);
        frames(1);
        EXPECT_FALSE(camera->*flag) << "consumed by the camera's fixed step";
    }
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(manager->playingBomb) << "a silent call sets no throttle";
}

TEST_F(AudioManagerTest, LeafAndRotateAreSilentOnlyWhileTheirPartnerPlays) {
    AudioManager* manager = makeManager();
    played();
    manager->LeafCrushAudio();
    EXPECT_EQ(played(), std::vector<std::string>{"LeafCrush"});
    // The leaf effect must not raise the cookie flag, or it would silence itself and the cookie
    // effect for the length of the delay.
    EXPECT_FALSE(manager->playingCookieCrush);

    // Four calls in one frame give two clips. The cookie crush silences the leaf and the rainbow
    // explosion silences the rotation, both through the flag of the louder partner.
    manager->CookieCrushAudio();
    manager->LeafCrushAudio();
    manager->RainbowExplodeAudio();
    manager->RainbowRotateAudio();
    const auto names = played();
    // The cookie clip is drawn from a list, so the test counts the names and rules out the two
    // silent ones instead of expecting an exact list.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "LeafCrush"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "rainbowRotate"), 0);
}

TEST_F(AudioManagerTest, ClipListsShorterThanTheIndicesDrawnPlayNothingForTheMissingEntries) {
    AudioManager* manager = makeManager();
    // With one entry left, only a draw of 0 finds a clip, and draws of 1, 2 and 3 fall past the
    // end. If the four are equally likely, about 15 of the 60 rounds play.
    manager->drop = {"drop_2"};  // DropAudio draws 0 to 3
    manager->itemCrush.clear();
    // Indices 0 to 2 are valid here. The calls below with 10 and -1 are out of range on either
    // side and have to be ignored, not read.
    manager->girlWowSound = {"girlWowSound_0", "girlWowSound_1", "girlWowSound_2"};
    manager->completedMusic = {"completedMusic_1"};
    played();

    int drops = 0, jingles = 0;
    for (int i = 0; i < 60; ++i) {
        manager->DropAudio();
        manager->PopupCompletedMusicAudio();
        manager->CookieCrushAudio();
        manager->GirlWowSound(10);
        manager->GirlWowSound(-1);
        // Only the two clips that were kept may turn up. A cookie crush from the emptied list or
        // an out-of-range wow sound would land in the failure branch.
        for (const std::string& name : played()) {
            if (name == "drop_2") ++drops;
            else if (name == "completedMusic_1") ++jingles;
            else ADD_FAILURE() << "unexpected " << name;
        }
        // Lets the throttle of DropAudio run out, so that each round makes a fresh draw instead of
        // being swallowed by the one before.
        frames(1);
    }
    // Both bounds matter: more than 0 shows that the remaining clip still plays, and fewer than 60
    // shows that a draw past the end is not redirected to it.
    EXPECT_GT(drops, 0);
    EXPECT_LT(drops, 60) << "draws past the one clip play nothing";
    EXPECT_GT(jingles, 0);
    EXPECT_LT(jingles, 60);

    // A temporary manager that sits on no object supplies the default list. The same index that
    // was silent above now plays, so the short list was the reason for the silence.
    manager->girlWowSound = AudioManager().girlWowSound;  // the full list of 11
    manager->GirlWowSound(10);
    EXPECT_EQ(played(), std::vector<std::string>{"girlWowSound_10"});
}

// ---- switches -----------------------------------------------------------------

TEST_F(AudioManagerTest, EachToggleStoresItsKeyFlushesAtOnceAndRaisesItsEvent) {
    struct Case {
        const char* key;
        void (AudioManager::*toggle)(bool);
        bool AudioManager::*field;
        tussle::SwitchEvent* event;
        // Sound, music and vibration are stored negated, with 1 for off and 0 for on.
        // Notifications are stored as they are, with 0 for off and 1 for on. Swapping the two
        // forms would invert a player's saved choice.
        int storedOff, storedOn;
    };
    const Case cases[] = {
        {"isSoundEnabled", &AudioManager::ToggleSoundStatus, &AudioManager::isSoundEnabled,
         &AudioManager::OnSoundStatusChangedEvent, 1, 0},
        {"isMusicEnabled", &AudioManager::ToggleMusicStatus, &AudioManager::isMusicEnabled,
         &AudioManager::OnMusicStatusChangedEvent, 1, 0},
        {"isVibrationEnabled", &AudioManager::ToggleVibrationStatus, &AudioManager::isVibrationEnabled,
         &AudioManager::OnVibrationStatusChangedEvent, 1, 0},
        {"isNotifEnabled", &AudioManager::ToggleNotifStatus, &AudioManager::isNotifEnabled,
         &AudioManager::OnNotifStatusChangedEvent, 0, 1},
    };
    AudioManager* manager = makeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<bool> raised;
        // The events are static and the listener refers to a local vector, so it has to be
        // unsubscribed before this round of the loop ends.
        const int token = c.event->subscribe([&](bool on) { raised.push_back(on); });

        (manager->*c.toggle)(false);
        EXPECT_FALSE(manager->*c.field);
        // This reads the value in memory. The check after endFrame reads the file, so the two
        // together cover both the write and the flush.
        EXPECT_EQ(platform::prefs().getInt(c.key, -1), c.storedOff);
        platform::prefs().endFrame();  // the frame's one save of what was flushed
        EXPECT_EQ(savedInt(c.key), c.storedOff) << "flushed at once";

        (manager->*c.toggle)(true);
        EXPECT_TRUE(manager->*c.field);
        platform::prefs().endFrame();
        EXPECT_EQ(savedInt(c.key), c.storedOn);

        // One event per toggle, carrying the new state, in the order of the calls.
        EXPECT_EQ(raised, (std::vector<bool>{false, true}));
        c.event->unsubscribe(token);
    }
}

TEST_F(AudioManagerTest, EnablingReadsTheSwitchesAndAnnouncesOnlyThoseThatAreOff) {
    struct Case {
        const char* label;
        // Values are written in their stored form, so 1 means off for sound, music and vibration
        // but on for notifications. A key left out must read as on.
        std::map<std::string, int> stored;
        std::vector<bool> state;  // sound, music, notifications, vibration
        std::vector<std::string> announced;
    };
    const Case cases[] = {
        {"fresh install", {}, {true, true, true, true}, {}},
        {"all written on",
         {{"isSoundEnabled", 0}, {"isMusicEnabled", 0}, {"isNotifEnabled", 1}, {"isVibrationEnabled", 0}},
         {true, true, true, true},
         {}},
        {"music off", {{"isMusicEnabled", 1}}, {true, false, true, true}, {"music"}},
        {"notifications off", {{"isNotifEnabled", 0}}, {true, true, false, true}, {"notif"}},
        {"all off",
         {{"isSoundEnabled", 1}, {"isMusicEnabled", 1}, {"isNotifEnabled", 0}, {"isVibrationEnabled", 1}},
         {false, false, false, false},
         {"sound", "music", "notif", "vibration"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the keys of the case before, since a leftover "off" would spoil a case that
        // relies on a missing key.
        platform::prefs().deleteAll();
        for (const auto& [key, value] : c.stored) platform::prefs().setInt(key, value);
        std::vector<std::string> announced;
        auto listen = [&](tussle::SwitchEvent& e, const char* name) {
            // The name is captured by value because the parameter is gone once listen returns,
            // whereas the list outlives all four subscriptions and can be held by reference.
            return e.subscribe([&announced, name](bool on) {
                EXPECT_FALSE(on);
                announced.push_back(name);
            });
        };
        // The listeners must be in place before the manager is made, because it announces the
        // switches while it wakes. Entries of a braced list are evaluated from left to right, so
        // the tokens line up with the events they are handed back to below.
        const int tokens[] = {listen(AudioManager::OnSoundStatusChangedEvent, "sound"),
                              listen(AudioManager::OnMusicStatusChangedEvent, "music"),
                              listen(AudioManager::OnNotifStatusChangedEvent, "notif"),
                              listen(AudioManager::OnVibrationStatusChangedEvent, "vibration")};

        AudioManager* manager = makeManager();
        EXPECT_EQ((std::vector<bool>{manager->isSoundEnabled, manager->isMusicEnabled, manager->isNotifEnabled,
                                     manager->isVibrationEnabled}),
                  c.state);
        // The order counts too: with everything off, sound comes first, then music, notifications
        // and vibration.
        EXPECT_EQ(announced, c.announced);

        AudioManager::OnSoundStatusChangedEvent.unsubscribe(tokens[0]);
        AudioManager::OnMusicStatusChangedEvent.unsubscribe(tokens[1]);
        AudioManager::OnNotifStatusChangedEvent.unsubscribe(tokens[2]);
        AudioManager::OnVibrationStatusChangedEvent.unsubscribe(tokens[3]);
        // The manager must be gone before the next round. Otherwise the next one would find an
        // instance already registered and destroy itself as a copy, and its switches would not be
        // read.
        w().destroyImmediate(&manager->gameObject());
    }
}

TEST_F(AudioManagerTest, TurningNotificationsOffCancelsThemAndOnReadiesTheServiceOnlyWhenAllowed) {
    tussle::Manager config;
    // The static instance points at a local object, so it is set back to null at the end of the
    // test, before that object goes out of scope.
    tussle::Manager::instance = &config;
    AudioManager* manager = makeManager();

    notes->initialise();
    platform::Notification n;
    n.id = "LifeCall";
    // No frame runs in this test, so the notification cannot fall due. It can only leave the
    // pending list by being cancelled.
    n.delaySeconds = 600;
    notes->schedule(n);
    {
        platform::LogCapture log;
        manager->ToggleNotifStatus(false);
        EXPECT_TRUE(notes->pending().empty());
        // The label in the log is spelled isNotifEnables, unlike the preference key
        // isNotifEnabled, and the check depends on that spelling.
        EXPECT_TRUE(log.contains("isNotifEnables= 0"));
    }

    struct Case {
        bool bildirim;
        bool initialised;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.bildirim ? "Bildirim on" : "Bildirim off");
        auto fresh = std::make_unique<platform::FakeNotifications>();
        notes = fresh.get();
        platform::setNotifications(std::move(fresh));
        config.Bildirim = c.bildirim;
        platform::LogCapture log;
        // With Bildirim off the switch is turned on but the service stays untouched. With Bildirim
        // on it is initialised, and in both cases the pending list stays empty.
        manager->ToggleNotifStatus(true);
        EXPECT_EQ(notes->isInitialised(), c.initialised);
        EXPECT_TRUE(notes->pending().empty()) << "nothing is scheduled here";
        EXPECT_TRUE(log.contains("isNotifEnables= 1"));
    }
    tussle::Manager::instance = nullptr;
}

// ---- singleton and clips ----------------------------------------------------------

TEST_F(AudioManagerTest, ACopyOnAnotherObjectDestroysItselfAndTheFirstSurvivesSceneChanges) {
    AudioManager* first = makeManager();
    AudioManager* copy = makeManager("AudioManager copy");
    // Asked straight away, without a frame in between: the second manager gives up its object
    // while it is being added, so the reference is already empty.
    platform::ObjectRef copyObject = copy->object();
    EXPECT_TRUE(copyObject.isNone());
    EXPECT_EQ(AudioManager::instance(), first);
    EXPECT_TRUE(first->gameObject().isPersistent());

    // The new scene holds no manager of its own, so the instance found after loading can only be
    // the first one, carried over because its object is persistent.
    scene("Map", R"({"objects": [{"name": "MapScene"}]})");
    w().loadScene("Map");
    frames(2);
    EXPECT_EQ(AudioManager::instance(), first);

    AudioManager::_instance = {};  // nothing registered: the first use finds it by type
    EXPECT_EQ(AudioManager::instance(), first);
}

TEST_F(AudioManagerTest, PlayingThroughTheStaticHelperWithNoManagerDoesNothing) {
    // The helper takes the player as a member pointer and has to cope with there being no manager
    // to call it on.
    AudioManager::Play(&AudioManager::BigBombBreakerAudio);
    tussle::sescal animationEvents;
    animationEvents.zipla();
    // The lookup must also not create a manager as a side effect of the calls above.
    EXPECT_EQ(AudioManager::instance(), nullptr);
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioManagerTest, EveryDefaultClipIsASynthesisedClipOfSensibleLengthAndLevel) {
    AudioManager* manager = makeManager();
    // These are the slots that hold one clip name each. A new clip slot in the manager has to be
    // added here or to the lists below, or the comparison with the sound bank fails.
    std::vector<std::string> slots = {manager->SFX_ButtonClick,
                                      manager->Click,
                                      manager->RewardBoxDrop,
                                      manager->RewardBoxOpen,
                                      manager->RewardBoxWait,
                                      manager->tapBck,
                                      manager->tap,
                                      manager->LeafCrush,
                                      manager->bomb,
                                      manager->bigbombExplode,
                                      manager->medbombExplode,
                                      manager->bombExplode,
                                      manager->colRowBreaker,
                                      manager->rainbow,
                                      manager->rainbowExplode,
                                      manager->rainbowRotate,
                                      manager->waffleExplode,
                                      manager->cageExplode,
                                      manager->Rotor,
                                      manager->RotorFlying,
                                      manager->FriendAtackFx,
                                      manager->FriendAtack,
                                      manager->Boing,
                                      manager->RotorCarpma,
                                      manager->marshmallowExplode,
                                      manager->chocolateExplode,
                                      manager->rockCandyExplode,
                                      manager->Target,
                                      manager->completed,
                                      manager->bostikirti,
                                      manager->dolutikirti,
                                      manager->swosh,
                                      manager->bonuscoins,
                                      manager->Win,
                                      manager->Lose,
                                      manager->LoseAlert,
                                      manager->coinPay,
                                      manager->coinAdd,
                                      manager->UIPopupLevelSkipped,
                                      manager->NoMatch,
                                      manager->Gift,
                                      manager->giftvar,
                                      manager->giftgiris,
                                      manager->singleBooster,
                                      manager->rowBooster,
                                      manager->columnBooster,
                                      manager->rainbowBooster,
                                      manager->ovenBooster,
                                      manager->amazing,
                                      manager->exellent,
                                      manager->great,
                                      manager->star1,
                                      manager->star2,
                                      manager->star3};
    for (const auto* list :
         {&manager->itemCrush, &manager->colRowBreakerExplode, &manager->drop, &manager->collectTarget,
          &manager->gingerbread, &manager->girlWowSound, &manager->girlTickSound, &manager->completedMusic})
        slots.insert(slots.end(), list->begin(), list->end());
    // The sizes match the indices in use: DropAudio draws 0 to 3 and so needs four entries, and a
    // wow sound with index 10 needs eleven.
    EXPECT_EQ(manager->drop.size(), 4u);
    EXPECT_EQ(manager->gingerbread.size(), 8u);
    EXPECT_EQ(manager->girlWowSound.size(), 11u);
    EXPECT_EQ(manager->completedMusic.size(), 2u);

    auto names = tussle::soundBankNames();
    // adjacent_find only sees neighbours, so the names must be sorted for it to find every
    // duplicate. The sorted order also serves the comparison with the slots below.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "names are unique";
    std::sort(slots.begin(), slots.end());
    // Equal sorted lists rule out both a slot whose clip is not in the bank and a bank clip that
    // no slot uses. As the bank names are unique, no two slots can share a clip either.
    EXPECT_EQ(slots, names) << "one clip per slot entry, no clip without a slot";

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The name is first turned into the mixer's handle and then into the clip. Null here means
        // that the name was never registered.
        const platform::AudioClip* clip = platform::mixer().clip(platform::mixer().findClip(name));
        ASSERT_NE(clip, nullptr) << "registered when the manager woke";
        EXPECT_GE(clip->length(), 0.05f);
        EXPECT_LE(clip->length(), 1.5f);
        float peak = 0;
        for (float s : clip->samples) {
            // This has to come before the peak is updated. A comparison with NaN is false, so
            // std::max would keep the old peak and a broken sample would go unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        // The peak is the largest absolute sample. A clip that swings between -0.6 and 0.4 has a
        // peak of 0.6 and passes both limits.
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, 0.95f) << "head room for the mix";
    }
}

}  // namespace
