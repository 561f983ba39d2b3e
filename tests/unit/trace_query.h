// What the song tests ask of a lullopy-sim trace: a song's own part of a run,
// the lines of one kind, the bar's walk along the lyric rows and the song's
// shape as a string of letters.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sim_run.h"

namespace lullopy::testing {

// A song chosen once from the menu: the whole run and the song's own part.
struct PlayedSong {
    SimRun run;
    std::vector<TraceLine> song;  // as song_part gives it
};

// The run "a KEY a q" and its song's part, played once and shared by all tests.
const PlayedSong& played(char key);

// Each choice of the menu key: its read_key through the song's "PRESS ANY KEY.".
std::vector<std::vector<TraceLine>> song_parts(const SimRun& run, long key);

// The first of song_parts, empty when the key was never read.
std::vector<TraceLine> song_part(const SimRun& run, long key);

// The time from the first line to the last, 0 for no lines.
long duration(const std::vector<TraceLine>& lines);

// Whether the lines end on the "PRESS ANY KEY." prompt printed at x, y.
::testing::AssertionResult ends_on_prompt(const std::vector<TraceLine>& lines, long x, long y);

// The lines of one operation, in order.
std::vector<TraceLine> only(const std::vector<TraceLine>& lines, const std::string& name);

// How many lines are of one operation.
long count(const std::vector<TraceLine>& lines, const std::string& name);

// Whether the line is this operation with exactly these numbers.
bool is(const TraceLine& line, const std::string& name, const std::vector<long>& numbers);

// Whether the line draws or wipes the highlight bar: a putimage in XOR mode.
bool is_bar(const TraceLine& line);

// The text lines printed before the first tone.
std::vector<TraceLine> printed_before_first_tone(const std::vector<TraceLine>& lines);

// The song's shape as one letter per step, keeping only the letters asked for:
// C clear, B bar drawn or wiped, P picture, T tone, S silence, E filled bar, L text.
std::string steps(const std::vector<TraceLine>& lines, const std::string& letters);

// s written n times over.
std::string repeat(int n, const std::string& s);

// One visit of the bar: drawn, what ran under it, wiped.
struct Position {
    long x = 0, y = 0, drawn = 0, wiped = 0;
    std::vector<TraceLine> under;
};

// Each visit of the bar, in order.
std::vector<Position> positions(const std::vector<TraceLine>& lines);

// One walk along a lyric row: its y, first and last position, count and length.
struct Walk {
    long y, first, last, count, ms;
    bool operator==(const Walk&) const = default;
};

// Prints a walk in test failures.
std::ostream& operator<<(std::ostream& os, const Walk& w);

// The walks, a new one wherever the bar changes row or steps back.
std::vector<Walk> walks(const std::vector<Position>& ps);

}  // namespace lullopy::testing
