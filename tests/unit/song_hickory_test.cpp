// Hickory dickory dock, played whole through lullopy-sim and read back from
// its trace: the climb, the bell and the descent around the five rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// The song is played once and shared by the tests below.
const std::vector<TraceLine>& hickory() { return played('3').song; }

// The index of the first call at or after from that matches.
template <typename Match>
size_t find_from(size_t from, Match match) {
    const auto& calls = hickory();
    while (from < calls.size() && !match(calls[from])) ++from;
    return from;
}

TEST(HickorySong, PlaysFiveRowsBetweenTheTwoRuns) {
    EXPECT_EQ(played('3').run.status, 1);
    // 2 x 17 frames of 150 ms and 11 100 ms of tune and rests.
    EXPECT_EQ(duration(hickory()), 13700);

    EXPECT_EQ(count(hickory(), "tone_on"), 28);
    EXPECT_EQ(std::count_if(hickory().begin(), hickory().end(), is_bar), 2 * 28);
    std::vector<std::vector<long>> rows;  // y, positions, last position
    for (const Walk& w : walks(positions(hickory()))) rows.push_back({w.y, w.count, w.last});
    EXPECT_EQ(rows,
              (std::vector<std::vector<long>>{
                  {340, 7, 525}, {360, 6, 450}, {380, 4, 300}, {400, 4, 300}, {420, 7, 525}}));
}

// Row 3's 523 Hz sounds over the bell and stops only when the player returns.
TEST(HickorySong, RingsTheBellAfterRowThreeOverItsLastTone) {
    const auto& calls = hickory();
    long sounding = 0;
    int clips = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "tone_on") sounding = calls[i].numbers[0];
        if (calls[i].name == "tone_off") sounding = 0;
        if (calls[i].name != "run_command") continue;
        ++clips;
        EXPECT_EQ(calls[i].text, "plany.exe bell.wav");
        EXPECT_EQ(sounding, 523);
        ASSERT_GE(i, 1u);
        EXPECT_TRUE(is(calls[i - 1], "putimage", {300, 380, 1, 51, 21})) << "not right after row 3";
        ASSERT_LT(i + 2, calls.size());
        EXPECT_EQ(calls[i + 1].name, "tone_off");
        EXPECT_TRUE(is(calls[i + 2], "putimage", {75, 400, 1, 51, 21})) << "row 4 does not follow";
    }
    EXPECT_EQ(clips, 1);
}

// Both runs are 17 silent frames of 150 ms; each ends with one more mouse that
// stays: the climb's in legs pose a at the top, the descent's in pose b.
TEST(HickorySong, TheMouseClimbsBeforeTheTuneAndRunsDownBeforeRowFive) {
    struct Run {
        const char* what;
        size_t from;  // where the run starts looking
        std::vector<long> last_erase;
        std::vector<long> last_legs;  // the first leg line of the mouse that stays
        long first_bar_y;             // the row that follows
    };
    const size_t second_clock =
        find_from(find_from(0, [](const TraceLine& l) { return l.name == "show_picture"; }) + 1,
                  [](const TraceLine& l) { return l.name == "show_picture"; });
    ASSERT_LT(second_clock, hickory().size()) << "clock shown only once";
    const std::vector<Run> runs = {
        {"climb", 0, {109, 39, 139, 101}, {109, 45, 115, 52}, 340},
        {"descent", second_clock, {109, 199, 137, 262}, {112, 238, 110, 238}, 420},
    };
    const auto& calls = hickory();
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        const size_t clock =
            find_from(run.from, [](const TraceLine& l) { return l.name == "show_picture"; });
        ASSERT_LT(clock, calls.size());
        EXPECT_EQ(calls[clock].text, "clock.bgi");
        EXPECT_EQ(calls[clock].numbers, (std::vector<long>{0, 0}));
        const size_t row = find_from(clock, is_bar);
        ASSERT_LT(row, calls.size());
        EXPECT_EQ(calls[row].numbers[1], run.first_bar_y);

        int frames = 0, erases = 0;
        size_t last_erase = 0;
        bool sounding = false;
        for (size_t i = clock; i < row; ++i) {
            if (calls[i].name == "tone_on") sounding = true;
            if (calls[i].name == "tone_off") sounding = false;
            if (is(calls[i], "wait_ms", {150})) {
                ++frames;
                EXPECT_FALSE(sounding) << "a tone during frame " << frames;
            }
            if (calls[i].name == "bar" && calls[i].numbers[0] == 109) {
                ++erases;
                last_erase = i;
            }
        }
        EXPECT_EQ(frames, 17);
        EXPECT_EQ(erases, 17);
        EXPECT_EQ(calls[last_erase].numbers, run.last_erase);
        const size_t legs =
            find_from(last_erase, [&](const TraceLine& l) { return is(l, "line", run.last_legs); });
        EXPECT_LT(legs, row) << "the last mouse has the wrong legs";
    }
}

TEST(HickorySong, RedrawsTheScreenBeforeTheDescentAndPromptsAtTheFoot) {
    const auto& calls = hickory();
    EXPECT_EQ(count(calls, "clearviewport"), 2);
    const std::vector<TraceLine> printed = only(calls, "outtextxy");
    EXPECT_EQ(std::count_if(printed.begin(), printed.end(),
                            [](const TraceLine& l) { return l.text != "PRESS ANY KEY."; }),
              2 * 5);
    EXPECT_TRUE(ends_on_prompt(calls, 220, 440));
}

}  // namespace
}  // namespace lullopy::testing
