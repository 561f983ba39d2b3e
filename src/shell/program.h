// The whole program, start to end, on a given host.
#pragma once

#include "platform/host.h"

namespace lullopy {

// Resets all program-wide state, runs the program on host h and returns its
// exit status (1, 0, 12 or 255). Each call is a fresh run of the program.
int run_program(Host& h);

}  // namespace lullopy
