// Jack and Jill through lullopy-sim: its tune with times, its bar walk and
// its prompt.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "trace_query.h"

namespace lullopy::testing {
namespace {

// The song is played once and shared by the tests below.
const PlayedSong& jackjill() { return played('5'); }

TEST(JackJill, TheTuneWithItsTimes) {
    const SimRun& run = jackjill().run;
    ASSERT_EQ(run.status, 1) << run.err;

    std::vector<std::pair<long, long>> tones;
    for (const TraceLine& line : only(run.trace, "tone_on"))
        tones.push_back({line.t, line.numbers[0]});
    const std::vector<std::pair<long, long>> expected = {
        {0, 523},    {400, 392},  {600, 440},  {1000, 392}, {1200, 523}, {1600, 392}, {1800, 440},
        {2200, 392}, {2400, 660}, {2800, 584}, {3000, 523}, {3400, 492}, {3600, 440}, {4200, 392},
        {4800, 349}, {5200, 349}, {5400, 584}, {5800, 349}, {6000, 292}, {6400, 292}, {6600, 523},
        {7000, 330}, {7200, 292}, {7600, 440}, {7800, 392}, {8200, 246}, {8400, 292}, {9000, 261},
    };
    // The song starts at the time the menu was left; all tones count from there.
    ASSERT_EQ(tones.size(), expected.size());
    const long start = tones[0].first;
    for (size_t i = 0; i < tones.size(); ++i) {
        EXPECT_EQ(tones[i].first - start, expected[i].first) << "tone " << i;
        EXPECT_EQ(tones[i].second, expected[i].second) << "tone " << i;
    }

    // Silences: the four rests of row 1, then only the epilogue at 9600.
    std::vector<long> offs;
    for (const TraceLine& line : only(run.trace, "tone_off"))
        if (line.t >= start) offs.push_back(line.t - start);
    EXPECT_EQ(offs, (std::vector<long>{200, 800, 1400, 2000, 9600, 9600}))
        << "the rests, the epilogue and the quit path";
}

TEST(JackJill, TheBarVisitsEveryPositionTwice) {
    std::map<long, std::vector<long>> visits;  // row y -> x of each draw and wipe
    for (const TraceLine& line : jackjill().run.trace)
        if (is_bar(line) && line.numbers[1] >= 200)
            visits[line.numbers[1]].push_back(line.numbers[0]);
    auto walk = [](int last) {
        std::vector<long> xs;
        for (int x = 0; x <= last; x += 65) xs.insert(xs.end(), {x, x});
        return xs;
    };
    EXPECT_EQ(visits[200], walk(390));
    EXPECT_EQ(visits[220], walk(390));
    EXPECT_EQ(visits[240], walk(520));
    EXPECT_EQ(visits[260], walk(390));
}

TEST(JackJill, LyricsThenThePromptBelowThem) {
    std::vector<std::pair<long, std::string>> texts;
    for (const TraceLine& line : only(jackjill().song, "outtextxy"))
        texts.push_back({line.numbers[1], line.text});
    const std::vector<std::pair<long, std::string>> expected = {
        {200, "Jack  and  Jill   went  up   the  hill"},
        {220, "To   fetch   a    pail  of   wa   ter"},
        {240, "Jack  fell  down and   broke his  crown"},
        {260, "And   Jill  came  tum  bling  af  ter."},
        {440, "PRESS ANY KEY."},
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(jackjill().run.end_time(), 9600);
}

}  // namespace
}  // namespace lullopy::testing
