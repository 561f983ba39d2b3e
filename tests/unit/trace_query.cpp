/*
 * Runs the simulator for a song and answers questions about the trace it leaves. Played runs are
 * kept in one shared map, so a song is simulated once per process and its part is cut out of the
 * stored run. The remaining functions work on any list of trace lines: some filter, count or
 * compare them, others reduce them to letters. The bar's path is read in two stages, first pairing
 * bar lines into visits and then joining visits into walks.
 */
#include "trace_query.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace lullopy::testing {

const PlayedSong& played(char key) {
    // Keyed by menu key; map entries stay put, so the references handed out
    // stay valid as more songs are played.
    static std::map<char, PlayedSong> songs;
    // try_emplace leaves an existing entry alone, so a second call for the same key skips the
    // simulation and returns the stored result.
    auto [at, fresh] = songs.try_emplace(key);
    if (fresh) {
        at->second.run = run_sim(std::string("a ") + key + " a q");
        // The part is cut from the stored run, so the run has to be assigned first.
        at->second.song = song_part(at->second.run, key);
    }
    return at->second;
}

std::vector<std::vector<TraceLine>> song_parts(const SimRun& run, long key) {
    // A part with no prompt after it runs to the end of the trace, so a song
    // that never prompts still shows what it did.
    std::vector<std::vector<TraceLine>> parts;
    for (auto from = run.trace.begin(); from != run.trace.end();) {
        // A part starts at the read_key whose first number is this key; at(0) throws if such a
        // line carries no number.
        auto begin = std::find_if(from, run.trace.end(), [&](const TraceLine& l) {
            return l.name == "read_key" && l.numbers.at(0) == key;
        });
        if (begin == run.trace.end()) break;
        auto end = std::find_if(begin, run.trace.end(), [](const TraceLine& l) {
            return l.name == "outtextxy" && l.text == "PRESS ANY KEY.";
        });
        // The prompt's own line belongs to the part, hence end + 1. The next search resumes after
        // it, so a read of the same key before the prompt stays inside this part.
        from = end == run.trace.end() ? end : end + 1;
        parts.emplace_back(begin, from);
    }
    return parts;
}

std::vector<TraceLine> song_part(const SimRun& run, long key) {
    std::vector<std::vector<TraceLine>> parts = song_parts(run, key);
    return parts.empty() ? std::vector<TraceLine>{} : std::move(parts.front());
}

// Relies on the lines being in trace order, since only the first and last times are looked at.
long duration(const std::vector<TraceLine>& lines) {
    return lines.empty() ? 0 : lines.back().t - lines.front().t;
}

::testing::AssertionResult ends_on_prompt(const std::vector<TraceLine>& lines, long x, long y) {
    if (lines.empty()) return ::testing::AssertionFailure() << "no lines";
    const TraceLine& last = lines.back();
    if (last.name == "outtextxy" && last.text == "PRESS ANY KEY." &&
        last.numbers == std::vector<long>{x, y})
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "they end on " << last.name;
    for (long n : last.numbers) failure << " " << n;
    return failure << " \"" << last.text << "\", not the prompt at " << x << ", " << y;
}

std::vector<TraceLine> only(const std::vector<TraceLine>& lines, const std::string& name) {
    std::vector<TraceLine> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const TraceLine& l) { return l.name == name; });
    return out;
}

long count(const std::vector<TraceLine>& lines, const std::string& name) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const TraceLine& l) { return l.name == name; });
}

bool is(const TraceLine& line, const std::string& name, const std::vector<long>& numbers) {
    return line.name == name && line.numbers == numbers;
}

bool is_bar(const TraceLine& line) {
    // The size test comes first so that numbers[2] is read only when it exists.
    return line.name == "putimage" && line.numbers.size() >= 3 && line.numbers[2] == 1;
}

std::vector<TraceLine> printed_before_first_tone(const std::vector<TraceLine>& lines) {
    std::vector<TraceLine> printed;
    for (const TraceLine& l : lines) {
        // With no tone at all the loop runs to the end and returns every text line.
        if (l.name == "tone_on") break;
        if (l.name == "outtextxy") printed.push_back(l);
    }
    return printed;
}

// Drawing and wiping the bar both give B: draw, tone on, tone off, wipe with the letters "BT"
// gives "BTB".
std::string steps(const std::vector<TraceLine>& lines, const std::string& letters) {
    std::string s;
    for (const TraceLine& l : lines) {
        char step = 0;
        if (l.name == "clearviewport") step = 'C';
        if (is_bar(l)) step = 'B';
        if (l.name == "show_picture") step = 'P';
        if (l.name == "tone_on") step = 'T';
        if (l.name == "tone_off") step = 'S';
        if (l.name == "bar") step = 'E';
        if (l.name == "outtextxy") step = 'L';
        // Operations without a letter leave step at 0 and add nothing.
        if (step && letters.find(step) != std::string::npos) s += step;
    }
    return s;
}

std::string repeat(int n, const std::string& s) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
}

// Bar lines are taken in pairs, the odd ones drawing and the even ones wiping. A wipe's own x and
// y are not compared with the draw's. A visit still open when the lines end keeps wiped at 0.
std::vector<Position> positions(const std::vector<TraceLine>& lines) {
    std::vector<Position> out;
    bool shown = false;
    for (const TraceLine& l : lines) {
        if (!is_bar(l)) {
            // Lines before the first draw or between a wipe and the next draw belong to no visit.
            if (shown) out.back().under.push_back(l);
            continue;
        }
        if (!shown)
            out.push_back({l.numbers[0], l.numbers[1], l.t, 0, {}});
        else
            out.back().wiped = l.t;
        shown = !shown;
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const Walk& w) {
    return os << "{y " << w.y << ", " << w.first << ".." << w.last << " (" << w.count << "), "
              << w.ms << " ms}";
}

std::vector<Walk> walks(const std::vector<Position>& ps) {
    std::vector<Walk> out;
    long start = 0;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        // x must grow strictly within a walk: 10, 60, 110, 10 on one row gives two walks, and so
        // does a repeated x.
        if (i == 0 || ps[i].y != ps[i - 1].y || ps[i].x <= ps[i - 1].x) {
            out.push_back({ps[i].y, ps[i].x, ps[i].x, 0, 0});
            start = ps[i].drawn;
        }
        Walk& w = out.back();
        w.last = ps[i].x;
        ++w.count;
        // Overwritten at each visit, so the last one counts, with the gaps between visits
        // included: visits 100 to 300 and 310 to 500 give 400 ms.
        w.ms = ps[i].wiped - start;
    }
    return out;
}

}  // namespace lullopy::testing
