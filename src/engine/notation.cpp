// The parser of the cue notation. It runs once per song, when the song's
// script is first built; every error names the text that is wrong.
#include <charconv>
#include <climits>

#include "engine/song.h"

namespace lullopy {

namespace {

constexpr std::string_view kCueSeparator = "\xc2\xb7";  // the middle dot

// Strips spaces and tabs only; a newline stays and counts as text. The result is a view into the
// same characters.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Never returns, so callers can go straight on after a check as if it had passed.
[[noreturn]] void fail(std::string_view what, std::string_view text) {
    throw NotationError(std::string(what) + ": \"" + std::string(text) + "\"");
}

// Splits at every separator outside double quotes.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    // The parts are views into text and last no longer than it does. There is at least one part:
    // empty text, or a separator at the very end, yields an empty part, which the callers refuse.
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Quotes let a clip's command line hold a separator. One left open hides every separator
        // after it.
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text.substr(i, separator.size()) == separator) {
            parts.push_back(trim(text.substr(begin, i - begin)));
            // The loop's own ++i takes the last byte of the separator; the middle dot has two.
            i += separator.size() - 1;
            begin = i + 1;
        }
    }
    parts.push_back(trim(text.substr(begin)));
    return parts;
}

// The whole of the trimmed text must be a decimal number between min and max, both included. "12x"
// fails because the conversion stops before the end; a value too big for a long is reported as not
// a number.
long number(std::string_view text, std::string_view context, long min, long max) {
    text = trim(text);
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        fail("not a number", context);
    if (value < min || value > max) fail("number out of range", context);
    return value;
}

int milliseconds(std::string_view text, std::string_view context) {
    return static_cast<int>(number(text, context, 0, 60000));
}

// "NAME" or "NAME (X,Y)"
void picture(std::string_view rest, std::string_view context, Cue& cue) {
    size_t paren = rest.find('(');
    cue.kind = Cue::Kind::Pic;
    if (paren != std::string_view::npos) {
        // Starts with the parenthesis just found, so back() has a character to read. A lone "("
        // fails the next check, which leaves at least two characters for the substr after it.
        std::string_view at = trim(rest.substr(paren));
        if (at.back() != ')') fail("picture origin must be (x,y)", context);
        at = at.substr(1, at.size() - 2);
        size_t comma = at.find(',');
        if (comma == std::string_view::npos) fail("picture origin must be (x,y)", context);
        cue.kind = Cue::Kind::PicAt;
        cue.x = static_cast<int16_t>(number(at.substr(0, comma), context, 0, 639));
        cue.y = static_cast<int16_t>(number(at.substr(comma + 1), context, 0, 479));
        rest = trim(rest.substr(0, paren));
    }
    // Reached with or without an origin, so "pic (10,20)" fails here for want of a name.
    if (rest.empty() || rest.find(' ') != std::string_view::npos) fail("bad picture name", context);
    cue.text = rest;
}

// Chooses the cue by the word before the first space. Text that fits no branch, such as "silence
// 5", ends as an unknown cue.
Cue parse_cue(std::string_view text, const Drawings& drawings) {
    Cue cue{};
    size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? "" : trim(text.substr(space));
    if (word == "silence" && rest.empty()) {
        cue.kind = Cue::Kind::Silence;
    } else if (word == "rest") {
        cue.kind = Cue::Kind::Rest;
        cue.ms = milliseconds(rest, text);
    } else if (word == "wait") {
        cue.kind = Cue::Kind::Wait;
        cue.ms = milliseconds(rest, text);
    } else if (word == "pic") {
        picture(rest, text, cue);
    } else if (word == "draw") {
        // Looked up while parsing, so a misspelt drawing is reported before the song plays.
        auto it = drawings.find(rest);
        if (it == drawings.end()) fail("no such drawing", text);
        cue.kind = Cue::Kind::Draw;
        cue.text = rest;
        cue.drawing = it->second;
    } else if (word == "clip") {
        // The length check matters for a single quote mark, which is both first and last and would
        // make size() - 2 wrap round.
        if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
            fail("a clip's command line stands in double quotes", text);
        cue.kind = Cue::Kind::Clip;
        cue.text = rest.substr(1, rest.size() - 2);
    } else if (size_t slash = text.find('/'); slash != std::string_view::npos && rest.empty()) {
        cue.kind = Cue::Kind::Tone;
        // "440/500" is frequency 440 for 500 ms. Spaces round the slash are refused, because the
        // text after the first space must be empty to get here.
        cue.frequency = static_cast<int>(number(text.substr(0, slash), text, 1, 65535));
        cue.ms = milliseconds(text.substr(slash + 1), text);
    } else {
        fail("unknown cue", text);
    }
    return cue;
}

}  // namespace

