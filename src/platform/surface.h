// The graphics surface: a 640 x 480 framebuffer of colour indices, a palette
// of 16 EGA colour codes and the drawing state. Pure C++: no host, no files,
// no clock. The traced, program-facing operations are in bgi.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lullopy {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kMaxX = kScreenWidth - 1;
inline constexpr int kMaxY = kScreenHeight - 1;

// The 17-byte record of setallpalette: a count and 16 signed colour codes.
struct PaletteRecord {
    uint8_t size = 0;
    int8_t colors[16] = {};
};
static_assert(sizeof(PaletteRecord) == 17);

using Palette = std::array<uint8_t, 16>;
extern const Palette kDefaultPalette;

// An EGA colour code (0..63) as 0xRRGGBB.
uint32_t ega_rgb(uint8_t code);

enum PutOp { COPY_PUT = 0, XOR_PUT = 1 };

class Surface {
public:
    Surface();

    // Everything as initgraph leaves it: black screen, default palette,
    // colour 15, solid fill 15, thin solid lines, font 0 size 1, (0, 0).
    void reset();

    void clearviewport();
    void setcolor(int color);
    void setfillstyle(int pattern, int color);
    void setlinestyle(int style, unsigned pattern, int thickness);
    void line(int x1, int y1, int x2, int y2);
    void moveto(int x, int y);
    void lineto(int x, int y);
    void circle(int x, int y, int radius);
    void fillellipse(int x, int y, int rx, int ry);
    void rectangle(int left, int top, int right, int bottom);
    void floodfill(int x, int y, int border);
    void bar(int left, int top, int right, int bottom);
    void putpixel(int x, int y, int color);
    void settextstyle(int font, int direction, int size);
    void outtextxy(int x, int y, std::string_view text);
    int textheight(std::string_view text) const;
    int textwidth(std::string_view text) const;

    // 6 + rows * 4 * ceil(columns / 8); 65535 when that is larger.
    static unsigned imagesize(int left, int top, int right, int bottom);
    // Writes the rectangle into block, which holds imagesize(...) bytes.
    void getimage(int left, int top, int right, int bottom, std::span<uint8_t> block) const;
    // Draws a block; never reads past the block nor writes off the screen.
    void putimage(int x, int y, std::span<const uint8_t> block, int op);
    void setallpalette(const PaletteRecord& record);

    int getpixel(int x, int y) const;
    int getcolor() const { return color_; }
    int getx() const { return cur_x_; }
    int gety() const { return cur_y_; }
    const uint8_t* pixels() const { return pixels_.data(); }
    const Palette& palette() const { return palette_; }
    // The screen as 0xRRGGBB through the palette, row by row.
    void to_rgb(std::span<uint32_t> out) const;
    // Grows with every change a viewer could see (pixels or palette).
    uint64_t generation() const { return generation_; }

private:
    // Implementation state; the implementation may add to it.
    std::vector<uint8_t> pixels_;
    Palette palette_{};
    int color_ = 15;
    int fill_pattern_ = 1;
    int fill_color_ = 15;
    int line_thickness_ = 1;
    int font_ = 0;
    int font_size_ = 1;
    int cur_x_ = 0;
    int cur_y_ = 0;
    uint64_t generation_ = 0;

    // Drawing helpers. Coordinates are 64-bit so that no argument, however
    // large, can overflow on the way to the clipping.
    void plot(int64_t x, int64_t y, uint8_t color);
    void fill_rect(int64_t left, int64_t top, int64_t right, int64_t bottom, uint8_t color);
    void thin_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t color);
    void pen_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void ellipse_outline(int64_t cx, int64_t cy, int64_t rx, int64_t ry);
    uint8_t fill_index() const;
    void draw_bitmap_text(int x, int y, std::string_view text);
    void draw_stroke_text(int x, int y, std::string_view text);

    // Scratch space of floodfill, kept between calls.
    struct FillSegment {
        int16_t y, left, right, dy;
    };
    std::vector<uint8_t> fill_closed_;
    std::vector<FillSegment> fill_stack_;
};

}  // namespace lullopy
