// PNG files in and out of bgipic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture_file.h"

namespace lullopy::bgipic {

// A PNG as 0xAARRGGBB pixels; for a colour-mapped PNG also its own indices
// and palette (0xAARRGGBB), so that indices can be kept as they are.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    std::vector<uint8_t> indices;   // empty unless colour-mapped
    std::vector<uint32_t> palette;  // empty unless colour-mapped
};

// Throws std::runtime_error with a one-line reason.
PngImage read_png(const std::string& path);

// Writes the indices as a colour-mapped PNG whose 16 entries are the given
// colour codes' colours, so that the indices survive a trip through it.
void write_indexed_png(const std::string& path, const IndexedImage& image, const Palette& codes);

}  // namespace lullopy::bgipic
