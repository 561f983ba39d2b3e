// SDL key events as PC keyboard codes. Characters come from text input (so
// the layout and Shift decide them, Shift+1 is '!'); a key press gives a code
// only for keys that make no text: Esc, Enter, Backspace, Tab, Ctrl+letter and
// the keys without a character. Pure functions: no window needed.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lullopy {

// What the PC keyboard puts in its type-ahead: a character, or 0 and a scan
// code for a key without one.
struct PcKey {
    uint8_t character;
    uint8_t scan;
    bool operator==(const PcKey&) const = default;
};

// The PC key for a key press, or nothing when the key makes text (that
// arrives separately) or has no PC code.
std::optional<PcKey> pc_key_from_keydown(SDL_Keycode key, uint16_t mod);

// The PC keys for a text input event: its printable ASCII characters.
std::vector<PcKey> pc_keys_from_text(std::string_view utf8);

// Alt+Enter: the host toggles full screen and the program never sees it.
bool is_fullscreen_toggle(SDL_Keycode key, uint16_t mod);
// Alt+M: the host mutes or unmutes the speaker and the program never sees
// it. Ctrl+Alt is left alone, as AltGr on some layouts.
bool is_mute_toggle(SDL_Keycode key, uint16_t mod);

}  // namespace lullopy
