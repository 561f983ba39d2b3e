// The program-wide variables. Each lives here and only here; a fresh run of
// the program starts from reset_program_state().
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace lullopy {

struct Point16 {
    int16_t x = 0;
    int16_t y = 0;
};

// Where draw_text_line prints next.
extern Point16 TextCursor;
// Where show_picture puts the next picture's top-left corner.
extern Point16 PictureOrigin;
// The file name of the next picture.
extern std::string picture_name;
// The x of the highlight bar's left edge during a walk.
extern int16_t highlight_position;
// The key last read at the title screen or the menu.
extern int last_key;
// Handed to initgraph at start-up and again by the song that restarts it.
extern int16_t graph_driver;
extern int16_t graph_mode;
// The captured highlight bar, drawn only with exclusive-or.
extern std::unique_ptr<uint8_t[]> HighlightBar;
extern unsigned highlight_size;
// Set once the egg has fallen in the first singing of its song.
extern int humpty_fallen;

inline std::span<const uint8_t> highlight_block() { return {HighlightBar.get(), highlight_size}; }

void reset_program_state();

}  // namespace lullopy
