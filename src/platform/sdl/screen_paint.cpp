/*
 * Finds where two frames of colour indices differ and paints those parts enlarged into window
 * pixels. Work passes from a placement (scale and corner) and a list of changed rectangles to the
 * painter, which clips each rectangle to the target, paints one window row for each screen row and
 * copies it downwards. Nothing is kept between calls, so the same placement must serve for
 * painting and for working out which window area changed.
 */
#include "platform/sdl/screen_paint.h"

#include <algorithm>
#include <cstring>

#include "platform/surface.h"

namespace lullopy {

namespace {

constexpr std::size_t kRow = static_cast<std::size_t>(kScreenWidth);

// Paints the row's pixels from dest_left to dest_right (window columns) once;
// the caller copies it to the scale's other rows.
template <typename Pixel>
void paint_row(const uint8_t* source_row, const std::array<uint32_t, 16>& colours, int first,
               int last, const Placement& place, int dest_left, int dest_right, uint8_t* dest_row) {
    auto* out = reinterpret_cast<Pixel*>(dest_row);
    for (int sx = first; sx <= last; ++sx) {
        // Clipping is per window column: at scale 3 with place.x 10, screen column 2 fills 16 to
        // 18, and less where the area's edge cuts it.
        const int from = std::max(dest_left, place.x + sx * place.scale);
        const int to = std::min(dest_right, place.x + (sx + 1) * place.scale);
        // The mask keeps any index byte within the 16 colours.
        const auto value = static_cast<Pixel>(colours[source_row[sx] & 15]);
        for (int dx = from; dx < to; ++dx) out[dx] = value;
    }
}

}  // namespace

Placement place_screen(int window_width, int window_height) {
    Placement p;
    // At least 1 even in a tiny window, since paint_area divides by the scale.
    p.scale = std::max(1, std::min(window_width / kScreenWidth, window_height / kScreenHeight));
    p.x = (window_width - kScreenWidth * p.scale) / 2;
    p.y = (window_height - kScreenHeight * p.scale) / 2;
    return p;
}

std::vector<PaintRect> changed_areas(const uint8_t* before, const uint8_t* after) {
    std::vector<PaintRect> areas;
    int y = 0;
    while (y < kScreenHeight) {
        const auto row = [&](const uint8_t* frame, int r) { return frame + kRow * r; };
        if (std::memcmp(row(before, y), row(after, y), kRow) == 0) {
            ++y;
            continue;
        }
        int left = kScreenWidth, right = -1;
        const int top = y;
        for (; y < kScreenHeight; ++y) {
            const uint8_t* a = row(before, y);
            const uint8_t* b = row(after, y);
            if (std::memcmp(a, b, kRow) == 0) break;
            // Neither scan needs a bound: memcmp has just found a differing byte in this row.
            int l = 0;
            while (a[l] == b[l]) ++l;
            int r = kScreenWidth - 1;
            while (a[r] == b[r]) --r;
            left = std::min(left, l);
            right = std::max(right, r);
        }
        // Here y is one past the run: changed rows 5 to 7 leave top 5, y 8 and height 3.
        areas.push_back({left, top, right - left + 1, y - top});
    }
    return areas;
}

PaintRect window_area(const PaintRect& a, const Placement& place, int window_width,
                      int window_height) {
    const int left = std::max(0, place.x + a.x * place.scale);
    const int top = std::max(0, place.y + a.y * place.scale);
    const int right = std::min(window_width, place.x + (a.x + a.w) * place.scale);
    const int bottom = std::min(window_height, place.y + (a.y + a.h) * place.scale);
    // An empty result is all zeros, so testing w alone is enough.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

void paint_area(const uint8_t* indexed, const std::array<uint32_t, 16>& colours,
                const PaintRect& area, const Placement& place, const PixelTarget& target) {
    const PaintRect dest = window_area(area, place, target.width, target.height);
    if (dest.w == 0 || (target.bytes_per_pixel != 2 && target.bytes_per_pixel != 4)) return;
    const int s = place.scale;
    // Only the screen columns and rows that reach the clipped window area.
    const int first_x = std::max(area.x, (dest.x - place.x) / s);
    // The last covered pixel decides, hence the -1: at scale 3 and place.x 0, a right edge of 6
    // ends in column 1, not 2.
    const int last_x = std::min(area.x + area.w - 1, (dest.x + dest.w - 1 - place.x) / s);
    const int first_y = std::max(area.y, (dest.y - place.y) / s);
    const int last_y = std::min(area.y + area.h - 1, (dest.y + dest.h - 1 - place.y) / s);
    const std::size_t bytes = static_cast<std::size_t>(dest.w) * target.bytes_per_pixel;
    const std::size_t offset = static_cast<std::size_t>(dest.x) * target.bytes_per_pixel;
    for (int sy = first_y; sy <= last_y; ++sy) {
        const int top = std::max(dest.y, place.y + sy * s);
        const int bottom = std::min(dest.y + dest.h, place.y + (sy + 1) * s);
        // Starts at window column 0, because paint_row counts columns from the window's edge.
        uint8_t* first_row = target.pixels + static_cast<std::ptrdiff_t>(top) * target.pitch;
        const uint8_t* source = indexed + kRow * sy;
        if (target.bytes_per_pixel == 4) {
            paint_row<uint32_t>(source, colours, first_x, last_x, place, dest.x, dest.x + dest.w,
                                first_row);
        } else {
            paint_row<uint16_t>(source, colours, first_x, last_x, place, dest.x, dest.x + dest.w,
                                first_row);
        }
        // Copies only the clipped span, so pixels beside the area stay as they were.
        for (int dy = top + 1; dy < bottom; ++dy) {
            std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(dy) * target.pitch + offset,
                        first_row + offset, bytes);
        }
    }
}

}  // namespace lullopy
