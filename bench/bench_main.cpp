// The benchmarks run from the stage directory, where the songs find their
// pictures as the program does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (chdir(LULLOPY_STAGE_DIR) != 0)
        std::fprintf(stderr, "lullopy_bench: no stage at %s; songs go without pictures\n",
                     LULLOPY_STAGE_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
