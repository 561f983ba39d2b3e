#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/font8x8.h"
#include "platform/stroke_font.h"

namespace lullopy {

const Palette kDefaultPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

uint32_t ega_rgb(uint8_t code) {
    // Each gun has a strong bit (two thirds) and a weak bit (one third).
    auto gun = [code](int strong, int weak) -> uint32_t {
        return 0xAA * ((code >> strong) & 1u) + 0x55 * ((code >> weak) & 1u);
    };
    return gun(2, 5) << 16 | gun(1, 4) << 8 | gun(0, 3);
}

namespace {

constexpr int kPixelCount = kScreenWidth * kScreenHeight;
constexpr int kMinTextSize = 1;
constexpr int kMaxTextSize = 10;
constexpr int kStrokedFont = 2;

// Colour numbers are taken modulo 16, as four bit planes would hold them.
uint8_t color_index(int color) { return static_cast<uint8_t>(color & 15); }

bool on_screen(int64_t x, int64_t y) { return x >= 0 && x <= kMaxX && y >= 0 && y <= kMaxY; }

int64_t round_half_up(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

// Brings the ends of a line with far-away ends (Liang-Barsky, in doubles)
// into a box just around the screen. False when the line misses the box.
bool clip_far_line(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
    constexpr double kMargin = 16;
    const double lo_x = -kMargin, hi_x = kMaxX + kMargin, lo_y = -kMargin, hi_y = kMaxY + kMargin;
    const double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
    const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, ax - lo_x) || !edge(dx, hi_x - ax) || !edge(-dy, ay - lo_y) ||
        !edge(dy, hi_y - ay))
        return false;
    x2 = std::llround(ax + t1 * dx);
    y2 = std::llround(ay + t1 * dy);
    x1 = std::llround(ax + t0 * dx);
    y1 = std::llround(ay + t0 * dy);
    return true;
}

// First index in from..to whose byte is 0 (to + 1 when none).
int find_zero(const uint8_t* line, int from, int to) {
    if (from > to) return from;
    const void* hit = std::memchr(line + from, 0, to - from + 1);
    return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - line) : to + 1;
}

// First index in from..to whose byte is not 0 (to + 1 when none), eight
// bytes at a time.
int find_nonzero(const uint8_t* line, int from, int to) {
    while (from + 8 <= to + 1) {
        uint64_t word;
        std::memcpy(&word, line + from, 8);
        if (word != 0) break;
        from += 8;
    }
    while (from <= to && !line[from]) ++from;
    return from;
}

// closed[i] = 1 where pixels[i] is the border colour, else 0; eight pixels
// at a time, which relies on the indices being 0..15.
void close_border(const uint8_t* pixels, uint8_t border, uint8_t* closed) {
    constexpr uint64_t kLanes = 0x0101010101010101;
    static_assert(kPixelCount % 8 == 0);
    for (int i = 0; i < kPixelCount; i += 8) {
        uint64_t word;
        std::memcpy(&word, pixels + i, 8);
        const uint64_t diff = word ^ (kLanes * border);
        const uint64_t differs = (diff | diff >> 1 | diff >> 2 | diff >> 3) & kLanes;
        const uint64_t same = differs ^ kLanes;
        std::memcpy(closed + i, &same, 8);
    }
}

// Eight pixels travel as the eight bytes of a word, the leftmost pixel in
// the least significant byte. plane_lanes spreads one plane byte to bit 0 of each lane;
// plane_byte gathers one plane back (a multiply moves lane k's bit to bit
// 63 - k, and no two products meet).
constexpr std::array<uint64_t, 256> make_plane_lanes() {
    std::array<uint64_t, 256> table{};
    for (int bits = 0; bits < 256; ++bits)
        for (int k = 0; k < 8; ++k)
            if (bits & (0x80 >> k)) table[bits] |= uint64_t{1} << (8 * k);
    return table;
}
constexpr std::array<uint64_t, 256> kPlaneLanes = make_plane_lanes();

uint64_t plane_lanes(uint8_t bits) { return kPlaneLanes[bits]; }

