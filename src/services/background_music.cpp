/*
 * Plays map, board, win and ending music through one audio source. Map and board requests pass
 * through playTrack, which draws an index, stores it in PlayingMusicNumber and hands that track's
 * name to playClip; win and ending music go to playClip without a draw. EndMusic finds its clip by
 * the stored index, so it depends on an earlier draw. Between onEnable and onDisable the component
 * also reacts to the music switch's event.
 */
#include "services/background_music.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "services/audio_manager.hpp"
#include "services/music_bank.hpp"
#include "shell/manager.hpp"

namespace tussle {

BackgroundMusic* BackgroundMusic::instance = nullptr;

namespace {

// Draws that repeat the last track without a next one try again; after this
// many the draw gives up (a list of one track may take a few).
constexpr int kMaxDraws = 100;

int drawCosmetic(int end) { return platform::cosmeticRandom().range(0, end); }

}  // namespace

bool BackgroundMusic::MusicOn() { return platform::prefs().getInt("isMusicEnabled", 0) == 0; }

// With track 2 playing out of 5, a draw of 0 gives {0, true} and a draw of 2 gives {3, false}.
// With track 3 playing out of 4, a draw of 3 has no next track and is repeated. A first choice is
// not checked against trackCount, so the caller must do that before indexing. Index 4 comes up
// only as the track after 3.
BackgroundMusic::Pick BackgroundMusic::Draw(int playing, int trackCount, int (*next)(int end)) {
    Pick pick;
    if (trackCount <= 0) return pick;
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        const int i = next(4);
        if (i != playing) return {i, true};
        if (i + 1 < trackCount) return {i + 1, false};
    }
    return pick;
}

void BackgroundMusic::awake() {
    if (instance == nullptr) instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
    // An Audio reference that is already set wins, then a source on the same object, and only then
    // is a new one added.
    if (!Audio) Audio = getComponent<platform::AudioSource>();
    if (!Audio) Audio = gameObject().addComponent<platform::AudioSource>();
}

void BackgroundMusic::onEnable() {
    platform::ComponentRef<BackgroundMusic> self(this);
    switchToken_ = AudioManager::OnMusicStatusChangedEvent.subscribe([self](bool on) {
        if (BackgroundMusic* music = self.get()) music->OnMusicStatusChanged(on);
    });
}

void BackgroundMusic::onDisable() {
    if (switchToken_ != 0) AudioManager::OnMusicStatusChangedEvent.unsubscribe(switchToken_);
    // A token of 0 means not subscribed, so a second call does nothing.
    switchToken_ = 0;
}

void BackgroundMusic::onDestroy() {
    // A later copy leaves the pointer to the first one alone when it is destroyed.
    if (instance == this) instance = nullptr;
}

bool BackgroundMusic::playClip(const std::string& clip, float volume, bool loop) {
    platform::AudioSource* source = Audio.get();
    if (source == nullptr || clip.empty()) return false;
    // An unknown name returns before the source is touched, so whatever is playing goes on.
    if (!ensureMusicClip(platform::mixer(), clip) && platform::mixer().findClip(clip) < 0) {
        platform::logInfo("BackgroundMusic: no clip \"" + clip + "\"");
        return false;
    }
    source->clip = clip;
    source->loop = loop;
    source->setVolume(volume);
    source->play();
    return true;
}

void BackgroundMusic::playTrack(bool map) {
    if (!MusicOn()) return;
    const Pick pick = Draw(PlayingMusicNumber, int(Music.size()), drawCosmetic);
    if (pick.index < 0) return;
    // WinMusic and EndMusic leave this number as it is, so the next draw still avoids the last
    // drawn track.
    PlayingMusicNumber = pick.index;
    // A list shorter than the draw has nothing at that index.
    if (pick.index >= int(Music.size())) return;
    playClip(Music[std::size_t(pick.index)], map && pick.firstChoice ? 1.0f : 0.8f, true);
}

void BackgroundMusic::GamePlayMusic() { playTrack(false); }
void BackgroundMusic::MapMusic() { playTrack(true); }

void BackgroundMusic::WinMusic() {
    if (MusicOn()) playClip(WinPopupMusic, 1, true);
}

void BackgroundMusic::EndMusic() {
    platform::AudioSource* source = Audio.get();
    if (!MusicOn() || source == nullptr || !source->isPlaying()) return;
    if (PlayingMusicNumber < 0 || PlayingMusicNumber >= int(MusicEnd.size())) return;
    playClip(MusicEnd[std::size_t(PlayingMusicNumber)], 1, false);
}

void BackgroundMusic::PlayMusic() {
    if (!MusicOn()) return;
    if (platform::AudioSource* source = Audio.get(); source != nullptr && !source->clip.empty()) source->play();
}

void BackgroundMusic::StopMusic() {
    if (platform::AudioSource* source = Audio.get()) source->stop();
}

void BackgroundMusic::OnMusicStatusChanged(bool on) {
    if (!on) {
        StopMusic();
        return;
    }
    const Manager* m = Manager::instance;
    if (m == nullptr) return;
    // This draws a new track instead of resuming the stopped one. playTrack reads the stored
    // switch again, so the preference must be written before the event is raised, or nothing
    // starts.
    if (m->CurrentScene == CURRENT_SCENE::PLAY) GamePlayMusic();
    if (m->CurrentScene == CURRENT_SCENE::MAP) MapMusic();
}

void registerBackgroundMusic() {
    platform::registry()
        .add<BackgroundMusic>("BackgroundMusic")
        .field("Music", &BackgroundMusic::Music)
        .field("MusicEnd", &BackgroundMusic::MusicEnd)
        .field("WinPopupMusic", &BackgroundMusic::WinPopupMusic)
        .field("Audio", &BackgroundMusic::Audio)
        .method("GamePlayMusic", &BackgroundMusic::GamePlayMusic)
        .method("MapMusic", &BackgroundMusic::MapMusic)
        .method("WinMusic", &BackgroundMusic::WinMusic)
        .method("EndMusic", &BackgroundMusic::EndMusic)
        .method("PlayMusic", &BackgroundMusic::PlayMusic)
        .method("StopMusic", &BackgroundMusic::StopMusic);
}

}  // namespace tussle
