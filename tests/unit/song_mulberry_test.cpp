// The mulberry bush through lullopy-sim: a bare first verse, then a day
// picture, a half-second pause and new lines for each later verse, with the
// same four rows in every verse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// The song is played once and shared by the tests below.
const std::vector<TraceLine>& song() { return played('9').song; }

TEST(Mulberry, PlaysWithoutPicturesToItsPrompt) {
    ASSERT_EQ(played('9').run.status, 1) << played('9').run.err;
    ASSERT_TRUE(ends_on_prompt(song(), 220, 440));
    // Eight verses of 9.4 s and seven pauses of half a second.
    EXPECT_EQ(duration(song()), 8 * 9400 + 7 * 500);
    EXPECT_EQ(only(song(), "tone_on").size(), 8u * 36);
}

TEST(Mulberry, EachVerseClearsTheScreenAndDaysPauseAfterTheirPicture) {
    const std::string p = "BTB";
    const std::string rows = repeat(9, p) + repeat(10, p) + repeat(9, p) +  // rows 1 to 3
                             repeat(3, p) + "BTTB" + repeat(3, p);          // row 4
    const std::string verse1 = "C" + repeat(4, "L") + rows;
    const std::string day = "CPS" + repeat(4, "L") + rows;
    EXPECT_EQ(steps(song(), "CBPTSL"), "C" + verse1 + repeat(7, day) + "SL");

    std::vector<std::string> days;
    for (const TraceLine& l : only(song(), "show_picture")) {
        days.push_back(l.text);
        EXPECT_EQ(l.numbers, (std::vector<long>{0, 0})) << l.text;
    }
    EXPECT_EQ(days, (std::vector<std::string>{"mon.bgi", "tues.bgi", "wed.bgi", "thurs.bgi",
                                              "fri.bgi", "sat.bgi", "sun.bgi"}));

    // The verse's last 392 Hz sounds on while the picture loads; the pause
    // comes after it and is half a second of silence.
    long sounding = 0;
    for (size_t i = 0; i < song().size(); ++i) {
        const TraceLine& l = song()[i];
        if (l.name == "tone_on") sounding = l.numbers.at(0);
        if (l.name == "show_picture") {
            EXPECT_EQ(sounding, 392) << l.text;
            // The picture's own palette and blocks, when its file is there.
            size_t next = i + 1;
            while (next < song().size() &&
                   (song()[next].name == "setallpalette" || song()[next].name == "putimage"))
                ++next;
            ASSERT_LT(next + 1, song().size());
            EXPECT_EQ(song()[next].name, "tone_off") << l.text;
            EXPECT_EQ(song()[next + 1].name, "wait_ms") << l.text;
            EXPECT_EQ(song()[next + 1].numbers, std::vector<long>{500}) << l.text;
        }
    }
}

TEST(Mulberry, LinesInTheMenusStyleWithColourSetOnlyInVerse1) {
    EXPECT_TRUE(only(song(), "settextstyle").empty()) << "the song relies on the menu's style";
    std::vector<TraceLine> colours = only(song(), "setcolor");
    ASSERT_EQ(colours.size(), 2u) << "verse 1 and the epilogue";
    auto first_line = std::find_if(song().begin(), song().end(),
                                   [](const TraceLine& l) { return l.name == "outtextxy"; });
    ASSERT_NE(first_line, song().begin());
    EXPECT_EQ(first_line[-1].name, "setcolor");
    EXPECT_EQ(first_line[-1].numbers, std::vector<long>{15});

    std::vector<TraceLine> lyrics = only(song(), "outtextxy");
    lyrics.pop_back();  // the prompt
    ASSERT_EQ(lyrics.size(), 8u * 4);
    for (size_t i = 0; i < lyrics.size(); ++i)
        EXPECT_EQ(lyrics[i].numbers, (std::vector<long>{0, static_cast<long>(220 + 20 * (i % 4))}));
}

}  // namespace
}  // namespace lullopy::testing
