// Picture files: one block or five strips, the palette first, the origin
// afterwards, and damaged files that never crash or draw garbage.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/picture.h"
#include "fake_host.h"
#include "platform/bgi.h"
#include "platform/memory.h"
#include "platform/trace.h"
#include "shell/state.h"
#include "sim_run.h"

namespace lullopy {
namespace {

using Bytes = std::vector<uint8_t>;

// The colour of the source picture's pixel: every row its own stripe, so a
// strip drawn at the wrong place shows.
int source_colour(int x, int y) { return (y / 3 + x / 50) % 15 + 1; }

// Draws the rows on a scratch surface and takes them back with getimage, so the block has the
// layout putimage expects. Colours are computed from top + y: a strip's row 0 carries the colour
// of its row in the whole picture, not that of row 0.
Bytes block_of(int width, int top, int rows) {
    Surface s;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) s.putpixel(x, y, source_colour(x, top + y));
    Bytes block(Surface::imagesize(0, 0, width - 1, rows - 1));
    s.getimage(0, 0, width - 1, rows - 1, block);
    return block;
}

// Low byte first. It overwrites two bytes in place and never grows the buffer, so at + 1 must
// already lie inside it.
void put16(Bytes& b, size_t at, int v) {
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}

// A picture file as the program's pictures are made: header, then one block
// or five strips.
Bytes picture_file(int width, int height, PaletteRecord palette = {16, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}) {
    // The vector starts zeroed, so header bytes not set below stay 0. The palette size is at byte
    // 2, the sixteen colours at 3 to 18, the largest x at 19 and the largest y at 21. A colour of
    // -1 is stored as 0xff.
    Bytes file(kPictureHeaderSize);
    file[2] = palette.size;
    for (int i = 0; i < 16; ++i) file[3 + i] = static_cast<uint8_t>(palette.colors[i]);
    put16(file, 19, width - 1);
    put16(file, 21, height - 1);
    // Low byte of the offset at which the picture data starts. The damage cases further down
    // change bytes 25 and 26 of the same field.
    file[23] = kPictureHeaderSize;
    if (height - 1 <= kSingleBlockMaxY) {
        Bytes block = block_of(width, 0, height);
        file.insert(file.end(), block.begin(), block.end());
    } else {
        // Each strip has h + 1 rows, so five of them can run past the stated height: 282 / 5 = 56
        // gives 57 rows a strip and 285 in total. The extra rows simply continue the stripe
        // pattern.
        int h = height / 5;
        for (int strip = 0; strip < 5; ++strip) {
            Bytes block = block_of(width, strip * (h + 1), h + 1);
            file.insert(file.end(), block.begin(), block.end());
        }
    }
    return file;
}

// Gives each test a cleared screen and its own directory, which goes away with its contents when
// the test ends.
class PictureTest : public ::testing::Test, public testing::ProgramFixture {
protected:
    PictureTest() : dir(testing::make_temp_dir()) { clearviewport(); }
    ~PictureTest() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before show_picture opens it. Both picture_name and PictureOrigin are program state and stay
    // set after the call.
    void show(const Bytes& file, int x = 0, int y = 0) {
        picture_name = dir + "/p.bgi";
        std::ofstream(picture_name, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), file.size());
        PictureOrigin = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
        show_picture();
    }
    // True when the screen shows the source picture's rows [top, bottom) at (x0, y0).
    bool shows_rows(int width, int top, int bottom, int x0 = 0, int y0 = 0) {
        // Rows below the screen are left out, so a picture cut off at the bottom still passes.
        // Every seventh column is sampled.
        for (int y = top; y < bottom && y0 + y <= kMaxY; ++y)
            for (int x = 0; x < width; x += 7)
                if (screen().getpixel(x0 + x, y0 + y) != source_colour(x, y)) return false;
        return true;
    }
    // Compares colour numbers, not the colours seen, so the palette has no influence. Source
    // pixels are 1 to 15, so a single drawn one is noticed.
    bool blank() {
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
            if (screen().pixels()[i]) return false;
        return true;
    }

    std::string dir;
};

// Strips move the origin down by their full height, not by the picture's: 5 * 57 = 285 for 282
// rows and 5 * 97 = 485 for 480. One block leaves it where it was.
TEST_F(PictureTest, OneBlockOrFiveStripsAndTheOriginAfterwards) {
    struct Case {
        int width, height, origin_x;
        int origin_y_after;
    } cases[] = {
        {120, 281, 30, 0},    // ymax 280: one block, origin unchanged
        {120, 282, 30, 285},  // ymax 281: strips of 57 rows
        {640, 480, 0, 485},   // ymax 479: strips of 97 rows, the last cut at the bottom
    };
    for (const Case& c : cases) {
        clearviewport();
        show(picture_file(c.width, c.height), c.origin_x, 0);
        EXPECT_TRUE(shows_rows(c.width, 0, c.height, c.origin_x)) << c.height;
        EXPECT_EQ(PictureOrigin.y, c.origin_y_after) << c.height;
        EXPECT_EQ(PictureOrigin.x, c.origin_x);
    }
}

// The second show_picture relies on the name and origin left by the first call, with the screen
// cleared in between so that old pixels can't pass for new ones.
TEST_F(PictureTest, TwoPicturesWithoutANewOriginStandAtOnePlace) {
    show(picture_file(64, 100), 100, 40);
    clearviewport();
    show_picture();
    EXPECT_TRUE(shows_rows(64, 0, 100, 100, 40));
}

