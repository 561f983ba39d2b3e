// The words sit under the bar: in the lyric style, the centre of every
// syllable of every lyric line lies inside one of the highlight cells that its
// row walks. Measured from each song's own trace, so the lyric strings, the
// rows' positions and the font's widths are checked together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "songs/catalog.h"
#include "trace_query.h"

namespace lullopy::testing {
namespace {

constexpr int kBarWidth = 50;  // a cell runs from the bar's x to x + 50

struct Syllable {
    std::size_t offset;  // characters before it in its line
    std::string text;
};

// Every run of non-spaces.
std::vector<Syllable> syllables(const std::string& line) {
    std::vector<Syllable> out;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        out.push_back({i, line.substr(i, end - i)});
        i = end;
    }
    return out;
}

// A line printed in the lyric style and the bar positions walked at its y
// while it was on the screen.
struct LyricLine {
    std::string song;
    long x = 0, y = 0;
    std::string text;
    std::set<long> cells;
};

// Reads one song's run: each outtextxy in font 2 size 7 stays the line at its
// y until something else is printed there or the screen is cleared; each bar
// drawn at that y belongs to it.
std::vector<LyricLine> lyric_lines(const std::string& song, const SimRun& run) {
    std::vector<LyricLine> lines;
    std::map<long, std::size_t> current;  // y -> index in lines
    long font = 0, size = 1;
    int keys = 0;
    bool bar_shown = false;
    for (const TraceLine& l : run.trace) {
        if (l.name == "read_key") ++keys;
        if (l.name == "settextstyle" && l.numbers.size() == 3) {
            font = l.numbers[0];
            size = l.numbers[2];
        } else if (l.name == "initgraph") {
            font = 0;
            size = 1;
            current.clear();
        } else if (l.name == "clearviewport") {
            current.clear();
        }
        if (keys != 2) continue;  // only the song itself: after its key, before its prompt's key
        if (l.name == "outtextxy" && l.numbers.size() == 2) {
            current.erase(l.numbers[1]);
            if (font == 2 && size == 7) {
                lines.push_back({song, l.numbers[0], l.numbers[1], l.text, {}});
                current[l.numbers[1]] = lines.size() - 1;
            }
        } else if (is_bar(l)) {
            if (!bar_shown) {
                if (auto at = current.find(l.numbers[1]); at != current.end())
                    lines[at->second].cells.insert(l.numbers[0]);
            }
            bar_shown = !bar_shown;
        }
    }
    std::erase_if(lines, [](const LyricLine& line) { return line.cells.empty(); });
    return lines;
}

// How far a point lies outside the nearest cell; inside one, how far it is
// from that cell's nearer edge, as a negative number.
double miss(double centre, const std::set<long>& cells) {
    double best = 1e9;
    for (long p : cells) {
        const double outside = centre < p ? p - centre : centre - (p + kBarWidth);
        const double inside = -std::min(centre - p, p + kBarWidth - centre);
        best = std::min(best, outside > 0 ? outside : inside);
    }
    return best;
}

// With one fixed advance a per character, centred glyphs put a syllable's
// centre at x + a * (offset + length / 2).
bool fits_with_advance(const LyricLine& line, double a) {
    for (const Syllable& s : syllables(line.text))
        if (miss(line.x + a * (s.offset + s.text.size() / 2.0), line.cells) > 0) return false;
    return true;
}

TEST(Syllables, SitUnderTheBarInEverySong) {
    Surface font;
    font.settextstyle(2, 0, 7);

    std::vector<LyricLine> all;
    for (const SongEntry* song = songs_begin(); song != songs_end(); ++song) {
        const SimRun& run = played(static_cast<char>(song->key)).run;
        ASSERT_EQ(run.status, 1) << song->label << ": " << run.err;
        std::vector<LyricLine> lines = lyric_lines(song->label, run);
        EXPECT_FALSE(lines.empty()) << song->label << " walks no bar under a lyric line";
        all.insert(all.end(), lines.begin(), lines.end());
    }

    struct Result {
        const LyricLine* line;
        double worst;
        std::string syllable;
    };
    std::vector<Result> results;
    long syllable_count = 0, missed = 0;
    for (const LyricLine& line : all) {
        Result r{&line, -1e9, ""};
        for (const Syllable& s : syllables(line.text)) {
            const double centre = line.x + font.textwidth(line.text.substr(0, s.offset)) +
                                  font.textwidth(s.text) / 2.0;
            const double m = miss(centre, line.cells);
            ++syllable_count;
            if (m > 0) ++missed;
            if (m > r.worst) r = {&line, m, s.text};
        }
        results.push_back(r);
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const Result& a, const Result& b) { return a.worst > b.worst; });

    std::printf(
        "%zu lyric lines, %ld syllables, %ld outside their cells; worst lines "
        "(miss below 0: inside by that much):\n",
        all.size(), syllable_count, missed);
    for (std::size_t i = 0; i < std::min<std::size_t>(10, results.size()); ++i) {
        const Result& r = results[i];
        std::printf("  %-8s y %3ld  miss %5.1f px (\"%s\")  \"%s\"\n", r.line->song.c_str(),
                    r.line->y, r.worst, r.syllable.c_str(), r.line->text.c_str());
    }
    // The advances that would seat every syllable if each character took the
    // same width, to tune the font by.
    std::string fitting;
    double from = -1;
    for (int step = 0; step <= 401; ++step) {
        const double a = 10.0 + step * 0.01;
        const bool fits =
            step <= 400 && std::all_of(all.begin(), all.end(),
                                       [&](const LyricLine& l) { return fits_with_advance(l, a); });
        if (fits && from < 0) from = a;
        if (!fits && from >= 0) {
            char range[48];
            std::snprintf(range, sizeof range, " %.2f..%.2f", from, a - 0.01);
            fitting += range;
            from = -1;
        }
    }
    std::printf("fixed advances (10 to 14 px) that fit every syllable:%s\n",
                fitting.empty() ? " none" : fitting.c_str());

    EXPECT_EQ(missed, 0) << "syllables outside their highlight cells (see the worst lines above)";
}

}  // namespace
}  // namespace lullopy::testing
