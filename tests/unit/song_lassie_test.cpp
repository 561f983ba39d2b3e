// Did you ever see a lassie through lullopy-sim: a dancer frame before every
// tone, the frames of rows 5 to 8 wiped by erase_dancer, and the silences
// between rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// The song is played once and shared by the tests below.
const std::vector<TraceLine>& song() { return played('6').song; }

TEST(Lassie, PlaysWithoutPicturesToItsPrompt) {
    ASSERT_EQ(played('6').run.status, 1) << played('6').run.err;
    ASSERT_TRUE(ends_on_prompt(song(), 220, 440));
    EXPECT_EQ(duration(song()), 18600);
    EXPECT_EQ(only(song(), "tone_on").size(), 52u);
}

TEST(Lassie, AFrameBeforeEveryToneAndEraseDancerAfterItInRows5To8) {
    const std::string frame = "BPTB", dance = "BPTEB";
    const std::string rows_1_4 = repeat(8, frame) + repeat(6, frame) + "S" +  // rows 1, 2
                                 repeat(8, frame) + repeat(5, frame);         // rows 3, 4
    const std::string rows_5_8 =
        repeat(6, dance) + "S" + repeat(6, dance) + "S" + repeat(8, dance) + "S" + repeat(5, dance);
    // After row 4 the dance frames are wiped, then silence; the epilogue ends it.
    const std::string expected = repeat(8, "L") + rows_1_4 + "ES" + rows_5_8 + "SL";
    EXPECT_EQ(steps(song(), "BPTSEL"), expected);
}

TEST(Lassie, DanceFramesTakeTurnsAtTheOriginRow2Left) {
    std::string frames;
    for (const TraceLine& l : only(song(), "show_picture")) {
        if (l.text.rfind("d", 0) != 0) continue;
        frames += l.text.substr(0, 2) + " ";
        EXPECT_EQ(l.numbers, (std::vector<long>{0, 0})) << l.text;
    }
    EXPECT_EQ(frames,
              "d1 d2 d3 d4 d1 d2 d3 d4 "  // row 1
              "d4 d1 d2 d3 d4 d1 "        // row 2
              "d2 d3 d4 d1 d2 d3 d4 d1 "  // row 3, drawn at the origin row 2 left
              "d2 d3 d4 d1 d2 ");         // row 4
}

TEST(Lassie, SheGoesThisWayAndThatAndIsWipedWhereSheStood) {
    // Standing at 30 or 90, and between two stands sliding at 60 towards the
    // next; she sets off from a stand at 30.
    long last_stand = 0;
    long sliding_to = 30;
    long shown_x = -1;
    int erased = 0;
    for (const TraceLine& l : song()) {
        if (l.name == "show_picture" && l.text.rfind("d", 0) != 0) {
            shown_x = l.numbers.at(0);
            EXPECT_EQ(l.numbers.at(1), 0);
            if (l.text == "stand.bgi") {
                EXPECT_EQ(shown_x, sliding_to) << "a stand where the slide was heading";
                last_stand = shown_x;
                sliding_to = 0;
            } else {
                EXPECT_EQ(sliding_to, 0) << "a slide straight after a stand";
                EXPECT_EQ(l.text, last_stand == 30 ? "slider.bgi" : "slidel.bgi");
                EXPECT_EQ(shown_x, 60);
                sliding_to = last_stand == 30 ? 90 : 30;
            }
        }
        if (l.name == "bar") {
            // The very first erase wipes the dance frames at x 0.
            const long x = erased++ == 0 ? 0 : shown_x;
            EXPECT_EQ(l.numbers, (std::vector<long>{x, 0, x + 160, 232}))
                << "erase " << erased << ", clear of the first lyric line at y 240";
        }
    }
    EXPECT_EQ(erased, 1 + 25);
}

TEST(Lassie, LyricsBelowTheDancer) {
    EXPECT_EQ(only(song(), "settextstyle").size(), 1u);
    std::vector<TraceLine> lyrics = only(song(), "outtextxy");
    lyrics.pop_back();  // the prompt
    ASSERT_EQ(lyrics.size(), 8u);
    for (size_t i = 0; i < lyrics.size(); ++i)
        EXPECT_EQ(lyrics[i].numbers, (std::vector<long>{0, static_cast<long>(240 + 20 * i)}));
}

}  // namespace
}  // namespace lullopy::testing
