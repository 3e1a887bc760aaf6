/*
 * Synthesises the game's named sound clips in memory from oscillators, noise and envelopes. Small
 * helpers render and mix sample buffers, recipes combine them into one finished sound each, and a
 * table ties a clip name to a recipe and its variant. The table drives everything public: the
 * names are read straight from it, and the clips are rendered from it on first use and then kept.
 * Registration hands the kept clips to a mixer that lacks them. Buffers are mono floats at one
 * shared rate, so they can be summed sample by sample.
 */
#include "services/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/audio/synth.hpp"

namespace tussle {

namespace {

namespace synth = platform::synth;
using synth::Wave;
using Samples = std::vector<float>;

constexpr int kRate = kSoundBankRate;
constexpr double kTwoPi = 6.283185307179586;

// ---- small helpers over the synthesis kit -------------------------------

struct Shape {
    // The four are the usual envelope stages: three times in seconds and, for sustain, a level.
    // Recipes fill them in this order with bare braces, so reordering the fields would change the
    // sounds without a compile error.
    float attack = 0.003f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.08f;
};

// Steady notes pass 0 as endHz. The release comes on top of `seconds`: the rotor loop's 0.595 s
// with a 0.005 s release makes 0.6 s.
Samples osc(Wave wave, float hz, float endHz, float seconds, float volume, Shape s = {}, uint32_t seed = 1) {
    synth::Tone t;
    t.wave = wave;
    t.frequency = hz;
    t.endFrequency = endHz;
    t.duration = seconds;
    t.volume = volume;
    t.seed = seed;
    t.envelope = {s.attack, s.decay, s.sustain, s.release};
    return synth::render(t, kRate);
}

// The filter runs over noise that already carries its envelope, so a low cutoff also softens a
// sharp attack.
Samples noise(float seconds, float volume, Shape s, float cutoffHz, uint32_t seed = 7) {
    Samples n = osc(Wave::Noise, 100, 0, seconds, volume, s, seed);
    synth::lowPass(n, cutoffHz, kRate);
    synth::lowPass(n, cutoffHz, kRate);  // twice: a gentler slope than one pole
    return n;
}

// Rounds to the nearest sample; the product is taken in double to keep long offsets exact. The
// time must not be negative, as the result is unsigned.
size_t at(float seconds) { return size_t(std::lround(double(seconds) * kRate)); }

// Mixes by plain summing and lengthens `dst` with silence where `src` reaches past its end. Sums
// may go beyond 1, which is left for finish() to scale back. `src` must be a different buffer from
// `dst`, because the resize would change both.
void add(Samples& dst, const Samples& src, float atSeconds = 0, float gain = 1) {
    const size_t offset = at(atSeconds);
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
    // The pointers are taken after the resize, which may have moved the storage.
    float* d = dst.data() + offset;
    const float* p = src.data();
    for (const float* end = p + src.size(); p != end; ++p, ++d) *d += *p * gain;
}

// Amplitude wobble (rotor blades): level between `low` and 1, `hz` times a second.
void wobble(Samples& s, float hz, float low) {
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // Runs from 0 at the start to 1 half a cycle later, so with low = 0.2 the level begins at
        // 0.2, peaks at 1 and returns to 0.2.
        const float m = float(0.5 - 0.5 * std::cos(kTwoPi * hz * t));
        s[i] *= low + (1 - low) * m;
    }
}

// Tail-off so a clip never ends on a step.
void fadeOut(Samples& s, float seconds) {
    const size_t n = std::min(s.size(), at(seconds));
    // Works backwards from the end: the last sample is multiplied by 0, the one before it by 1/n,
    // and so on. A clip shorter than the fade is faded over its whole length, and an empty one
    // skips the loop and its division.
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(i) / float(n);
}

// The order matters. Filtering can leave the end away from zero, so the fade follows it, and both
// change the level, so scaling to `peak` comes last. A cutoff of 0 means no filter.
Samples finish(Samples s, float peak, float cutoffHz = 0) {
    if (cutoffHz > 0) synth::lowPass(s, cutoffHz, kRate);
    fadeOut(s, 0.004f);
    synth::normalize(s, peak);
    return s;
}

// Notes in the recipes are MIDI numbers: 69 is the A at 440 Hz, and 12 more is an octave up.
float note(int midi) { return synth::noteHz(midi); }

// A bell-like note: the tone and a quiet octave, struck and left to ring.
Samples bell(float hz, float ring, float volume = 0.5f) {
    // The main tone is held for 0.4 of `ring` and released over 0.6, so `ring` is its whole
    // length: 0.5 gives 0.2 s + 0.3 s. The octave is held for only 0.25 and dies out sooner.
    Shape s{0.002f, ring * 0.6f, 0.15f, ring * 0.6f};
    Samples out = osc(Wave::Sine, hz, 0, ring * 0.4f, volume, s);
    add(out, osc(Wave::Triangle, hz * 2, 0, ring * 0.25f, volume * 0.2f, s));
    return out;
}

// Notes one after another, `step` apart, each a soft triangle voice.
Samples melody(std::initializer_list<int> notes, float step, float hold, float ring, float volume = 0.5f) {
    Samples out;
    float t = 0;
    for (int n : notes) {
        Shape s{0.004f, 0.06f, 0.55f, ring};
        // Notes overlap whenever hold + ring exceeds `step`. Three notes with step 0.09, hold 0.1
        // and ring 0.2 start at 0, 0.09 and 0.18 s, and the last one ends at 0.48 s.
        add(out, osc(Wave::Triangle, note(n), 0, hold, volume, s), t);
        t += step;
    }
    return out;
}

Samples chordOf(std::initializer_list<int> notes, float hold, float ring, float volume = 0.4f,
                Wave wave = Wave::Triangle) {
    Samples out;
    // All notes start together, so their volumes add up: four at 0.4 can reach 1.6 before finish()
    // scales the clip.
    for (int n : notes) add(out, osc(wave, note(n), 0, hold, volume, {0.01f, 0.1f, 0.6f, ring}));
    return out;
}

// A falling sine gives the body and a filtered noise burst the impact. `noiseLen` is the full
// length of the burst, 0.4 held and 0.6 released, while the sine rings on for 0.8 of `body` after
// it: a body of 0.22 lasts 0.396 s.
Samples thump(float fromHz, float toHz, float body, float noiseLen, float noiseCut) {
    Samples out = osc(Wave::Sine, fromHz, toHz, body, 0.9f, {0.003f, body * 0.5f, 0.5f, body * 0.8f});
    add(out, noise(noiseLen * 0.4f, 0.6f, {0.002f, noiseLen * 0.3f, 0.4f, noiseLen * 0.6f}, noiseCut));
    return out;
}

// ---- recipes --------------------------------------------------------------
// `v` is the entry of a clip list (0 for single clips).

// UI
Samples buttonClick(int) {
    Samples s = osc(Wave::Sine, 1400, 900, 0.025f, 0.6f, {0.001f, 0.02f, 0.3f, 0.03f});
    add(s, osc(Wave::Triangle, 700, 500, 0.02f, 0.25f, {0.001f, 0.015f, 0.3f, 0.03f}));
    return finish(std::move(s), 0.5f);
}
Samples click(int) {
    Samples s = osc(Wave::Sine, 1000, 700, 0.025f, 0.6f, {0.001f, 0.02f, 0.4f, 0.04f});
    add(s, noise(0.006f, 0.3f, {0.0005f, 0.004f, 0.2f, 0.004f}, 3000));
    return finish(std::move(s), 0.45f);
}
Samples tap(int) { return finish(osc(Wave::Triangle, 520, 380, 0.035f, 0.6f, {0.002f, 0.03f, 0.4f, 0.05f}), 0.4f); }
Samples tapBack(int) {
    return finish(osc(Wave::Triangle, 380, 520, 0.035f, 0.6f, {0.002f, 0.03f, 0.4f, 0.05f}), 0.35f);
}
Samples swoosh(int) {  // a popup opens
    // The noise (0.12 + 0.12 s) and the rising sine (0.18 + 0.06 s) both end at 0.24 s, so neither
    // layer trails the other.
    Samples s = noise(0.12f, 0.8f, {0.1f, 0.02f, 0.8f, 0.12f}, 1800);
    add(s, osc(Wave::Sine, 300, 900, 0.18f, 0.25f, {0.08f, 0.05f, 0.6f, 0.06f}));
    return finish(std::move(s), 0.45f);
}

// Blasts of plain pieces and blockers
Samples pop(int v) {  // a soft pop; each entry a little higher
    // 1.122 is about two semitones, so the entries start near 520, 583 and 655 Hz.
    const float hz = 520.f * std::pow(1.122f, float(v));
    Samples s = osc(Wave::Sine, hz, hz * 0.45f, 0.045f, 0.8f, {0.002f, 0.03f, 0.5f, 0.06f});
    add(s, noise(0.01f, 0.3f, {0.001f, 0.008f, 0.3f, 0.01f}, 2500));
    return finish(std::move(s), 0.55f);
}
Samples leafCrush(int) {
    Samples s = noise(0.05f, 0.7f, {0.002f, 0.04f, 0.4f, 0.05f}, 3500, 11);
    add(s, osc(Wave::Triangle, 900, 300, 0.05f, 0.4f, {0.002f, 0.04f, 0.3f, 0.04f}));
    return finish(std::move(s), 0.5f);
}
Samples drop(int v) {  // a piece lands
    static const float kHz[] = {330, 370, 415, 440};
    // The mask keeps the index inside the four pitches; it works as a wrap only while the table
    // has a power of two entries.
    const float hz = kHz[v & 3];
    return finish(osc(Wave::Sine, hz, hz * 0.6f, 0.035f, 0.8f, {0.002f, 0.03f, 0.5f, 0.06f}), 0.45f);
}
Samples waffleBreak(int) {
    Samples s = noise(0.06f, 0.8f, {0.002f, 0.05f, 0.4f, 0.06f}, 2000, 13);
    add(s, osc(Wave::Square, 180, 90, 0.04f, 0.2f, {0.002f, 0.03f, 0.3f, 0.04f}));
    // The final cutoff rounds off the upper harmonics of the square wave; the other square-wave
    // recipes pass one for the same reason.
    return finish(std::move(s), 0.55f, 5000);
}
Samples cageBreak(int) {  // a metal clink
    Samples s;
    // The three tones are not whole multiples of one another (1870 / 1250 is about 1.5, 2730 /
    // 1250 about 2.18), which makes the ear hear metal rather than a note.
    for (float hz : {1250.f, 1870.f, 2730.f}) add(s, osc(Wave::Sine, hz, 0, 0.03f, 0.4f, {0.001f, 0.2f, 0.08f, 0.2f}));
    add(s, noise(0.01f, 0.3f, {0.001f, 0.008f, 0.2f, 0.01f}, 4000));
    return finish(std::move(s), 0.5f);
}
Samples marshmallowBreak(int) {  // a soft puff
    Samples s = noise(0.05f, 0.8f, {0.01f, 0.04f, 0.5f, 0.1f}, 1200, 17);
    add(s, osc(Wave::Sine, 250, 150, 0.05f, 0.3f, {0.005f, 0.04f, 0.4f, 0.05f}));
    return finish(std::move(s), 0.5f);
}
Samples chocolateBreak(int) {  // a crack
    Samples s = noise(0.02f, 0.8f, {0.001f, 0.015f, 0.3f, 0.04f}, 5000, 19);
    add(s, osc(Wave::Triangle, 300, 120, 0.05f, 0.5f, {0.002f, 0.04f, 0.4f, 0.05f}));
    return finish(std::move(s), 0.55f);
}
Samples legoBreak(int) {  // two plastic clacks
    Samples s = osc(Wave::Square, 600, 500, 0.015f, 0.5f, {0.001f, 0.012f, 0.3f, 0.03f});
    // The first clack is over after 0.015 + 0.03 = 0.045 s, so starting at 0.05 s leaves a short
    // gap and the two stay distinct.
    add(s, osc(Wave::Square, 750, 640, 0.015f, 0.4f, {0.001f, 0.012f, 0.3f, 0.03f}), 0.05f);
    return finish(std::move(s), 0.5f, 3000);
}
Samples toyPop(int v) {  // a toy squeak, entries a whole step apart
    // Entry 0 starts at note 72 and entry 7 at 86; each then glides up to 1.5 times its pitch, a
    // fifth.
    const float hz = note(72 + 2 * v);
    Samples s = osc(Wave::Square, hz, hz * 1.5f, 0.05f, 0.5f, {0.003f, 0.04f, 0.5f, 0.06f});
    return finish(std::move(s), 0.45f, 3500);
}

// Special pieces
Samples mergeBloop(int) {  // a group turns into a special piece
    Samples s = osc(Wave::Sine, 300, 900, 0.14f, 0.7f, {0.01f, 0.08f, 0.6f, 0.08f});
    // This layer runs at twice the sine's pitch from start to end, so it stays an octave above
    // throughout the glide.
    add(s, osc(Wave::Triangle, 600, 1800, 0.14f, 0.15f, {0.01f, 0.08f, 0.5f, 0.08f}));
    return finish(std::move(s), 0.5f);
}
// The three bomb sizes go lower, longer and louder in step: this one falls from 140 to 45 Hz with
// a peak of 0.85, the largest from 100 to 30 Hz with 0.9. Keep that order when tuning one of them.
Samples bombThump(int) { return finish(thump(140, 45, 0.22f, 0.3f, 900), 0.85f); }
Samples medBombThump(int) { return finish(thump(120, 38, 0.32f, 0.5f, 800), 0.88f); }
Samples bigBombThump(int) {
    Samples s = thump(100, 30, 0.45f, 0.8f, 700);
    add(s, osc(Wave::Triangle, 60, 30, 0.4f, 0.4f, {0.01f, 0.2f, 0.5f, 0.4f}));
    return finish(std::move(s), 0.9f);
}
Samples rocketLaunch(int) {
    Samples s = noise(0.2f, 0.7f, {0.05f, 0.1f, 0.6f, 0.1f}, 2500, 23);
    Samples saw = osc(Wave::Saw, 200, 800, 0.2f, 0.3f, {0.05f, 0.1f, 0.6f, 0.1f});
    // The saw is filtered on its own before mixing, so the noise keeps its higher cutoff.
    synth::lowPass(saw, 1500, kRate);
    add(s, saw);
    return finish(std::move(s), 0.5f);
}
Samples rocketWhoosh(int v) {
    // The entry changes both the noise seed and the glide, so the two clips differ in texture as
    // well as pitch: entry 1 sweeps from 450 to 1800 Hz.
    Samples s = noise(0.22f, 0.8f, {0.02f, 0.1f, 0.6f, 0.15f}, 3000, 29 + uint32_t(v));
    add(s, osc(Wave::Sine, 400 + 50.f * float(v), 1600 + 200.f * float(v), 0.22f, 0.35f, {0.02f, 0.1f, 0.6f, 0.15f}));
    return finish(std::move(s), 0.6f);
}
Samples sparkleRun(int) {  // a colour hunter starts
    return finish(melody({84, 88, 91, 95, 98}, 0.04f, 0.04f, 0.15f, 0.4f), 0.5f, 6000);
}
Samples sparkleBurst(int) {  // a colour is cleared
    Samples s;
    for (int n : {84, 88, 91, 96}) add(s, bell(note(n), 0.5f, 0.3f));
    add(s, noise(0.1f, 0.15f, {0.01f, 0.1f, 0.3f, 0.2f}, 7000, 31));
    return finish(std::move(s), 0.6f);
}
Samples sparkleTick(int) {
    Samples s = osc(Wave::Sine, 2000, 2600, 0.025f, 0.5f, {0.001f, 0.02f, 0.4f, 0.06f});
    add(s, osc(Wave::Sine, 3000, 0, 0.02f, 0.15f, {0.001f, 0.02f, 0.4f, 0.05f}));
    return finish(std::move(s), 0.35f);
}
Samples rotorStart(int) {
    Samples s = osc(Wave::Saw, 90, 160, 0.3f, 0.6f, {0.03f, 0.1f, 0.8f, 0.1f});
    synth::lowPass(s, 900, kRate);
    wobble(s, 18, 0.2f);
    return finish(std::move(s), 0.5f);
}
Samples rotorWhirr(int) {
    // Looped by the flying rotor: 0.6 s holds whole cycles of the tone and of
    // the blade wobble, which starts and ends at its quiet point.
    Samples s = osc(Wave::Saw, 130, 0, 0.595f, 0.6f, {0.005f, 0.01f, 1.f, 0.005f});
    synth::lowPass(s, 800, kRate);
    // In 0.6 s the 130 Hz tone makes 78 cycles and the 15 Hz wobble 9, so a new pitch, wobble rate
    // or length has to keep both counts whole. finish() is left out here, so its fade does not add
    // a further dip where the loop joins.
    wobble(s, 15, 0.1f);
    synth::normalize(s, 0.4f);
    return s;
}
Samples rotorHit(int) {
    Samples s = osc(Wave::Sine, 180, 60, 0.07f, 0.8f, {0.002f, 0.05f, 0.5f, 0.1f});
    add(s, noise(0.03f, 0.4f, {0.001f, 0.03f, 0.4f, 0.04f}, 1500, 37));
    return finish(std::move(s), 0.65f);
}

// Characters
Samples zap(int) {
    Samples s = osc(Wave::Square, 1200, 300, 0.13f, 0.5f, {0.002f, 0.08f, 0.5f, 0.1f}, 1);
    return finish(std::move(s), 0.45f, 3500);
}
Samples attackHit(int) {
    Samples s = noise(0.09f, 0.6f, {0.06f, 0.02f, 0.7f, 0.05f}, 1500, 41);
    // The hit lands at 0.1 s, just after the 0.09 s held part of the noise swell that leads into
    // it.
    add(s, osc(Wave::Sine, 200, 80, 0.08f, 0.9f, {0.002f, 0.05f, 0.5f, 0.12f}), 0.1f);
    return finish(std::move(s), 0.6f);
}
Samples boing(int) {  // a spring: pitch wobbling around a rising tone, dying away
    const size_t n = at(0.38f);
    Samples s(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The pitch climbs from 200 to 500 Hz in the first 0.08 s and then holds, while a 13 Hz
        // swing of up to 90 Hz around it dies away.
        const double hz = 200 + 300 * std::min(1.0, t / 0.08) + 90 * std::sin(kTwoPi * 13 * t) * std::exp(-5 * t);
        // Phase is summed in cycles, sample by sample. Computing the sine from hz * t instead
        // would make the wave jump whenever the pitch changes.
        phase += hz / kRate;
        // A 4 ms rise avoids a click at the start. The decay still leaves about 7% of the level at
        // 0.38 s, which the fade in finish() brings down to zero.
        const double env = std::min(1.0, t / 0.004) * std::exp(-7 * t);
        s[i] = float(std::sin(kTwoPi * phase) * env);
    }
    return finish(std::move(s), 0.5f);
}
// The same sound `ratio` times higher (and shorter), by linear resampling:
// entries of a list that differ only in pitch cost a fraction of a render.
Samples pitched(const Samples& base, float ratio) {
    // An empty base has to leave here, because size() - 1 below would wrap around. A ratio that is
    // zero, negative or NaN returns the sound unchanged.
    if (base.empty() || !(ratio > 0)) return base;
    // Sized so that the last read position stays within the base: 101 samples at ratio 2 give 51,
    // and the last of them reads position 100.
    const size_t n = size_t(double(base.size() - 1) / ratio) + 1;
    Samples out(n);
    for (size_t i = 0; i < n; ++i) {
        const double pos = double(i) * ratio;
        const size_t k = size_t(pos);
        const float f = float(pos - double(k));
        // Blends the two neighbouring samples by the fractional position; the last sample has no
        // right-hand neighbour and is used as it is.
        out[i] = k + 1 < base.size() ? base[k] + (base[k + 1] - base[k]) * f : base[k];
    }
    return out;
}
Samples wow(int v) {  // a little voice cheering: a rising vowel-like glide, each entry a little higher
    // Rendered on the first call and shared by all entries after that, so each entry costs only a
    // resampling pass.
    static const Samples base = [] {
        const float hz = 330.f;
        Shape shape{0.04f, 0.1f, 0.7f, 0.14f};
        // The three layers sit at 1, 2 and 3 times the pitch and all glide by the same factor of
        // 1.45, so they stay in tune with each other and are heard as one voice.
        Samples s = osc(Wave::Triangle, hz, hz * 1.45f, 0.2f, 0.6f, shape);
        add(s, osc(Wave::Sine, hz * 2, hz * 2.9f, 0.2f, 0.25f, shape));
        add(s, osc(Wave::Sine, hz * 3, hz * 4.35f, 0.2f, 0.08f, shape));
        return finish(std::move(s), 0.5f, 2500);
    }();
    // Entry 0 has ratio 1. Entry 10 has 550 / 330, about 1.67, and so lasts about 0.6 of the
    // base's time. The peak needs no new scaling, as linear blending cannot exceed the samples it
    // lies between.
    return pitched(base, (330.f + 22.f * float(v)) / 330.f);
}
Samples tickPing(int v) {
    static const float kHz[] = {1760, 1975, 2093};
    return finish(osc(Wave::Sine, kHz[v % 3], 0, 0.01f, 0.6f, {0.001f, 0.05f, 0.0f, 0.06f}), 0.35f);
}
Samples rattle(int full) {  // tick-tick of an empty (0) or full (1) bar
    Samples s;
    const int ticks = full ? 4 : 2;
    const float hz = full ? 900.f : 1500.f;
    for (int i = 0; i < ticks; ++i) {
        Samples t = osc(Wave::Triangle, hz, hz * 0.8f, 0.008f, 0.6f, {0.001f, 0.006f, 0.3f, 0.02f});
        add(t, noise(0.004f, 0.25f, {0.0005f, 0.003f, 0.2f, 0.004f}, 4000, 43 + uint32_t(i)));
        // Ticks start 0.03 s apart and each lasts 0.028 s, so they do not run into one another.
        // The seed above differs per tick, which keeps their noise from being identical.
        add(s, t, 0.03f * float(i));
    }
    return finish(std::move(s), full ? 0.45f : 0.4f);
}

// Popups, results and praise
Samples goalChime(int) {
    Samples s = bell(note(79), 0.6f);
    add(s, bell(note(86), 0.6f, 0.35f), 0.08f);
    return finish(std::move(s), 0.45f);
}
Samples completedFanfare(int) {
    Samples s = melody({72, 76, 79}, 0.09f, 0.1f, 0.2f);
    // 0.27 s is three steps of 0.09, so the chord falls where a fourth note of the run would
    // start. Changing the step means moving the chord too.
    add(s, chordOf({72, 76, 79, 84}, 0.2f, 0.3f), 0.27f);
    return finish(std::move(s), 0.55f, 5000);
}
Samples jingle(int v) {
    // The second tune is the first moved up by 7 semitones, with the same rhythm.
    Samples s = v == 0 ? melody({72, 74, 76, 79, 76, 79, 84}, 0.11f, 0.1f, 0.2f)
                       : melody({79, 81, 83, 86, 83, 86, 91}, 0.11f, 0.1f, 0.2f);
    return finish(std::move(s), 0.5f, 5000);
}
Samples winArpeggio(int) {
    Samples s = melody({72, 76, 79, 84, 88}, 0.09f, 0.12f, 0.3f, 0.5f);
    // The chord enters after five steps of 0.09 s, right on the beat after the last note.
    add(s, chordOf({72, 76, 79, 84}, 0.25f, 0.4f, 0.35f), 0.45f);
    return finish(std::move(s), 0.6f, 6000);
}
Samples loseDescent(int) {  // gentle, falling, nothing harsh
    Samples s;
    float t = 0;
    for (int n : {67, 64, 60}) {
        add(s, osc(Wave::Sine, note(n), 0, 0.18f, 0.5f, {0.02f, 0.1f, 0.6f, 0.3f}), t);
        // Doubles each note an octave lower and quieter. Notes start 0.22 s apart but sound for
        // 0.48 s, so they melt into each other.
        add(s, osc(Wave::Triangle, note(n - 12), 0, 0.18f, 0.2f, {0.02f, 0.1f, 0.6f, 0.3f}), t);
        t += 0.22f;
    }
    return finish(std::move(s), 0.5f, 2000);
}
Samples loseAlert(int) {
    Samples s = melody({76, 72}, 0.18f, 0.14f, 0.25f);
    return finish(std::move(s), 0.5f, 3000);
}
Samples noMatch(int) {
    Samples s;
    add(s, osc(Wave::Sine, note(69), 0, 0.14f, 0.5f, {0.01f, 0.08f, 0.6f, 0.2f}));
    add(s, osc(Wave::Sine, note(66), 0, 0.18f, 0.5f, {0.01f, 0.08f, 0.6f, 0.25f}), 0.2f);
    return finish(std::move(s), 0.45f);
}
Samples levelSkipped(int) { return finish(melody({72, 79, 84}, 0.06f, 0.06f, 0.15f), 0.45f, 5000); }
Samples praise(int kind) {  // amazing, excellent, great
    if (kind == 0) return finish(chordOf({72, 76, 79, 84}, 0.25f, 0.4f), 0.55f, 5000);
    if (kind == 1) return finish(chordOf({74, 78, 81, 86}, 0.22f, 0.35f), 0.55f, 5000);
    // Any kind other than 0 or 1 ends up here.
    return finish(chordOf({76, 80, 83}, 0.2f, 0.3f), 0.5f, 5000);
}

// Rewards
// The two-note ding of a coin, `lift` semitones up.
void coin(float atSeconds, Samples& into, int lift = 0) {
    // The second note is five semitones above the first and starts 0.05 s later, while the first
    // is still ringing. Mixing into the caller's buffer lets several coins overlap in one clip.
    add(into, bell(note(83 + lift), 0.12f, 0.5f), atSeconds);
    add(into, bell(note(88 + lift), 0.3f, 0.5f), atSeconds + 0.05f);
}
Samples coinAdd(int) {
    Samples s;
    coin(0, s);
    return finish(std::move(s), 0.45f);
}
Samples coinTick(int) {  // one step of a counter counting up: short, it repeats a lot
    // Uses only the upper note of coin(), with a 0.12 s ring in place of 0.3, so quick repeats do
    // not pile up.
    Samples s = bell(note(88), 0.12f, 0.5f);
    return finish(std::move(s), 0.35f);
}
Samples bonusCoins(int) {
    Samples s;
    // The loop index also serves as the lift: five coins 0.07 s apart, each a semitone higher than
    // the one before.
    for (int i = 0; i < 5; ++i) coin(0.07f * float(i), s, i);
    return finish(std::move(s), 0.45f);
}
Samples boxDrop(int) {
    Samples s = osc(Wave::Sine, 160, 70, 0.07f, 0.8f, {0.002f, 0.05f, 0.5f, 0.15f});
    add(s, noise(0.03f, 0.4f, {0.001f, 0.03f, 0.4f, 0.05f}, 800, 47));
    return finish(std::move(s), 0.6f);
}
Samples boxOpen(int) {
    Samples s = melody({79, 83, 86, 91, 95}, 0.05f, 0.05f, 0.25f, 0.4f);
    add(s, noise(0.2f, 0.1f, {0.05f, 0.1f, 0.5f, 0.2f}, 7000, 53), 0.1f);
    return finish(std::move(s), 0.55f, 7000);
}
Samples boxWait(int) {  // a quiet shimmer while the box waits
    Samples s = osc(Wave::Sine, note(91), 0, 0.3f, 0.4f, {0.1f, 0.1f, 0.8f, 0.25f});
    add(s, osc(Wave::Sine, note(96), 0, 0.3f, 0.3f, {0.15f, 0.1f, 0.8f, 0.2f}));
    wobble(s, 6, 0.5f);
    return finish(std::move(s), 0.3f);
}
Samples lifeGift(int) { return finish(melody({72, 76, 79}, 0.05f, 0.08f, 0.35f), 0.5f, 5000); }
Samples rewardSparkle(int) {
    Samples s = melody({84, 88, 91, 96}, 0.05f, 0.05f, 0.25f, 0.4f);
    // The chord follows the run of four notes at 0.05 s each, hence 0.2 s; the sine wave keeps it
    // softer than the triangle notes.
    add(s, chordOf({84, 88, 91}, 0.15f, 0.3f, 0.3f, Wave::Sine), 0.2f);
    return finish(std::move(s), 0.5f, 7000);
}
Samples giftEnter(int) {
    Samples s = noise(0.1f, 0.6f, {0.08f, 0.02f, 0.7f, 0.08f}, 1500, 59);
    add(s, bell(note(91), 0.4f), 0.12f);
    return finish(std::move(s), 0.45f);
}
Samples star(int which) {  // each star a step higher; the third with its chord
    static const int kNote[] = {88, 91, 96};
    // The index is used without wrapping, so `which` must be 0, 1 or 2, as the table passes it.
    Samples s = bell(note(kNote[which]), 0.5f);
    if (which == 2) add(s, chordOf({84, 88, 91}, 0.1f, 0.35f, 0.2f, Wave::Sine), 0.03f);
    return finish(std::move(s), 0.5f);
}

// Boosters
Samples hammer(int) {
    Samples s = osc(Wave::Sine, 220, 110, 0.03f, 0.9f, {0.001f, 0.03f, 0.4f, 0.08f});
    add(s, noise(0.015f, 0.4f, {0.001f, 0.01f, 0.3f, 0.02f}, 3000, 61));
    return finish(std::move(s), 0.6f);
}
Samples sweep(int down) {  // the row (up) and column (down) breakers
    Samples s = noise(0.22f, 0.6f, {0.08f, 0.05f, 0.7f, 0.08f}, 2500, 67 + uint32_t(down));
    // `down` reverses the glide: 0 rises from 300 to 1200 Hz for the row breaker, 1 falls from
    // 1200 to 300 for the column breaker.
    add(s, osc(Wave::Sine, down ? 1200.f : 300.f, down ? 300.f : 1200.f, 0.22f, 0.35f, {0.05f, 0.05f, 0.7f, 0.08f}));
    return finish(std::move(s), 0.5f);
}
Samples rainbowBoost(int) {
    Samples s = melody({96, 91, 88, 84}, 0.04f, 0.05f, 0.25f, 0.4f);
    // Four notes of 0.04 s each put the chord at 0.16 s, as the descending run ends.
    add(s, chordOf({84, 88, 91}, 0.12f, 0.3f, 0.25f, Wave::Sine), 0.16f);
    return finish(std::move(s), 0.5f, 7000);
}
Samples oven(int) {  // a warm woomph
    Samples s = osc(Wave::Sine, 90, 60, 0.22f, 0.8f, {0.05f, 0.1f, 0.6f, 0.15f});
    add(s, noise(0.2f, 0.5f, {0.08f, 0.1f, 0.5f, 0.15f}, 600, 71));
    return finish(std::move(s), 0.65f);
}

// ---- the table ------------------------------------------------------------

struct Recipe {
    const char* name;
    // All recipes share this signature so that one table can hold them; those with a single form
    // ignore the argument.
    Samples (*make)(int);
    int variant;  // the entry of a clip list, or the recipe's own option
};

// The order here is the order of both soundBankNames() and soundBankClips(). Names have to be
// unique, since registerSoundBank() skips a name the mixer already has and a second entry would be
// dropped. The variant has to be one its recipe accepts, as not every recipe wraps its argument.
const Recipe kRecipes[] = {
    // UI
    {"SFX_ButtonClick", buttonClick, 0},
    {"Click", click, 0},
    {"tap", tap, 0},
    {"tapBck", tapBack, 0},
    {"swosh", swoosh, 0},
    // blasts of plain pieces and blockers
    {"itemCrush_0", pop, 0},
    {"itemCrush_1", pop, 1},
    {"itemCrush_2", pop, 2},
    {"LeafCrush", leafCrush, 0},
    {"drop_0", drop, 0},
    {"drop_1", drop, 1},
    {"drop_2", drop, 2},
    {"drop_3", drop, 3},
    {"waffleExplode", waffleBreak, 0},
    {"cageExplode", cageBreak, 0},
    {"marshmallowExplode", marshmallowBreak, 0},
    {"chocolateExplode", chocolateBreak, 0},
    {"rockCandyExplode", legoBreak, 0},
    {"gingerbread_0", toyPop, 0},
    {"gingerbread_1", toyPop, 1},
    {"gingerbread_2", toyPop, 2},
    {"gingerbread_3", toyPop, 3},
    {"gingerbread_4", toyPop, 4},
    {"gingerbread_5", toyPop, 5},
    {"gingerbread_6", toyPop, 6},
    {"gingerbread_7", toyPop, 7},
    // special pieces
    {"bomb", mergeBloop, 0},
    {"bombExplode", bombThump, 0},
    {"medbombExplode", medBombThump, 0},
    {"bigbombExplode", bigBombThump, 0},
    {"colRowBreaker", rocketLaunch, 0},
    {"colRowBreakerExplode_0", rocketWhoosh, 0},
    {"colRowBreakerExplode_1", rocketWhoosh, 1},
    {"rainbow", sparkleRun, 0},
    {"rainbowExplode", sparkleBurst, 0},
    {"rainbowRotate", sparkleTick, 0},
    {"Rotor", rotorStart, 0},
    {"RotorFlying", rotorWhirr, 0},
    {"RotorCarpma", rotorHit, 0},
    // characters
    {"FriendAtackFx", zap, 0},
    {"FriendAtack", attackHit, 0},
    {"Boing", boing, 0},
    {"girlWowSound_0", wow, 0},
    {"girlWowSound_1", wow, 1},
    {"girlWowSound_2", wow, 2},
    {"girlWowSound_3", wow, 3},
    {"girlWowSound_4", wow, 4},
    {"girlWowSound_5", wow, 5},
    {"girlWowSound_6", wow, 6},
    {"girlWowSound_7", wow, 7},
    {"girlWowSound_8", wow, 8},
    {"girlWowSound_9", wow, 9},
    {"girlWowSound_10", wow, 10},
    {"girlTickSound_0", tickPing, 0},
    {"girlTickSound_1", tickPing, 1},
    {"girlTickSound_2", tickPing, 2},
    {"bostikirti", rattle, 0},
    {"dolutikirti", rattle, 1},
    // popups, results and praise
    {"Target", goalChime, 0},
    {"completed", completedFanfare, 0},
    {"completedMusic_0", jingle, 0},
    {"completedMusic_1", jingle, 1},
    {"Win", winArpeggio, 0},
    {"Lose", loseDescent, 0},
    {"LoseAlert", loseAlert, 0},
    {"NoMatch", noMatch, 0},
    {"UIPopupLevelSkipped", levelSkipped, 0},
    {"amazing", praise, 0},
    {"exellent", praise, 1},
    {"great", praise, 2},
    // rewards
    {"coinPay", coinTick, 0},
    {"coinAdd", coinAdd, 0},
    {"bonuscoins", bonusCoins, 0},
    {"RewardBoxDrop", boxDrop, 0},
    {"RewardBoxOpen", boxOpen, 0},
    {"RewardBoxWait", boxWait, 0},
    {"Gift", lifeGift, 0},
    {"giftvar", rewardSparkle, 0},
    {"giftgiris", giftEnter, 0},
    {"collectTarget_0", [](int) { return finish(bell(note(79), 0.25f), 0.5f); }, 0},
    {"collectTarget_1", [](int) { return finish(bell(note(81), 0.25f), 0.5f); }, 0},
    {"collectTarget_2", [](int) { return finish(bell(note(83), 0.25f), 0.5f); }, 0},
    {"star1", star, 0},
    {"star2", star, 1},
    {"star3", star, 2},
    // boosters
    {"singleBooster", hammer, 0},
    {"rowBooster", sweep, 0},
    {"columnBooster", sweep, 1},
    {"rainbowBooster", rainbowBoost, 0},
    {"ovenBooster", oven, 0},
};

}  // namespace

// Reads the names from the table without rendering, so asking for them is cheap even before the
// clips exist.
std::vector<std::string> soundBankNames() {
    std::vector<std::string> names;
    for (const Recipe& r : kRecipes) names.emplace_back(r.name);
    return names;
}

const std::vector<platform::AudioClip>& soundBankClips() {
    // The first call renders the whole table and takes that time at once; call it early if a pause
    // would be noticed. Later calls return the same vector, which lives until the program ends, so
    // the reference stays valid.
    static const std::vector<platform::AudioClip> clips = [] {
        std::vector<platform::AudioClip> out;
        for (const Recipe& r : kRecipes) out.push_back(synth::makeClip(r.name, r.make(r.variant), kRate));
        return out;
    }();
    return clips;
}

void registerSoundBank(platform::Mixer& mixer) {
    const auto& clips = soundBankClips();
    // A clip the mixer already holds under the same name takes precedence, and registering a
    // second time adds nothing.
    for (const platform::AudioClip& clip : clips)
        if (mixer.findClip(clip.name) < 0) mixer.addClip(clip);
}

}  // namespace tussle
