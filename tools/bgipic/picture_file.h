// Picture files as the program reads them: a 27-byte header (palette record,
// xmax, ymax, data offset), then one image block or five strips. Blocks are
// made and read by the graphics surface itself, so their layout is always
// the program's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace lullopy::bgipic {

inline constexpr int kHeaderSize = 27;
inline constexpr int kSingleBlockMaxRows = 281;  // ymax 280
inline constexpr long long kMaxBlockBytes = 65535;
inline constexpr int kStripCount = 5;

// A picture as colour indices 0..15, row by row.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// How a picture of a given size is cut into blocks.
struct BlockLayout {
    int width = 0;
    int height = 0;      // the picture's rows (ymax + 1)
    int block_rows = 0;  // rows of each block: all of them, or h + 1 for strips
    int blocks = 0;      // 1 or 5
    long long block_bytes = 0;
};

// The layout the program uses for a picture of width x height pixels.
BlockLayout block_layout(int width, int height);
// Why a picture of width x height can't be a picture file, or "" when it can.
std::string size_problem(int width, int height);

// The picture file of image under the given palette codes (count 16). Throws
// std::runtime_error with size_problem's reason.
std::vector<uint8_t> encode_picture(const IndexedImage& image, const Palette& codes);

struct BlockReport {
    long long offset = 0;
    int width = 0;  // from the block's own header, 0 when it is cut off
    int height = 0;
    bool complete = false;
    bool matches = false;  // its header agrees with the picture's layout
};

// Everything a picture file says about itself, and what is wrong with it.
struct PictureReport {
    long long file_size = 0;
    PaletteRecord palette;
    int xmax = 0;
    int ymax = 0;
    long long data_offset = 0;
    BlockLayout layout;
    std::vector<BlockReport> blocks;
    long long trailing_bytes = 0;       // after the last block; harmless
    std::vector<std::string> problems;  // empty when well formed

    bool well_formed() const { return problems.empty(); }
};

PictureReport inspect_picture(std::span<const uint8_t> file);

struct DecodedPicture {
    PaletteRecord palette;
    IndexedImage image;
};

// Reads a well-formed picture file back into indices; throws
// std::runtime_error with the first problem otherwise.
DecodedPicture decode_picture(std::span<const uint8_t> file);

// The colours the picture's palette record gives indices 0..15 on a screen
// that had the default palette: entries past the count, and negative ones,
// leave the default colour.
Palette effective_palette(const PaletteRecord& record);

}  // namespace lullopy::bgipic
