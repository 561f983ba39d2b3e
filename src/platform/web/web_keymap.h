// Browser key events as PC keyboard codes, the same codes the SDL host gives:
// the character for keys that type one (the layout and Shift decide it, so
// Shift+1 is '!'), control codes for Esc, Enter, Backspace, Tab and
// Ctrl+letter, and 0 then the scan code for keys without a character.
// Pure functions of the event's key and code strings: no browser needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lullopy {

// What the PC keyboard puts in its type-ahead: a character, or 0 and a scan
// code for a key without one.
struct WebPcKey {
    uint8_t character;
    uint8_t scan;
    bool operator==(const WebPcKey&) const = default;
};

// The modifier bits the page passes with each key event.
enum WebModifier : unsigned {
    kWebShift = 1,
    kWebCtrl = 2,
    kWebAlt = 4,
    kWebMeta = 8,
};

// The PC key for a keydown event's KeyboardEvent.key and .code, or nothing
// when the key has no PC code (modifiers alone, dead keys, non-ASCII
// characters, anything with the Meta key, which belongs to the browser).
std::optional<WebPcKey> pc_key_from_dom(std::string_view key, std::string_view code,
                                        unsigned modifiers);

// Alt+Enter: the page toggles full screen and the program never sees it.
bool is_web_fullscreen_toggle(std::string_view key, unsigned modifiers);

}  // namespace lullopy
