// Painting the screen's colour indices into a window's pixels at a whole
// number scale, and only where a frame differs from the one shown before.
// No SDL here: the host hands over the pixel memory and the 16 colours in the
// window's own pixel format.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lullopy {

struct PaintRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PaintRect&) const = default;
};

// Where the screen goes in a window: the largest whole-number scale that fits
// (at least 1) and the top-left corner that centres it, negative when even
// scale 1 is too large.
struct Placement {
    int scale = 1;
    int x = 0;
    int y = 0;
    bool operator==(const Placement&) const = default;
};
Placement place_screen(int window_width, int window_height);

// The parts of the screen (in screen pixels) where two frames of colour
// indices differ: one rectangle for each run of changed rows, as wide as the
// changes in it. Empty when they are the same.
std::vector<PaintRect> changed_areas(const uint8_t* before, const uint8_t* after);

// Where a rectangle of the screen lands in the window, clipped to it.
PaintRect window_area(const PaintRect& screen_area, const Placement& place, int window_width,
                      int window_height);

// The memory of a window's pixels: 2 or 4 bytes a pixel.
struct PixelTarget {
    uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int width = 0;
    int height = 0;
    int bytes_per_pixel = 4;
};

// Paints one rectangle of the screen (colour indices, kScreenWidth a row) in
// the given colours, scaled and placed, clipped to the target.
void paint_area(const uint8_t* indexed, const std::array<uint32_t, 16>& colours,
                const PaintRect& area, const Placement& place, const PixelTarget& target);

}  // namespace lullopy
