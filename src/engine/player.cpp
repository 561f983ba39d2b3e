/*
 * Plays a parsed song: each step in turn is an action to call, a list of cues to run or a lyric
 * row to walk, and a closing prompt then waits for a key. Cues within a row and between rows take
 * the same path. Picture origin, text cursor and highlight position are shared program state, so
 * one step can affect the next.
 */
#include "engine/picture.h"
#include "engine/song.h"
#include "platform/bgi.h"
#include "platform/pc.h"
#include "shell/state.h"
#include "shell/text.h"

namespace lullopy {

void run_cue(const Cue& cue) {
    switch (cue.kind) {
        case Cue::Kind::Tone:
            // Nothing here ends the tone after its wait; that takes a rest, a silence or the
            // epilogue.
            tone_on(cue.frequency);
            wait_ms(cue.ms);
            break;
        case Cue::Kind::Rest:
            tone_off();
            wait_ms(cue.ms);
            break;
        case Cue::Kind::Silence:
            tone_off();
            break;
        case Cue::Kind::Wait:
            wait_ms(cue.ms);
            break;
        case Cue::Kind::PicAt:
            // Only the origin differs from a plain picture, which uses whatever origin was left
            // before.
            PictureOrigin = {cue.x, cue.y};
            [[fallthrough]];
        case Cue::Kind::Pic:
            picture_name = cue.text;
            show_picture();
            break;
        case Cue::Kind::Draw:
            cue.drawing();
            break;
        case Cue::Kind::Clip:
            run_command(cue.text);
            break;
    }
}

void run_cues(const CueList& cues) {
    for (const Cue& cue : cues) run_cue(cue);
}

void play_lyric_row(const LyricRow& row) {
    for (highlight_position = row.start; highlight_position <= row.end;
         highlight_position = static_cast<int16_t>(highlight_position + row.step)) {
        putimage(highlight_position, row.y, highlight_block(), XOR_PUT);
        if (auto at = row.cues.find(highlight_position); at != row.cues.end()) run_cues(at->second);
        // The second exclusive-or with the same block takes the bar away again, restoring pixels
        // the cues left alone.
        putimage(highlight_position, row.y, highlight_block(), XOR_PUT);
    }
}

void song_epilogue(int x, int y) {
    tone_off();
    setcolor(15);
    TextCursor = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    draw_text_line(TextCursor.x, TextCursor.y, "PRESS ANY KEY.");
    read_key();
}

void play_song(const SongScript& script) {
    for (const SongScript::Step& step : script.steps()) {
        if (auto* action = std::get_if<SongScript::Action>(&step)) {
            (*action)();
        } else if (auto* cues = std::get_if<SongScript::Cues>(&step)) {
            run_cues(cues->list);
        } else {
            play_lyric_row(std::get<LyricRow>(step));
        }
    }
    song_epilogue(script.prompt_x(), script.prompt_y());
}

void print_lyrics(std::initializer_list<const char*> lines) {
    // The "%s" keeps a percent sign in a lyric from being read as a format.
    for (const char* text : lines) draw_text_line(TextCursor.x, TextCursor.y, "%s", text);
}

}  // namespace lullopy
