/*
 * Moves pictures between PNG files and memory through libpng. Reading checks the signature, lets
 * read_raw fill a RawPng with either palette indices or RGBA bytes, then turns that into
 * 0xAARRGGBB pixels. Writing turns colour codes into a PNG palette, points at the pixel rows and
 * hands both to write_raw. In both directions the outer function owns the file and the buffers,
 * while the inner one makes the libpng calls and turns a libpng error into false plus a message.
 */
#include "png_io.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace lullopy::bgipic {

namespace {

// Large enough for any picture and far below what would exhaust memory.
constexpr png_uint_32 kMaxSide = 8192;

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through a callback that must not return; it jumps
// back to the setjmp of the function that made the call, with the message
// kept here.
struct PngError {
    // Starts empty; if it is still empty after a failure, libpng gave no reason and "out of
    // memory" is reported instead.
    char message[256] = {};
};

// The error pointer is the PngError passed when the png struct was created. A message longer than
// 255 characters is cut to fit.
void on_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped and work goes on; without this callback libpng would print them to stderr.
void on_warning(png_structp, png_const_charp) {}

// What read_raw fills in; it lives in the caller's frame so that nothing
// with a destructor is skipped by the jump.
struct RawPng {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool colour_mapped = false;
    std::vector<uint8_t> data;  // 1 byte (index) or 4 bytes (RGBA) per pixel
    std::vector<png_byte*> rows;
    std::vector<uint32_t> palette;
};

// Reads the whole image with libpng's classic interface; false with
// error.message set on failure.
bool read_raw(std::FILE* f, RawPng& raw, PngError& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
    if (!png) {
        std::snprintf(error.message, sizeof error.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called and 1 when on_error jumps back, so this one block cleans
    // up after every later libpng failure. It has to come before those calls.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (!error.message[0]) std::snprintf(error.message, sizeof error.message, "out of memory");
        return false;
    }
    png_init_io(png, f);
    // read_png has already consumed the 8 signature bytes, so libpng must not look for them again.
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    raw.width = png_get_image_width(png, info);
    raw.height = png_get_image_height(png, info);
    const int colour_type = png_get_color_type(png, info);
    raw.colour_mapped = colour_type == PNG_COLOR_TYPE_PALETTE;
    if (raw.colour_mapped) {
        // Unpacks indices of 1, 2 or 4 bits to one byte each, which the row size check below
        // relies on.
        png_set_packing(png);
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        png_bytep alpha = nullptr;
        int alpha_count = 0;
        png_color_16p unused = nullptr;
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_get_tRNS(png, info, &alpha, &alpha_count, &unused);
        for (int i = 0; i < count; ++i) {
            // The transparency table may be shorter than the palette; entries past its end are
            // opaque.
            const uint32_t a = i < alpha_count ? alpha[i] : 0xff;
            raw.palette.push_back(a << 24 | uint32_t(entries[i].red) << 16 |
                                  uint32_t(entries[i].green) << 8 | entries[i].blue);
        }
    } else {
        // Together these bring every other colour type to 8-bit RGBA: small grey depths and
        // transparency are expanded, 16-bit channels cut to 8, grey spread to RGB, and an opaque
        // fourth byte added where there is no alpha.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Applies the transformations requested above, so the row size may only be asked for
    // afterwards.
    png_read_update_info(png, info);

    const size_t row_bytes = png_get_rowbytes(png, info);
    const size_t pixel_bytes = raw.colour_mapped ? 1 : 4;
    // png_error leaves through on_error. The check guarantees that the buffer sized here matches
    // the 1 or 4 bytes per pixel that read_png steps by.
    if (row_bytes != pixel_bytes * raw.width) png_error(png, "unexpected row layout");
    raw.data.resize(row_bytes * raw.height);
    raw.rows.resize(raw.height);
    // The pointers lead into raw.data, which must not be resized until the image has been read.
    for (png_uint_32 y = 0; y < raw.height; ++y) raw.rows[y] = raw.data.data() + y * row_bytes;
    png_read_image(png, raw.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Owned by write_indexed_png, like RawPng by read_png, so that a jump out of write_raw skips no
// destructor.
struct RawWrite {
    std::vector<png_color> palette;
    std::vector<png_byte*> rows;
};

// Takes only the size from image; the pixels come through raw.rows, which needs one pointer for
// each of image.height rows.
bool write_raw(std::FILE* f, const IndexedImage& image, RawWrite& raw, PngError& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
    if (!png) {
        std::snprintf(error.message, sizeof error.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (!error.message[0]) std::snprintf(error.message, sizeof error.message, "out of memory");
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
    png_write_info(png, info);
    // The rows hold one index per byte, and libpng packs them to the 4 bits declared in the
    // header: 3 and 10 become the byte 0x3A.
    png_set_packing(png);
    png_write_image(png, raw.rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

PngImage read_png(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) throw std::runtime_error(path + ": " + std::strerror(errno));
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, f.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        throw std::runtime_error(path + ": not a PNG file");
    }
    RawPng raw;
    PngError error;
    if (!read_raw(f.get(), raw, error)) throw std::runtime_error(path + ": " + error.message);

    PngImage image;
    image.width = static_cast<int>(raw.width);
    image.height = static_cast<int>(raw.height);
    const size_t count = static_cast<size_t>(raw.width) * raw.height;
    image.argb.resize(count);
    if (raw.colour_mapped) {
        image.indices = std::move(raw.data);
        image.palette = std::move(raw.palette);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t index = image.indices[i];
            // A file can hold such an index: 4-bit pixels with a 10-entry palette can still say
            // 12.
            if (index >= image.palette.size()) {
                throw std::runtime_error(path + ": a pixel's index is outside the PNG's palette");
            }
            image.argb[i] = image.palette[index];
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = raw.data.data() + 4 * i;
            // Reorders the bytes R, G, B, A into one number: 10 20 30 ff in hex becomes
            // 0xff102030.
            image.argb[i] =
                uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    return image;
}

void write_indexed_png(const std::string& path, const IndexedImage& image, const Palette& codes) {
    RawWrite raw;
    for (uint8_t code : codes) {
        const uint32_t rgb = ega_rgb(code);
        raw.palette.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                               static_cast<png_byte>(rgb)});
    }
    // libpng takes non-const row pointers, so they point into a copy, which must stay alive and
    // unresized until write_raw returns. image.pixels must hold width x height entries.
    std::vector<uint8_t> pixels = image.pixels;
    for (int y = 0; y < image.height; ++y)
        raw.rows.push_back(pixels.data() + static_cast<size_t>(y) * image.width);

    File f(std::fopen(path.c_str(), "wb"));
    if (!f) throw std::runtime_error(path + ": " + std::strerror(errno));
    PngError error;
    if (!write_raw(f.get(), image, raw, error)) {
        // Closed before removal, since some platforms refuse to delete an open file. No partial
        // PNG is left behind.
        f.reset();
        std::remove(path.c_str());
        throw std::runtime_error(path + ": " + error.message);
    }
    // Output is buffered, so a full disk may show up only here. The reason is copied before
    // closing, which could change errno.
    if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
        const std::string reason = std::strerror(errno);
        f.reset();
        std::remove(path.c_str());
        throw std::runtime_error(path + ": " + reason);
    }
    // release() gives up ownership so that the file is closed once, here, where the result can be
    // checked.
    if (std::fclose(f.release()) != 0) {
        std::remove(path.c_str());
        throw std::runtime_error(path + ": could not be written");
    }
}

}  // namespace lullopy::bgipic
