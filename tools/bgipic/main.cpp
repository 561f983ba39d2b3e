// bgipic: makes picture files from PNG images and back, and checks them.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture_file.h"
#include "png_io.h"
#include "quantise.h"

namespace {

using namespace lullopy;
using namespace lullopy::bgipic;

// Printed whole for --help or -h. The limits and the default palette are spelled out as plain
// text, so a change to size_problem, block_layout or kDefaultPalette has to be repeated here.
constexpr const char* kUsage =
    "usage: bgipic encode IN.png OUT.bgi [--dither] [--palette c0,c1,...,c15]\n"
    "       bgipic decode IN.bgi OUT.png\n"
    "       bgipic info IN.bgi\n"
    "\n"
    "Picture files of the sing-along program: a palette and the picture in the\n"
    "graphics surface's image blocks, one block for up to 281 rows, else five\n"
    "strips of (rows / 5) + 1 rows (rows below the picture are colour 0).\n"
    "\n"
    "  encode    each pixel becomes the nearest colour of the palette (a colour-\n"
    "            mapped PNG made by decode keeps its indices); at most 640 x 480\n"
    "            pixels and 65535 bytes a block\n"
    "  --dither  ordered dithering for colours between the palette's\n"
    "  --palette the 16 EGA colour codes (0..63) of indices 0..15; default\n"
    "            0,1,2,3,4,5,20,7,56,57,58,59,60,61,62,63\n"
    "  decode    writes a colour-mapped PNG through the file's palette\n"
    "  info      prints the header, palette and blocks, and whether the file is\n"
    "            well formed (exit status 1 when it is not)\n"
    "\n"
    "Exit status 0 on success, 1 when a file is refused or can't be read or\n"
    "written, 2 for a wrong command line.\n";

// A type of its own lets main tell a wrong command line, exit status 2, from a refused or
// unreadable file, exit status 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": " + std::strerror(errno));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(path + ": could not be read");
    return bytes;
}

// The old content is gone as soon as the file opens, so callers finish all work that may be
// refused before they call this.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so an error such as a full disk may show only here; the
    // stream is tested after it, not before.
    out.close();
    if (!out) {
        // Removes the partial file, so that a failed write doesn't leave a truncated picture
        // behind.
        std::remove(path.c_str());
        throw std::runtime_error(path + ": could not be written");
    }
}

// Takes one item per pass, from at up to the next comma or the end of the text, and insists on 16
// of them.
Palette parse_palette(const std::string& text) {
    Palette codes{};
    size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        const size_t comma = text.find(',', at);
        const std::string item =
            text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        const long code = std::strtol(item.c_str(), &end, 10);
        // An empty item needs its own test, because strtol would return 0 with end on the
        // terminator, just as for a valid "0". The test of *end refuses trailing characters, as in
        // "7x".
        if (item.empty() || *end != '\0' || code < 0 || code > 63) {
            throw UsageError("--palette: '" + item + "' is not a colour code 0..63");
        }
        codes[i] = static_cast<uint8_t>(code);
        // The text must run out exactly at the sixteenth item. With 15 codes there is no comma at
        // i = 14, and with 17 there still is one at i = 15; both are refused.
        if ((comma == std::string::npos) != (i == 15)) {
            throw UsageError("--palette takes exactly 16 colour codes separated by commas");
        }
        // After the last item comma is npos and this wraps to 0, but the loop ends before at is
        // used again.
        at = comma + 1;
    }
    return codes;
}

