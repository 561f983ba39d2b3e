/*
 * Checks how the four LULLOPY_ environment settings are read, and what is said about bad ones.
 * read_settings gets its values through a lookup function, so the tests hand it a map or a fixed
 * answer and never touch the real environment. It returns the settings and appends complaints to a
 * vector; the table covers at most one bad value at a time, and the last test makes all four bad.
 */
#include "platform/sdl/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lullopy {
namespace {

// A variable missing from the map counts as unset. The name becomes part of the test's name, so it
// must be unique and hold just letters, digits and underscores.
struct SettingsCase {
    const char* name;
    std::map<std::string, std::string> environment;
    Settings expected;
    // What the one complaint line must contain; empty: no complaint.
    std::vector<std::string> complaint_mentions;
};

Settings with(int scale, bool fullscreen, int volume, bool filter) {
    return Settings{scale, fullscreen, volume, filter};
}

// The scale 0 is a default that can't be asked for: LULLOPY_SCALE set to "0" draws a complaint and
// then falls back to this same 0, which the complaint calls "largest".
const Settings kDefaults = with(0, false, 25, true);

class ReadSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(ReadSettings, TakesGoodValuesAndNamesBadOnesWithTheDefault) {
    const SettingsCase& c = GetParam();
    std::vector<std::string> complaints;
    // Answers as getenv does, with a null pointer for an unset name. The returned pointer belongs
    // to the map in the test case, which outlives the call.
    Settings got = read_settings(
        [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        },
        complaints);
    EXPECT_EQ(got, c.expected);
    if (c.complaint_mentions.empty()) {
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty vector.
        EXPECT_TRUE(complaints.empty()) << complaints.front();
    } else {
        // One bad value must give exactly one complaint. The ASSERT also guards the complaints[0]
        // below.
        ASSERT_EQ(complaints.size(), 1u);
        for (const std::string& part : c.complaint_mentions)
            EXPECT_NE(complaints[0].find(part), std::string::npos)
                << complaints[0] << " lacks " << part;
        // The complaint comes without a line break, even when the bad value holds control bytes.
        EXPECT_EQ(complaints[0].find('\n'), std::string::npos);
    }
}

// The accepted ranges are pinned from both sides: scale 16 passes and 17 fails, volume 0 and 100
// pass and -5 and 101 fail. A number must fill the whole value, so "2x", " 2" and "50.5" are
// refused, while "02" is read as 2. The twenty-digit scale doesn't fit in 64 bits and must be
// refused, not wrapped. In the long case 500 characters shrink to 40, three dots and the closing
// quote.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettings,
    testing::Values(
        SettingsCase{"nothing_set", {}, kDefaults, {}},
        SettingsCase{
            "empty_is_unset", {{"LULLOPY_SCALE", ""}, {"LULLOPY_VOLUME", ""}}, kDefaults, {}},
        SettingsCase{"all_set",
                     {{"LULLOPY_SCALE", "3"},
                      {"LULLOPY_FULLSCREEN", "1"},
                      {"LULLOPY_VOLUME", "100"},
                      {"LULLOPY_FILTER", "0"}},
                     with(3, true, 100, false),
                     {}},
        SettingsCase{"edges",
                     {{"LULLOPY_SCALE", "16"}, {"LULLOPY_VOLUME", "0"}},
                     with(16, false, 0, true),
                     {}},
        SettingsCase{"leading_zero", {{"LULLOPY_SCALE", "02"}}, with(2, false, 25, true), {}},
        SettingsCase{
            "scale_zero", {{"LULLOPY_SCALE", "0"}}, kDefaults, {"LULLOPY_SCALE", "largest"}},
        SettingsCase{
            "scale_too_large", {{"LULLOPY_SCALE", "17"}}, kDefaults, {"LULLOPY_SCALE", "largest"}},
        SettingsCase{"scale_not_a_number",
                     {{"LULLOPY_SCALE", "2x"}},
                     kDefaults,
                     {"LULLOPY_SCALE", "\"2x\""}},
        SettingsCase{"scale_with_blank", {{"LULLOPY_SCALE", " 2"}}, kDefaults, {"LULLOPY_SCALE"}},
        SettingsCase{"scale_overflowing",
                     {{"LULLOPY_SCALE", "99999999999999999999"}},
                     kDefaults,
                     {"LULLOPY_SCALE"}},
        SettingsCase{"fullscreen_word",
                     {{"LULLOPY_FULLSCREEN", "yes"}},
                     kDefaults,
                     {"LULLOPY_FULLSCREEN", "using 0"}},
        SettingsCase{"volume_negative",
                     {{"LULLOPY_VOLUME", "-5"}},
                     kDefaults,
                     {"LULLOPY_VOLUME", "using 25"}},
        SettingsCase{"volume_too_loud",
                     {{"LULLOPY_VOLUME", "101"}},
                     kDefaults,
                     {"LULLOPY_VOLUME", "using 25"}},
        SettingsCase{
            "volume_fraction", {{"LULLOPY_VOLUME", "50.5"}}, kDefaults, {"LULLOPY_VOLUME"}},
        SettingsCase{
            "filter_two", {{"LULLOPY_FILTER", "2"}}, kDefaults, {"LULLOPY_FILTER", "using 1"}},
        // A bad value is quoted safely: control bytes are escaped and a long
        // one is cut short.
        SettingsCase{
            "bad_bytes_escaped", {{"LULLOPY_VOLUME", "\x1b[2J"}}, kDefaults, {"\"\\x1b[2J\""}},
        SettingsCase{"long_value_cut",
                     {{"LULLOPY_FILTER", std::string(500, 'x')}},
                     kDefaults,
                     {std::string(40, 'x') + "...\""}},
        // One bad setting does not spoil the good ones beside it.
        SettingsCase{"bad_beside_good",
                     {{"LULLOPY_SCALE", "two"}, {"LULLOPY_VOLUME", "60"}},
                     with(0, false, 60, true),
                     {"LULLOPY_SCALE"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Complaints come in a fixed order: scale, fullscreen, volume, filter. The table above registers
// as Cases/ReadSettings, so this plain test forms a suite of its own.
TEST(ReadSettings, EveryBadSettingGetsItsOwnLine) {
    std::vector<std::string> complaints;
    read_settings([](const char*) { return "bad"; }, complaints);
    ASSERT_EQ(complaints.size(), 4u);
    EXPECT_NE(complaints[0].find("LULLOPY_SCALE"), std::string::npos);
    EXPECT_NE(complaints[1].find("LULLOPY_FULLSCREEN"), std::string::npos);
    EXPECT_NE(complaints[2].find("LULLOPY_VOLUME"), std::string::npos);
    EXPECT_NE(complaints[3].find("LULLOPY_FILTER"), std::string::npos);
}

}  // namespace
}  // namespace lullopy
