// The text printer of every screen: title, menu, lyrics and prompts.
#pragma once

#include <cstdint>

namespace lullopy {

// Room for the formatted text and its terminating zero; a longer text is cut.
inline constexpr int kTextLineBuffer = 140;

// Formats like printf into a 140-byte buffer, prints it at (x, y) in the
// current colour and text style, and moves y down by textheight("H") + 2
// (x stays). Returns the number of characters printed.
int draw_text_line(int16_t& x, int16_t& y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace lullopy
