#include "platform/command.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace lullopy {

namespace {

std::string command_processor() {
    const char* comspec = std::getenv("COMSPEC");
    return comspec && *comspec ? comspec : "/bin/sh";
}

// The default search path, for a PATH that was never set.
std::string default_path() {
    size_t n = confstr(_CS_PATH, nullptr, 0);
    if (n == 0) return "/usr/bin:/bin";
    std::string path(n, '\0');
    confstr(_CS_PATH, path.data(), n);
    path.resize(n - 1);
    return path;
}

// An installed program keeps its clip player out of the users' PATH, in
// libexec/lullopy beside bin; the command lines still call it by bare name.
std::string helper_directory(const std::string& program_dir) {
    const size_t slash = program_dir.rfind('/');
    if (slash == std::string::npos) return {};
    std::string dir = program_dir.substr(0, slash) + "/libexec/lullopy";
    return access(dir.c_str(), X_OK) == 0 ? dir : std::string();
}

// The environment for the child: ours, with the program's directory first on
// PATH, then the helper directory of an installed program.
std::vector<std::string> child_environment() {
    std::vector<std::string> env;
    std::string old_path = default_path();
    bool had_path = false;
    for (char** e = environ; e && *e; ++e) {
        if (std::strncmp(*e, "PATH=", 5) == 0) {
            if (!had_path) old_path = *e + 5;
            had_path = true;
            continue;
        }
        env.emplace_back(*e);
    }
    std::string dir = program_directory();
    if (std::string helpers = helper_directory(dir); !helpers.empty()) dir += ":" + helpers;
    std::string path = dir.empty() ? old_path : old_path.empty() ? dir : dir + ":" + old_path;
    env.push_back("PATH=" + path);
    return env;
}

}  // namespace

ChildCommand::ChildCommand(const std::string& line) {
    std::string shell = command_processor();
    std::vector<std::string> env = child_environment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string dash_c = "-c";
    std::string command = line;
    char* argv[] = {shell.data(), dash_c.data(), command.data(), nullptr};

    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return;
    // The child gets the signals' default actions and no blocked signals,
    // whatever the program has set up for itself. It leads a process group
    // of its own, so that kill() ends what the command processor started
    // too (a shell runs the clip player as its own child).
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);

    pid_t pid = -1;
    if (posix_spawn(&pid, shell.c_str(), nullptr, &attr, argv, envp.data()) == 0) pid_ = pid;
    posix_spawnattr_destroy(&attr);
}

ChildCommand::~ChildCommand() {
    while (pid_ > 0) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, 0);
        if (r == pid_ || (r < 0 && errno != EINTR)) pid_ = -1;
    }
}

bool ChildCommand::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) return true;
    pid_ = -1;
    return false;
}

void ChildCommand::kill() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
}

std::string program_directory() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<size_t>(n) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(n));
            size_t slash = path.rfind('/');
            if (slash == std::string::npos) return {};
            return slash == 0 ? "/" : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace lullopy
