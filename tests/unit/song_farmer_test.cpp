// The farmer in the dell through lullopy-sim: eight verses that build a row
// of pictures, the closing verse on a cleared screen, and its tune carried
// across verses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

constexpr long kVerseMs = 9200;

// The song is played once and shared by the tests below.
const std::vector<TraceLine>& song() { return played('2').song; }
// When the song's key was read.
long start() { return song().front().t; }

TEST(Farmer, PlaysWithoutPicturesToItsPrompt) {
    ASSERT_EQ(played('2').run.status, 1) << played('2').run.err;
    ASSERT_TRUE(ends_on_prompt(song(), 220, 440));
    // Eight verses of 9.2 s and the closing verse of 9 s.
    EXPECT_EQ(duration(song()), 8 * kVerseMs + 9000);
    EXPECT_EQ(only(song(), "tone_on").size(), 9u * 27);
    EXPECT_EQ(std::count_if(song().begin(), song().end(), is_bar), 2 * (8 * 24 + 18));
}

TEST(Farmer, PicturesBuildARowAcrossTheTopThenTheCheeseAlone) {
    std::vector<std::pair<std::string, std::vector<long>>> shown;
    for (const TraceLine& l : only(song(), "show_picture")) shown.push_back({l.text, l.numbers});
    const std::vector<std::pair<std::string, std::vector<long>>> expected = {
        {"farmer.bgi", {0, 0}},  {"wife.bgi", {80, 0}},    {"child.bgi", {136, 0}},
        {"nurse.bgi", {184, 0}}, {"dog.bgi", {232, 0}},    {"cat.bgi", {304, 0}},
        {"rat.bgi", {384, 0}},   {"cheese.bgi", {464, 0}}, {"cheese.bgi", {250, 0}},
    };
    EXPECT_EQ(shown, expected);

    // Each verse picture follows the clearing of the lyric band only; the
    // closing one follows a clear of the whole screen.
    int pictures = 0;
    for (size_t i = 1; i < song().size(); ++i) {
        if (song()[i].name != "show_picture") continue;
        const TraceLine& before = song()[i - 1];
        if (++pictures <= 8) {
            EXPECT_EQ(before.name, "bar") << "picture " << pictures;
            EXPECT_EQ(before.numbers, (std::vector<long>{0, 190, 639, 300}));
        } else {
            EXPECT_EQ(before.name, "clearviewport");
        }
    }
    // The screen is cleared whole only at the start and before the closing verse.
    EXPECT_EQ(only(song(), "clearviewport").size(), 2u);
}

TEST(Farmer, OnlyEachVersesFirstRowEndsInARest) {
    std::vector<long> offs;
    for (const TraceLine& l : only(song(), "tone_off")) offs.push_back(l.t - start());
    std::vector<long> expected;
    for (int v = 0; v < 8; ++v) expected.push_back(v * kVerseMs + 2400);
    expected.push_back(8 * kVerseMs + 9000);  // the epilogue
    EXPECT_EQ(offs, expected);

    // Every picture after the first is loaded while row 4's 392 Hz sounds on.
    long sounding = 0;
    int pictures = 0;
    for (const TraceLine& l : song()) {
        if (l.name == "tone_on") sounding = l.numbers.at(0);
        if (l.name == "tone_off") sounding = 0;
        if (l.name == "show_picture" && pictures++ > 0) {
            EXPECT_EQ(sounding, 392) << l.text;
        }
    }
}

TEST(Farmer, LyricsInTheMenusStyleAndColour15AfterTheBandIsCleared) {
    EXPECT_TRUE(only(song(), "settextstyle").empty()) << "the song relies on the menu's style";

    std::vector<TraceLine> lyrics = only(song(), "outtextxy");
    lyrics.pop_back();  // the prompt
    ASSERT_EQ(lyrics.size(), 9u * 4);
    for (size_t i = 0; i < lyrics.size(); ++i)
        EXPECT_EQ(lyrics[i].numbers,
                  (std::vector<long>{80, static_cast<long>(200 + 20 * (i % 4))}));
    // Verse 8's refrain is the only one with four spaces before its last syllable.
    for (size_t v = 0; v < 9; ++v)
        EXPECT_EQ(lyrics[v * 4 + 2].text, v == 7 ? "Heigh   o    the   der    ry    o,"
                                                 : "Heigh   o    the   der    ry      o,");
    EXPECT_EQ(lyrics[32].text, "The  cheese stands alone.");

    // clear_lyric_band leaves colour 0; each verse sets 15 again before its lines.
    for (size_t i = 1; i < song().size(); ++i)
        if (song()[i].name == "outtextxy" && song()[i].numbers == std::vector<long>{80, 200}) {
            EXPECT_EQ(song()[i - 1].name, "setcolor");
            EXPECT_EQ(song()[i - 1].numbers, std::vector<long>{15});
        }
}

}  // namespace
}  // namespace lullopy::testing
