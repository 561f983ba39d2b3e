// The graphics surface: the values and edge rules the program and the
// picture files rely on.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lullopy {
namespace {

// The box starts inside out, so the first pixel folded in with min and max sets all four edges. If
// none is, left stays above right and empty() reports it. The edges are inclusive: a single pixel
// at 5 gives left = right = 5.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
};

// Every test gets its own Surface, so nothing drawn in one test reaches the next. The members are
// public because the checks in FloodfillBorders read s and count() through a plain SurfaceTest
// reference.
class SurfaceTest : public ::testing::Test {
public:
    Surface s;

    // Reads the raw pixel array, one byte per pixel row after row, and adds each comparison as 0
    // or 1. Counting colour 0 and comparing with the screen area is how the tests show that
    // nothing was drawn.
    int count(int color) const {
        int n = 0;
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) n += s.pixels()[i] == color;
        return n;
    }
    // Bounds of every pixel that is not colour 0.
    Box ink() const {
        // Drawing in colour 0 leaves no trace here, so a test that relies on these bounds must
        // draw in another colour.
        Box b;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if (s.getpixel(x, y) != 0) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    std::vector<uint8_t> snapshot() const {
        // The two pointers select the vector's range constructor, so this is a copy of the whole
        // screen that later drawing can't alter.
        return {s.pixels(), s.pixels() + kScreenWidth * kScreenHeight};
    }
    // The block is sized by imagesize(), which answers 65535 for any rectangle too big for a
    // block, so only rectangles below that limit come back whole. The vector starts zeroed, so
    // bytes getimage leaves alone read as 0.
    std::vector<uint8_t> capture(int l, int t, int r, int b) const {
        std::vector<uint8_t> block(Surface::imagesize(l, t, r, b));
        s.getimage(l, t, r, b, block);
        return block;
    }
};

// The colour of one pixel of a block, read by the documented layout.
int block_pixel(const std::vector<uint8_t>& block, int x, int y) {
    // The header stores width minus one, low byte first. A stored 50 means 51 pixels, which round
    // up to 7 bytes per plane and so 28 bytes for a row of four planes.
    int width = (block[0] | block[1] << 8) + 1;
    int plane_bytes = (width + 7) / 8;
    int v = 0;
    for (int plane = 0; plane < 4; ++plane) {
        // Each row holds its four planes one after another, and the leftmost pixel is the top bit
        // of its byte. Pixel x = 9 is therefore in byte 1 of each plane, at bit 6, and plane n
        // supplies bit n of the colour.
        uint8_t byte = block[4 + (y * 4 + plane) * plane_bytes + x / 8];
        v |= (byte >> (7 - x % 8) & 1) << plane;
    }
    return v;
}

// The low three bits of a code add 0xAA to blue, green and red, and the next three add 0x55 in the
// same order. Code 20 is 16 + 4, so red gets 0xAA and green 0x55, while 62 lacks only the strong
// blue and gives 0xFFFF55.
TEST(Surface, EgaColourCodes) {
    struct Case {
        uint8_t code;
        uint32_t rgb;
    } cases[] = {{0, 0x000000},  {1, 0x0000AA},  {7, 0xAAAAAA},  {20, 0xAA5500},
                 {56, 0x555555}, {57, 0x5555FF}, {62, 0xFFFF55}, {63, 0xFFFFFF}};
    for (auto c : cases) EXPECT_EQ(ega_rgb(c.code), c.rgb) << int(c.code);
}

// Each setting is first moved away from its default, so the checks can't pass merely because a new
// surface already had the right value. The blank screen is checked before the later checks draw on
// it.
TEST_F(SurfaceTest, ResetRestoresTheInitgraphState) {
    s.setcolor(3);
    s.setfillstyle(1, 4);
    s.setlinestyle(0, 0, 3);
    s.settextstyle(2, 0, 7);
    s.moveto(50, 60);
    s.bar(0, 0, 10, 10);
    PaletteRecord grey{16, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}};
    s.setallpalette(grey);
    s.reset();

    EXPECT_EQ(count(0), kScreenWidth * kScreenHeight);
    EXPECT_EQ(s.palette(), (Palette{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}));
    EXPECT_EQ(s.getcolor(), 15);
    EXPECT_EQ(s.getx(), 0);
    EXPECT_EQ(s.gety(), 0);
    EXPECT_EQ(s.textheight("H"), 8);  // font 0, size 1
    s.bar(100, 100, 100, 100);
    EXPECT_EQ(s.getpixel(100, 100), 15);  // solid fill, colour 15
    s.line(200, 200, 210, 200);
    // A line three pixels thick would also cover the row above, so this blank pixel shows that the
    // thickness set before the reset is gone.
    EXPECT_EQ(s.getpixel(205, 199), 0);  // thin lines
    EXPECT_EQ(s.getpixel(205, 200), 15);
}

