// The sing-along engine: songs written in the cue notation, the walk of the
// highlight bar along a lyric row, and the frame every song shares.
//
// A song is a SongScript built once from its rows and actions, for example
//
//     script.row(200, "0..520 step 65",
//                "0: 292/400 ; 65: 292/400 ; 130: pic master.bgi (0,0) · draw edge · 440/400");
//
// Positions are "START..END step STEP"; cues of one position are separated by
// a middle dot and run left to right; positions by semicolons; "none" marks a
// position without cues (positions may also just be left out). A malformed
// row or cue list throws NotationError when the script is built, so a test
// that builds every song catches it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lullopy {

struct NotationError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// A song's drawing routines by name, for its draw cues.
using Drawing = std::function<void()>;
using Drawings = std::map<std::string, Drawing, std::less<>>;

struct Cue {
    enum class Kind {
        Tone,     // f/ms: tone_on(f), wait_ms(ms)
        Rest,     // rest ms: tone_off, wait_ms(ms)
        Silence,  // silence: tone_off
        Wait,     // wait ms: wait_ms(ms)
        Pic,      // pic NAME: show_picture at the current origin
        PicAt,    // pic NAME (x,y): origin, then show_picture
        Draw,     // draw NAME: the song's drawing routine
        Clip,     // clip "LINE": run_command, waited for
    };
    Kind kind;
    int frequency = 0;
    int ms = 0;
    int16_t x = 0, y = 0;
    std::string text;  // picture name, drawing name or command line
    Drawing drawing;   // for Draw
};
using CueList = std::vector<Cue>;

struct LyricRow {
    int16_t y = 0;
    int16_t start = 0;
    int16_t end = 0;
    int16_t step = 65;
    // The cues of each position, keyed by position; positions not listed are
    // walked without cues.
    std::map<int16_t, CueList> cues;
};

CueList parse_cues(std::string_view text, const Drawings& drawings);
LyricRow parse_row(int y, std::string_view positions, std::string_view cues,
                   const Drawings& drawings);

class SongScript {
public:
    using Action = std::function<void()>;
    struct Cues {
        CueList list;
    };
    using Step = std::variant<Action, Cues, LyricRow>;

    explicit SongScript(Drawings drawings = {}) : drawings_(std::move(drawings)) {}

    // Any plain code: clearing the screen, printing lyrics, a song procedure.
    SongScript& act(Action action);
    // Actions between rows, in the cue notation ("pic 3bags.bgi (34,0) · draw edge").
    SongScript& cues(std::string_view text);
    // One lyric row.
    SongScript& row(int y, std::string_view positions, std::string_view cues);
    // Where the closing "PRESS ANY KEY." stands; (220, 440) unless set.
    SongScript& prompt_at(int x, int y);

    const std::vector<Step>& steps() const { return steps_; }
    const Drawings& drawings() const { return drawings_; }
    int prompt_x() const { return prompt_x_; }
    int prompt_y() const { return prompt_y_; }

private:
    Drawings drawings_;
    std::vector<Step> steps_;
    int prompt_x_ = 220;
    int prompt_y_ = 440;
};

// Runs every step of the script in order, then song_epilogue.
void play_song(const SongScript& script);
// The walk of the bar along one row.
void play_lyric_row(const LyricRow& row);
void run_cue(const Cue& cue);
void run_cues(const CueList& cues);
// Silence, "PRESS ANY KEY." at (x, y), one key.
void song_epilogue(int x, int y);

// Prints lyric lines from the TextCursor down with draw_text_line, in the
// text style and colour in force.
void print_lyrics(std::initializer_list<const char*> lines);

}  // namespace lullopy
