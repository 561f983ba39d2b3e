// Baa baa black sheep, played whole through lullopy-sim and read back from
// its trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// The song is played once and shared by the tests below.
const std::vector<TraceLine>& baa() { return played('1').song; }

TEST(BaaSong, PlaysFiveRowsWithoutEverStoppingTheSpeaker) {
    EXPECT_EQ(played('1').run.status, 1);
    EXPECT_EQ(duration(baa()), 12600);

    EXPECT_EQ(count(baa(), "tone_on"), 38);
    EXPECT_EQ(std::count_if(baa().begin(), baa().end(), is_bar), 2 * 38);
    // Only the epilogue silences the speaker: every tone runs on into the next.
    EXPECT_EQ(count(baa(), "tone_off"), 1);
}

// Each row's walk is set by its last position, not by its lyric text.
TEST(BaaSong, EachRowWalksToItsOwnLastPosition) {
    struct Row {
        long y;
        int positions;
        long last;
    };
    const std::vector<Row> expected = {
        {200, 9, 520}, {220, 7, 390}, {240, 10, 585}, {260, 7, 390}, {280, 5, 260}};
    const std::vector<Walk> walked = walks(positions(baa()));
    ASSERT_EQ(walked.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(walked[i].y, expected[i].y);
        EXPECT_EQ(walked[i].count, expected[i].positions);
        EXPECT_EQ(walked[i].last, expected[i].last);
    }
}

// Where each picture stands, what sounds while it loads, whether the bar is on
// the screen then, and the edge line drawn right after it.
TEST(BaaSong, ShowsEachPictureAtItsOriginWithTheToneHeldOver) {
    struct Picture {
        std::string name;
        long x, y;
        long sounding;  // 0: silent
        bool bar_shown;
        std::vector<long> edge;  // the next line call, empty for none
    };
    const std::vector<Picture> expected = {
        {"sheep.bgi", 439, 0, 0, false, {}},
        {"3bags.bgi", 34, 0, 440, false, {330, 0, 330, 184}},
        {"master.bgi", 0, 0, 292, true, {72, 0, 72, 184}},
        {"dame.bgi", 124, 0, 392, true, {188, 0, 188, 184}},
        {"lboy.bgi", 330, 40, 330, true, {402, 40, 402, 152}},
    };
    std::vector<Picture> shown;
    long sounding = 0;
    int bars = 0;
    bool want_edge = false;
    for (const TraceLine& line : baa()) {
        if (line.name == "tone_on") sounding = line.numbers[0];
        if (line.name == "tone_off") sounding = 0;
        bars += is_bar(line);
        if (line.name == "show_picture") {
            shown.push_back(
                {line.text, line.numbers[0], line.numbers[1], sounding, bars % 2 == 1, {}});
            want_edge = true;
        }
        if (line.name == "tone_on") want_edge = false;
        if (line.name == "line" && want_edge) {
            shown.back().edge = line.numbers;
            want_edge = false;
        }
    }
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(shown[i].name, expected[i].name);
        EXPECT_EQ(shown[i].x, expected[i].x);
        EXPECT_EQ(shown[i].y, expected[i].y);
        EXPECT_EQ(shown[i].sounding, expected[i].sounding);
        EXPECT_EQ(shown[i].bar_shown, expected[i].bar_shown);
        EXPECT_EQ(shown[i].edge, expected[i].edge);
    }
}

TEST(BaaSong, PrintsLyricsUnderTheBandAndThePromptAtTheFoot) {
    std::vector<std::vector<long>> texts;
    bool band_before_sheep = false;
    for (const TraceLine& line : baa()) {
        if (line.name == "outtextxy") texts.push_back(line.numbers);
        if (is(line, "bar", {0, 0, 639, 184})) band_before_sheep = true;
        if (line.name == "show_picture") break;
    }
    EXPECT_EQ(texts,
              (std::vector<std::vector<long>>{{0, 200}, {0, 220}, {0, 240}, {0, 260}, {0, 280}}));
    EXPECT_TRUE(band_before_sheep);
    EXPECT_TRUE(ends_on_prompt(baa(), 220, 440));
}

}  // namespace
}  // namespace lullopy::testing
