#include "engine/picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/command.h"
#include "platform/memory.h"
#include "platform/pc.h"
#include "platform/trace.h"
#include "shell/state.h"

namespace lullopy {

namespace {

struct PictureHeader {
    PaletteRecord palette;
    int16_t xmax = 0;
    int16_t ymax = 0;
    int32_t data_offset = 0;
};

PictureHeader decode_header(const uint8_t* b) {
    PictureHeader h;
    h.palette.size = b[2];
    std::memcpy(h.palette.colors, b + 3, 16);
    h.xmax = static_cast<int16_t>(b[19] | b[20] << 8);
    h.ymax = static_cast<int16_t>(b[21] | b[22] << 8);
    h.data_offset = static_cast<int32_t>(uint32_t(b[23]) | uint32_t(b[24]) << 8 |
                                         uint32_t(b[25]) << 16 | uint32_t(b[26]) << 24);
    return h;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The block size as the image format needs it, without imagesize's cap, so
// that a block too large for the format is recognised.
long long block_bytes(int width, int rows) {
    return 6 + static_cast<long long>(rows) * 4 * ((width + 7) / 8);
}

[[noreturn]] void out_of_heap_space() {
    closegraph();
    print_stdout("Glimpso> Out of heap space.\n");
    print_stdout("Glimpso> Press any key to abort");
    read_key();
    end_program(12);
}

void complain(const std::string& name, const char* reason) {
    std::fprintf(stderr, "lullopy: picture %s: %s\n", name.c_str(), reason);
}

// Opens a picture for reading, or says why it can't be read. Only a regular
// file is a picture: opening a FIFO or a terminal that happens to have a
// picture's name would wait for ever, so the open doesn't wait and anything
// else is refused before a byte is read.
File open_picture(const std::string& path, const char*& why_not) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why_not = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why_not = "not a picture file";
        ::close(fd);
        return nullptr;
    }
    File f(fdopen(fd, "rb"));
    if (!f) {
        why_not = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

bool is_regular_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

enum class Block { Drawn, CutShort, Malformed };

// Reads one block of width x rows pixels and draws it at (x, y). A block
// whose own header disagrees with the picture's is not drawn.
Block draw_block(std::FILE* f, int width, int rows, int x, int y) {
    const size_t size = static_cast<size_t>(block_bytes(width, rows));
    auto block = allocate_picture_block(size);
    if (!block) out_of_heap_space();
    if (std::fread(block.get(), 1, size, f) != size) return Block::CutShort;
    const uint8_t* b = block.get();
    if ((b[0] | b[1] << 8) != width - 1 || (b[2] | b[3] << 8) != rows - 1) return Block::Malformed;
    putimage(x, y, {b, size}, COPY_PUT);
    return Block::Drawn;
}

// One line on standard error for a block that was not drawn.
void report(const std::string& name, Block result) {
    if (result == Block::CutShort) complain(name, "the file ends inside the picture");
    if (result == Block::Malformed) complain(name, "an image block does not match the header");
}

}  // namespace

std::string find_picture_file(const std::string& name) {
    // Names are the songs' own ("sheep.bgi"); nothing outside the data
    // directories is looked up through them.
    if (name.find('/') != std::string::npos) return name;
    std::string dir = program_directory();
    for (const std::string& candidate : {name, dir + "/" + name, dir + "/../share/lullopy/" + name}) {
        if (is_regular_file(candidate)) return candidate;
    }
    return name;
}

void show_picture() {
    trace_text_numbers("show_picture", picture_name, {PictureOrigin.x, PictureOrigin.y});
    const std::string name = picture_name;

    const char* why_not = "";
    File f = open_picture(find_picture_file(name), why_not);
    if (!f) {
        complain(name, why_not);
        return;
    }
    uint8_t raw[kPictureHeaderSize];
    if (std::fread(raw, 1, sizeof raw, f.get()) != sizeof raw) {
        complain(name, "the header is cut short");
        return;
    }
    PictureHeader header = decode_header(raw);
    setallpalette(header.palette);

    if (header.xmax < 0 || header.ymax < 0) {
        complain(name, "the picture has no size");
        return;
    }
    if (header.data_offset < kPictureHeaderSize ||
        std::fseek(f.get(), header.data_offset, SEEK_SET) != 0) {
        complain(name, "the image data lies outside the file");
        return;
    }

    const int width = header.xmax + 1;
    if (header.ymax <= kSingleBlockMaxY) {
        if (block_bytes(width, header.ymax + 1) > 65535) {
            complain(name, "the picture is too large for one block");
            return;
        }
        report(name, draw_block(f.get(), width, header.ymax + 1, PictureOrigin.x, PictureOrigin.y));
        return;
    }

    // Five strips of h + 1 rows, drawn one under the other from the origin.
    // The origin is left below the picture, also when the file is damaged,
    // so that what follows stands where it always does.
    const int h = (header.ymax + 1) / 5;
    const int top = PictureOrigin.y;
    PictureOrigin.y = static_cast<int16_t>(top + 5 * (h + 1));
    if (block_bytes(width, h + 1) > 65535) {
        complain(name, "the picture's strips are too large for a block");
        return;
    }
    for (int strip = 0; strip < 5; ++strip) {
        Block result = draw_block(f.get(), width, h + 1, PictureOrigin.x, top + strip * (h + 1));
        report(name, result);
        if (result == Block::CutShort) return;
    }
}

}  // namespace lullopy