uint8_t plane_byte(uint64_t lanes, int plane) {
    constexpr uint64_t kLanes = 0x0101010101010101;
    return static_cast<uint8_t>((((lanes >> plane) & kLanes) * 0x8040201008040201) >> 56);
}

void put_le16(std::span<uint8_t> block, size_t at, int64_t value) {
    block[at] = static_cast<uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

Surface::Surface() { reset(); }

void Surface::reset() {
    pixels_.assign(kPixelCount, 0);
    palette_ = kDefaultPalette;
    color_ = 15;
    fill_pattern_ = 1;
    fill_color_ = 15;
    line_thickness_ = 1;
    font_ = 0;
    font_size_ = 1;
    cur_x_ = 0;
    cur_y_ = 0;
    ++generation_;
}

void Surface::clearviewport() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    cur_x_ = 0;
    cur_y_ = 0;
    ++generation_;
}

void Surface::setcolor(int color) { color_ = color_index(color); }

// Only solid fills are drawn; the empty pattern (0) fills with colour 0.
void Surface::setfillstyle(int pattern, int color) {
    fill_pattern_ = pattern;
    fill_color_ = color_index(color);
}

// Lines are always solid; a thickness other than 1 or 3 is refused and the
// old one kept, as the graphics library did.
void Surface::setlinestyle(int /*style*/, unsigned /*pattern*/, int thickness) {
    if (thickness == 1 || thickness == 3) line_thickness_ = thickness;
}

void Surface::line(int x1, int y1, int x2, int y2) {
    pen_line(x1, y1, x2, y2);
    ++generation_;
}

void Surface::moveto(int x, int y) {
    cur_x_ = x;
    cur_y_ = y;
}

void Surface::lineto(int x, int y) {
    pen_line(cur_x_, cur_y_, x, y);
    cur_x_ = x;
    cur_y_ = y;
    ++generation_;
}

// A negative radius draws nothing.
void Surface::circle(int x, int y, int radius) {
    if (radius < 0) return;
    ellipse_outline(x, y, radius, radius);
    ++generation_;
}

void Surface::fillellipse(int x, int y, int rx_in, int ry_in) {
    const int64_t rx = std::llabs(static_cast<int64_t>(rx_in));
    const int64_t ry = std::llabs(static_cast<int64_t>(ry_in));
    const uint8_t fill = fill_index();
    const int64_t first = std::max<int64_t>(-ry, -static_cast<int64_t>(y));
    const int64_t last = std::min<int64_t>(ry, kMaxY - static_cast<int64_t>(y));
    for (int64_t dy = first; dy <= last; ++dy) {
        int64_t half = rx;
        if (ry > 0) {
            double across = static_cast<double>(ry - dy) * static_cast<double>(ry + dy);
            half = round_half_up(static_cast<double>(rx) * std::sqrt(across) /
                                 static_cast<double>(ry));
        }
        fill_rect(x - half, y + dy, x + half, y + dy, fill);
    }
    ellipse_outline(x, y, rx, ry);
    ++generation_;
}

void Surface::rectangle(int left, int top, int right, int bottom) {
    pen_line(left, top, right, top);
    pen_line(right, top, right, bottom);
    pen_line(right, bottom, left, bottom);
    pen_line(left, bottom, left, top);
    ++generation_;
}