TEST_F(SurfaceTest, ClearviewportBlanksAndHomes) {
    s.bar(0, 0, kMaxX, kMaxY);
    s.moveto(7, 9);
    s.clearviewport();
    EXPECT_EQ(count(0), kScreenWidth * kScreenHeight);
    EXPECT_EQ(s.getx(), 0);
    EXPECT_EQ(s.gety(), 0);
}

TEST_F(SurfaceTest, LinetoDrawsFromAndMovesTheCurrentPosition) {
    s.moveto(10, 10);
    s.lineto(20, 10);
    s.lineto(20, 20);
    EXPECT_EQ(s.getx(), 20);
    EXPECT_EQ(s.gety(), 20);
    EXPECT_EQ(s.getpixel(10, 10), 15);
    EXPECT_EQ(s.getpixel(20, 15), 15);
    // Both segments have 11 pixels, 10 to 20 inclusive, and share the corner at (20, 10), which
    // leaves 21.
    EXPECT_EQ(count(15), 21);
    s.line(0, 30, 5, 30);  // line leaves the position alone
    EXPECT_EQ(s.getx(), 20);
}

TEST_F(SurfaceTest, LinesAreConnectedWithOnePixelPerMajorStep) {
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{10, 10, 300, 97},
                 {300, 97, 10, 10},
                 {5, 400, 40, 3},
                 {100, 100, 100, 100},
                 // partly off the screen: the visible part has no gaps
                 {-300, -50, 900, 400},
                 {320, -1000, 300, 1000}};
    for (auto c : cases) {
        s.clearviewport();
        s.line(c.x1, c.y1, c.x2, c.y2);
        // The major axis is the one with the longer extent, and a tie goes to x. The slope against
        // it is at most one, so a connected line has one pixel per step and moves at most one
        // pixel sideways between steps.
        bool x_major = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
        // The range of steps is cut to the screen. The line from (-300, -50) to (900, 400) is
        // walked from x = 0 to 639, where it runs from about y = 62 to y = 302.
        int lo = std::max(0, std::min(x_major ? c.x1 : c.y1, x_major ? c.x2 : c.y2));
        int hi = std::min(x_major ? kMaxX : kMaxY,
                          std::max(x_major ? c.x1 : c.y1, x_major ? c.x2 : c.y2));
        int previous = -1;
        for (int a = lo; a <= hi; ++a) {
            int found = 0, at = -1;
            for (int b = 0; b < (x_major ? kScreenHeight : kScreenWidth); ++b) {
                if ((x_major ? s.getpixel(a, b) : s.getpixel(b, a)) != 15) continue;
                ++found;
                at = b;
            }
            if (found == 0) continue;  // the line may leave through the other axis
            EXPECT_EQ(found, 1) << c.x1 << "," << c.y1 << " step " << a;
            if (previous >= 0) {
                EXPECT_LE(std::abs(at - previous), 1) << "gap at step " << a;
            }
            previous = at;
        }
        // Ends that lie on the screen must be painted exactly, whichever way round the line was
        // given. Ends outside it have no pixel to check.
        for (auto [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
            if (x >= 0 && y >= 0 && x <= kMaxX && y <= kMaxY) {
                EXPECT_EQ(s.getpixel(x, y), 15) << "end " << x << "," << y;
            }
        }
    }
}

