// TWINKLE as the user hears and sees it: a fresh start of the graphics
// system, a star that changes with every note, ten silent blinks at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "platform/bgi.h"
#include "platform/sim/sim_host.h"
#include "shell/state.h"
#include "songs/songs.h"
#include "trace_query.h"

namespace lullopy::testing {
namespace {

// One run of the song serves all its tests.
const SimRun& run() { return played('#').run; }
const std::vector<TraceLine>& traced() { return played('#').song; }

// The two star routines end in these fills.
bool lights_star(const TraceLine& l) { return is(l, "floodfill", {275, 81, 14}); }
// Both the seed point and the colour differ from the lighting fill, so one trace line can't count
// as both.
bool darkens_star(const TraceLine& l) { return is(l, "floodfill", {272, 81, 0}); }

TEST(SongTwinkle, PlaysSixRowsAndTheBlinksThenThePrompt) {
    ASSERT_EQ(run().status, 1) << run().err;
    const std::vector<TraceLine>& song = traced();
    ASSERT_FALSE(song.empty());
    // The six rows take 3200 ms each and the ten blinks 200 ms each, 21200 ms in all.
    EXPECT_EQ(duration(song), 6 * 3200 + 2000);
    EXPECT_EQ(count(song, "tone_on"), 42);
    EXPECT_EQ(count(song, "tone_off"), 2) << "the silence before the blinks and the epilogue";
    EXPECT_EQ(count(song, "show_picture"), 0);

    std::vector<Walk> expected;
    for (long y = 200; y <= 300; y += 20) expected.push_back({y, 75, 525, 7, 3200});
    EXPECT_EQ(walks(positions(song)), expected);

    EXPECT_TRUE(ends_on_prompt(song, 220, 440));
}

TEST(SongTwinkle, RestartsTheGraphicsBeforePrintingTheLyrics) {
    const std::vector<TraceLine>& song = traced();
    // Guards the fixed indexes below, which count on these calls standing next to each other at
    // the head of the trace.
    ASSERT_GE(song.size(), 5u);
    EXPECT_EQ(song[1].name, "clearviewport");
    EXPECT_EQ(song[2].name, "closegraph");
    EXPECT_EQ(song[3].name, "initgraph");
    EXPECT_EQ(count(song, "initgraph"), 1);
    const std::vector<TraceLine> printed = printed_before_first_tone(song);
    ASSERT_EQ(printed.size(), 6u);
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i].numbers, (std::vector<long>{80, 200 + 20 * static_cast<long>(i)}));
    // The last two lines of the lyrics repeat the first two word for word.
    EXPECT_EQ(printed[4].text, printed[0].text);
    EXPECT_EQ(printed[5].text, printed[1].text);
}

TEST(SongTwinkle, StarChangesAfterEveryNoteWhileItSounds) {
    const std::vector<Position> all = positions(traced());
    ASSERT_EQ(all.size(), 42u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::vector<TraceLine>& under = all[i].under;
        // A tone, its wait and at least one line of star drawing; this also keeps begin() + 2
        // below within range.
        ASSERT_GE(under.size(), 3u) << "position " << i;
        EXPECT_EQ(under[0].name, "tone_on") << "position " << i;
        EXPECT_EQ(under[1].name, "wait_ms") << "position " << i;
        // The star routine runs after the wait, and nothing stops the tone.
        EXPECT_EQ(std::count_if(under.begin(), under.end(),
                                [](const TraceLine& l) {
                                    return l.name == "tone_on" || l.name == "tone_off";
                                }),
                  1)
            << "position " << i;
        const long lights = std::count_if(under.begin() + 2, under.end(), lights_star);
        const long darkens = std::count_if(under.begin() + 2, under.end(), darkens_star);
        EXPECT_EQ(lights + darkens, 1) << "position " << i;
        // The index counts from 0, so even i means notes 1, 3, 5 and so on. The last note is i =
        // 41, which darkens the star, and the blinks therefore begin from a dark one.
        EXPECT_EQ(lights == 1, i % 2 == 0) << "position " << i << ": lit after odd notes";
    }
}

