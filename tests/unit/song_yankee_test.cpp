// YANKEE as the user hears and sees it: the pony picture first, then eight
// rows of tones on the lines below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// One run of the song serves all its tests.
const SimRun& run() { return played('$').run; }
const std::vector<TraceLine>& traced() { return played('$').song; }

TEST(SongYankee, PlaysEightRowsThenThePromptBelowThem) {
    ASSERT_EQ(run().status, 1) << run().err;
    const std::vector<TraceLine>& song = traced();
    ASSERT_FALSE(song.empty());
    EXPECT_EQ(duration(song), 11900);
    EXPECT_EQ(count(song, "tone_on"), 56);
    EXPECT_EQ(count(song, "tone_off"), 1) << "only the epilogue silences the speaker";

    // The positions add up to 7 + 7 + 8 + 7 + 7 + 6 + 7 + 7 = 56, one for each tone, and the times
    // to the 11900 ms above. With steps of 65 from x 0, seven positions end at 390, eight at 455
    // and six at 325.
    const std::vector<Walk> expected = {
        {280, 0, 390, 7, 1400}, {300, 0, 390, 7, 1600}, {320, 0, 455, 8, 1600},
        {340, 0, 390, 7, 1500}, {360, 0, 390, 7, 1500}, {380, 0, 325, 6, 1300},
        {400, 0, 390, 7, 1400}, {420, 0, 390, 7, 1600},
    };
    EXPECT_EQ(walks(positions(song)), expected);

    EXPECT_TRUE(ends_on_prompt(song, 220, 440));
}

TEST(SongYankee, ShowsThePonyBeforeTheLyricsAndTheFirstTone) {
    const std::vector<TraceLine>& song = traced();
    // Gives the place of the first line with that name, or the end of the song if there is none.
    auto first = [&](const std::string& name) {
        return std::find_if(song.begin(), song.end(),
                            [&](const TraceLine& l) { return l.name == name; });
    };
    // With exactly one picture in the trace, the iterator below can be dereferenced.
    ASSERT_EQ(count(song, "show_picture"), 1);
    auto pony = first("show_picture");
    EXPECT_EQ(pony->text, "pony.bgi");
    EXPECT_EQ(pony->numbers, (std::vector<long>{100, 0}));
    // These compare places in the trace rather than times, so the order is checked even between
    // calls that share a timestamp.
    EXPECT_LT(first("clearviewport"), pony);
    EXPECT_LT(pony, first("outtextxy"));
    EXPECT_LT(pony, first("tone_on"));
}

TEST(SongYankee, PrintsItsLinesFromY280BeforeTheFirstTone) {
    const std::vector<TraceLine> printed = printed_before_first_tone(traced());
    ASSERT_EQ(printed.size(), 8u);
    // The lines run from y 280 to 280 + 20 * 7 = 420, the same heights at which the bar walks.
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i].numbers, (std::vector<long>{0, 280 + 20 * static_cast<long>(i)}));
    EXPECT_EQ(printed[7].text, "And  sweet  as   sug   ar   can   dy.");
}

}  // namespace
}  // namespace lullopy::testing
