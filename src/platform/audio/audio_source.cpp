/*
 * Turns a component's sound settings into calls on the shared mixer. The mixer does the playing;
 * the component holds just a source id, created on awake or at the first play and given back in
 * onDestroy. Clip names are looked up at each play, so a clip registered late is still found.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/app/engine.hpp"
#include "platform/services/log.hpp"

namespace platform {

Mixer& mixer() {
    if (Engine* e = Engine::current()) return e->mixer();
    static Mixer fallback;
    return fallback;
}

AudioSource::~AudioSource() = default;

int AudioSource::ensureSource() {
    if (source_ < 0) source_ = mixer().createSource();
    return source_;
}

void AudioSource::awake() {
    ensureSource();
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    if (source_ >= 0) mixer().stop(source_);
}

void AudioSource::onDestroy() {
    if (source_ >= 0) mixer().destroySource(source_);
    source_ = -1;
}

void AudioSource::play() {
    int id = mixer().findClip(clip);
    if (id < 0) {
        if (!clip.empty()) logInfo("unknown sound clip: " + clip);
        return;
    }
    // A muted source still plays, at volume 0, so isPlaying holds and setVolume can make it
    // audible once mute is cleared.
    mixer().play(ensureSource(), id, mute ? 0.f : volume, loop);
}

void AudioSource::stop() {
    if (source_ >= 0) mixer().stop(source_);
}

bool AudioSource::isPlaying() const { return source_ >= 0 && mixer().isPlaying(source_); }

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    int id = mixer().findClip(clipName);
    if (id < 0) {
        logInfo("unknown sound clip: " + clipName);
        return;
    }
    mixer().playOneShot(ensureSource(), id, mute ? 0.f : volume * volumeScale);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (source_ >= 0) mixer().setVolume(source_, mute ? 0.f : v);
}

}  // namespace platform
