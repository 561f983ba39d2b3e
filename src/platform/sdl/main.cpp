// The program for people: the SDL2 host with the settings of the environment,
// and the trace written to the file that LULLOPY_TRACE names.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/settings.h"
#include "platform/trace.h"
#include "shell/program.h"

int main() {
    const char* trace_path = std::getenv("LULLOPY_TRACE");
    if (trace_path && *trace_path && !lullopy::trace_open(trace_path)) {
        std::fprintf(stderr, "lullopy: can't write the trace to %s; going on without it\n",
                     trace_path);
    }
    std::vector<std::string> complaints;
    const lullopy::Settings settings =
        lullopy::read_settings([](const char* name) { return std::getenv(name); }, complaints);
    for (const std::string& line : complaints) std::fprintf(stderr, "%s\n", line.c_str());
    int status = 0;
    {
        lullopy::SdlHost host(settings);
        status = lullopy::run_program(host);
        host.shutdown();
    }
    lullopy::trace_close();
    return status;
}