// Options and file names may come in any order; the first name is the input and the second the
// output. If --palette is repeated, the last one wins.
int encode(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    bool dither = false;
    Palette codes = kDefaultPalette;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dither") {
            dither = true;
        } else if (args[i] == "--palette" || args[i].starts_with("--palette=")) {
            std::string value;
            if (args[i] == "--palette") {
                // Steps onto the value, so the loop doesn't take it for a file name.
                if (++i == args.size()) throw UsageError("--palette needs 16 colour codes");
                value = args[i];
            } else {
                // Skips the 10 characters of "--palette=".
                value = args[i].substr(10);
            }
            codes = parse_palette(value);
        } else if (args[i].starts_with("--")) {
            throw UsageError("unknown option " + args[i]);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) throw UsageError("encode takes IN.png and OUT.bgi");

    const PngImage png = read_png(files[0]);
    // encode_picture makes the same check, but here the message can name the input file, and an
    // oversized image is refused before it is quantised.
    if (std::string problem = size_problem(png.width, png.height); !problem.empty()) {
        throw std::runtime_error(files[0] + ": " + problem);
    }
    // The same codes go to both calls: quantise picks indices by them and encode_picture stores
    // them, so the indices keep their colours. Both finish before write_file opens the output, so
    // a refused image leaves an existing file untouched.
    write_file(files[1], encode_picture(quantise(png, codes, dither), codes));
    return 0;
}

int decode(const std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError("decode takes IN.bgi and OUT.png");
    const std::vector<uint8_t> bytes = read_file(args[0]);
    DecodedPicture picture;
    try {
        picture = decode_picture(bytes);
    } catch (const std::runtime_error& e) {
        // Adds the path, which decode_picture doesn't know as it sees only bytes.
        throw std::runtime_error(args[0] + ": malformed picture file: " + e.what());
    }
    // The stored record may hold fewer than 16 entries or negative ones, so it is first filled up
    // to a full set of colour codes.
    write_indexed_png(args[1], picture.image, effective_palette(picture.palette));
    return 0;
}

void print_report(const std::string& path, const PictureReport& r) {
    std::printf("%s: %lld bytes\n", path.c_str(), r.file_size);
    // A file shorter than the header has no fields to show; info still prints the problem to
    // stderr.
    if (r.file_size < kHeaderSize) return;
    std::printf("header: xmax %d, ymax %d, data offset %lld\n", r.xmax, r.ymax, r.data_offset);
    std::printf("palette: count %d:", r.palette.size);
    // The entries are signed, so a stored byte of 255 prints as -1, an entry that keeps the
    // default colour.
    for (int8_t c : r.palette.colors) std::printf(" %d", c);
    std::printf("\n");
    if (r.layout.blocks == 1) {
        std::printf("picture: %d x %d, one block of %lld bytes\n", r.layout.width, r.layout.height,
                    r.layout.block_bytes);
    } else if (r.layout.blocks > 1) {
        std::printf("picture: %d x %d, five strips of %d x %d, %lld bytes each\n", r.layout.width,
                    r.layout.height, r.layout.width, r.layout.block_rows, r.layout.block_bytes);
    }
    for (size_t b = 0; b < r.blocks.size(); ++b) {
        const BlockReport& block = r.blocks[b];
        // Blocks are numbered from 1 to match the strip names in the problem messages.
        std::printf("block %zu: offset %lld, %d x %d%s%s\n", b + 1, block.offset, block.width,
                    block.height, block.matches ? "" : ", wrong size",
                    block.complete ? "" : ", cut short");
    }
    if (r.trailing_bytes > 0)
        std::printf("%lld bytes after the last block (not read)\n", r.trailing_bytes);
    for (const std::string& problem : r.problems) std::printf("problem: %s\n", problem.c_str());
    std::printf("%s\n", r.well_formed() ? "well formed" : "malformed");
}

int info(const std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError("info takes IN.bgi");
    // A malformed file doesn't throw here, unlike in decode, so the full report reaches stdout
    // before the first problem goes to stderr.
    const PictureReport report = inspect_picture(read_file(args[0]));
    print_report(args[0], report);
    if (!report.well_formed()) {
        std::fprintf(stderr, "bgipic: %s: malformed picture file: %s\n", args[0].c_str(),
                     report.problems.front().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help wins wherever it stands, even after a wrong command, because this runs before anything
    // else is looked at.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    try {
        if (args.empty()) throw UsageError("no command (encode, decode or info)");
        const std::string command = args.front();
        // Each command then finds its own arguments from index 0.
        args.erase(args.begin());
        if (command == "encode") return encode(args);
        if (command == "decode") return decode(args);
        if (command == "info") return info(args);
        throw UsageError("unknown command " + command);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "bgipic: %s (bgipic --help tells more)\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bgipic: %s\n", e.what());
        return 1;
    }
}
