/*
 * Converts between a 16-colour indexed image and the bytes of a picture file, and diagnoses files
 * that break the format. One function derives the block layout from the picture's size, and
 * encoding, checking and decoding all rely on it, so they agree on where each block lies. Encoding
 * validates the size, writes the header and lets the graphics surface pack each block. Decoding
 * first runs the inspection and refuses a file with problems, then has the surface unpack the
 * blocks at the offsets found there.
 */
#include "picture_file.h"

#include <algorithm>
#include <stdexcept>

namespace lullopy::bgipic {

namespace {

// Six bytes besides the pixels, then four bits a pixel with the width rounded up to whole groups
// of 8. A 640 x 97 strip takes 6 + 97 * 4 * 80 = 31046 bytes. The long long keeps the product from
// overflowing for sizes read from a damaged file.
long long image_bytes(int width, int rows) {
    return 6 + static_cast<long long>(rows) * 4 * ((width + 7) / 8);
}

void put_u16(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value & 0xff);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xff);
}

// Low byte first, as put_u16 writes it. The caller makes sure that at + 1 is inside the span.
int get_u16(std::span<const uint8_t> b, size_t at) { return b[at] | b[at + 1] << 8; }

// Goes through 16 bits to bring back the sign: 0xffff becomes -1, not 65535.
int get_s16(std::span<const uint8_t> b, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(get_u16(b, at)));
}

std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Does no checking; size_problem judges the result. Five strips always hold more rows than the
// picture has: 282 rows give 282 / 5 + 1 = 57 a strip, 285 in all, so the last strip has 3 spare
// rows.
BlockLayout block_layout(int width, int height) {
    BlockLayout layout;
    layout.width = width;
    layout.height = height;
    if (height <= kSingleBlockMaxRows) {
        layout.block_rows = height;
        layout.blocks = 1;
    } else {
        // The reader's strips: h = (ymax + 1) / 5, each of h + 1 rows.
        layout.block_rows = height / kStripCount + 1;
        layout.blocks = kStripCount;
    }
    layout.block_bytes = image_bytes(width, layout.block_rows);
    return layout;
}

// Returns an empty string for a size that fits. The order matters: the pixel and screen checks
// come before the layout is worked out.
std::string size_problem(int width, int height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 1 || height < 1) return "a " + size + " picture has no pixels";
    if (width > kScreenWidth || height > kScreenHeight) {
        return size + " pixels is larger than the 640 x 480 screen";
    }
    const BlockLayout layout = block_layout(width, height);
    if (layout.block_bytes > kMaxBlockBytes) {
        // Solves image_bytes for the width, in whole groups of 8 pixels. At 281 rows, 65529 / 1124
        // gives 58 groups, so 464 pixels is the widest.
        const long long widest = ((kMaxBlockBytes - 6) / (4LL * layout.block_rows)) * 8;
        return "a " + size + " picture is one block of " + std::to_string(layout.block_bytes) +
               " bytes, more than 65535; at " + std::to_string(layout.block_rows) +
               " rows it can be at most " + std::to_string(widest) + " pixels wide";
    }
    return {};
}

