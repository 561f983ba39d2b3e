// The command processor on POSIX: $COMSPEC when set, else /bin/sh, run as
// SHELL -c LINE with the program's own directory first on PATH, so the clip
// player shipped beside the program is found (an installed program's
// libexec/lullopy comes next, where the package keeps the player).
#pragma once

#include <string>
#include <sys/types.h>

namespace lullopy {

class ChildCommand {
public:
    // Starts the command processor with line; running() is false when it
    // could not be started.
    explicit ChildCommand(const std::string& line);
    ~ChildCommand();  // waits for a child that is still running
    ChildCommand(const ChildCommand&) = delete;
    ChildCommand& operator=(const ChildCommand&) = delete;

    // Polls without blocking: true while the child runs.
    bool running();
    // Ends the child and all it started, at once (the program is being closed).
    void kill();

private:
    pid_t pid_ = -1;
};

// The directory that holds the running program (from /proc/self/exe).
std::string program_directory();

}  // namespace lullopy