TEST_F(SurfaceTest, ThickLinesAreThreePixelsAcross) {
    struct Case {
        int x1, y1, x2, y2;
        int thickness;
    } cases[] = {{10, 100, 200, 100, 3}, {50, 10, 50, 300, 3},   {10, 10, 210, 150, 3},
                 {10, 10, 80, 300, 3},   {10, 100, 200, 100, 1}, {10, 10, 210, 150, 1}};
    for (auto c : cases) {
        s.reset();
        s.setlinestyle(0, 0, c.thickness);
        s.line(c.x1, c.y1, c.x2, c.y2);
        // Thickness is counted along the minor axis, not at right angles to the line, so a slanted
        // line also has three pixels in each column or row. The bounds below need each case to run
        // upwards along its major axis.
        bool x_major = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
        // Across every step of the major axis (ends excluded) the line is as
        // many pixels wide as its thickness.
        int lo = (x_major ? c.x1 : c.y1) + 1, hi = (x_major ? c.x2 : c.y2) - 1;
        for (int a = lo; a <= hi; ++a) {
            int found = 0;
            for (int b = 0; b < (x_major ? kScreenHeight : kScreenWidth); ++b)
                found += (x_major ? s.getpixel(a, b) : s.getpixel(b, a)) == 15;
            // The assertion ends the test at the first bad step, where an expectation would report
            // every step of the line.
            ASSERT_EQ(found, c.thickness) << c.x1 << "," << c.y1 << " step " << a;
        }
    }
    s.reset();
    // The reset just before put the thickness back to one, so a refused value leaves a line of 11
    // pixels, from 10 to 20 inclusive.
    s.setlinestyle(0, 0, 2);  // refused: stays thin
    s.line(10, 10, 20, 10);
    EXPECT_EQ(count(15), 11);
}

TEST_F(SurfaceTest, CirclesLieOnTheirRadiusAndAreSymmetric) {
    for (int r : {1, 5, 50, 200}) {
        s.clearviewport();
        s.circle(320, 240, r);
        int n = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                if (s.getpixel(x, y) != 15) continue;
                ++n;
                int dx = x - 320, dy = y - 240;
                // Each painted pixel must lie within three quarters of a pixel of the true circle.
                // The mirror and the swap of dx and dy checked next, applied to every pixel,
                // together give all eight symmetries.
                EXPECT_LT(std::abs(std::hypot(dx, dy) - r), 0.75) << "r " << r;
                EXPECT_EQ(s.getpixel(320 - dx, 240 + dy), 15);
                EXPECT_EQ(s.getpixel(320 + dy, 240 + dx), 15);
            }
        // The distance check alone would accept an outline with most of its pixels missing. This
        // lower bound demands enough of them, for example 200 at radius 50.
        EXPECT_GE(n, 4 * r) << "r " << r;
    }
}

TEST_F(SurfaceTest, FillellipseIsFilledAndOutlined) {
    s.setcolor(14);
    s.setfillstyle(1, 2);
    // The radii reach from the centre to the outline itself: 320 + 100 puts the outline at x =
    // 420, with the fill ending at 419. The two colours differ so that the border between them can
    // be seen.
    s.fillellipse(320, 240, 100, 40);
    EXPECT_EQ(s.getpixel(320, 240), 2);
    EXPECT_EQ(s.getpixel(419, 240), 2);
    EXPECT_EQ(s.getpixel(420, 240), 14);
    EXPECT_EQ(s.getpixel(220, 240), 14);
    EXPECT_EQ(s.getpixel(320, 200), 14);
    EXPECT_EQ(s.getpixel(320, 280), 14);
    EXPECT_EQ(s.getpixel(421, 240), 0);
    EXPECT_EQ(s.getpixel(320, 281), 0);
    Box b = ink();
    EXPECT_EQ(b.left, 220);
    EXPECT_EQ(b.right, 420);
    EXPECT_EQ(b.top, 200);
    EXPECT_EQ(b.bottom, 280);
}

TEST_F(SurfaceTest, BarFillsWithoutOutlineAndAcceptsEitherCornerOrder) {
    s.setcolor(14);
    s.setfillstyle(1, 3);
    s.bar(50, 120, 0, 100);
    // Both corners belong to the bar, so 0 to 50 by 100 to 120 is 51 x 21 pixels. The drawing
    // colour differs from the fill, so an outline would show up in the next check.
    EXPECT_EQ(count(3), 51 * 21);
    EXPECT_EQ(count(14), 0);
    Box b = ink();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 100);
    EXPECT_EQ(b.right, 50);
    EXPECT_EQ(b.bottom, 120);
}

