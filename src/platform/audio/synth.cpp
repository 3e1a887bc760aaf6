/*
 * Builds sound clips from arithmetic alone. A tone is rendered sample by sample as waveform times
 * volume times envelope; chord and arpeggio render one tone per frequency, add them into a shared
 * buffer and bring the peak into line. Everything leaves through makeClip, which clamps the
 * samples, so the steps before it may go past -1..1. The same inputs, noise seed included, repeat
 * the same noise sequence.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Level of the envelope before the release starts.
float heldLevel(const Envelope& e, float t) {
    if (t < e.attack) {
        return e.attack > 0 ? t / e.attack : 1.f;
    }
    t -= e.attack;
    if (t < e.decay) {
        // Falls linearly from 1 to sustain: with attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 is
        // halfway down, at 0.75. A zero decay skips this branch and its division.
        return 1.f - (1.f - e.sustain) * (t / e.decay);
    }
    return e.sustain;
}

float envelopeAt(const Envelope& e, float duration, float t) {
    if (t < duration) {
        return heldLevel(e, t);
    }
    if (e.release <= 0) {
        return 0.f;
    }
    const float fromRelease = t - duration;
    // The release fades from the level actually reached, which avoids a jump when the note ends
    // early: attack 0.1 with duration 0.05 releases from 0.5, not from sustain.
    const float start = heldLevel(e, duration);
    return fromRelease >= e.release ? 0.f : start * (1.f - fromRelease / e.release);
}

// Numerical Recipes' LCG: tiny, fast and the same everywhere.
struct Lcg {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits are used, as the low bits of such a generator repeat with short periods.
        return float(state >> 8) / float(1u << 23) - 1.f;  // -1..1
    }
};

}  // namespace

// Equal temperament around note 69 at 440 Hz; 12 notes up doubles it, so 81 gives 880.
float noteHz(int midiNote) { return 440.f * std::pow(2.f, float(midiNote - 69) / 12.f); }

std::vector<float> render(const Tone& tone, int sampleRate) {
    std::vector<float> out;
    // Written as a negated test so that a NaN frequency is refused too.
    if (sampleRate <= 0 || !(tone.frequency > 0)) {
        return out;
    }
    const float duration = std::max(0.f, tone.duration);
    const float release = std::max(0.f, tone.envelope.release);
    const float total = duration + release;
    const size_t count = size_t(std::lround(double(total) * sampleRate));
    out.resize(count);

    const bool sweep = tone.endFrequency > 0 && tone.endFrequency != tone.frequency;
    const double ratio = sweep ? double(tone.endFrequency) / double(tone.frequency) : 1.0;
    // Keeps both halves of the square wave present; a duty of 0 or 1 would give a constant level.
    const float duty = std::clamp(tone.duty, 0.01f, 0.99f);
    Lcg noise{tone.seed};
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = float(double(i) / sampleRate);
        float value = 0;
        switch (tone.wave) {
        case Wave::Sine: value = float(std::sin(kTwoPi * phase)); break;
        case Wave::Triangle: value = float(1.0 - 4.0 * std::abs(phase - 0.5)); break;
        case Wave::Square: value = phase < duty ? 1.f : -1.f; break;
        case Wave::Saw: value = float(2.0 * phase - 1.0); break;
        case Wave::Noise: value = noise.next(); break;
        }
        out[i] = value * tone.volume * envelopeAt(tone.envelope, duration, t);

        double freq = tone.frequency;
        if (sweep && total > 0) {
            // The pitch glides by equal ratios over equal times, release included: 440 to 880
            // passes about 622 Hz at the midpoint.
            freq *= std::pow(ratio, double(t) / double(total));
        }
        // Phase counts cycles and is summed step by step, so the wave stays continuous while the
        // frequency changes. Dropping the whole part keeps it in 0..1, as the wave formulas
        // expect.
        phase += freq / sampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

void mixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, float gain) {
    // The buffer grows with silence when needed and never shrinks: 100 samples plus 80 at offset
    // 50 gives 130.
    if (dst.size() < offset + src.size()) {
        dst.resize(offset + src.size(), 0.f);
    }
    for (size_t i = 0; i < src.size(); ++i) {
        dst[offset + i] += src[i] * gain;
    }
}

void lowPass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
    if (samples.empty() || !(cutoffHz > 0) || sampleRate <= 0) {
        return;
    }
    const double rc = 1.0 / (kTwoPi * cutoffHz);
    const double dt = 1.0 / sampleRate;
    // One-pole smoothing: each output moves this fraction of the way to the input. A 1000 Hz
    // cutoff at 44100 Hz gives about 0.125; a lower cutoff gives less and smooths more.
    const float alpha = float(dt / (rc + dt));
    float y = 0;
    for (float& s : samples) {
        y += alpha * (s - y);
        s = y;
    }
}

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence has no peak to scale from, and dividing by it would fail.
    if (loudest <= 0) {
        return;
    }
    const float scale = peak / loudest;
    for (float& s : samples) {
        s *= scale;
    }
}

AudioClip makeClip(std::string name, std::vector<float> samples, int sampleRate) {
    for (float& s : samples) {
        s = std::clamp(s, -1.f, 1.f);
    }
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.samples = std::move(samples);
    return clip;
}

// render and makeClip both use their default rates, which must agree for the clip to keep its
// pitch.
AudioClip tone(std::string name, const Tone& t) { return makeClip(std::move(name), render(t)); }

AudioClip chord(std::string name, const std::vector<float>& frequencies, const Tone& base) {
    std::vector<float> out;
    for (size_t i = 0; i < frequencies.size(); ++i) {
        Tone note = base;
        note.frequency = frequencies[i];
        if (base.endFrequency > 0 && base.frequency > 0) {
            // Each note sweeps by the base's ratio: with a base of 440 to 880, a 330 Hz note ends
            // at 660.
            note.endFrequency = frequencies[i] * (base.endFrequency / base.frequency);
        }
        note.seed = base.seed + uint32_t(i);
        mixInto(out, render(note), 0, 1.f);
    }
    // Scales up as well as down, so a chord peaks at the base volume however many notes it has.
    normalize(out, std::clamp(base.volume, 0.f, 1.f));
    return makeClip(std::move(name), std::move(out));
}

AudioClip arpeggio(std::string name, const std::vector<float>& frequencies, float step, const Tone& base) {
    std::vector<float> out;
    const double stepSamples = std::max(0.0, double(step)) * Mixer::kSampleRate;
    for (size_t i = 0; i < frequencies.size(); ++i) {
        Tone note = base;
        note.frequency = frequencies[i];
        if (base.endFrequency > 0 && base.frequency > 0) {
            note.endFrequency = frequencies[i] * (base.endFrequency / base.frequency);
        }
        note.seed = base.seed + uint32_t(i);
        // The start is rounded from the full product, so rounding errors don't build up over many
        // notes. A step of 0.1 starts notes at 0, 4410, 8820; a negative step counts as 0.
        mixInto(out, render(note), size_t(std::lround(stepSamples * double(i))), 1.f);
    }
    // Overlapping notes can add up past the peak of one note.
    float loudest = 0;
    for (float s : out) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > base.volume && base.volume > 0) {
        normalize(out, base.volume);
    }
    return makeClip(std::move(name), std::move(out));
}

}  // namespace platform::synth
