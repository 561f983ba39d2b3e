/*
 * Sets up and clears the program's global state around a test: the host is installed before
 * anything else and removed last.
 */
#include "fake_host.h"

#include "platform/memory.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace lullopy::testing {

ProgramFixture::ProgramFixture() {
    set_host(&host);
    reset_program_state();
    reset_graphics();
    initgraph(graph_driver, graph_mode, "");
    capture_highlight_bar();
}

ProgramFixture::~ProgramFixture() {
    fail_picture_allocation(0);
    reset_program_state();
    set_host(nullptr);
}

}  // namespace lullopy::testing
