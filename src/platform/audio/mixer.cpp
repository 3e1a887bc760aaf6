/*
 * Keeps a list of voices, each a position in one clip played for one source, and sums them into
 * stereo output. Play calls add voices; mix and advance move them forward through advanceLocked,
 * which also drops the ended ones. Clip and source ids are indexes into vectors that never shrink,
 * so ids checked when a voice is made stay in range. The methods here share one non-recursive
 * mutex, so none may call another locking method while holding it.
 */
#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Length of a clip in mixer frames. Clips recorded at another rate are
// stepped through at their own speed (nearest sample), so their pitch and
// length stay right.
size_t framesOf(const AudioClip& clip) {
    if (clip.sampleRate <= 0 || clip.samples.empty()) {
        return 0;
    }
    if (clip.sampleRate == Mixer::kSampleRate) {
        return clip.samples.size();
    }
    const double seconds = double(clip.samples.size()) / double(clip.sampleRate);
    // Rounding up keeps the last partial frame: 3 samples at 48000 Hz span about 2.76 mixer frames
    // and count as 3.
    return size_t(std::ceil(seconds * Mixer::kSampleRate));
}

float sampleAt(const AudioClip& clip, size_t frame) {
    size_t index = frame;
    if (clip.sampleRate != Mixer::kSampleRate) {
        // For a 22050 Hz clip, frames 2 and 3 both read sample 1. The bounds check below turns an
        // index past the end into silence.
        index = size_t(double(frame) * double(clip.sampleRate) / double(Mixer::kSampleRate));
    }
    return index < clip.samples.size() ? clip.samples[index] : 0.f;
}

}  // namespace

int Mixer::addClip(AudioClip clip) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == clip.name) {
            // Replacing in place keeps the id, so callers and voices that hold it get the new
            // samples.
            clips_[i] = std::move(clip);
            // Voices of the old clip may now point past its end; they end
            // there naturally because lengths are checked on every step.
            return int(i);
        }
    }
    clips_.push_back(std::move(clip));
    return int(clips_.size() - 1);
}

int Mixer::findClip(const std::string& name) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) {
            return int(i);
        }
    }
    return -1;
}

const AudioClip* Mixer::clip(int id) const {
    std::lock_guard lock(mutex_);
    if (id < 0 || size_t(id) >= clips_.size()) {
        return nullptr;
    }
    return &clips_[size_t(id)];
}

int Mixer::createSource() {
    std::lock_guard lock(mutex_);
    sourceVolume_.push_back(1.f);
    sourceAlive_.push_back(true);
    return int(sourceAlive_.size() - 1);
}

void Mixer::destroySource(int source) {
    std::lock_guard lock(mutex_);
    if (source < 0 || size_t(source) >= sourceAlive_.size()) {
        return;
    }
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
    // The slot is marked dead and not reused, so a stale id can't start sounds on a newer source.
    sourceAlive_[size_t(source)] = false;
}

void Mixer::playOneShot(int source, int clip, float volume) {
    std::lock_guard lock(mutex_);
    if (source < 0 || size_t(source) >= sourceAlive_.size() || !sourceAlive_[size_t(source)]) {
        return;
    }
    if (clip < 0 || size_t(clip) >= clips_.size()) {
        return;
    }
    // The volume is stored per voice and multiplied by the source's volume in mix: 0.5 on a source
    // at 0.8 sounds at 0.4.
    voices_.push_back(Voice{source, clip, volume, 0, false, true});
    record_.push_back(PlayRecord{source, clips_[size_t(clip)].name, volume, true, false});
}

void Mixer::play(int source, int clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    if (source < 0 || size_t(source) >= sourceAlive_.size() || !sourceAlive_[size_t(source)]) {
        return;
    }
    if (clip < 0 || size_t(clip) >= clips_.size()) {
        return;
    }
    // Only the old main voice goes; one-shots play on. The checks come first, so a bad clip id
    // leaves the current sound running.
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source && !v.oneShot; });
    sourceVolume_[size_t(source)] = volume;
    // The voice's own volume is 1 because the main clip's level lives in sourceVolume_, where
    // setVolume can change it during playback.
    voices_.push_back(Voice{source, clip, 1.f, 0, loop, false});
    record_.push_back(PlayRecord{source, clips_[size_t(clip)].name, volume, false, loop});
}

void Mixer::stop(int source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

bool Mixer::isPlaying(int source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; });
}

void Mixer::setVolume(int source, float volume) {
    std::lock_guard lock(mutex_);
    if (source < 0 || size_t(source) >= sourceVolume_.size()) {
        return;
    }
    sourceVolume_[size_t(source)] = volume;
}

void Mixer::setMasterMute(bool mute) {
    std::lock_guard lock(mutex_);
    mute_ = mute;
}

void Mixer::mix(float* out, int frames) {
    if (!out || frames <= 0) {
        return;
    }
    // Clearing first lets voices add to the buffer, and leaves plain silence when muted.
    std::fill(out, out + size_t(frames) * 2, 0.f);
    std::lock_guard lock(mutex_);
    if (!mute_) {
        for (const Voice& v : voices_) {
            const AudioClip& c = clips_[size_t(v.clip)];
            const size_t length = framesOf(c);
            if (length == 0) {
                continue;
            }
            const float gain = v.volume * sourceVolume_[size_t(v.source)];
            // A local copy, as the stored position is moved once, by advanceLocked below. Both
            // agree on loops: length 100, position 90 and 30 frames plays 90 to 99, then 0 to 19,
            // and (90 + 30) % 100 gives 20.
            size_t pos = v.pos;
            for (int f = 0; f < frames; ++f) {
                if (pos >= length) {
                    if (!v.loop) {
                        break;
                    }
                    pos = 0;
                }
                const float s = sampleAt(c, pos) * gain;
                out[2 * f] += s;
                out[2 * f + 1] += s;
                ++pos;
            }
        }
        for (size_t i = 0; i < size_t(frames) * 2; ++i) {
            out[i] = std::clamp(out[i], -1.f, 1.f);
        }
    }
    advanceLocked(size_t(frames));
}

void Mixer::advance(double seconds) {
    if (!(seconds > 0)) {
        return;
    }
    std::lock_guard lock(mutex_);
    // Rounded to whole frames on each call: 1/60 s moves every voice by 735.
    advanceLocked(size_t(std::llround(seconds * kSampleRate)));
}

std::vector<PlayRecord> Mixer::takeRecord() {
    std::lock_guard lock(mutex_);
    return std::exchange(record_, {});
}

// The caller must hold mutex_. Voices of an empty clip are dropped here even when looping, which
// also keeps the modulo from dividing by zero.
void Mixer::advanceLocked(size_t samples) {
    for (Voice& v : voices_) {
        const size_t length = framesOf(clips_[size_t(v.clip)]);
        v.pos += samples;
        if (v.loop && length > 0) {
            v.pos %= length;
        }
    }
    std::erase_if(voices_, [this](const Voice& v) {
        const size_t length = framesOf(clips_[size_t(v.clip)]);
        return length == 0 || (!v.loop && v.pos >= length);
    });
}

}  // namespace platform
