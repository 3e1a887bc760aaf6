#pragma once
// Software mixer: the engine decides what plays, the backend only pulls
// samples. Headless runs keep a record of what was played instead of sound.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    float length() const { return sampleRate ? float(samples.size()) / float(sampleRate) : 0.f; }
};

struct PlayRecord {
    int source = 0;
    std::string clip;
    float volume = 1;
    bool oneShot = true;
    bool loop = false;
};

class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    // Register (or replace) a clip by name; returns its id.
    int addClip(AudioClip clip);
    int findClip(const std::string& name) const;  // -1 when unknown
    const AudioClip* clip(int id) const;          // valid until the next addClip

    int createSource();  // a source id for one AudioSource component
    void destroySource(int source);
    // Plays over whatever the source already plays, at `volume` times the
    // source's volume. Unknown or destroyed sources and unknown clips are ignored.
    void playOneShot(int source, int clip, float volume);
    // Replaces the source's main clip and sets the source's volume (which
    // also scales its one-shots).
    void play(int source, int clip, float volume, bool loop);
    // Cuts the main clip and every one-shot of the source.
    void stop(int source);
    // True while the main clip or any one-shot of the source still sounds.
    bool isPlaying(int source) const;
    void setVolume(int source, float volume);
    // Silences the output; playback positions still advance.
    void setMasterMute(bool mute);

    // Audio thread: mix `frames` stereo frames (interleaved L R) into out,
    // overwriting it; the sum is clamped to -1..1.
    void mix(float* out, int frames);
    // Advance playback without producing sound (headless, or no audio
    // device): keeps is-playing honest.
    void advance(double seconds);

    std::vector<PlayRecord> takeRecord();  // what was started since the last call
    const std::vector<PlayRecord>& record() const { return record_; }

private:
    struct Voice {
        int source;
        int clip;
        float volume;
        size_t pos;
        bool loop;
        bool oneShot;
    };
    mutable std::mutex mutex_;
    std::vector<AudioClip> clips_;
    std::vector<Voice> voices_;
    std::vector<float> sourceVolume_;
    std::vector<bool> sourceAlive_;
    std::vector<PlayRecord> record_;
    bool mute_ = false;
    void advanceLocked(size_t samples);
};

}  // namespace platform
