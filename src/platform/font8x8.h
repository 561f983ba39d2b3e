// Font 0: our own 8 x 8 bitmap glyphs for printable ASCII (32..126).
// Capitals and digits fill rows 0 to 6, descenders use row 7; column 7 is
// left empty as the gap between characters.
#pragma once

#include <array>
#include <cstdint>

namespace lullopy {

using Glyph8x8 = std::array<uint8_t, 8>;  // one byte per row, bit 7 leftmost

// The glyph of a character; nullptr outside 32..126.
const Glyph8x8* font8x8_glyph(unsigned char c);

}  // namespace lullopy