std::vector<uint8_t> encode_picture(const IndexedImage& image, const Palette& codes) {
    if (std::string problem = size_problem(image.width, image.height); !problem.empty()) {
        throw std::runtime_error(problem);
    }
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        throw std::runtime_error("the image has the wrong number of pixels");
    }
    const BlockLayout layout = block_layout(image.width, image.height);
    const int right = image.width - 1;
    const int bottom = layout.block_rows - 1;
    // getimage writes in the surface's own format, so its size for this rectangle must equal the
    // space set aside for a block; otherwise every later offset would be wrong.
    if (Surface::imagesize(0, 0, right, bottom) != layout.block_bytes) {
        throw std::runtime_error(
            "the graphics surface sizes blocks differently from picture files");
    }

    // Starting from zeros settles the bytes not written below: the first two, and the upper half
    // of the 32-bit data offset at 25 and 26.
    std::vector<uint8_t> file(kHeaderSize + layout.blocks * layout.block_bytes, 0);
    file[2] = 16;
    for (int i = 0; i < 16; ++i) {
        if (codes[i] > 63)
            throw std::runtime_error("colour code " + std::to_string(codes[i]) + " is not 0..63");
        file[3 + i] = codes[i];
    }
    // The header holds the highest coordinates, not the size, so a 640 pixel width is stored as
    // 639.
    put_u16(file, 19, image.width - 1);
    put_u16(file, 21, image.height - 1);
    put_u16(file, 23, kHeaderSize);

    // Each block is drawn at the top of a clear screen and taken with
    // getimage; rows of the last strip below the picture stay colour 0.
    Surface surface;
    for (int b = 0; b < layout.blocks; ++b) {
        surface.clearviewport();
        const int first = b * layout.block_rows;
        // Stops at the picture's last row. With 282 rows the fifth strip starts at 228 and ends at
        // 282, not 285.
        const int end = std::min(image.height, first + layout.block_rows);
        for (int y = first; y < end; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t index = image.pixels[static_cast<size_t>(y) * image.width + x];
                if (index > 15)
                    throw std::runtime_error("colour index " + std::to_string(index) +
                                             " is not 0..15");
                surface.putpixel(x, y - first, index);
            }
        }
        std::span<uint8_t> block(file.data() + kHeaderSize + b * layout.block_bytes,
                                 static_cast<size_t>(layout.block_bytes));
        surface.getimage(0, 0, right, bottom, block);
    }
    return file;
}

// Collects problems instead of throwing. It returns early once the fields that follow can't be
// relied on, and until then goes on so that one pass reports as much as possible.
PictureReport inspect_picture(std::span<const uint8_t> file) {
    PictureReport r;
    r.file_size = static_cast<long long>(file.size());
    if (file.size() < static_cast<size_t>(kHeaderSize)) {
        r.problems.push_back("the file has " +
                             plural(static_cast<int>(file.size()), "byte", "bytes") +
                             ", less than the 27-byte header");
        return r;
    }
    r.palette.size = file[2];
    // Read as signed, so bytes from 128 up become negative and mean that the colour is kept.
    for (int i = 0; i < 16; ++i) r.palette.colors[i] = static_cast<int8_t>(file[3 + i]);
    r.xmax = get_s16(file, 19);
    r.ymax = get_s16(file, 21);
    r.data_offset = static_cast<int32_t>(static_cast<uint32_t>(get_u16(file, 23)) |
                                         static_cast<uint32_t>(get_u16(file, 25)) << 16);

    // Only the entries the count covers are checked, the same ones effective_palette applies.
    const int applied = std::min<int>(r.palette.size, 16);
    for (int i = 0; i < applied; ++i) {
        if (r.palette.colors[i] > 63) {
            r.problems.push_back("palette entry " + std::to_string(i) + " is " +
                                 std::to_string(r.palette.colors[i]) +
                                 ", not a colour code (0..63, or negative to keep the colour)");
        }
    }
    if (r.xmax < 0 || r.ymax < 0) {
        r.problems.push_back("xmax " + std::to_string(r.xmax) + ", ymax " + std::to_string(r.ymax) +
                             ": a picture has no negative size");
        return r;
    }
    r.layout = block_layout(r.xmax + 1, r.ymax + 1);
    if (std::string problem = size_problem(r.xmax + 1, r.ymax + 1); !problem.empty()) {
        r.problems.push_back(problem);
        // A picture larger than the screen still has its blocks checked, but with a block over the
        // limit the check ends here.
        if (r.layout.block_bytes > kMaxBlockBytes) return r;
    }
    // An offset equal to the file size passes, and the first block is then reported as cut short
    // with 0 bytes.
    if (r.data_offset < kHeaderSize || r.data_offset > r.file_size) {
        r.problems.push_back(
            "the data offset " + std::to_string(r.data_offset) + " lies " +
            (r.data_offset < kHeaderSize ? "inside the header" : "past the end of the file"));
        return r;
    }

    for (int b = 0; b < r.layout.blocks; ++b) {
        BlockReport block;
        block.offset = r.data_offset + b * r.layout.block_bytes;
        const long long available = std::max(0LL, r.file_size - block.offset);
        const std::string name =
            r.layout.blocks == 1 ? "the block" : "strip " + std::to_string(b + 1);
        // A block begins with its width and height, each stored less one in two bytes, so four
        // bytes must be there before they are read.
        if (available >= 4) {
            block.width = get_u16(file, static_cast<size_t>(block.offset)) + 1;
            block.height = get_u16(file, static_cast<size_t>(block.offset) + 2) + 1;
            block.matches = block.width == r.layout.width && block.height == r.layout.block_rows;
            if (!block.matches) {
                r.problems.push_back(name + " at " + std::to_string(block.offset) + " is " +
                                     std::to_string(block.width) + " x " +
                                     std::to_string(block.height) + ", the picture needs " +
                                     std::to_string(r.layout.width) + " x " +
                                     std::to_string(r.layout.block_rows));
            }
        }
        block.complete = available >= r.layout.block_bytes;
        if (!block.complete) {
            r.problems.push_back(name + " at " + std::to_string(block.offset) +
                                 " is cut short: " + std::to_string(available) + " of " +
                                 std::to_string(r.layout.block_bytes) + " bytes");
        }
        r.blocks.push_back(block);
        // The later strips would start past the end of the file too, and would only repeat the
        // problem.
        if (!block.complete) break;
    }
    const long long end = r.data_offset + r.layout.blocks * r.layout.block_bytes;
    // Extra bytes are reported but not added to the problems.
    r.trailing_bytes = std::max(0LL, r.file_size - end);
    return r;
}

