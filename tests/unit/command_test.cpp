/*
 * Runs real commands through ChildCommand and checks which shell gets the line, what PATH it sees
 * and how a command ends. ScopedEnv sets COMSPEC before the child starts, because the environment
 * belongs to the whole process and would otherwise leak into the next test. A test then polls
 * running() until the child is done and reads what it left in the fixture's directory.
 */
#include "platform/command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace lullopy {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // The old value is copied because setenv may invalidate the pointer from getenv. The name is
    // kept as a bare pointer and must outlive the object; a null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class Command : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("lullopy-command-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs line to its end, as the hosts do; false if it took unreasonably long.
    static bool run(const std::string& line) {
        // True means only that the child ended within 20 seconds; its exit status is not looked
        // at.
        ChildCommand child(line);
        const auto give_up = Clock::now() + std::chrono::seconds(20);
        while (child.running()) {
            if (Clock::now() > give_up) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(Command, RunsTheLineThroughTheShellAndWaits) {
    struct Case {
        const char* comspec;  // nullptr: not set
    };
    for (Case c : {Case{nullptr}, Case{""}, Case{"/bin/sh"}}) {
        ScopedEnv env("COMSPEC", c.comspec);
        // Output left by the case before would hide a command that didn't run.
        fs::remove(path("out"));
        // The child's output is complete when run() returns.
        ASSERT_TRUE(run("sleep 0.05; echo \"a  b\" > " + path("out")));
        EXPECT_EQ(read("out"), "a  b\n") << (c.comspec ? c.comspec : "unset");
    }
}

TEST_F(Command, UsesComspecAsTheCommandProcessor) {
    // A stand-in command processor that records how it was called.
    std::string shell = path("shell");
    {
        // The inner block closes the script, so it is complete before it is run.
        std::ofstream script(shell);
        // The script writes each argument followed by a bar, so the expected text shows two
        // arguments: -c and the whole line, unsplit.
        script << "#!/bin/sh\nprintf '%s|' \"$@\" > " << path("args") << "\n";
    }
    fs::permissions(shell, fs::perms::owner_all);
    ScopedEnv env("COMSPEC", shell.c_str());
    ASSERT_TRUE(run("plany.exe bell.wav"));
    EXPECT_EQ(read("args"), "-c|plany.exe bell.wav|");
}

TEST_F(Command, PutsTheProgramDirectoryFirstOnPath) {
    ScopedEnv env("COMSPEC", nullptr);
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The child's shell expands $PATH, so the file shows the child's value and not the test's.
    ASSERT_TRUE(run("printf '%s' \"$PATH\" > " + path("path")));
    std::string dir = program_directory();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(read("path"), dir + ":" + old_path);
}

TEST_F(Command, AMissingShellOrFailingLineIsIgnored) {
    {
        ScopedEnv env("COMSPEC", path("no-such-shell").c_str());
        ChildCommand child("echo hello");
        // A shell that can't be started counts as finished at once, so a caller's waiting loop
        // ends.
        EXPECT_FALSE(child.running());
        EXPECT_TRUE(run("echo hello > " + path("out")));
        EXPECT_FALSE(fs::exists(path("out")));
    }
    ScopedEnv env("COMSPEC", nullptr);
    EXPECT_TRUE(run("exit 3"));
    EXPECT_TRUE(run("no-such-command-anywhere 2>/dev/null"));
}

TEST_F(Command, KillEndsALongCommand) {
    ScopedEnv env("COMSPEC", nullptr);
    ChildCommand child("sleep 60");
    ASSERT_TRUE(child.running());
    child.kill();
    // kill() need not take effect at once, so the test goes on polling. The limit of 20 seconds is
    // well under the 60 the command would sleep.
    const auto give_up = Clock::now() + std::chrono::seconds(20);
    while (child.running() && Clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(child.running());
}

}  // namespace
}  // namespace lullopy
