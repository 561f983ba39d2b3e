// Saves pictures of the screen as PNG files (screenshots and frames of
// lullopy-sim).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lullopy {

// Writes width x height pixels given as 0xRRGGBB, row by row, as an 8-bit RGB
// PNG. False when the file can't be written or rgb is too short.
bool write_png_rgb(const std::string& path, int width, int height, std::span<const uint32_t> rgb);

}  // namespace lullopy
