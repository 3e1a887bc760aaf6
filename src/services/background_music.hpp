#pragma once
// BackgroundMusic: the looping music of the map and the board, the win-popup
// music and the ending of a board track, on an audio source of its own.
//
// It never remembers whether music is on: before each play it reads the
// music switch ("isMusicEnabled" holds 0 or is missing), and it follows the
// switch through AudioManager::OnMusicStatusChangedEvent. Map and board music
// are drawn from one list, never repeating the track that played last: a
// draw from 0 to 3 that repeats it takes the next track, or draws again when
// there is no next one. A drawn index past the end of the list plays nothing;
// an empty list never plays.
//
// The clips are the game's own (music_bank.hpp), put into the mixer the first
// time each is played; a scene may name others.
//
// The first copy becomes `instance`; every copy survives scene loads and
// follows the switch, only the first is reached through `instance`.
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class BackgroundMusic : public platform::Component {
public:
    static BackgroundMusic* instance;

    std::vector<std::string> Music;     // board and map tracks (mixer clip names)
    std::vector<std::string> MusicEnd;  // the ending of each track, by the same index
    std::string WinPopupMusic;
    platform::ComponentRef<platform::AudioSource> Audio;
    int PlayingMusicNumber = 0;

    // The draw: the index to play and whether it was the first draw's own
    // pick (map music plays those louder); none when nothing plays.
    struct Pick {
        int index = -1;
        bool firstChoice = false;
    };
    static Pick Draw(int playing, int trackCount, int (*next)(int end));

    static bool MusicOn();

    void GamePlayMusic();
    void MapMusic();
    void WinMusic();
    void EndMusic();
    void PlayMusic();
    void StopMusic();
    void OnMusicStatusChanged(bool on);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void playTrack(bool map);
    bool playClip(const std::string& clip, float volume, bool loop);
    int switchToken_ = 0;
};

void registerBackgroundMusic();

}  // namespace tussle
