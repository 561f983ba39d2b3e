#include "platform/sdl/settings.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace lullopy {

namespace {

// A whole number from low to high, in plain digits only: "2", not " 2",
// "+2" or "2.0".
std::optional<int> whole_number(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < low || n > high) return std::nullopt;
    return n;
}

std::optional<bool> switch_value(std::string_view text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

// The value as it was given, but safe on a terminal and of bounded length:
// bytes outside printable ASCII are written \xNN.
std::string shown(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte <= 0x7e && byte != '"' && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    if (text.size() > kLongest) out += "...";
    return out;
}

}  // namespace

Settings read_settings(const EnvironmentLookup& lookup, std::vector<std::string>& complaints) {
    Settings settings;
    // Calls parse with the variable's value when it is set and not empty; a
    // false return is a bad value.
    auto setting = [&](const char* name, const std::string& expected, auto parse) {
        const char* value = lookup(name);
        if (!value || !*value) return;
        if (!parse(std::string_view(value))) {
            complaints.push_back("lullopy: " + std::string(name) + "=\"" + shown(value) +
                                 "\" is not " + expected);
        }
    };
    setting("LULLOPY_SCALE",
            "a whole number from 1 to " + std::to_string(kMaxScale) +
                "; using the largest scale that fits the screen",
            [&](std::string_view v) {
                auto n = whole_number(v, 1, kMaxScale);
                if (n) settings.scale = *n;
                return n.has_value();
            });
    setting("LULLOPY_FULLSCREEN", "1 or 0; using 0 (a window)", [&](std::string_view v) {
        auto on = switch_value(v);
        if (on) settings.fullscreen = *on;
        return on.has_value();
    });
    setting("LULLOPY_VOLUME",
            "a whole number from 0 to 100; using " + std::to_string(Settings{}.volume),
            [&](std::string_view v) {
                auto n = whole_number(v, 0, 100);
                if (n) settings.volume = *n;
                return n.has_value();
            });
    setting("LULLOPY_FILTER", "1 or 0; using 1 (on)", [&](std::string_view v) {
        auto on = switch_value(v);
        if (on) settings.filter = *on;
        return on.has_value();
    });
    return settings;
}

}  // namespace lullopy
