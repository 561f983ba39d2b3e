#include "platform/host.h"

#include <cstdlib>

namespace lullopy {

namespace {
Host* current_host = nullptr;
}

Host& host() {
    // Every platform call is made during run_program, which sets the host.
    if (!current_host) std::abort();
    return *current_host;
}

void set_host(Host* h) { current_host = h; }

void end_program(int status) { throw ProgramExit{status}; }

}  // namespace lullopy