TEST_F(PictureTest, ATallPictureAtAnOriginBelowTheTopIsDrawnWhole) {
    show(picture_file(100, 282), 10, 40);
    EXPECT_TRUE(shows_rows(100, 0, 282, 10, 40));
    EXPECT_EQ(PictureOrigin.y, 40 + 285);
}

// The size says how many entries are taken: 3 changes entries 0 to 2, 0 changes none, and 200 acts
// on the sixteen there are. Within that count, -1 keeps the colour already set, as entry 2 shows
// in the third case.
TEST_F(PictureTest, PaletteRules) {
    struct Case {
        PaletteRecord record;
        Palette expected;
    } cases[] = {
        {{16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {{3, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
         {9, 9, 9, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}},
        {{200, {-1, 10, -1, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 12}},
         {0, 10, 2, 11, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 12}},
        {{0, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}}, kDefaultPalette},
    };
    for (const Case& c : cases) {
        // Each case must start from the same palette, because the expected values include entries
        // the file leaves alone, such as 20 at entry 6.
        screen().setallpalette({16, {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}});
        show(picture_file(8, 8, c.record));
        EXPECT_EQ(screen().palette(), c.expected) << int(c.record.size);
    }
}

TEST_F(PictureTest, ThePaletteChangesBeforeThePictureIsDrawn) {
    std::string trace_path = dir + "/trace";
    trace_open(trace_path);
    show(picture_file(8, 8));
    trace_close();
    std::ifstream in(trace_path);
    std::vector<std::string> names;
    // Keeps the second word of each line that isn't a # line: the text between the first and
    // second space, so "7 putimage 0 0" would give "putimage".
    for (std::string line; std::getline(in, line);)
        if (line[0] != '#') names.push_back(line.substr(line.find(' ') + 1, line.find(' ', line.find(' ') + 1) - line.find(' ') - 1));
    EXPECT_EQ(names, (std::vector<std::string>{"show_picture", "setallpalette", "putimage"}));
}

TEST_F(PictureTest, DamagedFilesDrawOnlyWhatCanBeReadWhole) {
    const Bytes single = picture_file(80, 60);
    const Bytes tall = picture_file(80, 300);
    // The five strips have equal sizes, so the data after the header divides evenly. The last case
    // uses this to cut the file five bytes into the third strip.
    const size_t strip = (tall.size() - kPictureHeaderSize) / 5;
    // The three helpers take the file by value, so single and tall stay intact for the other
    // cases.
    auto with = [](Bytes b, size_t at, uint8_t v) { b[at] = v; return b; };
    auto with16 = [](Bytes b, size_t at, int v) { put16(b, at, v); return b; };
    auto cut = [](Bytes b, size_t size) { b.resize(size); return b; };

    // The "too large" case claims 640 by 281 pixels while the data holds 80 by 60; its largest y
    // of 280 keeps it on the one-block path. In the last case 300 / 5 + 1 = 61 rows a strip, so
    // two whole strips show 122 rows.
    struct Case {
        const char* what;
        Bytes file;
        int rows_shown;  // rows of the source picture on the screen; -1 none
    } cases[] = {
        {"empty file", {}, -1},
        {"header cut short", cut(single, 20), -1},
        {"data offset past the end", with(single, 25, 0x10), -1},
        {"negative data offset", with(single, 26, 0x80), -1},
        {"block cut short", cut(single, single.size() - 10), -1},
        {"block header disagrees", with(single, kPictureHeaderSize, 0x33), -1},
        {"too large for one block", with16(with16(single, 19, 639), 21, 280), -1},
        {"negative size", with(single, 22, 0x80), -1},
        {"two strips of five", cut(tall, kPictureHeaderSize + 2 * strip + 5), 2 * 61},
    };
    for (const Case& c : cases) {
        clearviewport();
        screen().setallpalette({16, {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}});
        show(c.file);
        if (c.rows_shown < 0) {
            EXPECT_TRUE(blank()) << c.what;
        } else {
            EXPECT_TRUE(shows_rows(80, 0, c.rows_shown)) << c.what;
            // The row just under the last whole strip must be untouched: a strip read in part may
            // not be drawn in part.
            EXPECT_EQ(screen().getpixel(0, c.rows_shown), 0) << c.what;
        }
    }
}

TEST_F(PictureTest, AMissingFileIsSkipped) {
    picture_name = dir + "/absent.bgi";
    show_picture();
    EXPECT_TRUE(blank());
}

// A height of 300 takes the five-strip path. The exit arrives as a ProgramExit exception, so it
// can be caught here, and status stays -1 if none is thrown. By then the message is out, the
// waiting key has been consumed and graphics are closed.
TEST_F(PictureTest, NoMemoryForAStripEndsTheProgramWithTwelve) {
    fail_picture_allocation(2);
    host.keys = {'k'};
    int status = -1;
    try {
        show(picture_file(80, 300));
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 12);
    EXPECT_EQ(host.out, "Glimpso> Out of heap space.\nGlimpso> Press any key to abort");
    EXPECT_TRUE(host.keys.empty()) << "one key was read";
    EXPECT_FALSE(graphics_ready());
}

}  // namespace
}  // namespace lullopy
