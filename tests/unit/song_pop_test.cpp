// POP as the user hears and sees it: four rows from x 65, two tones under one
// bar in row 1 and a held silence on "Pop".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// What ran under one bar, as "tone_on 492, wait_ms 200, ...".
std::string describe(const std::vector<TraceLine>& lines) {
    std::string out;
    for (const TraceLine& l : lines) {
        // The separator goes in ahead of each line but the first, so no comma is left at either
        // end.
        if (!out.empty()) out += ", ";
        out += l.name;
        for (long n : l.numbers) out += " " + std::to_string(n);
    }
    return out;
}

// One run of the song serves all its tests.
const SimRun& run() { return played('!').run; }
const std::vector<TraceLine>& traced() { return played('!').song; }

TEST(SongPop, PlaysFourRowsFromX65ThenThePrompt) {
    ASSERT_EQ(run().status, 1) << run().err;
    const std::vector<TraceLine>& song = traced();
    ASSERT_FALSE(song.empty());
    EXPECT_EQ(duration(song), 8400);
    EXPECT_EQ(count(song, "tone_on"), 29);
    EXPECT_EQ(count(song, "tone_off"), 2) << "the rest on \"Pop\" and the epilogue";
    EXPECT_EQ(count(song, "show_picture"), 0);

    // Each walk gives a row's y, its first and last x, the number of positions and their time in
    // milliseconds. Row 1 goes from 65 to 455 in steps of 65, which makes 7. The rows hold 7 + 7 +
    // 9 + 5 = 28 positions for 29 tones, since one position sounds two, and their times add up to
    // the 8400 ms above.
    const std::vector<Walk> expected = {
        {200, 65, 455, 7, 2000},
        {220, 65, 455, 7, 2000},
        {240, 65, 585, 9, 2400},
        {260, 65, 325, 5, 2000},
    };
    EXPECT_EQ(walks(positions(song)), expected);

    EXPECT_TRUE(ends_on_prompt(song, 220, 440));
}

TEST(SongPop, HoldsTheBarThroughBothCuesOfAPosition) {
    // The first case is the fifth position of row 1 (5 * 65 = 325), with two tones. The second
    // sounds for 400 ms and then rests for 200 ms with the bar still up. The third is the position
    // right after it, with a single tone.
    const struct {
        long x, y;
        const char* under;
    } cases[] = {
        {325, 200, "tone_on 492, wait_ms 200, tone_on 584, wait_ms 200"},
        {65, 260, "tone_on 660, wait_ms 400, tone_off, wait_ms 200"},
        {130, 260, "tone_on 440, wait_ms 400"},
    };
    const std::vector<Position> all = positions(traced());
    for (const auto& c : cases) {
        auto at = std::find_if(all.begin(), all.end(),
                               [&](const Position& p) { return p.x == c.x && p.y == c.y; });
        // Stops here when no position matches, because the next line dereferences the iterator.
        ASSERT_NE(at, all.end()) << c.x << "," << c.y;
        EXPECT_EQ(describe(at->under), c.under) << c.x << "," << c.y;
    }
}

TEST(SongPop, PrintsItsLinesFromX65BeforeTheFirstTone) {
    const std::vector<TraceLine> printed = printed_before_first_tone(traced());
    ASSERT_EQ(printed.size(), 4u);
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i].numbers, (std::vector<long>{65, 200 + 20 * static_cast<long>(i)}));
    EXPECT_EQ(printed[3].text, "Pop   goes the   wea  sel.");
}

}  // namespace
}  // namespace lullopy::testing
