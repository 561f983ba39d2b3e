// Font 2, the small stroked font: glyph strokes from the Hershey simplex font
// (turned into a table at build time, see tools/fontgen) drawn as thin lines.
// Every character gets the same advance, because the lyric lines were spaced
// for a fixed pitch and each syllable has to sit under its highlight cell.
#pragma once

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lullopy {

// A vertex in the font's own units: y grows downwards, capitals run from -12
// to the base line at 9, descenders reach 16.
struct StrokePoint {
    int8_t x;
    int8_t y;
};
// A point whose x is kPenUp lifts the pen between two strokes.
inline constexpr int8_t kPenUp = INT8_MIN;

struct StrokeGlyph {
    int8_t left;   // the glyph's own left and right side bearings; their
    int8_t right;  // midpoint is put at the centre of the character cell
    uint16_t first;
    uint16_t count;
};

inline constexpr int kStrokeFirstChar = 32;
inline constexpr int kStrokeGlyphCount = 95;  // printable ASCII 32..126

// Defined in the generated source.
extern const StrokeGlyph kStrokeGlyphs[kStrokeGlyphCount];
extern const StrokePoint kStrokePoints[];

struct Segment {
    int64_t x1, y1, x2, y2;
};

// Line height at a text size (18 at size 7, in proportion otherwise).
int stroke_text_height(int size);
// Width of the text: the fixed advance (11.75 px at size 7) times its length.
int stroke_text_width(std::string_view text, int size);
// Appends the lines that draw the text with its top-left corner at (x, y).
// Characters outside 32..126 draw nothing but take their advance.
void stroke_text_segments(int x, int y, std::string_view text, int size, std::vector<Segment>& out);

}  // namespace lullopy
