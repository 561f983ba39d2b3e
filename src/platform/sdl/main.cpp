// The program for people: the SDL2 host, with the trace written to the file
// that LULLOPY_TRACE names.
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/sdl_host.h"
#include "platform/trace.h"
#include "shell/program.h"

int main() {
    const char* trace_path = std::getenv("LULLOPY_TRACE");
    if (trace_path && *trace_path && !lullopy::trace_open(trace_path)) {
        std::fprintf(stderr, "lullopy: can't write the trace to %s; going on without it\n",
                     trace_path);
    }
    int status = 0;
    {
        lullopy::SdlHost host;
        status = lullopy::run_program(host);
        host.shutdown();
    }
    lullopy::trace_close();
    return status;
}
