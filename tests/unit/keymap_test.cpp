/*
 * Checks how SDL key presses and typed text turn into PC key codes, and which presses toggle
 * fullscreen. A table drives the key-press half: each row goes through pc_key_from_keydown and is
 * compared with an expected code or with no code. Plain tests then cover pc_keys_from_text and
 * is_fullscreen_toggle. The halves fit together: a press that yields text must give nothing here,
 * or one keystroke would arrive twice.
 */
#include "platform/sdl/keymap.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace lullopy {

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of PcKey
// and outside the unnamed one below. The int casts make a failure print codes as numbers, such as
// {0, 72}, not as raw characters.
void PrintTo(const PcKey& key, std::ostream* os) {
    *os << "{" << int(key.character) << ", " << int(key.scan) << "}";
}

namespace {

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// just letters, digits and underscores. An expected value of nullopt means the press must give no
// code.
struct KeydownCase {
    const char* name;
    SDL_Keycode key;
    uint16_t mod;
    std::optional<PcKey> expected;
};

class Keydown : public testing::TestWithParam<KeydownCase> {};

// The ASSERT leaves the test when one side has a code and the other has none, so c.expected is
// dereferenced below only when it holds a value.
TEST_P(Keydown, GivesThePcCode) {
    const KeydownCase& c = GetParam();
    std::optional<PcKey> got = pc_key_from_keydown(c.key, c.mod);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
        EXPECT_EQ(got->character, c.expected->character);
        // The scan code only matters for keys without a character.
        if (c.expected->character == 0) {
            EXPECT_EQ(got->scan, c.expected->scan);
        }
    }
}

constexpr uint16_t kNum = KMOD_NUM;
// The character 0 is what makes the test above go on to compare the scan code.
constexpr PcKey scan_only(uint8_t scan) { return {0, scan}; }

// Ctrl with a letter gives its place in the alphabet, a = 1 to z = 26, but Ctrl with right Alt
// counts as text. F1 to F10 run from 59 to 68, while F11 and F12 jump to 133 and 134. Num Lock
// decides the keypad: 8 is cursor up (72) without it and text with it.
INSTANTIATE_TEST_SUITE_P(
    Table, Keydown,
    testing::Values(KeydownCase{"esc", SDLK_ESCAPE, 0, PcKey{27, 1}},
                    KeydownCase{"enter", SDLK_RETURN, 0, PcKey{13, 28}},
                    KeydownCase{"keypad_enter", SDLK_KP_ENTER, kNum, PcKey{13, 28}},
                    KeydownCase{"backspace", SDLK_BACKSPACE, 0, PcKey{8, 14}},
                    KeydownCase{"tab", SDLK_TAB, 0, PcKey{9, 15}},
                    KeydownCase{"ctrl_a", SDLK_a, KMOD_LCTRL, PcKey{1, 0}},
                    KeydownCase{"ctrl_shift_z", SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, PcKey{26, 0}},
                    KeydownCase{"f1", SDLK_F1, 0, scan_only(59)},
                    KeydownCase{"f6", SDLK_F6, 0, scan_only(64)},
                    KeydownCase{"f10", SDLK_F10, 0, scan_only(68)},
                    KeydownCase{"f11", SDLK_F11, 0, scan_only(133)},
                    KeydownCase{"f12", SDLK_F12, 0, scan_only(134)},
                    KeydownCase{"up", SDLK_UP, 0, scan_only(72)},
                    KeydownCase{"left", SDLK_LEFT, 0, scan_only(75)},
                    KeydownCase{"right", SDLK_RIGHT, 0, scan_only(77)},
                    KeydownCase{"down", SDLK_DOWN, 0, scan_only(80)},
                    KeydownCase{"home", SDLK_HOME, 0, scan_only(71)},
                    KeydownCase{"end", SDLK_END, 0, scan_only(79)},
                    KeydownCase{"page_up", SDLK_PAGEUP, 0, scan_only(73)},
                    KeydownCase{"page_down", SDLK_PAGEDOWN, 0, scan_only(81)},
                    KeydownCase{"insert", SDLK_INSERT, 0, scan_only(82)},
                    KeydownCase{"delete", SDLK_DELETE, 0, scan_only(83)},
                    KeydownCase{"keypad_8_cursor_pad", SDLK_KP_8, 0, scan_only(72)},
                    KeydownCase{"keypad_period_cursor_pad", SDLK_KP_PERIOD, 0, scan_only(83)},
                    // Keys that make text are delivered by their text event alone.
                    KeydownCase{"letter", SDLK_x, 0, std::nullopt},
                    KeydownCase{"shift_1_is_text", SDLK_1, KMOD_LSHIFT, std::nullopt},
                    KeydownCase{"space", SDLK_SPACE, 0, std::nullopt},
                    KeydownCase{"keypad_8_num_lock", SDLK_KP_8, kNum, std::nullopt},
                    KeydownCase{"altgr_letter", SDLK_q, KMOD_LCTRL | KMOD_RALT, std::nullopt},
                    // The host's own key.
                    KeydownCase{"alt_enter", SDLK_RETURN, KMOD_LALT, std::nullopt},
                    KeydownCase{"alt_keypad_enter", SDLK_KP_ENTER, KMOD_RALT, std::nullopt},
                    KeydownCase{"shift_key_alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(Keymap, TextGivesItsAsciiCharacters) {
    EXPECT_EQ(pc_keys_from_text("x"), (std::vector<PcKey>{{120, 0}}));
    EXPECT_EQ(pc_keys_from_text("!"), (std::vector<PcKey>{{33, 0}}));
    EXPECT_EQ(pc_keys_from_text("@#$"), (std::vector<PcKey>{{64, 0}, {35, 0}, {36, 0}}));
    EXPECT_EQ(pc_keys_from_text(" ~"), (std::vector<PcKey>{{32, 0}, {126, 0}}));
    // Characters beyond ASCII have no code the program knows: dropped.
    EXPECT_EQ(pc_keys_from_text("\xc3\xa9q"), (std::vector<PcKey>{{'q', 0}}));
    EXPECT_TRUE(pc_keys_from_text("").empty());
}

// Num Lock held along with Alt must not hide the toggle, and neither Enter without Alt nor Alt
// with another key may trigger it.
TEST(Keymap, AltEnterIsTheFullscreenToggle) {
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, 0));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_a, KMOD_LALT));
}

}  // namespace
}  // namespace lullopy