// Fills the 4-connected area of pixels that are not the border colour, one
// run of a scan line at a time (the segment fill of Heckbert's "A Seed Fill
// Algorithm"). A separate map of closed pixels, not the pixel colours, says
// what is done, so a fill colour equal to the border or to the area's own
// colour still ends, and pixels of the fill colour don't stop the fill.
void Surface::floodfill(int x, int y, int border) {
    if (!on_screen(x, y)) return;
    const uint8_t stop = color_index(border);
    if (pixels_[y * kScreenWidth + x] == stop) return;
    const uint8_t fill = fill_index();
    uint8_t* const pix = pixels_.data();
    fill_closed_.resize(kPixelCount);
    uint8_t* const closed = fill_closed_.data();
    close_border(pix, stop, closed);
    // Fills the run first..last of one row and closes it.
    auto take = [closed, pix, fill](int row, int first, int last) {
        if (first > last) return;
        std::memset(closed + row * kScreenWidth + first, 1, last - first + 1);
        std::memset(pix + row * kScreenWidth + first, fill, last - first + 1);
    };

    // A segment (y, left, right, dy): the run left..right of row y was
    // filled; row y + dy is to be explored below it.
    fill_stack_.clear();
    auto push = [this](int row, int left, int right, int dy) {
        if (row + dy < 0 || row + dy > kMaxY) return;
        fill_stack_.push_back({static_cast<int16_t>(row), static_cast<int16_t>(left),
                               static_cast<int16_t>(right), static_cast<int16_t>(dy)});
    };
    push(y, x, x, 1);
    push(y + 1, x, x, -1);  // explores the seed's own row first
    while (!fill_stack_.empty()) {
        const FillSegment seg = fill_stack_.back();
        fill_stack_.pop_back();
        const int dy = seg.dy, row = seg.y + dy, x1 = seg.left, x2 = seg.right;
        const uint8_t* const line = closed + row * kScreenWidth;
        int px = x1;
        while (px >= 0 && !line[px]) --px;
        take(row, px + 1, x1);
        // When x1 itself is closed, go straight to looking for the next open
        // pixel under the run.
        bool skip = px >= x1;
        int left = px + 1;
        if (!skip) {
            if (left < x1) push(row, left, x1 - 1, -dy);  // spilled past the left end
            px = x1 + 1;
        }
        do {
            if (!skip) {
                const int start = px;
                px = find_nonzero(line, px, kMaxX);
                take(row, start, px - 1);
                push(row, left, px - 1, dy);
                if (px > x2 + 1) push(row, x2 + 1, px - 1, -dy);  // past the right end
            }
            skip = false;
            px = find_zero(line, px + 1, x2);
            left = px;
        } while (px <= x2);
    }
    ++generation_;
}

void Surface::bar(int left, int top, int right, int bottom) {
    fill_rect(std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom), fill_index());
    ++generation_;
}

void Surface::putpixel(int x, int y, int color) {
    plot(x, y, color_index(color));
    ++generation_;
}

// Fonts 0 (bitmap) and 2 (stroked) exist; any other font is a stroked font
// whose file can't be had, which the graphics library replaced by font 0 at
// size 1. Sizes are held to 1..10. Text always runs left to right.
void Surface::settextstyle(int font, int /*direction*/, int size) {
    if (font == 0 || font == kStrokedFont) {
        font_ = font;
        font_size_ = std::clamp(size, kMinTextSize, kMaxTextSize);
    } else {
        font_ = 0;
        font_size_ = 1;
    }
}

// The text's top-left corner is at (x, y); the current position stays.
// Characters outside 32..126 are blank but take their cell.
void Surface::outtextxy(int x, int y, std::string_view text) {
    if (font_ == kStrokedFont)
        draw_stroke_text(x, y, text);
    else
        draw_bitmap_text(x, y, text);
    ++generation_;
}

// The height of the font at its size, whatever the text.
int Surface::textheight(std::string_view /*text*/) const {
    if (font_ == kStrokedFont) return stroke_text_height(font_size_);
    return 8 * font_size_;
}

int Surface::textwidth(std::string_view text) const {
    if (font_ == kStrokedFont) return stroke_text_width(text, font_size_);
    const int64_t width = static_cast<int64_t>(text.size()) * 8 * font_size_;
    return static_cast<int>(std::min<int64_t>(width, INT32_MAX));
}

unsigned Surface::imagesize(int left, int top, int right, int bottom) {
    constexpr int64_t kLimit = 65535;
    const int64_t rows = std::llabs(static_cast<int64_t>(bottom) - top) + 1;
    const int64_t cols = std::llabs(static_cast<int64_t>(right) - left) + 1;
    // Each row takes at least 4 bytes, so these alone exceed the limit (and
    // checking them first keeps the product from overflowing).
    if (rows > kLimit || cols > 8 * kLimit) return kLimit;
    const int64_t size = 6 + rows * 4 * ((cols + 7) / 8);
    return static_cast<unsigned>(std::min(size, kLimit));
}

