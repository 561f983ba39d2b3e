#include "platform/web/web_host.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>

#include "platform/bgi.h"
#include "platform/surface.h"
#include "platform/web/clip_command.h"
#include "platform/web/web_bridge.h"

namespace lullopy {

WebHost::WebHost()
    : rgb_(static_cast<size_t>(kScreenWidth) * kScreenHeight),
      rgba_(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4) {
    restart();
}

void WebHost::restart() {
    start_ms_ = emscripten_get_now();
    keys_.clear();
    needs_present_ = true;
    lullopy_js_program_started();
}

double WebHost::clock_ms() const { return emscripten_get_now() - start_ms_; }

int64_t WebHost::now_ms() { return static_cast<int64_t>(std::floor(clock_ms())); }

bool WebHost::open_graphics() {
    // The canvas is always there; a song that restarts graphics keeps it.
    graphics_open_ = true;
    needs_present_ = true;
    return true;
}

void WebHost::close_graphics() {
    // The canvas stays, as the SDL host's window does: the program may still
    // wait for a key after closing graphics.
}

void WebHost::speaker_on(unsigned divisor) { lullopy_js_speaker(clock_ms(), divisor); }

void WebHost::speaker_off() { lullopy_js_speaker(clock_ms(), 0); }

void WebHost::wait_ms(int ms) {
    const double deadline = clock_ms() + ms;
    for (;;) {
        pump();
        const double left = deadline - clock_ms();
        // Browser timers count whole milliseconds and may wake a fraction
        // early; half a millisecond short is as close as they can come.
        if (left <= 0.5) return;
        emscripten_sleep(static_cast<unsigned>(std::lround(left)));
    }
}

int WebHost::read_key() {
    for (;;) {
        pump();
        if (keys_.ready()) return keys_.read();
        lullopy_js_wait_for_key();
    }
}

void WebHost::run_command(const std::string& line) {
    pump();
    if (auto file = clip_file_from_command(line)) lullopy_js_play_clip(file->c_str());
}

void WebHost::write_stdout(std::string_view bytes) {
    lullopy_js_write_stdout(bytes.data(), static_cast<int>(bytes.size()));
}

void WebHost::push_key(uint8_t character, uint8_t scan) { keys_.push(character, scan); }

void WebHost::pump() {
    // The trace goes out as far as it has come, so whoever reads it sees
    // where the program is while it waits.
    std::fflush(nullptr);
    if (graphics_open_ && (needs_present_ || screen().generation() != presented_generation_))
        present();
}

void WebHost::present() {
    const Surface& surface = screen();
    surface.to_rgb(rgb_);
    for (size_t i = 0; i < rgb_.size(); ++i) {
        const uint32_t rgb = rgb_[i];
        rgba_[i * 4 + 0] = static_cast<uint8_t>(rgb >> 16);
        rgba_[i * 4 + 1] = static_cast<uint8_t>(rgb >> 8);
        rgba_[i * 4 + 2] = static_cast<uint8_t>(rgb);
        rgba_[i * 4 + 3] = 255;
    }
    lullopy_js_present(rgba_.data(), kScreenWidth, kScreenHeight);
    presented_generation_ = surface.generation();
    needs_present_ = false;
}

}  // namespace lullopy
