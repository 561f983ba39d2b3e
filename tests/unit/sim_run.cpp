/*
 * Runs the simulator as a child process and turns what it leaves behind into a SimRun. run_sim
 * points the child's trace, output and error streams at files in a scratch directory, waits for it
 * to end, and only then reads them, so each file is complete. parse_line turns each kept trace
 * line into a TraceLine.
 */
#include "sim_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace lullopy::testing {

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes the time and name first, then scans the rest by hand: quoted characters go to text,
// integers to numbers, and anything else is skipped. "120 putimage 300 380" gives t 120 and
// numbers {300, 380}.
TraceLine parse_line(const std::string& text) {
    TraceLine line;
    std::istringstream in(text);
    in >> line.t >> line.name;
    std::string rest;
    std::getline(in, rest);
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '"') {
            for (++i; i < rest.size() && rest[i] != '"'; ++i) {
                if (rest[i] == '\\' && i + 1 < rest.size()) {
                    ++i;
                    // "\x41" becomes 'A'. Any other escaped character is taken as it stands, so an
                    // escaped quote doesn't end the text.
                    if (rest[i] == 'x' && i + 2 < rest.size()) {
                        line.text +=
                            static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
                        i += 2;
                        continue;
                    }
                }
                line.text += rest[i];
            }
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t used = 0;
            line.numbers.push_back(std::stol(rest.substr(i), &used));
            // Stops on the number's last character, since the loop steps once more: "-12" uses 3
            // characters, so i moves by 2.
            i += used - 1;
        }
    }
    return line;
}

}  // namespace

std::string stage_dir() {
    const char* env = std::getenv("LULLOPY_STAGE");
    return env ? env : LULLOPY_STAGE_DIR;
}

std::string make_temp_dir() {
    std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    pattern += "/lullopy-test-XXXXXX";
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string ending in
    // them.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

SimRun run_sim(const std::string& keys, const std::vector<std::string>& options,
               const std::string& dir) {
    const std::string work = dir.empty() ? make_temp_dir() : dir;
    const std::string scratch = make_temp_dir();
    const std::string trace = scratch + "/trace", out = scratch + "/out", err = scratch + "/err";

    std::vector<std::string> args = {stage_dir() + "/lullopy-sim", "--keys", keys, "--trace",
                                     trace};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    pid_t pid = 0;
    SimRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("can't start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A child killed by a signal reports 128 plus its number, as shells do: signal 11 gives 139.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.out = read_file(out);
    run.err = read_file(err);

    std::istringstream lines(read_file(trace));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') run.trace.push_back(parse_line(line));
    std::filesystem::remove_all(scratch);
    // A directory passed by the caller is kept, with whatever the run wrote there.
    if (dir.empty()) std::filesystem::remove_all(work);
    return run;
}

}  // namespace lullopy::testing