// Whatever the coordinates, drawing stays on the screen and ends promptly.
TEST_F(SurfaceTest, FarCoordinatesAreClipped) {
    // The length of this line, INT_MAX - INT_MIN, does not fit in an int, yet exactly one full row
    // must appear.
    s.line(INT_MIN, 240, INT_MAX, 240);
    EXPECT_EQ(count(15), kScreenWidth);
    EXPECT_EQ(ink().top, 240);
    EXPECT_EQ(ink().bottom, 240);

    s.clearviewport();
    s.circle(320, 240, INT_MAX);  // the screen lies inside it
    s.circle(INT_MIN, INT_MAX, INT_MAX);
    // Nothing in this group touches the screen, so one count at the end covers all of it. The
    // rectangle encloses the screen with its four sides just outside.
    s.rectangle(-5, -5, kScreenWidth + 4, kScreenHeight + 4);
    s.outtextxy(INT_MAX - 5, INT_MIN, "HELLO");
    s.settextstyle(2, 0, 7);
    s.outtextxy(INT_MIN, INT_MAX - 3, "HELLO");
    s.moveto(INT_MIN, INT_MIN);
    s.lineto(INT_MAX, INT_MIN);
    s.putpixel(-1, 0, 15);
    // In an array stored row after row, x = 640 on row 0 would be the first pixel of row 1, so x
    // has to be checked by itself and not just the final index.
    s.putpixel(kScreenWidth, 0, 15);
    EXPECT_EQ(count(0), kScreenWidth * kScreenHeight);

    // The centre is at y = 1000240 and the radius is 999900, so the highest point falls on row
    // 340.
    s.circle(320, 240 + 1000000, 1000000 - 100);  // only its top shows
    EXPECT_EQ(s.getpixel(320, 340), 15);
    EXPECT_EQ(ink().top, 340);

    s.setfillstyle(1, 5);
    s.fillellipse(0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(count(5), kScreenWidth * kScreenHeight);
    s.setfillstyle(1, 6);
    s.bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(count(6), kScreenWidth * kScreenHeight);
}

// A block takes 4 header bytes, 4 planes of whole bytes for each row, and 2 bytes of padding. For
// 51 x 21 pixels that is 4 + 21 * 4 * 7 + 2 = 594. A total above 65534 is reported as 65535,
// however far apart the corners are.
TEST(SurfaceImage, ImagesizeTable) {
    struct Case {
        int l, t, r, b;
        unsigned size;
    } cases[] = {
        {0, 100, 50, 120, 594},  // the highlight bar
        {50, 120, 0, 100, 594},  // corners in either order
        {0, 0, 0, 0, 10},
        {0, 0, 7, 0, 10},
        {0, 0, 8, 0, 14},
        {0, 0, 639, 96, 31046},  // a strip of a full-screen picture
        {0, 0, 7, 16381, 65534},
        {0, 0, 7, 16382, 65535},  // 65538: too big
        {0, 0, 639, 479, 65535},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 65535},
        {0, INT_MIN, 0, INT_MAX, 65535},
    };
    for (auto c : cases)
        EXPECT_EQ(Surface::imagesize(c.l, c.t, c.r, c.b), c.size)
            << c.l << "," << c.t << "," << c.r << "," << c.b;
}

TEST_F(SurfaceTest, BarCaptureRoundTrip) {
    s.setcolor(1);
    s.setfillstyle(1, 1);
    s.bar(0, 100, 50, 120);
    std::vector<uint8_t> block = capture(0, 100, 50, 120);
    ASSERT_EQ(block.size(), 594u);
    EXPECT_EQ(block[0], 50);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 20);
    EXPECT_EQ(block[3], 0);
    // Row 0: plane 0 holds six full bytes and three pixels of the seventh;
    // the other planes are empty.
    const std::vector<uint8_t> row0(block.begin() + 4, block.begin() + 4 + 28);
    std::vector<uint8_t> expected(28, 0);
    for (int i = 0; i < 6; ++i) expected[i] = 0xFF;
    expected[6] = 0xE0;
    EXPECT_EQ(row0, expected);
    // The pixel data ends after 4 + 21 * 28 = 592 bytes, so these last two are the padding.
    EXPECT_EQ(block[592], 0);
    EXPECT_EQ(block[593], 0);

    // Exclusive-or of the bar with itself gives 1 ^ 1 = 0, which erases it.
    s.putimage(0, 100, block, XOR_PUT);
    EXPECT_EQ(count(0), kScreenWidth * kScreenHeight);

    // Drawn with exclusive-or elsewhere it shows as the same bar; twice, it
    // leaves the screen as it was.
    s.putimage(65, 200, block, XOR_PUT);
    EXPECT_EQ(count(1), 51 * 21);
    EXPECT_EQ(ink().left, 65);
    EXPECT_EQ(ink().bottom, 220);
    s.putimage(65, 200, block, XOR_PUT);
    EXPECT_EQ(count(0), kScreenWidth * kScreenHeight);
}