// Block layout: width - 1 and height - 1 (16-bit little-endian), then for
// each row four bit planes of ceil(width / 8) bytes (plane 0 first, most
// significant bit leftmost), then two zero bytes.
void Surface::getimage(int left, int top, int right, int bottom, std::span<uint8_t> block) const {
    if (block.size() < 4) return;
    const int64_t l = std::min(left, right), r = std::max(left, right);
    const int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    const int64_t width = r - l + 1, height = b - t + 1;
    put_le16(block, 0, width - 1);
    put_le16(block, 2, height - 1);
    const int64_t size = static_cast<int64_t>(block.size());
    const int64_t plane_bytes = (width + 7) / 8;
    // Every loop stops when the block is full, so a short block or a huge
    // rectangle costs no more than the block's size.
    int64_t row = 0;
    for (; row < height; ++row) {
        const int64_t base = 4 + row * 4 * plane_bytes;
        if (base >= size) break;
        const int64_t y = t + row;
        for (int64_t byte = 0; byte < plane_bytes && base + byte < size; ++byte) {
            uint64_t lanes = 0;
            for (int k = 0; k < 8; ++k) {
                const int64_t col = byte * 8 + k, x = l + col;
                if (col < width && on_screen(x, y))
                    lanes |= uint64_t{pixels_[y * kScreenWidth + x]} << (8 * k);
            }
            for (int plane = 0; plane < 4; ++plane) {
                const int64_t at = base + plane * plane_bytes + byte;
                if (at < size) block[at] = plane_byte(lanes, plane);
            }
        }
    }
    if (row == height) {
        const int64_t end = 4 + height * 4 * plane_bytes;
        for (int64_t at = end; at < end + 2 && at < size; ++at) block[at] = 0;
    }
}

// Ops: 0 copy, 1 exclusive-or, 2 or, 3 and, 4 inverted copy; any other is a
// copy. A block that would stand left of, above or past the right edge of the
// screen is not drawn; rows past the bottom are cut off.
void Surface::putimage(int x, int y, std::span<const uint8_t> block, int op) {
    if (block.size() < 4) return;
    const int64_t width = (block[0] | block[1] << 8) + 1;
    const int64_t height = (block[2] | block[3] << 8) + 1;
    const int64_t plane_bytes = (width + 7) / 8;
    const int64_t row_bytes = 4 * plane_bytes;
    if (static_cast<int64_t>(block.size()) < 4 + height * row_bytes) return;
    if (x < 0 || y < 0 || x + width - 1 > kMaxX) return;
    const int64_t rows = std::min<int64_t>(height, kScreenHeight - static_cast<int64_t>(y));
    if (rows <= 0) return;
    auto draw = [&](auto combine) {
        for (int64_t row = 0; row < rows; ++row) {
            const uint8_t* src = block.data() + 4 + row * row_bytes;
            uint8_t* dst = pixels_.data() + (y + row) * kScreenWidth + x;
            for (int64_t byte = 0; byte < plane_bytes; ++byte) {
                const uint64_t lanes = plane_lanes(src[byte]) |
                                       plane_lanes(src[plane_bytes + byte]) << 1 |
                                       plane_lanes(src[2 * plane_bytes + byte]) << 2 |
                                       plane_lanes(src[3 * plane_bytes + byte]) << 3;
                const int n = static_cast<int>(std::min<int64_t>(8, width - byte * 8));
                for (int k = 0; k < n; ++k) {
                    uint8_t& d = dst[byte * 8 + k];
                    d = combine(d, static_cast<uint8_t>(lanes >> (8 * k) & 15));
                }
            }
        }
    };
    switch (op) {
        case XOR_PUT:
            draw([](uint8_t d, uint8_t v) -> uint8_t { return d ^ v; });
            break;
        case 2:
            draw([](uint8_t d, uint8_t v) -> uint8_t { return d | v; });
            break;
        case 3:
            draw([](uint8_t d, uint8_t v) -> uint8_t { return d & v; });
            break;
        case 4:
            draw([](uint8_t, uint8_t v) -> uint8_t { return v ^ 15; });
            break;
        default:
            draw([](uint8_t, uint8_t v) { return v; });
            break;
    }
    ++generation_;
}