DecodedPicture decode_picture(std::span<const uint8_t> file) {
    const PictureReport report = inspect_picture(file);
    // The blocks are used below without further checks, which holds because a missing, misplaced
    // or wrongly sized block has put an entry in problems.
    if (!report.well_formed()) throw std::runtime_error(report.problems.front());

    DecodedPicture out;
    out.palette = report.palette;
    const BlockLayout& layout = report.layout;
    out.image.width = layout.width;
    out.image.height = layout.height;
    out.image.pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);

    // Each block is drawn with the surface's own putimage at the top left of
    // a clear screen and read back from there.
    Surface surface;
    for (int b = 0; b < layout.blocks; ++b) {
        surface.clearviewport();
        const auto& block = report.blocks[b];
        surface.putimage(0, 0,
                         file.subspan(static_cast<size_t>(block.offset),
                                      static_cast<size_t>(layout.block_bytes)),
                         COPY_PUT);
        // The inverse of the mapping in encode_picture: row y of the picture is row y - first of
        // its strip, and the spare rows of the last strip are never read.
        const int first = b * layout.block_rows;
        const int end = std::min(layout.height, first + layout.block_rows);
        for (int y = first; y < end; ++y) {
            for (int x = 0; x < layout.width; ++x) {
                out.image.pixels[static_cast<size_t>(y) * layout.width + x] =
                    static_cast<uint8_t>(surface.getpixel(x, y - first));
            }
        }
    }
    return out;
}

// Starts from the default colours and replaces just the entries the record sets: with a size of 4,
// indices 4 to 15 keep their defaults, as does any negative entry.
Palette effective_palette(const PaletteRecord& record) {
    Palette colours = kDefaultPalette;
    const int applied = std::min<int>(record.size, 16);
    for (int i = 0; i < applied; ++i) {
        if (record.colors[i] >= 0) colours[i] = static_cast<uint8_t>(record.colors[i] & 63);
    }
    return colours;
}

}  // namespace lullopy::bgipic