TEST_F(SurfaceTest, GetimageReadsOffScreenAsZeroAndStaysInItsBlock) {
    // Column c gets colour c, so a shift of the captured block shows as a wrong colour. The
    // capture starts two columns left of the screen and one row above it, so block pixel (2, 1) is
    // screen pixel (0, 0).
    for (int c = 0; c < 16; ++c) {
        s.setfillstyle(1, c);
        s.bar(c, 0, c, 3);
    }
    std::vector<uint8_t> block = capture(-2, -1, 17, 3);
    ASSERT_EQ(block.size(), 6u + 5 * 4 * 3);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(block_pixel(block, x, 0), 0) << x;  // above the screen
        EXPECT_EQ(block_pixel(block, x, 1), (x >= 2 && x < 18) ? x - 2 : 0) << x;  // left of it
    }

    // A block shorter than the rectangle needs is filled as far as it goes.
    std::vector<uint8_t> buffer(200, 0xAB);
    // The span covers only the first half of the buffer, and the marker bytes in the second half
    // reveal any write past its end.
    s.getimage(0, 0, 639, 479, std::span<uint8_t>(buffer.data(), 100));
    for (size_t i = 100; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xAB) << i;
    std::fill(buffer.begin(), buffer.end(), 0xAB);
    s.getimage(0, 0, 10, 10, std::span<uint8_t>(buffer.data(), 3));
    EXPECT_EQ(buffer[0], 0xAB);  // no room even for the header
}

