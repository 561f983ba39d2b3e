// lullopy_fontgen: turns a Hershey font in James Hurt's .jhf format into the
// C++ glyph table of the stroked font (platform/stroke_font.h). Run at build
// time, so the program reads no font file when it runs.
//
//   lullopy_fontgen futural.jhf hershey_simplex.cpp
//
// A .jhf glyph is: 5 characters of glyph number, 3 of vertex count (the
// side-bearing pair included), then that many pairs of characters, each
// coordinate being its character code minus 'R'; the pair " R" lifts the pen.
// Long glyphs may be wrapped onto following lines. The glyphs stand in
// character order from the space on.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstChar = 32;
constexpr int kGlyphCount = 95;  // printable ASCII 32..126
constexpr int kPenUp = -128;

struct Glyph {
    int left = 0;
    int right = 0;
    std::vector<std::pair<int, int>> points;  // x == kPenUp lifts the pen
};

bool fail(const std::string& message) {
    std::cerr << "lullopy_fontgen: " << message << "\n";
    return false;
}

bool parse_glyph(const std::string& record, int index, Glyph& glyph) {
    const std::string where = "glyph " + std::to_string(index);
    int count = 0;
    try {
        count = std::stoi(record.substr(5, 3));
    } catch (...) {
        return fail(where + ": bad vertex count");
    }
    if (count < 1 || record.size() < 8 + 2 * static_cast<size_t>(count))
        return fail(where + ": record shorter than its vertex count");
    auto coord = [](char c) { return static_cast<int>(static_cast<unsigned char>(c)) - 'R'; };
    glyph.left = coord(record[8]);
    glyph.right = coord(record[9]);
    for (int i = 1; i < count; ++i) {
        char cx = record[8 + 2 * i];
        char cy = record[9 + 2 * i];
        if (cx == ' ' && cy == 'R') {
            glyph.points.emplace_back(kPenUp, kPenUp);
            continue;
        }
        int x = coord(cx), y = coord(cy);
        if (x < -64 || x > 64 || y < -64 || y > 64)
            return fail(where + ": coordinate out of range");
        glyph.points.emplace_back(x, y);
    }
    return true;
}

bool read_font(const char* path, std::vector<Glyph>& glyphs) {
    std::ifstream in(path);
    if (!in) return fail(std::string("can't open ") + path);
    std::string line;
    std::string record;
    while (static_cast<int>(glyphs.size()) < kGlyphCount && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        record += line;
        if (record.size() < 8) {
            if (record.find_first_not_of(' ') == std::string::npos) record.clear();
            continue;
        }
        int count = 0;
        try {
            count = std::stoi(record.substr(5, 3));
        } catch (...) {
            return fail("bad record: " + record.substr(0, 20));
        }
        if (record.size() < 8 + 2 * static_cast<size_t>(count)) continue;  // wrapped
        Glyph glyph;
        if (!parse_glyph(record, static_cast<int>(glyphs.size()), glyph)) return false;
        glyphs.push_back(std::move(glyph));
        record.clear();
    }
    if (static_cast<int>(glyphs.size()) < kGlyphCount)
        return fail(std::string(path) + " holds fewer than 95 glyphs");
    return true;
}

std::string emit(const std::vector<Glyph>& glyphs, const char* source) {
    std::ostringstream out;
    std::string name = source;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    out << "// Generated at build time by lullopy_fontgen from " << name
        << " (Hershey simplex; see NOTICE). Do not edit.\n"
        << "#include \"platform/stroke_font.h\"\n\n"
        << "namespace lullopy {\n\n"
        << "const StrokeGlyph kStrokeGlyphs[kStrokeGlyphCount] = {\n";
    size_t first = 0;
    for (int i = 0; i < kGlyphCount; ++i) {
        const Glyph& g = glyphs[i];
        out << "    /* '" << static_cast<char>(kFirstChar + i) << "' */ {" << g.left << ", "
            << g.right << ", " << first << ", " << g.points.size() << "},\n";
        first += g.points.size();
    }
    out << "};\n\nconst StrokePoint kStrokePoints[] = {\n";
    for (int i = 0; i < kGlyphCount; ++i) {
        const Glyph& g = glyphs[i];
        if (g.points.empty()) continue;
        out << "    /* '" << static_cast<char>(kFirstChar + i) << "' */";
        for (auto [x, y] : g.points) {
            if (x == kPenUp)
                out << " {kPenUp, kPenUp},";
            else
                out << " {" << x << ", " << y << "},";
        }
        out << "\n";
    }
    out << "};\n\n}  // namespace lullopy\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lullopy_fontgen FONT.jhf OUTPUT.cpp\n";
        return 2;
    }
    std::vector<Glyph> glyphs;
    if (!read_font(argv[1], glyphs)) return 1;
    size_t total = 0;
    for (const Glyph& g : glyphs) total += g.points.size();
    if (total > 0xFFFF) {
        fail("too many points for the table's 16-bit offsets");
        return 1;
    }
    std::string text = emit(glyphs, argv[1]);
    // Written only when complete, so a failed run leaves no half table behind.
    std::string temp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out) {
            fail("can't write " + temp);
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        fail(std::string("can't write ") + argv[2]);
        return 1;
    }
    return 0;
}
