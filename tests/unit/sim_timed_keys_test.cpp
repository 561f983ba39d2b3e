// Keys typed at moments of virtual time (lullopy-sim --keys-at): the script
// they are written in, and how they reach the program through the 15-key
// type-ahead, ahead of the keys typed on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_host.h"

namespace lullopy {
namespace {

SimHost quiet_host(std::string_view keys, std::string_view timed) {
    SimOptions options;
    options.keys = parse_key_script(keys);
    options.echo_stdout = false;
    SimHost host(options);
    host.set_timed_keys(parse_timed_keys(timed));
    return host;
}

int exit_status_of(SimHost& host) {
    try {
        host.read_key();
    } catch (const ProgramExit& e) {
        return e.status;
    }
    return -1;
}

TEST(TimedKeys, ScriptGivesKeysInTimeOrder) {
    const struct {
        const char* script;
        std::vector<TimedKey> keys;
    } cases[] = {
        {"1500:x", {{1500, 'x', 0}}},
        {"30:a 10:b 30:c", {{10, 'b', 0}, {30, 'a', 0}, {30, 'c', 0}}},
        {"0..10/5:Up", {{0, 0, 72}, {5, 0, 72}, {10, 0, 72}}},
        {"7..8/5:: 0:Esc", {{0, 27, 0}, {7, ':', 0}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_timed_keys(c.script), c.keys) << c.script;
}

TEST(TimedKeys, ScriptRejectsWhatIsNoTimedKey) {
    for (const char* word : {"x", "10:", "10:Escape", "a:x", "-5:x", "1..5:x", "5..1/1:x",
                             "1..5/0:x", "1..5/a:x", "..5/1:x", "0..999999999/1:x"}) {
        EXPECT_THROW(parse_timed_keys(std::string("1:a ") + word), KeyScriptError) << word;
    }
}

TEST(TimedKeys, WaitInTheTypeAheadAndComeBeforeTheScript) {
    // Twenty keys typed during one wait: the first fifteen are kept.
    std::string timed;
    for (char c = 'a'; c < 'a' + 20; ++c) timed += std::to_string(100 + c) + ":" + c + " ";
    SimHost host = quiet_host("Q", timed);
    host.wait_ms(1000);
    for (char c = 'a'; c < 'a' + 15; ++c) EXPECT_EQ(host.read_key(), c);
    EXPECT_EQ(host.read_key(), 'Q') << "the dropped keys are gone";
    EXPECT_EQ(host.now_ms(), 1000);
}

TEST(TimedKeys, AKeyReadWhenNoneIsTypedWaitsForTheNext) {
    SimHost host = quiet_host("", "250:x 900:y");
    EXPECT_EQ(host.read_key(), 'x');
    EXPECT_EQ(host.now_ms(), 250);
    host.wait_ms(10);
    EXPECT_EQ(host.read_key(), 'y');
    EXPECT_EQ(host.now_ms(), 900);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exit_status_of(host), 3);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("900 ms"), std::string::npos);
}

TEST(TimedKeys, AScanCodeFollowsItsZeroWhateverIsTypedBetween) {
    // The script's F1 is read as 0; x arrives before its scan code is read.
    SimHost host = quiet_host("F1", "5:x");
    EXPECT_EQ(host.read_key(), 0);
    host.wait_ms(10);
    EXPECT_EQ(host.read_key(), 59);
    EXPECT_EQ(host.read_key(), 'x');
}

}  // namespace
}  // namespace lullopy
