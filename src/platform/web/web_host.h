// The web host: the program in a browser page. The screen is drawn on a
// canvas, the speaker plays through Web Audio with every change at its exact
// time, keys come from the page's keyboard events (and its touch buttons),
// and the clip player's command lines are played by the page itself. Waits
// and key reads yield to the browser (Asyncify), so the page stays alive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace lullopy {

class WebHost final : public Host {
public:
    WebHost();

    bool open_graphics() override;
    void close_graphics() override;
    void speaker_on(unsigned divisor) override;
    void speaker_off() override;
    void wait_ms(int ms) override;
    int read_key() override;
    void run_command(const std::string& line) override;
    int64_t now_ms() override;
    void write_stdout(std::string_view bytes) override;

    // A key from the page, into the type-ahead (dropped when it is full).
    void push_key(uint8_t character, uint8_t scan);
    // A fresh run: the clock starts at 0 again and no key waits.
    void restart();

private:
    // Milliseconds since the run started, with the fraction: the speaker's
    // changes are placed to the frame, not to the millisecond.
    double clock_ms() const;
    // Shows the screen when it changed and sends the trace out; called
    // before every yield, which is when the page can show anything.
    void pump();
    void present();

    double start_ms_ = 0.0;
    KeyBuffer keys_;
    bool graphics_open_ = false;
    bool needs_present_ = true;
    uint64_t presented_generation_ = 0;
    std::vector<uint32_t> rgb_;
    std::vector<uint8_t> rgba_;
};

}  // namespace lullopy
