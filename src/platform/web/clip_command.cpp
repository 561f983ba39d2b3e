/*
 * Splits a command line at white space and returns its second word if there are exactly two and
 * the first names the player in any letter case.
 */
#include "platform/web/clip_command.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace lullopy {

namespace {

// The views point into line and are valid only as long as its characters are.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // After trailing blanks start equals i; skipping that empty word keeps "plany a.wav " at
        // two words.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // Sizes come first, as std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string> clip_file_from_command(std::string_view line) {
    std::vector<std::string_view> w = words(line);
    // The player takes exactly one file; with more or fewer it plays nothing.
    if (w.size() != 2) return std::nullopt;
    if (!same_ignoring_case(w[0], "plany") && !same_ignoring_case(w[0], "plany.exe"))
        return std::nullopt;
    return std::string(w[1]);
}

}  // namespace lullopy