// Codes are taken modulo 64; a negative code leaves its entry alone.
void Surface::setallpalette(const PaletteRecord& record) {
    const int count = std::min<int>(record.size, 16);
    for (int i = 0; i < count; ++i)
        if (record.colors[i] >= 0) palette_[i] = static_cast<uint8_t>(record.colors[i] & 63);
    ++generation_;
}

int Surface::getpixel(int x, int y) const {
    if (!on_screen(x, y)) return 0;
    return pixels_[y * kScreenWidth + x];
}

void Surface::to_rgb(std::span<uint32_t> out) const {
    std::array<uint32_t, 16> rgb;
    for (int i = 0; i < 16; ++i) rgb[i] = ega_rgb(palette_[i]);
    const size_t n = std::min<size_t>(out.size(), kPixelCount);
    for (size_t i = 0; i < n; ++i) out[i] = rgb[pixels_[i]];
}

void Surface::plot(int64_t x, int64_t y, uint8_t color) {
    if (on_screen(x, y)) pixels_[y * kScreenWidth + x] = color;
}

void Surface::fill_rect(int64_t left, int64_t top, int64_t right, int64_t bottom, uint8_t color) {
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, kMaxX);
    bottom = std::min<int64_t>(bottom, kMaxY);
    if (left > right || top > bottom) return;
    for (int64_t y = top; y <= bottom; ++y)
        std::memset(pixels_.data() + y * kScreenWidth + left, color, right - left + 1);
}

// Step i along the major axis moves the minor coordinate by
// round(i * minor / major). Only the steps that land on the screen are
// visited, found by arithmetic, so a line's pixels don't depend on how much
// of it is clipped and a line of any length costs at most a screen's width.
void Surface::thin_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t color) {
    constexpr int64_t kFar = int64_t{1} << 20;
    auto far = [](int64_t v) { return v < -kFar || v > kFar; };
    if ((far(x1) || far(y1) || far(x2) || far(y2)) && !clip_far_line(x1, y1, x2, y2)) return;

    const int64_t dx = x2 - x1, dy = y2 - y1;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const int64_t a0 = x_major ? x1 : y1, b0 = x_major ? y1 : x1;
    const int64_t da = x_major ? dx : dy, db = x_major ? dy : dx;
    const int64_t a_max = x_major ? kMaxX : kMaxY, b_max = x_major ? kMaxY : kMaxX;
    const int64_t n = std::llabs(da), m = std::llabs(db);
    const int64_t sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
    auto minor = [n, m](int64_t i) { return n == 0 ? 0 : (2 * i * m + n) / (2 * n); };

    // Steps whose major coordinate is on the screen.
    int64_t lo = 0, hi = n;
    if (sa > 0) {
        lo = std::max(lo, -a0);
        hi = std::min(hi, a_max - a0);
    } else {
        lo = std::max(lo, a0 - a_max);
        hi = std::min(hi, a0);
    }
    if (lo > hi) return;
    // Of those, the steps whose minor coordinate is too: minor(i) grows with
    // i, so both ends are found by bisection.
    const int64_t q_lo = sb > 0 ? -b0 : b0 - b_max;
    const int64_t q_hi = sb > 0 ? b_max - b0 : b0;
    auto first_where = [&](int64_t from, int64_t to, auto pred) {
        while (from < to) {
            int64_t mid = from + (to - from) / 2;
            if (pred(mid))
                to = mid;
            else
                from = mid + 1;
        }
        return from;
    };
    lo = first_where(lo, hi + 1, [&](int64_t i) { return minor(i) >= q_lo; });
    hi = first_where(lo, hi + 1, [&](int64_t i) { return minor(i) > q_hi; }) - 1;

    for (int64_t i = lo; i <= hi; ++i) {
        const int64_t a = a0 + sa * i, b = b0 + sb * minor(i);
        const int64_t x = x_major ? a : b, y = x_major ? b : a;
        pixels_[y * kScreenWidth + x] = color;
    }
}

