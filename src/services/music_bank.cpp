/*
 * Builds the game's music as sample buffers from short song descriptions and hands it out by clip
 * name. songs and winSong hold chords, melody steps and drum patterns; arrange turns one of them
 * into sound by adding note after note into a buffer, and ending reuses it for a one-bar cadence.
 * render matches a name to a song, runs finish over the result and wraps it as a clip. musicClip
 * keeps the rendered clips, and ensureMusicClip passes them to a mixer.
 */
#include "services/music_bank.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "platform/audio/synth.hpp"

namespace tussle {

namespace {

namespace synth = platform::synth;
using synth::Wave;
using Samples = std::vector<float>;

constexpr int kRate = 22050;

// ---- the band ------------------------------------------------------------

struct Voice {
    // The voices below are filled by position, so changing the order of these fields changes every
    // instrument. Attack, decay and release are times in seconds, while sustain is a level.
    Wave wave = Wave::Triangle;
    float attack = 0.01f, decay = 0.1f, sustain = 0.6f, release = 0.15f;
    float volume = 0.3f;
};

// Rounds to the nearest sample: 0.5 s is 11025 and 0.25 s is 5513. The time must not be negative,
// as the result is unsigned.
size_t sampleAt(double seconds) { return size_t(std::llround(seconds * kRate)); }

void addInto(Samples& dst, const Samples& src, double atSeconds, float gain = 1) {
    const size_t offset = sampleAt(atSeconds);
    // The buffer grows with silence to fit the new sound, so notes can be added in any order.
    // Overlapping sounds are summed without a limit; finish sets the level at the end.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

Samples note(const Voice& v, float hz, double seconds, float endHz = 0, uint32_t seed = 1) {
    synth::Tone t;
    t.wave = v.wave;
    t.frequency = hz;
    t.endFrequency = endHz;
    t.duration = float(seconds);
    t.volume = v.volume;
    t.seed = seed;
    t.envelope = {v.attack, v.decay, v.sustain, v.release};
    return synth::render(t, kRate);
}

float hz(int midi) { return synth::noteHz(midi); }

// A chord as a root and its intervals.
struct Chord {
    int root;  // MIDI note of the root (around octave 4)
    std::vector<int> intervals;
    int tone(int i) const {  // chord tone i, climbing octaves past the top
        const int n = int(intervals.size());
        // The division has to round down for negative i too, or k would fall below 0. For
        // major(60), tone(3) is 72 and tone(4) is 76, while tone(-1) has octave -1 and k = 2,
        // giving 55.
        const int octave = i >= 0 ? i / n : -((-i + n - 1) / n);
        const int k = i - octave * n;
        return root + intervals[size_t(k)] + 12 * octave;
    }
};

Chord major(int root) { return {root, {0, 4, 7}}; }
Chord minor(int root) { return {root, {0, 3, 7}}; }
// With four intervals, tone 3 is the seventh and the octave moves up to tone 4; in a triad the
// octave is tone 3.
Chord seventh(int root) { return {root, {0, 4, 7, 10}}; }

// One step of the lead's motif: when (in eighths), which chord tone, how long.
struct Step {
    int at;
    int tone;
    int length;
};

struct Song {
    float bpm;
    std::vector<Chord> bars;   // one chord a bar
    std::vector<Step> motif;   // the lead within one bar (eighth notes)
    // When this is empty, the motif plays in every bar.
    std::vector<Step> answer;  // the lead in every second bar
    int leadOctave = 1;        // octaves above the chord root
    bool arpeggio = true;
    bool swing = false;
    // Each of the three patterns needs eight characters, because arrange reads indices 0 to 7
    // without a length check. An "x" is a hit and any other character a rest.
    const char* kick = "x...x...";  // eighths of one bar
    const char* snare = "..x...x.";
    const char* hats = "xxxxxxxx";
    Chord home = major(60);
};

// ---- drums -----------------------------------------------------------------

Samples kick() {
    Voice v{Wave::Sine, 0.002f, 0.08f, 0.3f, 0.12f, 0.8f};
    // The pitch slides from 140 down to 45 Hz, which makes the thump.
    Samples s = note(v, 140, 0.09, 45);
    return s;
}

Samples snare() {
    Voice body{Wave::Triangle, 0.002f, 0.05f, 0.2f, 0.08f, 0.35f};
    Samples s = note(body, 220, 0.05, 160);
    Voice rattle{Wave::Noise, 0.002f, 0.06f, 0.15f, 0.1f, 0.35f};
    Samples n = note(rattle, 100, 0.06, 0, 11);
    synth::lowPass(n, 4200, kRate);
    addInto(s, n, 0);
    return s;
}

Samples hat() {
    Voice v{Wave::Noise, 0.001f, 0.02f, 0.1f, 0.03f, 0.12f};
    Samples n = note(v, 100, 0.015, 0, 23);
    // a rough high-pass: the noise less its own low-passed copy
    Samples low = n;
    synth::lowPass(low, 3000, kRate);
    for (size_t i = 0; i < n.size(); ++i) n[i] -= low[i];
    return n;
}

// ---- arranging -----------------------------------------------------------

Samples arrange(const Song& song, bool ending) {
    // Every bar has four beats. At 96 bpm a beat is 0.625 s and a bar 2.5 s, so eight bars last 20
    // s, or 441000 samples.
    const double beat = 60.0 / song.bpm;
    const double eighth = beat / 2;
    const double bar = beat * 4;
    const int bars = int(song.bars.size());
    const double length = bar * bars;
    Samples out;

    const Voice pad{Wave::Triangle, 0.08f, 0.3f, 0.55f, 0.4f, 0.11f};
    const Voice bass{Wave::Square, 0.005f, 0.08f, 0.5f, 0.06f, 0.16f};
    const Voice lead{Wave::Triangle, 0.006f, 0.08f, 0.5f, 0.12f, 0.22f};
    const Voice bell{Wave::Sine, 0.002f, 0.2f, 0.15f, 0.25f, 0.09f};
    // The drums are rendered once and the same samples are added for each hit.
    const Samples k = kick(), sn = snare(), ht = hat();

    // Swing delays the odd eighths by about a third of an eighth: at 108 bpm an eighth is 0.278 s
    // and the delay 0.092 s. Lead and drums both use it, so they stay together.
    auto swingOf = [&](int eighthIndex) { return song.swing && eighthIndex % 2 == 1 ? eighth * 0.33 : 0.0; };

    for (int b = 0; b < bars; ++b) {
        const Chord& c = song.bars[size_t(b)];
        const double t0 = bar * b;
        // pad: the chord, held through the bar
        for (int i = 0; i < 3; ++i) addInto(out, note(pad, hz(c.tone(i)), bar * 0.92), t0);
        // bass: root on the beats, the fifth on the off-beat of beat 2 and 4
        for (int q = 0; q < 4; ++q) {
            // The bass lies two octaves below the chord root, with a fifth added on the second and
            // fourth beat: a root of 60 gives 36, 43, 36, 43.
            const int midi = c.root - 24 + (q % 2 == 1 ? 7 : 0);
            addInto(out, note(bass, hz(midi), beat * 0.7), t0 + q * beat);
        }
        // lead
        const std::vector<Step>& phrase = (b % 2 == 1 && !song.answer.empty()) ? song.answer : song.motif;
        for (const Step& s : phrase) {
            // A leadOctave of 1 adds nothing, so the lead stays on the chord's own tones, and 2
            // lifts it by one octave. Tone 2 of major(60) is 67 with 1 and 79 with 2.
            const int midi = c.tone(s.tone) + 12 * song.leadOctave - 12;
            addInto(out, note(lead, hz(midi), eighth * s.length * 0.9), t0 + s.at * eighth + swingOf(s.at));
        }
        // arpeggio in sixteenths, two octaves up, very soft
        if (song.arpeggio) {
            for (int i = 0; i < 16; ++i) {
                // Each beat climbs and turns back over tones 0, 1, 2, 1, an octave above the
                // chord: major(60) gives 72, 76, 79, 76.
                const int midi = c.tone(i % 4 == 3 ? 1 : i % 4) + 12;
                addInto(out, note(bell, hz(midi), beat / 4 * 0.6), t0 + i * beat / 4);
            }
        }
        // drums
        for (int e = 0; e < 8; ++e) {
            const double at = t0 + e * eighth + swingOf(e);
            if (song.kick[e] == 'x') addInto(out, k, at);
            if (song.snare[e] == 'x') addInto(out, sn, at);
            if (song.hats[e] == 'x') addInto(out, ht, at, e % 2 == 0 ? 1.0f : 0.6f);
        }
    }

    // An ending plays once, so its tails stay after the last bar, where the final chord is laid
    // over them.
    if (ending) return out;

    // Fold every tail past the loop's end back onto its start: no seam.
    const size_t n = sampleAt(length);
    if (out.size() < n) out.resize(n, 0.f);
    // With n = 441000, sample 441100 is added to sample 100; the modulo also wraps a tail longer
    // than the whole loop. This has to happen before the resize below, which drops everything from
    // n on.
    for (size_t i = n; i < out.size(); ++i) out[i % n] += out[i];
    out.resize(n);
    return out;
}

// The ending: dominant, then the home chord rung out with a last drum hit.
Samples ending(const Song& song) {
    // The copy keeps the song's tempo, swing and drum patterns, so the ending matches the track it
    // follows.
    Song cadence = song;
    const Chord& h = song.home;
    // The dominant lies 7 semitones above the home root, or 5 below when that would pass 66. A
    // home of 60 would give 67 and takes 55 instead, while a home of 53 gives 60.
    cadence.bars = {seventh(h.root + 7 > 66 ? h.root - 5 : h.root + 7)};
    cadence.motif = {{0, 2, 2}, {2, 1, 2}, {4, 3, 2}, {6, 4, 2}};
    cadence.answer.clear();
    Samples out = arrange(cadence, true);
    // The cadence is exactly one bar long, so this is the moment the home chord enters.
    const double bar = 60.0 / song.bpm * 4;
    const Voice ring{Wave::Triangle, 0.01f, 0.6f, 0.35f, 1.2f, 0.16f};
    for (int i = 0; i < 4; ++i) addInto(out, note(ring, hz(h.tone(i) + (i == 3 ? 0 : 0)), 0.9), bar);
    const Voice lead{Wave::Triangle, 0.006f, 0.3f, 0.5f, 1.0f, 0.22f};
    addInto(out, note(lead, hz(h.tone(2) + 12), 0.9), bar);
    addInto(out, kick(), bar);
    return out;
}

Samples finish(Samples s) {
    synth::lowPass(s, 7000, kRate);
    // The level is set last because both the mixing and the filter change it.
    synth::normalize(s, 0.7f);
    return s;
}

// ---- the songs -----------------------------------------------------------

std::vector<Song> songs() {
    // The position in this list is the number in the clip names, and render indexes it up to
    // kMusicTrackCount. A song added or removed here needs that constant changed with it, and a
    // new order changes which music each name plays.
    std::vector<Song> list;
    {  // a bright walk in C: C G Am F
        Song s;
        s.bpm = 116;
        s.bars = {major(60), major(55), minor(57), major(53), major(60), major(55), major(53), major(55)};
        s.motif = {{0, 2, 2}, {2, 1, 1}, {3, 2, 1}, {4, 3, 2}, {6, 2, 2}};
        s.answer = {{0, 3, 1}, {1, 2, 1}, {2, 1, 2}, {4, 0, 3}, {7, 1, 1}};
        s.home = major(60);
        list.push_back(s);
    }
    {  // a bouncy hop in F: F Dm Gm C
        Song s;
        s.bpm = 126;
        s.bars = {major(53), minor(62 - 12), minor(55), major(60), major(53), minor(50), minor(55), seventh(60)};
        s.motif = {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 2, 2}, {6, 1, 2}};
        s.answer = {{0, 4, 2}, {2, 3, 1}, {3, 2, 1}, {4, 1, 4}};
        s.kick = "x..xx...";
        s.home = major(53);
        list.push_back(s);
    }
    {  // a swinging parade in G: G C G D
        Song s;
        s.bpm = 108;
        s.swing = true;
        s.bars = {major(55), major(60), major(55), major(62), major(55), major(60), major(62), major(55)};
        s.motif = {{0, 2, 3}, {3, 1, 1}, {4, 2, 1}, {5, 3, 1}, {6, 4, 2}};
        s.answer = {{0, 3, 2}, {2, 2, 2}, {4, 1, 2}, {6, 2, 2}};
        // arrange does not shift the arpeggio by the swing, so its even sixteenths would run
        // against the swung lead and hats.
        s.arpeggio = false;
        s.hats = "x.x.x.x.";
        s.home = major(55);
        list.push_back(s);
    }
    {  // a gentle breeze in D: D F#m G A
        Song s;
        s.bpm = 96;
        s.bars = {major(62), minor(54), major(55), major(57), major(62), minor(59), major(55), seventh(57)};
        s.motif = {{0, 4, 4}, {4, 3, 2}, {6, 2, 2}};
        s.answer = {{0, 2, 2}, {2, 3, 2}, {4, 1, 4}};
        s.kick = "x.......";
        s.snare = "....x...";
        s.hats = "..x...x.";
        s.home = major(62);
        list.push_back(s);
    }
    {  // a driving bounce in A minor: Am F C G
        Song s;
        s.bpm = 128;
        // The last bar is E major, the dominant of A minor, which leads back into the first bar
        // when the track loops.
        s.bars = {minor(57), major(53), major(60), major(55), minor(57), major(53), major(55), major(52)};
        s.motif = {{0, 2, 1}, {1, 2, 1}, {2, 3, 2}, {4, 2, 1}, {5, 1, 1}, {6, 0, 2}};
        s.answer = {{0, 1, 1}, {1, 2, 1}, {2, 1, 1}, {3, 0, 1}, {4, 1, 4}};
        s.kick = "x.x.x.x.";
        s.home = minor(57);
        list.push_back(s);
    }
    return list;
}

// This song stays out of the numbered list and has its own name. Its four bars at 132 bpm make a
// loop of about 7.3 s.
Song winSong() {
    Song s;
    s.bpm = 132;
    s.bars = {major(60), major(65), major(67), major(60)};
    s.motif = {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 3}, {6, 2, 2}};
    s.answer = {{0, 3, 1}, {1, 4, 1}, {2, 5, 2}, {4, 3, 4}};
    s.leadOctave = 2;
    s.kick = "x...x.x.";
    s.home = major(60);
    return s;
}

std::unique_ptr<platform::AudioClip> render(const std::string& name) {
    static const std::vector<Song> list = songs();
    Samples samples;
    // Empty samples mean that no name has matched yet, so the loop ends at the first match and an
    // unknown name falls through to a null clip.
    for (int i = 0; i < kMusicTrackCount && samples.empty(); ++i) {
        if (name == musicTrackName(i)) samples = arrange(list[size_t(i)], false);
        if (name == musicEndName(i)) samples = ending(list[size_t(i)]);
    }
    if (samples.empty() && name == musicWinName()) samples = arrange(winSong(), false);
    if (samples.empty()) return nullptr;
    return std::make_unique<platform::AudioClip>(synth::makeClip(name, finish(std::move(samples)), kRate));
}

}  // namespace

// render compares whole names with these results, so the format must stay in step with the clip
// names that scenes store. The index is not checked: 7 gives "music_7", which has no song.
std::string musicTrackName(int index) { return "music_" + std::to_string(index); }
std::string musicEndName(int index) { return "music_end_" + std::to_string(index); }
std::string musicWinName() { return "music_win"; }

const platform::AudioClip* musicClip(const std::string& name) {
    static std::map<std::string, std::unique_ptr<platform::AudioClip>> cache;
    auto it = cache.find(name);
    // A null result is stored as well, so an unknown name is tried only once. The cache owns the
    // clip, and the returned pointer stays valid because entries are never removed.
    if (it == cache.end()) it = cache.emplace(name, render(name)).first;
    return it->second.get();
}

bool ensureMusicClip(platform::Mixer& mixer, const std::string& name) {
    // Looking in the mixer first avoids rendering, and it lets a clip already there under this
    // name take precedence over the one made here.
    if (mixer.findClip(name) >= 0) return true;
    const platform::AudioClip* clip = musicClip(name);
    if (clip == nullptr) return false;
    mixer.addClip(*clip);
    return true;
}

}  // namespace tussle
