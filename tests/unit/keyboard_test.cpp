/*
 * Checks the order in which KeyBuffer gives keys back and what happens when it is full or cleared.
 * Keys go in as a character and a scan code and come out as single codes. A key with character 0
 * takes two reads, first 0 and then its scan code, and most cases turn on that pending second
 * code.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullopy {
namespace {

struct Key {
    uint8_t character;
    uint8_t scan;
};

// Asks ready() before each read, so an empty buffer gives an empty list.
std::vector<int> read_all(KeyBuffer& keys) {
    std::vector<int> codes;
    while (keys.ready()) codes.push_back(keys.read());
    return codes;
}

// For a key with a character the scan code is not returned: {'x', 45} reads as 120 alone. The name
// becomes part of the test's name, so it uses only letters, digits and underscores.
struct OrderCase {
    const char* name;
    std::vector<Key> typed;
    std::vector<int> read;
};

class KeyBufferOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(KeyBufferOrder, ReadsCodesInTypedOrder) {
    KeyBuffer keys;
    for (Key k : GetParam().typed) ASSERT_TRUE(keys.push(k.character, k.scan));
    EXPECT_EQ(read_all(keys), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBufferOrder,
    testing::Values(OrderCase{"characters", {{'x', 45}, {'!', 2}, {13, 28}}, {120, 33, 13}},
                    OrderCase{"function_key_gives_zero_then_scan", {{0, 64}}, {0, 64}},
                    OrderCase{"scan_codes_between_characters",
                              {{'a', 30}, {0, 72}, {'b', 48}, {0, 133}},
                              {97, 0, 72, 98, 0, 133}}),
    [](const auto& info) { return info.param.name; });

TEST(KeyBuffer, HoldsFifteenKeysAndDropsTheRest) {
    KeyBuffer keys;
    for (int i = 0; i < KeyBuffer::kCapacity; ++i)
        EXPECT_TRUE(keys.push(static_cast<uint8_t>('a' + i), 0));
    // A full buffer refuses the new key and keeps the old ones.
    EXPECT_FALSE(keys.push('z', 0));
    std::vector<int> expected;
    for (int i = 0; i < KeyBuffer::kCapacity; ++i) expected.push_back('a' + i);
    EXPECT_EQ(read_all(keys), expected);
    // Once read, the places are free again.
    EXPECT_TRUE(keys.push('z', 0));
    EXPECT_EQ(keys.read(), 'z');
}

TEST(KeyBuffer, PendingScanCodeTakesNoPlace) {
    KeyBuffer keys;
    ASSERT_TRUE(keys.push(0, 80));
    for (int i = 1; i < KeyBuffer::kCapacity; ++i) ASSERT_TRUE(keys.push('1', 0));
    ASSERT_FALSE(keys.push('2', 0));
    EXPECT_EQ(keys.read(), 0);
    // The scan code waits outside the buffer: its place is free.
    EXPECT_TRUE(keys.push('3', 0));
    EXPECT_FALSE(keys.push('4', 0));
    std::vector<int> rest = read_all(keys);
    // The rest is the scan code 80, fourteen '1' keys and the '3': 1 + 14 + 1 = 16, one more than
    // the capacity.
    ASSERT_EQ(rest.size(), static_cast<size_t>(KeyBuffer::kCapacity + 1));
    EXPECT_EQ(rest.front(), 80);
    EXPECT_EQ(rest.back(), '3');
}

TEST(KeyBuffer, ClearDropsKeysAndPendingScanCode) {
    KeyBuffer keys;
    keys.push(0, 59);
    keys.push('a', 0);
    EXPECT_TRUE(keys.ready());
    // After this read the scan code 59 is still pending. If clear() left it, the last read would
    // give 59 and not 'b'.
    EXPECT_EQ(keys.read(), 0);
    keys.clear();
    EXPECT_FALSE(keys.ready());
    keys.push('b', 0);
    EXPECT_EQ(keys.read(), 'b');
}

}  // namespace
}  // namespace lullopy
