// bgipic: a PNG becomes a picture file that the program's own reader draws
// pixel for pixel, and comes back as the same indices; what can't be a
// picture file is refused, and damaged files are reported. Also checks the
// picture files the build staged.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "fake_host.h"
#include "picture_file.h"
#include "platform/bgi.h"
#include "platform/sim/png_writer.h"
#include "png_io.h"
#include "quantise.h"
#include "shell/state.h"
#include "sim_run.h"

namespace lullopy {
namespace {

namespace fs = std::filesystem;
using bgipic::IndexedImage;
using Bytes = std::vector<uint8_t>;

// Pass this by reference: a copy would hold the same path, and its destructor would delete the
// directory while the first object still uses it.
class TempDir {
public:
    TempDir() : path_(testing::make_temp_dir()) {}
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A file that can't be opened gives an empty vector, not an error.
Bytes read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight afterwards. An existing file is replaced.
void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Every index next to different ones, in rows and columns, so that a pixel,
// row or strip out of place shows.
IndexedImage pattern(int width, int height) {
    IndexedImage image{width, height, {}};
    // Pixels are stored row by row. The x * y / 7 term makes the shift between rows vary along the
    // row: at (10, 7) the sum is 10 + 35 + 10 = 55, which gives index 7.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(static_cast<uint8_t>((x + 5 * y + x * y / 7) % 16));
    return image;
}

// The width is widened before the multiplication. A size with a zero side gives an empty pixel
// list, which the refusal test relies on.
IndexedImage filled(int width, int height, uint8_t index) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, index)};
}

// The image as an RGB PNG in the colours of the palette.
std::string write_rgb(const TempDir& dir, const IndexedImage& image, const Palette& codes) {
    // The indices are lost here: only colours reach the file, so a reader has to find them again
    // from the palette. The file name is fixed, so a second call with the same directory replaces
    // the first image.
    std::vector<uint32_t> rgb;
    for (uint8_t i : image.pixels) rgb.push_back(ega_rgb(codes[i]));
    const std::string path = dir.file("in.png");
    EXPECT_TRUE(write_png_rgb(path, image.width, image.height, rgb));
    return path;
}

// Stores the low byte first and changes the bytes in place, so b must already reach at + 1. A
// negative value is stored in two's complement: -1 becomes ff ff.
void put16(Bytes& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xff);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
}

// All sixteen codes differ, so a colour leads back to exactly one index. Index 0 is not black
// here, which keeps "index 0" and "black" apart in the tests.
constexpr Palette kCustom = {63, 0, 7, 56, 36, 18, 9, 45, 27, 54, 1, 2, 4, 32, 16, 8};

class BgipicTest : public ::testing::Test, public testing::ProgramFixture {
protected:
    // What the program's show_picture draws of the file at (0, 0).
    void show(const Bytes& file) {
        // show_picture takes its input from the globals picture_name and PictureOrigin. The origin
        // must be set again before each drawing because drawing moves it, and the screen is
        // cleared so that pixels of an earlier case can't pass for this one's.
        write_bytes(dir.file("p.bgi"), file);
        clearviewport();
        picture_name = dir.file("p.bgi");
        PictureOrigin = {0, 0};
        show_picture();
    }

    TempDir dir;
};

