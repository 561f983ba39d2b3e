// The program in a browser page: the web host, the trace when the page's
// address asks for it (?trace=1), and a new run each time the person starts
// the program again after it has ended.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/trace.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_host.h"
#include "platform/web/web_keymap.h"
#include "shell/program.h"

namespace {

lullopy::WebHost* running_host = nullptr;
// The page writes a key event's key and code here, each ended by a zero byte.
char key_text[128];

void open_trace() {
    char path[64];
    if (!lullopy_js_trace_device(path, sizeof path)) return;
    if (!lullopy::trace_open(path))
        std::fprintf(stderr, "lullopy: can't write the trace to %s\n", path);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* lullopy_web_key_text() { return key_text; }

// A keydown from the page, with its key and code in key_text. Returns 1 when
// it is a PC key (the page then keeps the browser from acting on it).
EMSCRIPTEN_KEEPALIVE int lullopy_web_key(unsigned modifiers) {
    key_text[sizeof key_text - 1] = '\0';
    const std::string key = key_text;
    const size_t code_at = key.size() + 1;
    const std::string code = code_at < sizeof key_text ? key_text + code_at : "";
    auto pc = lullopy::pc_key_from_dom(key, code, modifiers);
    if (!pc) return 0;
    if (running_host) running_host->push_key(pc->character, pc->scan);
    return 1;
}

}  // extern "C"

int main() {
    lullopy::WebHost host;
    running_host = &host;
    for (;;) {
        open_trace();
        const int status = lullopy::run_program(host);
        lullopy::trace_close();
        std::fflush(nullptr);
        lullopy_js_program_ended(status);
        host.restart();
    }
}
