/*
 * Runs the program as a fixed chain of blocking screens: title, bar capture, menu loop, closing
 * key. Esc at the title and the menu's quit keys leave through end_program with status 1, while a
 * key without a song drops out of the menu into end_sequence. last_key carries that key to the
 * final printout.
 */
#include "shell/shell.h"

#include <cstdio>
#include <new>

#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "shell/state.h"
#include "shell/text.h"
#include "engine/song.h"
#include "songs/catalog.h"

namespace lullopy {

namespace {

constexpr int kEsc = 27;

const char* const kMenuLines[] = {
    "      1. BAA                        8. MARY",
    "      2. FARMER                     9. MULBERRY",
    "      3. HICKORY              SHIFT 1. POP",
    "      4. HUMPTY               SHIFT 2. ROCKABYE",
    "      5. JACKJILL             SHIFT 3. TWINKLE",
    "      6. LASSIE               SHIFT 4. YANKEE",
    "      7. LONDON                     Q  QUIT",
};

void release_highlight_bar() {
    HighlightBar.reset();
}

[[noreturn]] void quit_from_menu() {
    tone_off();
    release_highlight_bar();
    clearviewport();
    closegraph();
    end_program(1);
}

}  // namespace

void show_title() {
    clearviewport();
    settextstyle(0, 0, 7);
    setcolor(14);
    TextCursor = {100, 100};
    draw_text_line(TextCursor.x, TextCursor.y, "LULLOPY");
    TextCursor = {130, 200};
    draw_text_line(TextCursor.x, TextCursor.y, "TUNKLE");
    settextstyle(2, 0, 7);
    setcolor(15);
    TextCursor = {220, 440};
    draw_text_line(TextCursor.x, TextCursor.y, "PRESS ANY KEY.");
    last_key = read_key();
    if (last_key == kEsc) {
        clearviewport();
        closegraph();
        end_program(1);
    }
}

void capture_highlight_bar() {
    clearviewport();
    setcolor(1);
    setfillstyle(1, 1);
    bar(0, 100, 50, 120);
    // Measured over the same corners as the getimage below, so the block fits its buffer; change
    // them together.
    highlight_size = imagesize(0, 100, 50, 120);
    // A failed allocation of these few hundred bytes leaves no bar to draw;
    // songs then play without it rather than crash.
    HighlightBar.reset(new (std::nothrow) uint8_t[highlight_size]);
    // Keeps highlight_block() an empty span instead of a null pointer with a length.
    if (!HighlightBar) highlight_size = 0;
    getimage(0, 100, 50, 120, {HighlightBar.get(), highlight_size});
    // XOR of the block with the very pixels it was copied from gives 0, so the bar vanishes from
    // the screen and only the copy remains.
    putimage(0, 100, highlight_block(), XOR_PUT);
}

void run_menu() {
    for (;;) {
        clearviewport();
        settextstyle(2, 0, 7);
        setcolor(15);
        TextCursor = {0, 100};
        for (const char* text : kMenuLines) draw_text_line(TextCursor.x, TextCursor.y, "%s", text);
        last_key = read_key();
        if (last_key == kEsc || last_key == 'q' || last_key == 'Q') quit_from_menu();
        const SongEntry* song = song_for_key(last_key);
        if (!song) return;
        // An entry with a null script plays nothing, and the loop just draws the menu again.
        if (song->script) play_song(song->script());
    }
}

void end_sequence() {
    tone_off();
    release_highlight_bar();
    read_key();
    clearviewport();
    closegraph();
    char line[16];
    // The read_key above discards its result, so this is still the key that left the menu: 'x'
    // gives "120 x" and a newline, 6 bytes. Passing n as the length lets a key code of 0 send its
    // zero byte too.
    int n = std::snprintf(line, sizeof line, "%d %c\n", last_key, last_key);
    print_stdout({line, static_cast<size_t>(n)});
}

void lullopy_main() {
    initgraph(graph_driver, graph_mode, "");
    show_title();
    capture_highlight_bar();
    run_menu();
    end_sequence();
}

}  // namespace lullopy
