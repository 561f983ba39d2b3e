/*
 * Globals outlive a run within one process, so a variable added here also needs its line in
 * reset_program_state().
 */
#include "shell/state.h"

namespace lullopy {

Point16 TextCursor;
Point16 PictureOrigin;
std::string picture_name;
int16_t highlight_position = 0;
int last_key = 0;
int16_t graph_driver = 0;
int16_t graph_mode = 0;
std::unique_ptr<uint8_t[]> HighlightBar;
unsigned highlight_size = 0;
int humpty_fallen = 0;

void reset_program_state() {
    TextCursor = {};
    PictureOrigin = {};
    picture_name.clear();
    highlight_position = 0;
    last_key = 0;
    graph_driver = 0;
    graph_mode = 0;
    // Dropped along with its size, so highlight_block() is empty until the next capture.
    HighlightBar.reset();
    highlight_size = 0;
    humpty_fallen = 0;
}

}  // namespace lullopy
