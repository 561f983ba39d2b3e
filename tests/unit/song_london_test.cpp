// London Bridge through lullopy-sim: the bridge before the lyrics, the
// collapse drawn between rows 2 and 3 with the tune unbroken, and the last
// syllable held through two tones.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// The song is played once and shared by the tests below.
const std::vector<TraceLine>& song() { return played('7').song; }

TEST(London, PlaysWithoutPicturesToItsPrompt) {
    ASSERT_EQ(played('7').run.status, 1) << played('7').run.err;
    ASSERT_TRUE(ends_on_prompt(song(), 220, 440));
    EXPECT_EQ(duration(song()), 6500);
    EXPECT_EQ(only(song(), "tone_on").size(), 25u);
}

TEST(London, BridgeLyricsRowsCollapseAndNoSilenceUntilTheEnd) {
    const std::string p = "BTB";
    const std::string start = "P" + repeat(4, "L");  // the bridge, then the lines
    const std::string rows_1_2 = repeat(7, p) + repeat(6, p);
    const std::string rows_3_4 = repeat(7, p) + repeat(3, p) + "BTTB";
    // The collapse stands between rows 2 and 3; only the epilogue silences.
    EXPECT_EQ(steps(song(), "BPTSL"), start + rows_1_2 + "P" + rows_3_4 + "SL");
    std::vector<TraceLine> pictures = only(song(), "show_picture");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].text, "bridge.bgi");
    EXPECT_EQ(pictures[1].text, "collapse.bgi");
    for (const TraceLine& l : pictures) EXPECT_EQ(l.numbers, (std::vector<long>{0, 0}));

    // Row 2 ends on 523 Hz, which sounds while the collapse is drawn and row 3
    // starts on the same pitch.
    std::vector<TraceLine> tones = only(song(), "tone_on");
    EXPECT_EQ(tones[12].numbers.at(0), 523);
    EXPECT_LT(tones[12].t, pictures[1].t);
    EXPECT_EQ(tones[13].numbers.at(0), 523);
}

TEST(London, BarWalksFrom75AndHoldsTheLastSyllable600Ms) {
    std::vector<TraceLine> bars;
    std::copy_if(song().begin(), song().end(), std::back_inserter(bars), is_bar);
    ASSERT_EQ(bars.size(), 2u * 24);
    for (size_t i = 0; i < 14; i += 2) {
        EXPECT_EQ(bars[i].numbers.at(0), static_cast<long>(75 + 75 * (i / 2)));
        EXPECT_EQ(bars[i].numbers.at(1), 220);
    }
    const TraceLine& drawn = bars[bars.size() - 2];
    const TraceLine& wiped = bars.back();
    EXPECT_EQ(drawn.numbers.at(0), 300);
    EXPECT_EQ(drawn.numbers.at(1), 280);
    EXPECT_EQ(wiped.t - drawn.t, 600);

    std::vector<TraceLine> lyrics = only(song(), "outtextxy");
    lyrics.pop_back();  // the prompt
    ASSERT_EQ(lyrics.size(), 4u);
    for (size_t i = 0; i < lyrics.size(); ++i)
        EXPECT_EQ(lyrics[i].numbers, (std::vector<long>{80, static_cast<long>(220 + 20 * i)}));
}

}  // namespace
}  // namespace lullopy::testing
