// ROCKABYE as the user hears and sees it: four rows of tones from x 0, the
// speaker never stopped before the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// One run of the song serves all its tests.
const SimRun& run() { return played('@').run; }
const std::vector<TraceLine>& traced() { return played('@').song; }

TEST(SongRockabye, PlaysFourRowsThenThePrompt) {
    ASSERT_EQ(run().status, 1) << run().err;
    const std::vector<TraceLine>& song = traced();
    ASSERT_FALSE(song.empty());
    EXPECT_EQ(duration(song), 9300);
    EXPECT_EQ(count(song, "tone_on"), 37);
    EXPECT_EQ(count(song, "tone_off"), 1) << "only the epilogue silences the speaker";
    EXPECT_EQ(count(song, "show_picture"), 0);

    // Rows 1 and 3 share their pitches but not their lengths.
    const std::vector<Walk> expected = {
        {200, 0, 520, 9, 2300},
        {220, 0, 520, 9, 1900},
        {240, 0, 520, 9, 2500},
        {260, 0, 585, 10, 2600},
    };
    EXPECT_EQ(walks(positions(song)), expected);

    EXPECT_TRUE(ends_on_prompt(song, 220, 440));
}

TEST(SongRockabye, EveryPositionSoundsOneToneUnderTheBar) {
    const std::vector<Position> all = positions(traced());
    ASSERT_EQ(all.size(), 37u);
    for (const Position& p : all) {
        ASSERT_EQ(p.under.size(), 2u) << p.x << "," << p.y;
        EXPECT_EQ(p.under[0].name, "tone_on") << p.x << "," << p.y;
        EXPECT_EQ(p.under[1].name, "wait_ms") << p.x << "," << p.y;
    }
    // Rows 1 and 3 sound the same nine pitches.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(all[i].under[0].numbers, all[18 + i].under[0].numbers) << "position " << i;
}

TEST(SongRockabye, PrintsItsLinesBeforeTheFirstTone) {
    const std::vector<TraceLine> printed = printed_before_first_tone(traced());
    ASSERT_EQ(printed.size(), 4u);
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i].numbers, (std::vector<long>{0, 200 + 20 * static_cast<long>(i)}));
    EXPECT_EQ(printed[3].text, "And  down  will  come  ba   by    cra  dle   and   all.");
}

}  // namespace
}  // namespace lullopy::testing
