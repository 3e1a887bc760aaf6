#pragma once
// A sound source on an object: one main clip (volume, loop, play, stop,
// is-playing) and one-shots that play over it. Stopping the source cuts its
// one-shots too. Clips are addressed by name in the engine's mixer.
#include <string>

#include "platform/audio/mixer.hpp"
#include "platform/core/object.hpp"

namespace platform {

// The engine's mixer (a process-wide one when no engine runs, for tests).
Mixer& mixer();

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute) {}
    ~AudioSource() override;

    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    void play();
    void stop();
    bool isPlaying() const;
    void playOneShot(const std::string& clipName, float volumeScale = 1);
    void setVolume(float v);
    int sourceId() const { return source_; }

private:
    int ensureSource();
    int source_ = -1;
};

}  // namespace platform
