// MARY as the user hears and sees it: one four-row tune sung twice, the bar
// 80 pixels lower the second time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// Each tone with the wait that follows it.
std::vector<std::pair<long, long>> tones(const std::vector<TraceLine>& song) {
    std::vector<std::pair<long, long>> out;
    for (std::size_t i = 0; i + 1 < song.size(); ++i)
        if (song[i].name == "tone_on" && song[i + 1].name == "wait_ms")
            out.emplace_back(song[i].numbers.at(0), song[i + 1].numbers.at(0));
    return out;
}

// One run of the song serves all its tests.
const SimRun& run() { return played('8').run; }
const std::vector<TraceLine>& traced() { return played('8').song; }

TEST(SongMary, PlaysTwoPassesOfFourRowsThenThePrompt) {
    ASSERT_EQ(run().status, 1) << run().err;
    const std::vector<TraceLine>& song = traced();
    ASSERT_FALSE(song.empty());
    EXPECT_EQ(duration(song), 11800);
    EXPECT_EQ(count(song, "tone_on"), 52);
    EXPECT_EQ(count(song, "tone_off"), 1) << "only the epilogue silences the speaker";
    EXPECT_EQ(count(song, "show_picture"), 0);

    const std::vector<Walk> expected = {
        {200, 75, 525, 7, 1600}, {220, 75, 450, 6, 1600}, {240, 75, 525, 7, 1400},
        {260, 75, 450, 6, 1300}, {280, 75, 525, 7, 1600}, {300, 75, 450, 6, 1600},
        {320, 75, 525, 7, 1400}, {340, 75, 450, 6, 1300},
    };
    EXPECT_EQ(walks(positions(song)), expected);

    EXPECT_TRUE(ends_on_prompt(song, 220, 440));
}

TEST(SongMary, SecondPassRepeatsTheTonesOfTheFirst) {
    std::vector<std::pair<long, long>> all = tones(traced());
    ASSERT_EQ(all.size(), 52u);
    EXPECT_TRUE(std::equal(all.begin(), all.begin() + 26, all.begin() + 26));
    // Row 3 ends shorter than row 1, whose tones are otherwise the same.
    EXPECT_EQ(all[6], std::make_pair(440L, 400L));
    EXPECT_EQ(all[19], std::make_pair(440L, 200L));
}

TEST(SongMary, PrintsAllEightLinesOnceBeforeTheFirstTone) {
    const std::vector<TraceLine> printed = printed_before_first_tone(traced());
    ASSERT_EQ(printed.size(), 8u);
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i].numbers, (std::vector<long>{80, 200 + 20 * static_cast<long>(i)}));
    EXPECT_EQ(printed[5].text, "Ma     ry   went   Mary   went");
    EXPECT_EQ(count(traced(), "outtextxy"), 9)
        << "eight lines and the prompt, nothing printed anew";
}

}  // namespace
}  // namespace lullopy::testing
