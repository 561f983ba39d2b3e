// From a PNG's colours to the 16 colour indices of a picture.
#pragma once

#include "picture_file.h"
#include "png_io.h"

namespace lullopy::bgipic {

// The index of the colour nearest to rgb (0xRRGGBB) among the palette's
// codes; the lowest index wins a tie.
uint8_t nearest_index(uint32_t rgb, const Palette& codes);

// Each pixel as the nearest colour of the palette, seen over the colour of
// index 0 where it is transparent. A colour-mapped PNG whose palette is the
// picture's own (as bgipic decode writes them) keeps its indices. dither
// adds an ordered (Bayer 8 x 8) pattern first, which leaves the palette's own
// colours as they are and mixes those in between.
IndexedImage quantise(const PngImage& png, const Palette& codes, bool dither);

}  // namespace lullopy::bgipic