TEST_F(BgipicTest, RoundTripsThroughThePictureFileAndThePrograms) {
    struct Case {
        int width, height;
        Palette codes;
        // The number of image blocks the file should hold: one, or five when the picture is cut
        // into strips.
        int blocks;
    };
    // The sizes sit on both sides of the change from one block to strips, which comes between 281
    // and 282 rows. The strip heights fit height / 5 + 1 in whole numbers: 282 gives 57 and 480
    // gives 97.
    const Case cases[] = {
        {1, 1, kDefaultPalette, 1},
        {200, 185, kDefaultPalette, 1},  // a width that is no whole number of bytes
        {464, 281, kCustom, 1},          // the largest single block (ymax 280)
        {13, 282, kDefaultPalette, 5},   // ymax 281: strips of 57 rows, 3 below the picture
        {640, 480, kCustom, 5},          // strips of 97 rows, the last cut at the screen's edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const IndexedImage image = pattern(c.width, c.height);

        // The PNG holds plain RGB, so quantise has to recover the indices by colour; false turns
        // dithering off. If this step fails, the later comparisons mean nothing, hence the ASSERT.
        const bgipic::PngImage png = bgipic::read_png(write_rgb(dir, image, c.codes));
        const IndexedImage quantised = bgipic::quantise(png, c.codes, false);
        ASSERT_EQ(quantised.pixels, image.pixels);
        const Bytes file = bgipic::encode_picture(quantised, c.codes);

        const bgipic::PictureReport report = bgipic::inspect_picture(file);
        EXPECT_TRUE(report.well_formed());
        EXPECT_EQ(report.layout.blocks, c.blocks);
        // The blocks are all of one size, the last strip included, so the file is the header plus
        // a whole number of blocks with nothing after them.
        EXPECT_EQ(report.file_size, bgipic::kHeaderSize + c.blocks * report.layout.block_bytes);

        // The program draws exactly the image, in the file's palette.
        show(file);
        EXPECT_EQ(screen().palette(), c.codes);
        // Wrong pixels are counted and checked once, so a shifted picture gives one failure and
        // not one for every pixel.
        int wrong = 0;
        for (int y = 0; y < std::min(c.height, kScreenHeight); ++y)
            for (int x = 0; x < c.width; ++x)
                wrong +=
                    screen().getpixel(x, y) != image.pixels[static_cast<size_t>(y) * c.width + x];
        EXPECT_EQ(wrong, 0);

        // Back to a PNG, and from there to the very same file.
        const bgipic::DecodedPicture decoded = bgipic::decode_picture(file);
        // The padding rows of the last strip must be dropped in decoding: the 13 x 282 case stores
        // 285 rows but has to come back with 282.
        EXPECT_EQ(decoded.image.pixels, image.pixels);
        // This PNG carries a palette and indices, so reading it back must return the same indices
        // without any colour matching.
        bgipic::write_indexed_png(dir.file("out.png"), decoded.image,
                                  bgipic::effective_palette(decoded.palette));
        const bgipic::PngImage back = bgipic::read_png(dir.file("out.png"));
        EXPECT_EQ(back.indices, image.pixels);
        EXPECT_EQ(bgipic::encode_picture(bgipic::quantise(back, c.codes, false), c.codes), file);
    }
}

TEST_F(BgipicTest, ShortLastStripIsPaddedWithColourZero) {
    // 282 rows make five strips of 57: rows 282..284 belong to no picture row.
    const Bytes file = bgipic::encode_picture(filled(16, 282, 9), kDefaultPalette);
    // Index 9 fills the picture, so a row of zeros can only lie outside it.
    show(file);
    EXPECT_EQ(screen().getpixel(0, 281), 9);
    EXPECT_EQ(screen().getpixel(0, 282), 0);
    EXPECT_EQ(screen().getpixel(15, 284), 0);
    // The origin moves down by whole strips, 5 x 57 = 285, and not by the picture's own 282 rows.
    EXPECT_EQ(PictureOrigin.y, 285);
}

TEST(Bgipic, ColourMappedPngKeepsItsIndicesWhenColoursRepeat) {
    // Indices 0 and 1 look alike; only the PNG's own indices tell them apart.
    Palette twins = kDefaultPalette;
    twins[1] = twins[0];
    TempDir dir;
    const IndexedImage image = pattern(40, 30);
    const Bytes file = bgipic::encode_picture(image, twins);
    bgipic::write_indexed_png(dir.file("t.png"), image, twins);
    // Matching by colour couldn't separate the twins, so this passes only if quantise uses the
    // indices that read_png kept.
    const IndexedImage again = bgipic::quantise(bgipic::read_png(dir.file("t.png")), twins, false);
    EXPECT_EQ(again.pixels, image.pixels);
    EXPECT_EQ(bgipic::encode_picture(again, twins), file);
}