// A list with nothing to do must be spelled "none"; blank text and a stray dot are errors.
CueList parse_cues(std::string_view text, const Drawings& drawings) {
    CueList cues;
    text = trim(text);
    if (text == "none") return cues;
    for (std::string_view part : split(text, kCueSeparator)) {
        if (part.empty()) fail("empty cue", text);
        cues.push_back(parse_cue(part, drawings));
    }
    return cues;
}

// Parses one row, for example "0..520 step 65 (9)": start 0, end 520, step 65, and 520 / 65 + 1 =
// 9 stops. The bounds keep the row's numbers on the 640 x 480 screen.
LyricRow parse_row(int y, std::string_view positions, std::string_view cues,
                   const Drawings& drawings) {
    LyricRow row;
    if (y < 0 || y > 479) fail("row y is off the screen", positions);
    row.y = static_cast<int16_t>(y);

    // START..END step STEP, optionally followed by the count in parentheses.
    std::string_view spec = trim(positions);
    size_t dots = spec.find("..");
    size_t step_at = spec.find(" step ");
    if (dots == std::string_view::npos || step_at == std::string_view::npos || step_at < dots)
        fail("positions must read START..END step STEP", positions);
    std::string_view step_text = trim(spec.substr(step_at + 6));
    std::string_view count_text;
    if (size_t paren = step_text.find('('); paren != std::string_view::npos) {
        count_text = trim(step_text.substr(paren));
        step_text = trim(step_text.substr(0, paren));
        if (count_text.size() < 3 || count_text.back() != ')') fail("bad position count", positions);
        count_text = count_text.substr(1, count_text.size() - 2);
    }
    row.start = static_cast<int16_t>(number(spec.substr(0, dots), positions, 0, 639));
    // START is the lower bound here, so a walk can't run backwards.
    row.end = static_cast<int16_t>(
        number(spec.substr(dots + 2, step_at - dots - 2), positions, row.start, 639));
    // A step of at least 1 keeps the division below from dividing by zero and the player's walk
    // from standing still.
    row.step = static_cast<int16_t>(number(step_text, positions, 1, 639));
    // END need not be a stop itself: 0..500 step 65 makes 500 / 65 + 1 = 8 stops, the last at 455.
    // The count in parentheses is only checked against this, not kept.
    int count = (row.end - row.start) / row.step + 1;
    if (!count_text.empty() && number(count_text, positions, 1, 1000) != count)
        fail("position count does not match the walk", positions);

    if (trim(cues).empty()) return row;
    for (std::string_view part : split(trim(cues), ";")) {
        if (part.empty()) fail("empty position", cues);
        size_t colon = part.find(':');
        if (colon == std::string_view::npos) fail("a position must read POS: cues", part);
        long at = number(part.substr(0, colon), part, row.start, row.end);
        // The player looks cues up by the exact position of the bar, so cues at 100 on a walk of
        // 0, 65, 130 would never run.
        if ((at - row.start) % row.step != 0) fail("position is not on the walk", part);
        // Adds an empty list to be filled below, or finds the one already there, in which case the
        // row is refused rather than overwritten.
        auto [it, added] = row.cues.try_emplace(static_cast<int16_t>(at));
        if (!added) fail("position listed twice", part);
        it->second = parse_cues(part.substr(colon + 1), drawings);
    }
    return row;
}

// Steps are played in the order of these calls; each returns the script so that they can be
// chained.
SongScript& SongScript::act(Action action) {
    steps_.emplace_back(std::move(action));
    return *this;
}

// Parses at once against the drawings held now, so a drawing must be among them before a cue names
// it.
SongScript& SongScript::cues(std::string_view text) {
    steps_.emplace_back(Cues{parse_cues(text, drawings_)});
    return *this;
}

SongScript& SongScript::row(int y, std::string_view positions, std::string_view cues) {
    steps_.emplace_back(parse_row(y, positions, cues, drawings_));
    return *this;
}

// Not a step: it can be called anywhere in the chain, and the last call counts.
SongScript& SongScript::prompt_at(int x, int y) {
    prompt_x_ = x;
    prompt_y_ = y;
    return *this;
}

}  // namespace lullopy
