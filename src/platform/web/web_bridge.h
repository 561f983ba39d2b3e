// What the web host asks of the page, implemented in JavaScript
// (web_library.js, over the runtime in web_host.js). The two marked
// "yields" return to the browser's event loop and come back later, through
// Asyncify, so the program's blocking calls don't block the page.
#pragma once

#include <cstdint>

extern "C" {

// Shows a 640 x 480 RGBA frame on the canvas.
void lullopy_js_present(const uint8_t* rgba, int width, int height);
// The speaker gets divisor (0: off) from program time program_ms on.
void lullopy_js_speaker(double program_ms, unsigned divisor);
// Yields until a key has been pushed into the program's buffer.
void lullopy_js_wait_for_key();
// Yields until the WAV file at path (in the preloaded files) has been played,
// or at once when it can't be read.
void lullopy_js_play_clip(const char* path);
void lullopy_js_write_stdout(const char* bytes, int length);
// Yields after the program has ended with status, until the person asks for
// it to start again.
void lullopy_js_program_ended(int status);
// Non-zero when the page was asked for the trace (?trace=1); then the trace
// device exists and the path of it is written into path (at most size bytes).
int lullopy_js_trace_device(char* path, int size);
// A new run of the program starts: the page's clock for sound starts too.
void lullopy_js_program_started();
}
