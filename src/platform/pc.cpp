#include "platform/pc.h"

#include "platform/host.h"
#include "platform/trace.h"

namespace lullopy {

void tone_on(int f) {
    trace("tone_on", {f});
    // The timer chip can't count a divisor above 65535: 18 Hz and below
    // leave the speaker as it is.
    if (f <= 18) return;
    host().speaker_on(kTimerHz / static_cast<unsigned>(f));
}

void tone_off() {
    trace("tone_off");
    host().speaker_off();
}

void wait_ms(int ms) {
    trace("wait_ms", {ms});
    if (ms > 0) host().wait_ms(ms);
}

int read_key() {
    int code = host().read_key() & 0xff;
    trace("read_key", {code});
    return code;
}

void run_command(const std::string& line) {
    trace_text_numbers("run_command", line);
    if (line.size() > kMaxCommandLine) return;
    host().run_command(line);
}

void print_stdout(std::string_view bytes) { host().write_stdout(bytes); }

}  // namespace lullopy
