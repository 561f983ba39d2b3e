#include "platform/sdl/keymap.h"

namespace lullopy {

namespace {

struct ScanCode {
    SDL_Keycode key;
    uint8_t scan;
};

// Keys without a character and their PC scan codes.
constexpr ScanCode kScanCodes[] = {
    {SDLK_F1, 59},     {SDLK_F2, 60},     {SDLK_F3, 61},  {SDLK_F4, 62},     {SDLK_F5, 63},
    {SDLK_F6, 64},     {SDLK_F7, 65},     {SDLK_F8, 66},  {SDLK_F9, 67},     {SDLK_F10, 68},
    {SDLK_F11, 133},   {SDLK_F12, 134},   {SDLK_UP, 72},  {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},
    {SDLK_DOWN, 80},   {SDLK_HOME, 71},   {SDLK_END, 79}, {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
};

// With Num Lock off the keypad is a cursor pad and makes no text.
constexpr ScanCode kCursorPad[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_2, 80}, {SDLK_KP_7, 71},
    {SDLK_KP_1, 79}, {SDLK_KP_9, 73}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

std::optional<uint8_t> scan_code(SDL_Keycode key, bool num_lock) {
    for (const ScanCode& c : kScanCodes) {
        if (c.key == key) return c.scan;
    }
    if (num_lock) return std::nullopt;
    for (const ScanCode& c : kCursorPad) {
        if (c.key == key) return c.scan;
    }
    return std::nullopt;
}

}  // namespace

bool is_fullscreen_toggle(SDL_Keycode key, uint16_t mod) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT);
}

bool is_mute_toggle(SDL_Keycode key, uint16_t mod) {
    return key == SDLK_m && (mod & KMOD_ALT) && !(mod & KMOD_CTRL);
}

std::optional<PcKey> pc_key_from_keydown(SDL_Keycode key, uint16_t mod) {
    if (is_fullscreen_toggle(key, mod) || is_mute_toggle(key, mod)) return std::nullopt;
    switch (key) {
        case SDLK_ESCAPE:
            return PcKey{27, 1};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return PcKey{13, 28};
        case SDLK_BACKSPACE:
            return PcKey{8, 14};
        case SDLK_TAB:
            return PcKey{9, 15};
        default:
            break;
    }
    // Ctrl+letter makes no text. Ctrl+Alt is left alone: on some layouts it
    // is AltGr, which types characters that arrive as text.
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z) {
        return PcKey{static_cast<uint8_t>(key - SDLK_a + 1), 0};
    }
    if (auto scan = scan_code(key, (mod & KMOD_NUM) != 0)) return PcKey{0, *scan};
    return std::nullopt;
}

std::vector<PcKey> pc_keys_from_text(std::string_view utf8) {
    std::vector<PcKey> keys;
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        // Characters outside ASCII have no single code the program knows.
        if (byte >= 0x20 && byte <= 0x7e) keys.push_back({byte, 0});
    }
    return keys;
}

}  // namespace lullopy
