// The speaker synth rendering one second of a tone, as the audio callback
// does in pieces: what the sound costs the program's CPU while a song plays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/speaker_synth.h"

namespace lullopy {
namespace {

void BM_speaker_synth_one_second(benchmark::State& state) {
    SpeakerSynth synth(48000);
    synth.set_divisor(2711);
    std::vector<int16_t> buffer(960);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) synth.render(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_speaker_synth_one_second)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lullopy
