#include "shell/program.h"

#include "platform/bgi.h"
#include "platform/trace.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace lullopy {

int run_program(Host& h) {
    set_host(&h);
    reset_program_state();
    reset_graphics();
    int status = 0;
    try {
        lullopy_main();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    // However the program ended, the speaker is not left sounding.
    h.speaker_off();
    trace("exit", {status});
    HighlightBar.reset();
    set_host(nullptr);
    return status;
}

}  // namespace lullopy