TEST(SongTwinkle, BlinksTenTimesInSilenceAndStaysLit) {
    const std::vector<TraceLine>& song = traced();
    const std::vector<Position> all = positions(song);
    ASSERT_FALSE(all.empty());
    // Time zero for the blinks: the fills below are measured from the moment the bar was last
    // wiped.
    const long last_wipe = all.back().wiped;
    // Everything after the bar's last wipe.
    auto wipe = std::find_if(song.rbegin(), song.rend(), is_bar);
    // The base of a reverse iterator points one past the element found, so the copy starts with
    // the line right after the last wipe.
    const std::vector<TraceLine> after(wipe.base(), song.end());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().name, "tone_off");
    EXPECT_EQ(count(after, "tone_on"), 0);
    std::vector<long> lit_at, dark_at;
    for (const TraceLine& l : after) {
        if (lights_star(l)) lit_at.push_back(l.t - last_wipe);
        if (darkens_star(l)) dark_at.push_back(l.t - last_wipe);
    }
    std::vector<long> lit_expected, dark_expected;
    // Blink n lights the star at 200 * n and darkens it 100 ms later; the last one, n = 9, does so
    // at 1800 and 1900.
    for (long n = 0; n < 10; ++n) {
        lit_expected.push_back(200 * n);
        dark_expected.push_back(200 * n + 100);
    }
    // An eleventh lighting with no darkening to follow it.
    lit_expected.push_back(2000);
    EXPECT_EQ(lit_at, lit_expected);
    EXPECT_EQ(dark_at, dark_expected);
    // The last fill lights the star for the prompt.
    auto last_fill = std::find_if(after.rbegin(), after.rend(),
                                  [](const TraceLine& l) { return l.name == "floodfill"; });
    ASSERT_NE(last_fill, after.rend());
    EXPECT_TRUE(lights_star(*last_fill));
    // The trace ends at the same moment as the last lighting, so nothing waits between that and
    // the prompt.
    EXPECT_EQ(song.back().t - last_wipe, 2000);
}

// Runs the song's own code on a simulated screen, outside a whole program.
class TwinkleScreen : public ::testing::Test {
protected:
    // The host is set before the graphics are opened, and TearDown closes them before taking it
    // away. The pointer refers to a member of this fixture, so it must not stay set once the test
    // is over.
    void SetUp() override {
        set_host(&host_);
        reset_program_state();
        reset_graphics();
        initgraph(graph_driver, graph_mode, "");
    }
    void TearDown() override {
        closegraph();
        set_host(nullptr);
    }
    static void draw(const char* name) { twinkle_script().drawings().at(name)(); }
    // Counts the pixels of one colour either inside the star's box or outside it. The box includes
    // its edges: x 213 to 340 and y 22 to 141, which is 128 by 120 pixels.
    static long pixels_of(int color, bool inside_star_box) {
        long n = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool inside = x >= 213 && x <= 340 && y >= 22 && y <= 141;
                if (inside == inside_star_box && screen().getpixel(x, y) == color) ++n;
            }
        return n;
    }
    SimHost host_{SimOptions{{}, true, false, false, {}}};
};

TEST_F(TwinkleScreen, StarFillsItsOutlineOnlyAndErasesToBlack) {
    draw("draw_star");
    EXPECT_EQ(screen().getpixel(275, 81), 14);
    // A closed outline keeps the fill inside the star's box.
    EXPECT_GT(pixels_of(14, true), 3000);
    // Everything outside the box must still be colour 0. A gap in the outline would let the flood
    // fill run out and lower this count.
    EXPECT_EQ(pixels_of(0, false), kScreenWidth * kScreenHeight - 128 * 120);
    draw("erase_star");
    // The two counts together cover the whole screen, so a single pixel left over from the star
    // would fail this.
    EXPECT_EQ(pixels_of(0, true) + pixels_of(0, false), kScreenWidth * kScreenHeight);
}

TEST_F(TwinkleScreen, SetUpPutsBackTheDefaultPalette) {
    // Sets all the colours to 7 first. The check after it makes sure the palette really changed,
    // as otherwise the final comparison would hold without the set-up doing anything.
    PaletteRecord sheep{16, {}};
    for (int8_t& c : sheep.colors) c = 7;
    setallpalette(sheep);
    ASSERT_NE(screen().palette(), kDefaultPalette);
    // Runs just the script's first step, which has to hold an Action; std::get throws if it holds
    // another alternative.
    const auto& setup = std::get<SongScript::Action>(twinkle_script().steps().front());
    setup();
    EXPECT_EQ(screen().palette(), kDefaultPalette);
    EXPECT_TRUE(graphics_ready());
}

}  // namespace
}  // namespace lullopy::testing
