/*
 * Maps true-colour pixels to the 16 entries of a picture's palette. quantise first looks for a PNG
 * that already carries that palette and copies its indices; otherwise it blends each pixel over
 * the background, adds the dither offset if asked, and lets nearest_index choose the entry.
 */
#include "quantise.h"

#include <algorithm>
#include <array>

namespace lullopy::bgipic {

namespace {

// Threshold map of ordered dithering, 0..63.
constexpr std::array<std::array<int, 8>, 8> kBayer = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// The step between the levels of a channel in the colour codes (0x55): a
// dither offset below half of it never moves a palette colour.
constexpr double kDitherSpread = 85.0;

int channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xff); }

// The palette colour exactly, when a colour-mapped PNG says so for every
// entry it has.
bool palette_is_pictures(const PngImage& png, const Palette& codes) {
    // More than 16 entries could bring indices a picture can't hold. Fewer are fine if they match
    // the first codes.
    if (png.palette.empty() || png.palette.size() > 16) return false;
    for (size_t i = 0; i < png.palette.size(); ++i) {
        if (png.palette[i] != (0xff000000u | ega_rgb(codes[i]))) return false;
    }
    return true;
}

}  // namespace

uint8_t nearest_index(uint32_t rgb, const Palette& codes) {
    uint8_t best = 0;
    // Negative means nothing measured yet, so entry 0 is always taken first; the strict comparison
    // below then keeps the lower index on a tie.
    long best_distance = -1;
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = ega_rgb(codes[i]);
        long distance = 0;
        for (int shift : {16, 8, 0}) {
            const long d = channel(rgb, shift) - channel(c, shift);
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) {
            best = static_cast<uint8_t>(i);
            best_distance = distance;
        }
    }
    return best;
}

IndexedImage quantise(const PngImage& png, const Palette& codes, bool dither) {
    IndexedImage out;
    out.width = png.width;
    out.height = png.height;
    if (palette_is_pictures(png, codes)) {
        out.pixels = png.indices;
        return out;
    }
    const uint32_t background = ega_rgb(codes[0]);
    out.pixels.resize(png.argb.size());
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const size_t i = static_cast<size_t>(y) * png.width + x;
            const uint32_t argb = png.argb[i];
            const int alpha = static_cast<int>(argb >> 24);
            // Threshold 0 gives about -41.8 and 63 about +41.8, both inside the 42.5 that is half
            // a step.
            const double offset =
                dither ? ((kBayer[y % 8][x % 8] + 0.5) / 64.0 - 0.5) * kDitherSpread : 0.0;
            uint32_t rgb = 0;
            for (int shift : {16, 8, 0}) {
                // Alpha weighs pixel against background: white at alpha 128 over black gives 128.
                const double mixed =
                    (channel(argb, shift) * alpha + channel(background, shift) * (255 - alpha)) /
                    255.0;
                // Adding 0.5 before the cast rounds to nearest; the clamp catches offsets that
                // push a channel below 0 or above 255.
                const int value = std::clamp(static_cast<int>(mixed + offset + 0.5), 0, 255);
                rgb |= static_cast<uint32_t>(value) << shift;
            }
            out.pixels[i] = nearest_index(rgb, codes);
        }
    }
    return out;
}

}  // namespace lullopy::bgipic
