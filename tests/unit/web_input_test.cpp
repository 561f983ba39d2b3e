// The web host's pure parts: browser key events as PC codes (the cases a
// browser test can't easily produce) and the clip player's command lines.
// No native target builds src/platform/web, so its two plain C++ files are
// compiled here directly.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/web/clip_command.cpp"
#include "platform/web/web_keymap.cpp"

namespace lullopy {
namespace {

struct DomCase {
    const char* key;
    const char* code;
    unsigned modifiers;
    std::optional<WebPcKey> expected;
};

TEST(WebKeymap, MapsKeyEventsAsTheDesktopDoes) {
    const DomCase cases[] = {
        {"a", "KeyA", 0, WebPcKey{'a', 0}},
        {"!", "Digit1", kWebShift, WebPcKey{'!', 0}},
        {"Escape", "Escape", kWebCtrl, WebPcKey{27, 1}},
        {"Enter", "NumpadEnter", 0, WebPcKey{13, 28}},
        {"c", "KeyC", kWebCtrl, WebPcKey{3, 0}},
        {"C", "KeyC", kWebCtrl | kWebShift, WebPcKey{3, 0}},
        // A layout without Latin letters: Ctrl+the key where A is.
        {"\xd1\x84", "KeyA", kWebCtrl, WebPcKey{1, 0}},
        // AltGr arrives as Ctrl+Alt with the character it types.
        {"@", "KeyQ", kWebCtrl | kWebAlt, WebPcKey{'@', 0}},
        {"1", "Digit1", kWebCtrl, std::nullopt},
        // The keypad with Num Lock off is named like the cursor keys.
        {"ArrowUp", "Numpad8", 0, WebPcKey{0, 72}},
        {"Delete", "NumpadDecimal", 0, WebPcKey{0, 83}},
        {"Shift", "ShiftLeft", kWebShift, std::nullopt},
        {"Dead", "Quote", 0, std::nullopt},
        {"\xc3\xa9", "Digit2", 0, std::nullopt},
        // The Meta key's combinations belong to the browser.
        {"c", "KeyC", kWebMeta, std::nullopt},
        {"Enter", "Enter", kWebAlt, std::nullopt},
        {"F13", "F13", 0, std::nullopt},
    };
    for (const DomCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.code + " / " + std::to_string(c.modifiers));
        EXPECT_EQ(pc_key_from_dom(c.key, c.code, c.modifiers), c.expected);
    }
    EXPECT_TRUE(is_web_fullscreen_toggle("Enter", kWebAlt | kWebShift));
    EXPECT_FALSE(is_web_fullscreen_toggle("Enter", kWebAlt | kWebCtrl));
}

TEST(ClipCommand, PlaysOnlyThePlayersOwnCommandLines) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"plany boing.wav", "boing.wav"},        {"plany.exe bell.wav", "bell.wav"},
        {"  PLANY.EXE\tbell.wav  ", "bell.wav"}, {"plany", std::nullopt},
        {"plany a.wav b.wav", std::nullopt},     {"planyx bell.wav", std::nullopt},
        {"echo bell.wav", std::nullopt},         {"", std::nullopt},
    };
    for (const auto& [line, file] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(clip_file_from_command(line), file);
    }
}

}  // namespace
}  // namespace lullopy
