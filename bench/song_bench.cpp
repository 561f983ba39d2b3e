// Whole songs on the simulation host, as lullopy-sim runs them (no WAV, no
// frames): a key at the title, the song's menu key, a key at its end, q.
// The figure is simulated seconds per real second; target: 1000 or more.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/sim/sim_host.h"
#include "shell/program.h"
#include "songs/catalog.h"

namespace lullopy {
namespace {

void BM_song(benchmark::State& state, int key) {
    double simulated_seconds = 0;
    for (auto _ : state) {
        SimOptions options;
        options.keys = {'a', static_cast<uint8_t>(key), 'a', 'q'};
        options.echo_stdout = false;
        SimHost host(options);
        host.set_record_speaker(false);
        benchmark::DoNotOptimize(run_program(host));
        simulated_seconds += static_cast<double>(host.now_ms()) / 1000.0;
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated_seconds, benchmark::Counter::kIsRate);
}

// One benchmark for each song of the menu, named by its label.
[[maybe_unused]] const bool registered = [] {
    for (const SongEntry* song = songs_begin(); song != songs_end(); ++song) {
        benchmark::RegisterBenchmark((std::string("BM_song/") + song->label).c_str(), BM_song,
                                     song->key)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace lullopy