// Thick lines are three parallel thin lines, side by side across the major
// axis, as the graphics library drew them.
void Surface::pen_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const uint8_t c = static_cast<uint8_t>(color_);
    if (line_thickness_ != 3) {
        thin_line(x1, y1, x2, y2, c);
        return;
    }
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    for (int64_t off = -1; off <= 1; ++off) {
        if (x_major)
            thin_line(x1, y1 + off, x2, y2 + off, c);
        else
            thin_line(x1 + off, y1, x2 + off, y2, c);
    }
}

// Where the outline is flatter than 45 degrees it has one pixel per column,
// elsewhere one per row; both are computed directly, so only the columns
// and rows of the screen are visited whatever the radii. A thick outline
// adds a pixel each side across the direction of travel, like a thick line.
void Surface::ellipse_outline(int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    if (rx == 0 || ry == 0) {
        pen_line(cx - rx, cy - ry, cx + rx, cy + ry);
        return;
    }
    const uint8_t c = static_cast<uint8_t>(color_);
    const int64_t spread = line_thickness_ == 3 ? 1 : 0;
    const double frx = static_cast<double>(rx), fry = static_cast<double>(ry);
    const double diagonal = std::sqrt(frx * frx + fry * fry);

    const int64_t x_lim = static_cast<int64_t>(std::floor(frx * frx / diagonal));
    const int64_t col_first = std::max(-x_lim, -cx);
    const int64_t col_last = std::min(x_lim, kMaxX - cx);
    for (int64_t dx = col_first; dx <= col_last; ++dx) {
        const double across = static_cast<double>(rx - dx) * static_cast<double>(rx + dx);
        const int64_t dy = round_half_up(fry * std::sqrt(across) / frx);
        for (int64_t s = -spread; s <= spread; ++s) {
            plot(cx + dx, cy + dy + s, c);
            plot(cx + dx, cy - dy + s, c);
        }
    }
    const int64_t y_lim = static_cast<int64_t>(std::floor(fry * fry / diagonal));
    const int64_t row_first = std::max(-y_lim, -cy);
    const int64_t row_last = std::min(y_lim, kMaxY - cy);
    for (int64_t dy = row_first; dy <= row_last; ++dy) {
        const double across = static_cast<double>(ry - dy) * static_cast<double>(ry + dy);
        const int64_t dx = round_half_up(frx * std::sqrt(across) / fry);
        for (int64_t s = -spread; s <= spread; ++s) {
            plot(cx + dx + s, cy + dy, c);
            plot(cx - dx + s, cy + dy, c);
        }
    }
}

uint8_t Surface::fill_index() const {
    return fill_pattern_ == 0 ? 0 : static_cast<uint8_t>(fill_color_);
}

void Surface::draw_bitmap_text(int x, int y, std::string_view text) {
    const int64_t size = font_size_;
    const int64_t cell = 8 * size;
    const uint8_t c = static_cast<uint8_t>(color_);
    for (size_t i = 0; i < text.size(); ++i) {
        const int64_t left = x + static_cast<int64_t>(i) * cell;
        if (left > kMaxX) break;  // this and every later cell is off the screen
        if (left + cell <= 0) continue;
        const Glyph8x8* glyph = font8x8_glyph(static_cast<unsigned char>(text[i]));
        if (!glyph) continue;
        for (int row = 0; row < 8; ++row) {
            const uint8_t bits = (*glyph)[row];
            for (int col = 0; col < 8; ++col) {
                if (!(bits & (0x80 >> col))) continue;
                const int64_t px = left + col * size, py = y + row * size;
                fill_rect(px, py, px + size - 1, py + size - 1, c);
            }
        }
    }
}

void Surface::draw_stroke_text(int x, int y, std::string_view text) {
    std::vector<Segment> segments;
    stroke_text_segments(x, y, text, font_size_, segments);
    const uint8_t c = static_cast<uint8_t>(color_);
    for (const Segment& s : segments) thin_line(s.x1, s.y1, s.x2, s.y2, c);
}

}  // namespace lullopy
