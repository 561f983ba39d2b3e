// The host: everything the program needs from the outside world that is not
// drawing. There are two: the SDL2 host (a window, sound, keys) and the
// simulation host (virtual time, scripted keys, recorded speaker).
//
// The program never calls a host directly: it calls the PC operations of
// pc.h and the graphics operations of bgi.h, which trace the call and then
// hand it to the current host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lullopy {

class Host {
public:
    virtual ~Host() = default;

    // initgraph: make the screen visible. False when no display can be had;
    // the graphics layer then ends the program at the first drawing call.
    virtual bool open_graphics() = 0;
    // closegraph: the graphics screen is given up (the window may stay).
    virtual void close_graphics() = 0;

    // The speaker is connected to timer channel 2 loaded with this divisor
    // (1193181 / divisor Hz); a new divisor while sounding changes the pitch
    // without a gap.
    virtual void speaker_on(unsigned divisor) = 0;
    virtual void speaker_off() = 0;

    // Returns after ms milliseconds. Must not spin: the SDL host sleeps and
    // keeps its window alive, the simulation host advances virtual time.
    virtual void wait_ms(int ms) = 0;
    // Waits for one key and returns its code, 0..255 (0 then the scan code
    // for keys without a character).
    virtual int read_key() = 0;
    // Runs one command line through the command processor and waits for it.
    virtual void run_command(const std::string& line) = 0;

    // Milliseconds since the program started, for the trace.
    virtual int64_t now_ms() = 0;
    // The program's standard output (the end sequence, error messages).
    virtual void write_stdout(std::string_view bytes) = 0;
};

// The host the program runs on; set by run_program for its duration.
Host& host();
void set_host(Host* h);

// Ending the program unwinds to run_program, which returns the status. This
// keeps every run of the program self-contained, so tests can run many in one
// process.
struct ProgramExit {
    int status;
};
[[noreturn]] void end_program(int status);

}  // namespace lullopy
