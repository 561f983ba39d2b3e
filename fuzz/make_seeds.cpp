// Writes the fuzzers' hand-made seeds. For the picture reader: well-formed
// pictures of one block and of five strips (none of the staged pictures is
// tall enough for strips), and the damaged files the unit tests try. For the
// surface: blocks put at the screen's corners and edges with each operation.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "platform/surface.h"

namespace {

using namespace lullopy;
using Bytes = std::vector<uint8_t>;

// Stores v in two bytes, low byte first; -1 goes in as ff ff, which a signed 16-bit read turns
// back into -1. The caller must see that b already reaches at + 1.
void put16(Bytes& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xff);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
}

// Draws a pattern on a fresh surface and reads it back with getimage, so the block's header and
// layout are the surface's own work. The corners given are inclusive, hence the - 1.
Bytes block_of(int width, int rows) {
    Surface s;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) s.putpixel(x, y, (x / 3 + y) % 16);
    Bytes block(Surface::imagesize(0, 0, width - 1, rows - 1));
    s.getimage(0, 0, width - 1, rows - 1, block);
    return block;
}

// Header and blocks as bgipic writes them: one block up to ymax 280, else
// five strips of height / 5 + 1 rows.
Bytes picture(int width, int height, uint8_t palette_size = 16) {
    Bytes file(kPictureHeaderSize);
    file[2] = palette_size;
    for (int i = 0; i < 16; ++i) file[3 + i] = static_cast<uint8_t>(i * 4);
    // The header holds the greatest coordinates, not the sizes: a picture 40 wide stores 39.
    put16(file, 19, width - 1);
    put16(file, 21, height - 1);
    // Only the low byte of the four-byte data offset is set; the others are zero from the vector's
    // construction, so the offset reads 27.
    file[23] = kPictureHeaderSize;
    const bool strips = height - 1 > kSingleBlockMaxY;
    // A height of 300 gives strips of 300 / 5 + 1 = 61 rows. The same block then serves for all
    // five.
    const Bytes block = block_of(width, strips ? height / 5 + 1 : height);
    for (int i = 0; i < (strips ? 5 : 1); ++i) file.insert(file.end(), block.begin(), block.end());
    return file;
}

// Takes its bytes by value, as the next two helpers do, so the well-formed picture stays intact
// and the calls can be nested.
Bytes with(Bytes b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
}
Bytes with16(Bytes b, size_t at, int v) {
    put16(b, at, v);
    return b;
}
// Cuts the bytes off at size, or fills up to it with zeros.
Bytes resized(Bytes b, size_t size) {
    b.resize(size);
    return b;
}

// A surface fuzzer input: x, y, the operation, then the block.
Bytes put_at(int x, int y, uint8_t op, const Bytes& block) {
    Bytes input(5);
    put16(input, 0, x);
    put16(input, 2, y);
    input[4] = op;
    input.insert(input.end(), block.begin(), block.end());
    return input;
}

struct Seed {
    std::string name;
    Bytes bytes;
};

// Stops at the first file that can't be written. The directory must exist already, since opening a
// file doesn't create it.
bool write_seeds(const std::string& dir, const std::vector<Seed>& seeds) {
    for (const Seed& seed : seeds) {
        const std::string path = dir + "/" + seed.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                  static_cast<std::streamsize>(seed.bytes.size()));
        // A failed open shows here too, even for the empty seed, because it leaves the stream in a
        // failed state.
        if (!out) {
            std::fprintf(stderr, "make_seeds: can't write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds PICTURE_DIR SURFACE_DIR\n");
        return 2;
    }
    const Bytes single = picture(40, 30);
    const Bytes tall = picture(16, 300);
    // The size of one strip, so that seeds can reach the third one at header + 2 * strip.
    const size_t strip = (tall.size() - kPictureHeaderSize) / 5;
    // Each damaged seed aims at one check of the reader. The block of another width says 38 where
    // the header says 39; the one too large would need 6 + 281 * 4 * 80 = 89926 bytes, over the
    // limit of 65535; strip 3 says 59 where 61 rows call for 60.
    const std::vector<Seed> pictures = {
        {"single.bgi", single},
        {"tall.bgi", tall},
        {"one-pixel.bgi", picture(1, 1)},
        {"full-height.bgi", picture(8, 480)},
        {"empty.bgi", {}},
        {"header-cut-short.bgi", resized(single, 20)},
        {"header-only.bgi", resized(single, kPictureHeaderSize)},
        {"offset-past-end.bgi", with(single, 25, 0x10)},
        {"offset-negative.bgi", with(single, 26, 0x80)},
        {"offset-inside-header.bgi", with(single, 23, 5)},
        {"block-cut-short.bgi", resized(single, single.size() - 1)},
        {"block-of-another-width.bgi", with16(single, kPictureHeaderSize, 38)},
        {"too-large-for-a-block.bgi", with16(with16(single, 19, 639), 21, 280)},
        {"negative-size.bgi", with16(single, 21, -1)},
        {"two-strips-of-five.bgi", resized(tall, kPictureHeaderSize + 2 * strip + 5)},
        {"strip-3-of-another-height.bgi", with16(tall, kPictureHeaderSize + 2 * strip + 2, 59)},
        {"palette-code-64.bgi", with(single, 5, 64)},
        {"palette-of-5.bgi", with(with(picture(40, 30, 5), 4, 0xff), 10, 64)},
        {"bytes-after-the-blocks.bgi", resized(single, single.size() + 1)},
    };
    const Bytes block = block_of(20, 10);
    std::vector<Seed> blocks;
    // For a block of 20 x 10: flush with the top left, flush with the bottom right, 9 columns over
    // the right edge, 5 rows over the bottom, and 3 pixels off the top left.
    const int corners[][2] = {
        {0, 0}, {kMaxX - 19, kMaxY - 9}, {kMaxX - 10, 5}, {5, kMaxY - 4}, {-3, -3}};
    for (uint8_t op = 0; op <= 5; ++op)
        for (const auto& at : corners)
            blocks.push_back({"op" + std::to_string(op) + "-at-" + std::to_string(at[0]) + "-" +
                                  std::to_string(at[1]),
                              put_at(at[0], at[1], op, block)});
    blocks.push_back({"short-block", put_at(0, 0, 0, resized(block, block.size() - 3))});
    blocks.push_back({"wide-header", put_at(0, 0, 0, with16(block, 0, 0xffff))});
    // The surface seeds are written only if the picture seeds all were; either failure gives
    // status 1.
    return write_seeds(argv[1], pictures) && write_seeds(argv[2], blocks) ? 0 : 1;
}
