// Cost of the audio path: one device buffer mixed from many voices, and
// synthesising a typical effect clip at start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/audio/synth.hpp"

namespace {

using namespace platform;

void BM_MixOneBuffer(benchmark::State& state) {
    const int voices = int(state.range(0));
    Mixer mixer;
    AudioClip clip;
    clip.name = "long";
    clip.samples.assign(size_t(Mixer::kSampleRate) * 10, 0.1f);
    const int id = mixer.addClip(clip);
    for (int i = 0; i < voices; ++i) {
        const int src = mixer.createSource();
        mixer.play(src, id, 0.5f, true);  // looping: keeps sounding for the whole run
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(8)->Arg(32);

void BM_SynthesiseArpeggio(benchmark::State& state) {
    synth::Tone base;
    base.wave = synth::Wave::Triangle;
    base.duration = 0.12f;
    const std::vector<float> notes{synth::noteHz(72), synth::noteHz(76), synth::noteHz(79), synth::noteHz(84)};
    for (auto _ : state) {
        auto clip = synth::arpeggio("win", notes, 0.07f, base);
        synth::lowPass(clip.samples, 4000);
        benchmark::DoNotOptimize(clip.samples.data());
    }
}
BENCHMARK(BM_SynthesiseArpeggio);

}  // namespace
