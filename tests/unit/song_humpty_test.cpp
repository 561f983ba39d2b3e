// Humpty Dumpty, played whole through lullopy-sim and read back from its
// trace: two singings, the fall with its clip only in the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// HUMPTY chosen twice in one run, so the second run shows whether the flag
// is set afresh.
const SimRun& humpty_run() {
    static const SimRun run = run_sim("a 4 a 4 a q");
    return run;
}

// Each singing's part of the run, from its menu key to its prompt.
const std::vector<std::vector<TraceLine>>& humpty() {
    static const std::vector<std::vector<TraceLine>> songs = song_parts(humpty_run(), '4');
    return songs;
}

// For each singing, the calls between the bar wiped at the end of row 2 and
// the bar drawn at the start of row 3.
std::vector<std::vector<TraceLine>> between_rows_2_and_3(const std::vector<TraceLine>& song) {
    std::vector<std::vector<TraceLine>> gaps;
    size_t last_bar = 0;
    for (size_t i = 0; i < song.size(); ++i) {
        if (!is_bar(song[i])) continue;
        if (song[i].numbers[1] == 340 && song[last_bar].numbers[1] == 320)
            gaps.emplace_back(song.begin() + last_bar + 1, song.begin() + i);
        last_bar = i;
    }
    return gaps;
}

TEST(HumptySong, SingsTheTuneTwice) {
    EXPECT_EQ(humpty_run().status, 1);
    ASSERT_EQ(humpty().size(), 2u);
    for (const std::vector<TraceLine>& song : humpty()) {
        // 500 ms of waiting, then two singings of 9400 ms.
        EXPECT_EQ(duration(song), 19300);
        EXPECT_EQ(count(song, "tone_on"), 2 * 38);
        EXPECT_EQ(std::count_if(song.begin(), song.end(), is_bar), 2 * 2 * 36);
        EXPECT_EQ(count(song, "show_picture") + count(song, "setallpalette"), 0);
    }
}

// The fall: the screen is cleared, the wall and the lyrics drawn, then the
// broken egg, and the boing comes last, in silence; the second singing goes
// straight on. The same in both runs: the song clears its flag itself.
TEST(HumptySong, TheEggFallsOnlyInTheFirstSinging) {
    ASSERT_EQ(humpty().size(), 2u);
    for (size_t run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const std::vector<TraceLine>& song = humpty()[run];
        const auto gaps = between_rows_2_and_3(song);
        ASSERT_EQ(gaps.size(), 2u);
        EXPECT_TRUE(gaps[1].empty()) << "the second singing does something between rows 2 and 3";

        const auto& fall = gaps[0];
        ASSERT_FALSE(fall.empty());
        EXPECT_EQ(fall.front().name, "clearviewport");
        int lyric_lines = 0;
        size_t last_lyric = 0, egg = 0;
        for (size_t i = 0; i < fall.size(); ++i) {
            EXPECT_NE(fall[i].name, "tone_on") << "the fall is silent";
            if (fall[i].name == "outtextxy") ++lyric_lines, last_lyric = i;
            if (is(fall[i], "moveto", {181, 416})) egg = i;
        }
        EXPECT_EQ(lyric_lines, 4);
        EXPECT_GT(egg, last_lyric) << "the egg breaks before the lyrics are printed";
        EXPECT_EQ(fall.back().name, "run_command");
        EXPECT_EQ(fall.back().text, "plany boing.wav");

        // The redraw between the singings breaks the egg again without a boing.
        long sounding = -1;
        int clips = 0;
        for (const TraceLine& line : song) {
            if (line.name == "tone_on") sounding = line.numbers[0];
            if (line.name == "tone_off") sounding = 0;
            if (line.name != "run_command") continue;
            ++clips;
            EXPECT_EQ(sounding, 0) << "the boing plays over a tone";
        }
        EXPECT_EQ(clips, 1);
    }
}

TEST(HumptySong, PrintsTheLyricsThreeTimesAndPromptsOnTheWall) {
    for (const std::vector<TraceLine>& song : humpty()) {
        int first_lines = 0;
        for (const TraceLine& line : only(song, "outtextxy")) {
            if (line.text == "Hump   ty  Dump   ty  sat   on    a    wall.") {
                ++first_lines;
                EXPECT_EQ(line.numbers, (std::vector<long>{0, 300}));
            }
        }
        EXPECT_EQ(first_lines, 3);
        EXPECT_TRUE(ends_on_prompt(song, 220, 260));
    }
}

}  // namespace
}  // namespace lullopy::testing