TEST_F(SurfaceTest, PutimageEdgeRules) {
    // A 10 x 6 block of colours 1..6, one per row.
    for (int row = 0; row < 6; ++row) {
        s.setfillstyle(1, row + 1);
        s.bar(0, row, 9, row);
    }
    const std::vector<uint8_t> block = capture(0, 0, 9, 5);
    // Ten pixels need 2 bytes per plane, so six rows take 48 bytes after the header, 52 in all.
    // The captured block has 54 with its padding, which putimage does not require.
    const size_t needed = 4 + 6 * 4 * 2;
    struct Case {
        const char* what;
        int x, y;
        size_t size;
        int rows;  // rows expected on the screen
    } cases[] = {
        {"inside", 100, 100, block.size(), 6},
        {"left of the screen", -1, 100, block.size(), 0},
        {"above the screen", 100, -1, block.size(), 0},
        {"right edge at 639", 630, 100, block.size(), 6},
        {"right edge at 640", 631, 100, block.size(), 0},
        {"rows below 479 cut", 100, 476, block.size(), 4},
        {"below the screen", 100, 480, block.size(), 0},
        {"without the padding", 100, 100, needed, 6},
        {"one byte short", 100, 100, needed - 1, 0},
        {"header only", 100, 100, 4, 0},
        {"shorter than a header", 100, 100, 3, 0},
        {"empty", 100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        s.clearviewport();
        // An image that crosses the left, top or right edge is dropped whole, while one that
        // crosses the bottom loses only its lower rows. At y = 476 rows 476 to 479 remain, which
        // makes 4 x 10 pixels.
        s.putimage(c.x, c.y, std::span<const uint8_t>(block.data(), c.size), COPY_PUT);
        EXPECT_EQ(kScreenWidth * kScreenHeight - count(0), c.rows * 10) << c.what;
        for (int row = 0; row < c.rows; ++row)
            EXPECT_EQ(s.getpixel(c.x + 9, c.y + row), row + 1) << c.what;
    }

    // A header that claims the whole screen over a small block draws nothing.
    std::vector<uint8_t> liar = block;
    // The bytes spell 0x027F = 639 and 0x01DF = 479, a 640 x 480 image that would need 153600
    // bytes of pixels where the block has only 54 in total.
    liar[0] = 0x7F;
    liar[1] = 0x02;
    liar[2] = 0xDF;
    liar[3] = 0x01;
    s.clearviewport();
    s.putimage(0, 0, liar, COPY_PUT);
    EXPECT_EQ(count(0), kScreenWidth * kScreenHeight);
}

TEST_F(SurfaceTest, PutimageCopyReplacesAndXorTwiceRestores) {
    for (int c = 0; c < 16; ++c) {
        s.setfillstyle(1, c);
        s.bar(0, c, 30, c);
    }
    // The stripes captured are rows 2 to 7, so the block is 10 x 6 pixels in colours 2 to 7.
    // Copied to (205, 205) it ends at (214, 210) in colour 7, and the next pixel to the right is
    // still the background.
    const std::vector<uint8_t> block = capture(3, 2, 12, 7);
    s.setfillstyle(1, 9);
    s.bar(200, 200, 260, 260);
    const std::vector<uint8_t> before = snapshot();
    s.putimage(205, 205, block, XOR_PUT);
    EXPECT_EQ(s.getpixel(205, 205), 9 ^ 2);
    s.putimage(205, 205, block, XOR_PUT);
    EXPECT_EQ(snapshot(), before);
    s.putimage(205, 205, block, COPY_PUT);
    EXPECT_EQ(s.getpixel(205, 205), 2);
    EXPECT_EQ(s.getpixel(214, 210), 7);
    EXPECT_EQ(s.getpixel(215, 210), 9);
}

TEST_F(SurfaceTest, FloodfillBorders) {
    struct Case {
        const char* what;
        std::function<void(Surface&)> draw;
        int seed_x, seed_y, fill, border;
        std::function<void(const SurfaceTest&)> check;
    };
    auto box = [](Surface& s) {
        s.setcolor(4);
        s.rectangle(100, 100, 200, 200);
    };
    // The box spans 101 pixels each way. Its outline has 4 * 101 pixels less the 4 corners counted
    // twice, which is 400, and 99 x 99 lie inside it.
    const int inside = 99 * 99, whole = kScreenWidth * kScreenHeight, frame = 4 * 100;
    const Case cases[] = {
        {"closed box", box, 150, 150, 2, 4,
         [&](const SurfaceTest& t) {
             EXPECT_EQ(t.count(2), inside);
             EXPECT_EQ(t.count(4), frame);
         }},
        {"outside the box", box, 10, 10, 2, 4,
         [&](const SurfaceTest& t) { EXPECT_EQ(t.count(2), whole - inside - frame); }},
        {"gap in the border leaks",
         [&](Surface& s) {
             box(s);
             // The opened pixel is filled as well, so everything ends up in the fill colour except
             // the remaining 399 pixels of the outline.
             s.putpixel(150, 100, 0);
         },
         150, 150, 2, 4, [&](const SurfaceTest& t) { EXPECT_EQ(t.count(2), whole - frame + 1); }},
        {"other colours are filled over",
         [&](Surface& s) {
             box(s);
             s.putpixel(120, 120, 9);
             // The fill has to cross this wall to reach the right half, so having the fill colour
             // can't by itself mark a pixel as already visited.
             s.setcolor(2);  // a wall of the fill colour itself does not stop it
             s.line(150, 101, 150, 199);
         },
         110, 150, 2, 4, [&](const SurfaceTest& t) { EXPECT_EQ(t.count(2), inside); }},
        {"winding area",  // walls from top and bottom in turn make a serpentine
         [&](Surface& s) {
             // Each wall has 90 pixels and leaves 9 open, in turn at the bottom (rows 191 to 199)
             // and at the top (rows 101 to 109). The fill must go down and up again to reach the
             // last lane.
             box(s);
             for (int x : {120, 160}) s.line(x, 101, x, 190);
             for (int x : {140, 180}) s.line(x, 110, x, 199);
         },
         110, 150, 2, 4, [&](const SurfaceTest& t) { EXPECT_EQ(t.count(2), inside - 4 * 90); }},
        {"seed on the border", box, 100, 150, 2, 4,
         [&](const SurfaceTest& t) { EXPECT_EQ(t.count(0), whole - frame); }},
        {"seed off the screen", box, -1, 150, 2, 4,
         [&](const SurfaceTest& t) { EXPECT_EQ(t.count(0), whole - frame); }},
        {"seed below the screen", box, 150, 480, 2, 4,
         [&](const SurfaceTest& t) { EXPECT_EQ(t.count(0), whole - frame); }},
        {"fill colour is the border colour", box, 150, 150, 4, 4,
         [&](const SurfaceTest& t) { EXPECT_EQ(t.count(4), inside + frame); }},
        {"fill colour is the area's colour",
         [&](Surface& s) {
             box(s);
             s.setfillstyle(1, 2);
             s.bar(101, 101, 199, 199);
         },
         150, 150, 2, 4, [&](const SurfaceTest& t) { EXPECT_EQ(t.count(2), inside); }},
        {"circle outline holds",
         [](Surface& s) {
             s.setcolor(4);
             // Where two outline pixels meet only at a corner, the fill must not slip between
             // them. The disc has about pi * 50 * 50 = 7854 pixels, and the bound of 7000 leaves
             // room for the outline.
             s.circle(320, 240, 50);
         },
         320, 240, 2, 4,
         [](const SurfaceTest& t) {
             EXPECT_EQ(t.s.getpixel(0, 0), 0);
             EXPECT_GT(t.count(2), 7000);
         }},
        {"whole screen", [](Surface&) {}, 639, 479, 3, 15,
         [&](const SurfaceTest& t) { EXPECT_EQ(t.count(3), whole); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.reset();
        c.draw(s);
        // The fill style is set after the scene is drawn because a scene may set one of its own,
        // as the case with the already coloured area does.
        s.setfillstyle(1, c.fill);
        s.floodfill(c.seed_x, c.seed_y, c.border);
        c.check(*this);
    }
}

// A record is a count and sixteen signed codes. Only the first count entries are read, at most 16.
// A negative code keeps the present entry, and a larger one is cut to its low six bits, so 69
// becomes 5 and 127 becomes 63.
TEST_F(SurfaceTest, SetallpaletteRules) {
    const Palette def = kDefaultPalette;
    struct Case {
        const char* what;
        PaletteRecord record;
        Palette expected;
    } cases[] = {
        {"count 0", {0, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}}, def},
        {"count 3",
         {3, {9, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}},
         {9, 10, 11, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}},
        {"count 16",
         {16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"count above 16",
         {200, {63, 62, 61, 60, 59, 58, 57, 56, 7, 20, 5, 4, 3, 2, 1, 0}},
         {63, 62, 61, 60, 59, 58, 57, 56, 7, 20, 5, 4, 3, 2, 1, 0}},
        {"negative entries kept",
         {16, {-1, 33, -128, 44, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0}},
         {0, 33, 2, 44, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 0}},
        {"codes above 63",
         {2, {64 + 5, 127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         {5, 63, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}},
    };
    for (const Case& c : cases) {
        // Entries a record leaves alone keep their present value, so each case must start from the
        // default palette for its expected result to hold.
        s.reset();
        s.setallpalette(c.record);
        EXPECT_EQ(s.palette(), c.expected) << c.what;
    }
}

TEST_F(SurfaceTest, PaletteRecoloursWhatIsOnTheScreen) {
    s.setfillstyle(1, 1);
    s.bar(0, 0, 9, 9);
    std::vector<uint32_t> rgb(kScreenWidth * kScreenHeight);
    s.to_rgb(rgb);
    EXPECT_EQ(rgb[0], 0x0000AAu);
    const uint64_t before = s.generation();
    // Pixels hold palette indexes, so changing entry 1 recolours the bar with no pixel rewritten.
    // The -1 keeps entry 0 black, and the generation must still grow because the picture looks
    // different.
    s.setallpalette({2, {-1, 36}});
    EXPECT_GT(s.generation(), before);
    s.to_rgb(rgb);
    EXPECT_EQ(rgb[0], ega_rgb(36));
    EXPECT_EQ(rgb[kScreenWidth * 100], 0u);
}

TEST_F(SurfaceTest, GenerationGrowsWithEveryVisibleChange) {
    // Captured from a blank screen, the block is all colour 0, so putting it with exclusive-or
    // changes no pixel. The generation must grow even then, as it must when the blank screen is
    // cleared.
    std::vector<uint8_t> block = capture(0, 0, 3, 3);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"clearviewport", [&] { s.clearviewport(); }},
        {"line", [&] { s.line(0, 0, 5, 5); }},
        {"lineto", [&] { s.lineto(5, 5); }},
        {"circle", [&] { s.circle(50, 50, 5); }},
        {"fillellipse", [&] { s.fillellipse(50, 50, 5, 3); }},
        {"rectangle", [&] { s.rectangle(1, 1, 5, 5); }},
        {"floodfill", [&] { s.floodfill(300, 300, 15); }},
        {"bar", [&] { s.bar(1, 1, 5, 5); }},
        {"putpixel", [&] { s.putpixel(1, 1, 3); }},
        {"outtextxy", [&] { s.outtextxy(1, 1, "A"); }},
        {"putimage", [&] { s.putimage(10, 10, block, XOR_PUT); }},
        {"setallpalette",
         [&] {
             s.setallpalette({1, {9}});
         }},
    };
    for (const auto& [name, change] : changes) {
        const uint64_t before = s.generation();
        change();
        EXPECT_GT(s.generation(), before) << name;
    }
}

// The stroked font advances 11.75 pixels per character, and the width is rounded once for the
// whole text. "Jack" is 4 * 11.75 = 47, where rounding each character would give 48, and over 43
// characters the difference would reach 11 pixels.
TEST_F(SurfaceTest, TextMetrics) {
    struct Case {
        int font, size;
        const char* text;
        int height, width;
    } cases[] = {
        {0, 7, "LULLOPY", 56, 7 * 56},
        {0, 1, "H", 8, 8},
        {0, 0, "H", 8, 8},    // sizes below 1 count as 1
        {3, 7, "H", 8, 8},    // no such stroked font: font 0 at size 1
        {2, 7, "H", 18, 12},  // 11.75 rounded
        {2, 7, "Jack", 18, 47},
        {2, 7, "      1. BAA                        8. MARY", 18, 505},  // 43 x 11.75 = 505.25
    };
    for (auto c : cases) {
        s.settextstyle(c.font, 0, c.size);
        EXPECT_EQ(s.textheight("H"), c.height) << c.font << "/" << c.size;
        EXPECT_EQ(s.textwidth(c.text), c.width) << c.text;
    }
    s.settextstyle(2, 0, 7);
    for (int n : {1, 2, 4, 13, 40, 55})
        EXPECT_NEAR(s.textwidth(std::string(n, 'a')), n * 11.75, 0.5) << n;
}

// Each glyph of the stroked font is centred in its own cell of 11.75
// pixels, so a syllable stays under its highlight position however far
// along the line it stands.
TEST_F(SurfaceTest, StrokedGlyphsSitInTheirCells) {
    s.settextstyle(2, 0, 7);
    for (int cell : {0, 1, 7, 20, 39, 52}) {
        s.clearviewport();
        s.outtextxy(3, 200, std::string(cell, ' ') + "H");
        Box b = ink();
        double centre = (b.left + b.right) / 2.0;
        // Cell 20 has its centre at 3 + 20.5 * 11.75 = 243.875. If each advance were rounded to
        // 12, the glyph in cell 52 would stand 13 pixels too far right, more than a whole cell.
        EXPECT_NEAR(centre, 3 + (cell + 0.5) * 11.75, 1.0) << cell;
        EXPECT_GE(b.left, 3 + cell * 11.75) << cell;
        EXPECT_LT(b.right, 3 + (cell + 1) * 11.75) << cell;
    }
    // Characters without a glyph take their cell too.
    s.clearviewport();
    // The H follows two characters without a glyph, so it belongs in the third cell, centred 2.5
    // cells along. It also ends the hex escape before it, since H is not a hex digit.
    s.outtextxy(3, 200, "\x01\xffH");
    EXPECT_NEAR((ink().left + ink().right) / 2.0, 3 + 2.5 * 11.75, 1.0);
}

TEST_F(SurfaceTest, StrokedLineFitsItsTwentyPixelPitch) {
    s.settextstyle(2, 0, 7);
    s.outtextxy(0, 200, "HELLO Jack, gjpqy 1234 Baa! Wool?");
    Box b = ink();
    // The text mixes capitals with letters that hang below the line, so it tests both limits. Rows
    // 200 to 219 are exactly 20, so lines set 20 pixels apart can't touch.
    EXPECT_GE(b.top, 200);
    EXPECT_LE(b.bottom, 219);
    EXPECT_LE(b.right, s.textwidth("HELLO Jack, gjpqy 1234 Baa! Wool?"));
    EXPECT_EQ(count(15) + count(0), kScreenWidth * kScreenHeight);  // drawn in the colour
}

TEST_F(SurfaceTest, BitmapTextCellsAndMagnification) {
    s.settextstyle(0, 0, 7);
    s.setcolor(14);
    // At size 7 each cell is 8 * 7 = 56 pixels wide. The blank cell takes 100 to 155, and the L
    // must start at 156 and end before 212.
    s.outtextxy(100, 100, "\x01L");  // no glyph: a blank cell
    Box b = ink();
    // L's stem is the first two columns and its foot the seventh row.
    EXPECT_EQ(b.left, 100 + 56);
    EXPECT_EQ(b.top, 100);
    EXPECT_EQ(b.bottom, 100 + 7 * 7 - 1);
    EXPECT_LT(b.right, 100 + 2 * 56);
    EXPECT_EQ(count(14) % 49, 0);  // whole 7 x 7 blocks
    EXPECT_EQ(s.getx(), 0);        // outtextxy leaves the position alone
}

}  // namespace
}  // namespace lullopy
