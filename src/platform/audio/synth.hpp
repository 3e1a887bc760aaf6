#pragma once
// Small synthesis kit for making the game's short sound effects in code:
// oscillators with an ADSR envelope and an optional pitch sweep, chords and
// arpeggios built from them, and a gentle low-pass to take the edge off.
// Everything is deterministic: the same call gives the same samples on every
// machine (noise comes from a fixed-seed generator), so headless runs and
// tests can rely on clip lengths and contents.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace platform::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.08f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440;   // Hz at the start
    float endFrequency = 0;  // Hz at the end of the tone (exponential sweep); 0 keeps the pitch
    float duration = 0.15f;  // seconds from the start of the attack to the start of the release
    float volume = 0.5f;     // peak level 0..1
    float duty = 0.5f;       // Square: fraction of the period spent high
    uint32_t seed = 1;       // Noise: generator seed
    Envelope envelope;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(int midiNote);

// Samples of one tone: duration plus release long.
std::vector<float> render(const Tone& tone, int sampleRate = Mixer::kSampleRate);

// Adds `src` into `dst` starting at sample `offset`, growing `dst` as needed.
void mixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset = 0, float gain = 1);

// One-pole low-pass filter in place.
void lowPass(std::vector<float>& samples, float cutoffHz, int sampleRate = Mixer::kSampleRate);

// Scales so the loudest sample has magnitude `peak` (silence stays silence).
void normalize(std::vector<float>& samples, float peak = 0.9f);

// Wraps samples into a named clip, clamping them to -1..1.
AudioClip makeClip(std::string name, std::vector<float> samples, int sampleRate = Mixer::kSampleRate);

AudioClip tone(std::string name, const Tone& tone);

// All `frequencies` at once with the shape of `base`; the result peaks at
// base.volume however many notes there are.
AudioClip chord(std::string name, const std::vector<float>& frequencies, const Tone& base);

// The `frequencies` one after another, `step` seconds apart, each with the
// shape of `base` (notes overlap when base is longer than the step).
AudioClip arpeggio(std::string name, const std::vector<float>& frequencies, float step, const Tone& base);

}  // namespace platform::synth