TEST(Bgipic, QuantisingTakesNearestColoursAndDithersOnlyBetweenThem) {
    // An image of one colour with only argb filled in. Without indices of its own it must go
    // through colour matching.
    auto png_of = [](uint32_t argb) {
        bgipic::PngImage png;
        png.width = png.height = 32;
        png.argb.assign(32 * 32, argb);
        return png;
    };
    // Counts the pixels of each index. Indices that don't occur have no entry, so the size of the
    // map is the number of different colours used.
    auto counts = [](const IndexedImage& image) {
        std::map<int, int> n;
        for (uint8_t i : image.pixels) ++n[i];
        return n;
    };
    // The palette's own colours stay themselves, dithered or not.
    for (int i = 0; i < 16; ++i) {
        // The top byte is the alpha value, and ff makes the pixel opaque. The map must then hold
        // one entry with all 1024 pixels.
        const auto png = png_of(0xff000000u | ega_rgb(kDefaultPalette[i]));
        EXPECT_EQ(counts(bgipic::quantise(png, kDefaultPalette, true)),
                  (std::map<int, int>{{i, 32 * 32}}));
    }
    // Grey half way between dark grey (8) and light grey (7): one of them
    // plain, a mixture of the two dithered.
    const auto grey = png_of(0xff808080u);
    // Level 128 is 43 above dark grey's 85 and 42 below light grey's 170. The check leaves open
    // which of the two wins and asks only for a single index.
    EXPECT_EQ(counts(bgipic::quantise(grey, kDefaultPalette, false)).size(), 1u);
    const auto mixed = counts(bgipic::quantise(grey, kDefaultPalette, true));
    // Two indices must be present before their shares are looked up. Each must cover more than
    // 1024 / 4 = 256 pixels, so a few stray dots don't count as a mixture.
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_GT(mixed.at(7), 32 * 32 / 4);
    EXPECT_GT(mixed.at(8), 32 * 32 / 4);
    // Near colours snap; transparency shows the colour of index 0.
    EXPECT_EQ(bgipic::quantise(png_of(0xfff0f060u), kDefaultPalette, false).pixels[0], 14);
    // The alpha byte is 0 while the colour is pure red, which code 36 at index 4 would match
    // exactly. The result 0 shows that transparency is looked at before colour.
    EXPECT_EQ(bgipic::quantise(png_of(0x00ff0000u), kCustom, false).pixels[0], 0);
}

