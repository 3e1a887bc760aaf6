/*
 * Renders short tones, chords and arpeggios into float samples and judges them by what can be
 * measured: length, peak level, sign changes and exact repetition. Expected lengths are worked out
 * as seconds times the mixer's sample rate. The chord and arpeggio checks take a plain render of
 * the same tone as their yardstick, so they mean something only while the render checks hold.
 */
#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace platform::synth;
constexpr int kRate = platform::Mixer::kSampleRate;

// Clamps the end to the vector, so the default reads up to the last sample; an empty range gives
// 0.
float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Counts neighbours on opposite sides of zero, with 0 itself taken as positive. Unlike peak it
// does not clamp, so the end must not exceed the vector's size.
int signChanges(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    }
    return n;
}

TEST(Synth, EveryWaveHasItsLengthStaysInRangeAndRepeatsExactly) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
        Tone t;
        t.wave = wave;
        t.frequency = 523.25f;
        t.duration = 0.2f;
        t.volume = 0.6f;
        t.envelope = {0.01f, 0.05f, 0.5f, 0.1f};
        const auto a = render(t);
        SCOPED_TRACE(int(wave));
        // The 0.1 s release follows the 0.2 s duration, so the clip lasts 0.3 s.
        EXPECT_EQ(a.size(), size_t(std::lround(0.3 * kRate)));
        EXPECT_LE(peak(a), 0.6f + 1e-4f);
        EXPECT_GT(peak(a), 0.3f);                  // not silent
        EXPECT_NEAR(a.front(), 0.f, 1e-3f);        // the attack starts from silence
        EXPECT_LT(peak(a, a.size() - 50), 0.01f);  // the release ends in silence: no click
        EXPECT_EQ(render(t), a);
    }
}

TEST(Synth, NoiseDependsOnlyOnTheSeed) {
    Tone t;
    t.wave = Wave::Noise;
    t.seed = 7;
    const auto a = render(t);
    EXPECT_EQ(render(t), a);
    t.seed = 8;
    EXPECT_NE(render(t), a);
}

TEST(Synth, PitchFollowsFrequencyAndSweep) {
    EXPECT_FLOAT_EQ(noteHz(69), 440.f);
    EXPECT_NEAR(noteHz(81), 880.f, 1e-3f);
    EXPECT_NEAR(noteHz(60), 261.626f, 1e-2f);

    Tone t;
    t.frequency = 440;
    t.duration = 1.0f;
    t.envelope = {0, 0, 1, 0};
    const auto steady = render(t);
    // 440 Hz crosses zero about 880 times a second.
    EXPECT_NEAR(signChanges(steady, 0, steady.size()), 880, 4);

    t.endFrequency = 1760;
    const auto rising = render(t);
    const size_t tenth = rising.size() / 10;
    const int early = signChanges(rising, 0, tenth);
    const int late = signChanges(rising, rising.size() - tenth, rising.size());
    // The pitch rises fourfold in total, but each tenth averages over part of the sweep, so the
    // bound is 3 rather than 4.
    EXPECT_GT(late, early * 3);
}

TEST(Synth, LowPassDampsHighNotesMoreThanLowOnes) {
    Tone t;
    t.duration = 0.3f;
    t.volume = 1;
    t.envelope = {0, 0, 1, 0};
    t.frequency = 200;
    auto low = render(t);
    t.frequency = 8000;
    auto high = render(t);
    lowPass(low, 1000);
    lowPass(high, 1000);
    const size_t settled = kRate / 20;
    EXPECT_GT(peak(low, settled), 0.9f);
    EXPECT_LT(peak(high, settled), 0.2f);
}

TEST(Synth, ChordAndArpeggioKeepThePeakAndTheTiming) {
    Tone base;
    base.duration = 0.1f;
    base.volume = 0.5f;
    base.envelope = {0.005f, 0.02f, 0.8f, 0.05f};
    const std::vector<float> notes{noteHz(60), noteHz(64), noteHz(67)};

    const auto c = chord("chord", notes, base);
    EXPECT_EQ(c.name, "chord");
    EXPECT_EQ(c.samples.size(), render(base).size());
    EXPECT_NEAR(peak(c.samples), 0.5f, 1e-4f);

    // Overlapping notes add up but stay under the peak of one note.
    const auto a = arpeggio("arp", notes, 0.08f, base);
    // The three notes start at 0, 0.08 and 0.16 s, so the clip ends one note length after 0.16 s.
    EXPECT_EQ(a.samples.size(), size_t(std::lround(0.16 * kRate)) + render(base).size());
    EXPECT_LE(peak(a.samples), 0.5f + 1e-4f);

    // Notes further apart than their length play one after another, unchanged.
    const auto spaced = arpeggio("spaced", notes, 0.2f, base);
    const size_t step = size_t(std::lround(0.2 * kRate));
    for (size_t n = 0; n < notes.size(); ++n) {
        Tone note = base;
        note.frequency = notes[n];
        // The arpeggio raises the seed by one per note, so the solo render has to do the same to
        // match.
        note.seed = base.seed + uint32_t(n);
        const auto solo = render(note);
        for (size_t i = 0; i < solo.size(); i += 97) {
            ASSERT_NEAR(spaced.samples[n * step + i], solo[i], 1e-6f) << "note " << n << " sample " << i;
        }
        // The clip ends with its last note, so looking for a gap there would read past the end.
        if (n + 1 < notes.size()) {
            ASSERT_NEAR(spaced.samples[n * step + solo.size() + 10], 0.f, 1e-6f) << "gap after note " << n;
        }
    }
}

TEST(Synth, MakeClipClampsAndNormalizeLeavesSilenceAlone) {
    const auto clip = makeClip("loud", {2.f, -3.f, 0.5f});
    EXPECT_EQ(clip.samples, (std::vector<float>{1.f, -1.f, 0.5f}));
    EXPECT_EQ(clip.sampleRate, kRate);
    std::vector<float> silence(10, 0.f);
    normalize(silence);
    EXPECT_EQ(silence, std::vector<float>(10, 0.f));
    std::vector<float> quiet{0.1f, -0.2f};
    // Going from peak 0.2 to 0.8 is a gain of 4, applied to both samples with their signs kept.
    normalize(quiet, 0.8f);
    EXPECT_FLOAT_EQ(quiet[1], -0.8f);
    EXPECT_FLOAT_EQ(quiet[0], 0.4f);
}

}  // namespace
