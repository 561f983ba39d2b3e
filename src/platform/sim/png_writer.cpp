#include "platform/sim/png_writer.h"

#include <png.h>

#include <vector>

namespace lullopy {

bool write_png_rgb(const std::string& path, int width, int height, std::span<const uint32_t> rgb) {
    if (width <= 0 || height <= 0) return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (rgb.size() < count) return false;

    std::vector<uint8_t> bytes(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i * 3 + 0] = static_cast<uint8_t>(rgb[i] >> 16);
        bytes[i * 3 + 1] = static_cast<uint8_t>(rgb[i] >> 8);
        bytes[i * 3 + 2] = static_cast<uint8_t>(rgb[i]);
    }

    // The simplified API keeps libpng's longjmp error handling inside libpng.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Frames are written by the hundred; size matters less than speed.
    image.flags = PNG_IMAGE_FLAG_FAST;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace lullopy