TEST(Bgipic, RefusesWhatCannotBeAPictureFile) {
    struct Case {
        int width, height;
        const char* reason;
    };
    const Case cases[] = {
        {465, 281, "at most 464 pixels wide"},  // 65,768 bytes in one block
        {641, 100, "larger than the 640 x 480 screen"},
        {100, 481, "larger than the 640 x 480 screen"},
        {0, 10, "no pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // size_problem returns the reason as text, or an empty string when the size fits.
        // encode_picture must refuse the same sizes by throwing.
        EXPECT_NE(bgipic::size_problem(c.width, c.height).find(c.reason), std::string::npos)
            << bgipic::size_problem(c.width, c.height);
        EXPECT_THROW(bgipic::encode_picture(filled(c.width, c.height, 1), kDefaultPalette),
                     std::runtime_error);
    }
    // The width limit of 464 belongs to the single block. One row more, at 282, the picture is
    // stored in strips and the full 640 pixels are allowed.
    for (auto [w, h] : {std::pair{464, 281}, {640, 282}, {640, 480}}) {
        EXPECT_EQ(bgipic::size_problem(w, h), "") << w << " x " << h;
    }
}

TEST(Bgipic, CommandRefusesWithOneLineAndWritesNothing) {
    const std::string tool = testing::stage_dir() + "/bgipic";
    // The test needs the real program beside the staged files; where it wasn't built, the test is
    // skipped and doesn't fail.
    if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not built";
    TempDir dir;
    const std::string png = write_rgb(dir, filled(465, 281, 3), kDefaultPalette);
    // Twenty bytes are too few for the 27-byte header, so the contents don't matter.
    write_bytes(dir.file("short.bgi"), Bytes(20, 0));
    struct Case {
        std::string args;
        const char* reason;
    };
    const Case cases[] = {
        {"encode '" + png + "' '" + dir.file("out.bgi") + "'", "at most 464 pixels wide"},
        {"decode '" + dir.file("short.bgi") + "' '" + dir.file("out.png") + "'",
         "less than the 27-byte header"},
        {"info '" + dir.file("short.bgi") + "'", "less than the 27-byte header"},
        {"decode '" + dir.file("none.bgi") + "' '" + dir.file("out.png") + "'", "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The line goes through the shell, so paths are in single quotes to survive spaces.
        // Standard error goes to a file that the redirection empties for each case.
        const int status = std::system(
            ("'" + tool + "' " + c.args + " >/dev/null 2>'" + dir.file("err") + "'").c_str());
        // The exit code may only be read after a normal exit. Asking for exactly 1 also rules out
        // a crash and the shell's own 127 for a command it can't find.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        const Bytes err = read_bytes(dir.file("err"));
        const std::string text(err.begin(), err.end());
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // Both names are checked after every case, because the cases share one directory.
        EXPECT_FALSE(fs::exists(dir.file("out.bgi")) || fs::exists(dir.file("out.png")));
    }
}

TEST(Bgipic, ReportsDamagedFiles) {
    const Bytes single = bgipic::encode_picture(pattern(200, 185), kDefaultPalette);
    const Bytes strips =
        bgipic::encode_picture(pattern(20, 300), kDefaultPalette);  // strips of 61 rows
    // A row of 20 pixels takes 3 bytes in each of the 4 planes, and a block starts with 6 bytes of
    // its own: 6 + 61 x 4 x 3 = 738.
    const size_t strip_bytes = 6 + 61 * 4 * 3;
    struct Case {
        const char* name;
        Bytes file;
        const char* problem;  // nullptr: well formed
    };
    // Takes the bytes by value, so each case damages its own copy and the two good files stay
    // whole for the next one.
    auto with = [](Bytes b, auto change) {
        change(b);
        return b;
    };
    // Offsets below 27 change the header, and 27 is where the first block starts. The third strip
    // starts at 27 + 2 x 738 = 1503, and its height field is two bytes further on.
    const Case cases[] = {
        {"10 bytes", Bytes(single.begin(), single.begin() + 10), "less than the 27-byte header"},
        {"header only", Bytes(single.begin(), single.begin() + 27), "cut short"},
        {"last byte missing", Bytes(single.begin(), single.end() - 1), "cut short"},
        {"fourth strip missing", Bytes(strips.begin(), strips.begin() + 27 + 3 * strip_bytes),
         "strip 4 at"},
        {"block of another width", with(single, [](Bytes& b) { put16(b, 27, 198); }),
         "the picture needs 200 x 185"},
        {"strip 3 of another height",
         with(strips, [&](Bytes& b) { put16(b, 27 + 2 * strip_bytes + 2, 59); }), "strip 3 at"},
        {"offset inside the header", with(single, [](Bytes& b) { b[23] = 5; }),
         "inside the header"},
        {"offset past the end", with(single, [](Bytes& b) { b[25] = 1; }), "past the end"},
        {"negative ymax", with(single, [](Bytes& b) { put16(b, 21, -1); }), "no negative size"},
        {"block over 65535 bytes",
         with(single,
              [](Bytes& b) {
                  // These fields hold the largest x and y, one less than the size: 464 and 280
                  // mean 465 x 281, one column wider than a single block may be.
                  put16(b, 19, 464);
                  put16(b, 21, 280);
              }),
         "more than 65535"},
        {"palette code 64", with(single, [](Bytes& b) { b[5] = 64; }), "not a colour code"},
        {"bytes after the blocks", with(single, [](Bytes& b) { b.push_back(0); }), nullptr},
        {"palette of 5, some kept",
         with(single,
              [](Bytes& b) {
                  // Byte 2 is the number of palette entries and the entries start at byte 3. With
                  // five entries, ff in the second one means "keep the present colour", and the 64
                  // at byte 10 lies past the last entry, so it must not be reported as a bad code.
                  b[2] = 5;
                  b[4] = 0xff;
                  b[10] = 64;
              }),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bgipic::PictureReport report = bgipic::inspect_picture(c.file);
        if (!c.problem) {
            // The text after << is evaluated only when the check fails, so front() isn't called on
            // an empty list.
            EXPECT_TRUE(report.well_formed()) << report.problems.front();
            EXPECT_NO_THROW(bgipic::decode_picture(c.file));
            continue;
        }
        // The checks below read the first problem, so the list must not be empty. Only that first
        // problem is compared, which makes the order of the reports part of what is tested.
        ASSERT_FALSE(report.well_formed());
        EXPECT_NE(report.problems.front().find(c.problem), std::string::npos)
            << report.problems.front();
        EXPECT_THROW(bgipic::decode_picture(c.file), std::runtime_error);
    }
}

TEST(Bgipic, StagedPicturesAreWellFormedAndWithinTheirSizes) {
    // The largest each picture may be, by the room the songs give it.
    std::map<std::string, std::pair<int, int>> largest = {
        {"sheep", {200, 185}},  {"3bags", {296, 185}}, {"master", {72, 185}}, {"dame", {64, 185}},
        {"lboy", {72, 113}},    {"farmer", {80, 190}}, {"wife", {56, 190}},   {"child", {48, 190}},
        {"nurse", {48, 190}},   {"dog", {72, 190}},    {"cat", {80, 190}},    {"rat", {80, 190}},
        {"cheese", {176, 190}}, {"clock", {464, 281}}, {"pony", {440, 278}},
    };
    for (const char* dancer : {"d1", "d2", "d3", "d4", "stand", "slider", "slidel"})
        largest[dancer] = {161, 233};
    for (const char* scene :
         {"bridge", "collapse", "mon", "tues", "wed", "thurs", "fri", "sat", "sun"})
        largest[scene] = {640, 204};

    std::set<std::string> staged;
    for (const auto& entry : fs::directory_iterator(testing::stage_dir())) {
        if (entry.path().extension() != ".bgi") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(entry.path().filename().string());
        staged.insert(name);
        const bgipic::PictureReport report =
            bgipic::inspect_picture(read_bytes(entry.path().string()));
        // ASSERT ends the whole test at the first bad picture, since the layout read below means
        // nothing for a damaged file.
        ASSERT_TRUE(report.well_formed()) << report.problems.front();
        // Stricter than well_formed(), which lets extra bytes and short palettes through.
        EXPECT_EQ(report.trailing_bytes, 0);
        EXPECT_EQ(report.palette.size, 16);
        // A picture without an entry in the table is checked for its form only.
        if (auto it = largest.find(name); it != largest.end()) {
            EXPECT_LE(report.layout.width, it->second.first);
            EXPECT_LE(report.layout.height, it->second.second);
        }
    }
    // This has to come before the comparison with the sources: with nothing staged, every source
    // would be reported as not made.
    if (staged.empty()) GTEST_SKIP() << "no pictures staged in " << testing::stage_dir();

    // Every picture source was made into its file.
    const fs::path sources = fs::path(LULLOPY_FIXTURES) / ".." / ".." / "assets" / "pictures";
    if (!fs::exists(sources)) return;
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (entry.path().extension() == ".svg") {
            EXPECT_TRUE(staged.count(entry.path().stem().string())) << entry.path();
        }
    }
}

}  // namespace
}  // namespace lullopy
