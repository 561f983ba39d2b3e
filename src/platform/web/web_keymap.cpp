#include "platform/web/web_keymap.h"

#include <array>

namespace lullopy {

namespace {

struct Named {
    std::string_view key;
    WebPcKey pc;
};

// Keys the browser names rather than types. The keypad with Num Lock off
// arrives under these names too, so it needs no table of its own.
constexpr std::array kNamedKeys{
    Named{"Escape", {27, 1}},     Named{"Enter", {13, 28}},    Named{"Backspace", {8, 14}},
    Named{"Tab", {9, 15}},        Named{"F1", {0, 59}},        Named{"F2", {0, 60}},
    Named{"F3", {0, 61}},         Named{"F4", {0, 62}},        Named{"F5", {0, 63}},
    Named{"F6", {0, 64}},         Named{"F7", {0, 65}},        Named{"F8", {0, 66}},
    Named{"F9", {0, 67}},         Named{"F10", {0, 68}},       Named{"F11", {0, 133}},
    Named{"F12", {0, 134}},       Named{"ArrowUp", {0, 72}},   Named{"ArrowLeft", {0, 75}},
    Named{"ArrowRight", {0, 77}}, Named{"ArrowDown", {0, 80}}, Named{"Home", {0, 71}},
    Named{"End", {0, 79}},        Named{"PageUp", {0, 73}},    Named{"PageDown", {0, 81}},
    Named{"Insert", {0, 82}},     Named{"Delete", {0, 83}},
};

std::optional<char> ascii_letter(std::string_view key, std::string_view code) {
    if (key.size() == 1) {
        char c = key[0];
        if (c >= 'a' && c <= 'z') return c;
        if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    }
    // A layout without Latin letters still has the key where A is.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    return std::nullopt;
}

}  // namespace

bool is_web_fullscreen_toggle(std::string_view key, unsigned modifiers) {
    return key == "Enter" && (modifiers & kWebAlt) && !(modifiers & kWebCtrl);
}

std::optional<WebPcKey> pc_key_from_dom(std::string_view key, std::string_view code,
                                        unsigned modifiers) {
    if (modifiers & kWebMeta) return std::nullopt;
    if (is_web_fullscreen_toggle(key, modifiers)) return std::nullopt;
    for (const Named& named : kNamedKeys) {
        if (named.key == key) return named.pc;
    }
    // Ctrl+letter makes no text. Ctrl+Alt is left alone: on some systems it
    // is AltGr, which types characters that arrive as the key itself.
    const bool ctrl_only = (modifiers & kWebCtrl) && !(modifiers & kWebAlt);
    if (ctrl_only) {
        if (auto letter = ascii_letter(key, code))
            return WebPcKey{static_cast<uint8_t>(*letter - 'a' + 1), 0};
        return std::nullopt;
    }
    // A key that types one printable ASCII character; anything longer is a
    // name ("Shift", "Dead", "CapsLock") or a character the program can't know.
    if (key.size() == 1) {
        auto byte = static_cast<unsigned char>(key[0]);
        if (byte >= 0x20 && byte <= 0x7e) return WebPcKey{byte, 0};
    }
    return std::nullopt;
}

}  // namespace lullopy
