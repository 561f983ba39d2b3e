// Runs the staged lullopy-sim as a user would and reads back its trace, so
// tests can check whole songs by what the program did.
#pragma once

#include <string>
#include <vector>

namespace lullopy::testing {

struct TraceLine {
    long t = 0;
    std::string name;
    std::vector<long> numbers;
    std::string text;  // the quoted argument, unescaped
};

struct SimRun {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
    std::vector<TraceLine> trace;

    // The time of the last line (the total time of the run).
    long end_time() const { return trace.empty() ? 0 : trace.back().t; }
};

// Runs lullopy-sim with these keys (its --keys syntax) and any extra options,
// in directory dir (a fresh empty directory when dir is empty).
SimRun run_sim(const std::string& keys, const std::vector<std::string>& options = {},
               const std::string& dir = "");

// A fresh empty directory under the system's temporary directory.
std::string make_temp_dir();

// The staged directory holding the programs, pictures and clips.
std::string stage_dir();

}  // namespace lullopy::testing
