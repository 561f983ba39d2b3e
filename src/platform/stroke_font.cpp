#include "platform/stroke_font.h"

#include <cmath>

namespace lullopy {

namespace {

// At size 7 the 28 font units from the cap line (-12) to the bottom of the
// descenders (16) become the 18-pixel line height.
constexpr double kUnitsPerLine = 28.0;
constexpr double kLineHeightAt7 = 18.0;
constexpr double kAdvanceAt7 = 11.75;
// Half a unit plus a unit above the cap line, so the ink of a line printed
// at y runs from y + 1 to y + 19 at size 7, inside the 21-pixel highlight bar.
constexpr double kTopUnits = 13.5;

double unit_scale(int size) { return size * kLineHeightAt7 / (kUnitsPerLine * 7.0); }
double advance(int size) { return size * kAdvanceAt7 / 7.0; }

// Rounds halves upwards, the same way wherever the glyph stands, so a
// glyph's shape does not depend on its position.
int64_t round_half_up(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

}  // namespace

int stroke_text_height(int size) {
    return static_cast<int>(round_half_up(size * kLineHeightAt7 / 7.0));
}

int stroke_text_width(std::string_view text, int size) {
    return static_cast<int>(round_half_up(static_cast<double>(text.size()) * advance(size)));
}

void stroke_text_segments(int x, int y, std::string_view text, int size,
                          std::vector<Segment>& out) {
    const double scale = unit_scale(size);
    const double step = advance(size);
    for (size_t i = 0; i < text.size(); ++i) {
        int code = static_cast<unsigned char>(text[i]);
        if (code < kStrokeFirstChar || code >= kStrokeFirstChar + kStrokeGlyphCount) continue;
        const StrokeGlyph& glyph = kStrokeGlyphs[code - kStrokeFirstChar];
        // The glyph's centre line goes to the middle of its cell.
        const int64_t centre_x = x + round_half_up(static_cast<double>(i) * step + step / 2);
        const double glyph_mid = (glyph.left + glyph.right) / 2.0;
        bool pen_down = false;
        int64_t last_x = 0, last_y = 0;
        bool stroke_has_segment = false;
        auto end_stroke = [&] {
            // A stroke of one point still shows as a dot.
            if (pen_down && !stroke_has_segment) out.push_back({last_x, last_y, last_x, last_y});
            pen_down = false;
            stroke_has_segment = false;
        };
        for (int k = 0; k < glyph.count; ++k) {
            const StrokePoint& p = kStrokePoints[glyph.first + k];
            if (p.x == kPenUp) {
                end_stroke();
                continue;
            }
            int64_t px = centre_x + round_half_up((p.x - glyph_mid) * scale);
            int64_t py = y + round_half_up((p.y + kTopUnits) * scale);
            if (pen_down) {
                out.push_back({last_x, last_y, px, py});
                stroke_has_segment = true;
            }
            pen_down = true;
            last_x = px;
            last_y = py;
        }
        end_stroke();
    }
}

}  // namespace lullopy
