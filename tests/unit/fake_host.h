// A host for in-process tests: virtual time, scripted keys, and a record of
// what the speaker did and what the screen showed at each wait.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/bgi.h"
#include "platform/host.h"

namespace lullopy::testing {

class FakeHost : public Host {
public:
    struct Sound {
        long t;
        unsigned divisor;  // 0: silent
    };

    bool open_graphics() override { return true; }
    void close_graphics() override {}
    void speaker_on(unsigned divisor) override { set_speaker(divisor); }
    void speaker_off() override { set_speaker(0); }
    void wait_ms(int ms) override {
        if (on_wait) on_wait(ms);
        now += ms;
    }
    int read_key() override {
        if (keys.empty()) end_program(3);
        int k = keys.front();
        keys.pop_front();
        return k;
    }
    void run_command(const std::string& line) override { commands.push_back(line); }
    int64_t now_ms() override { return now; }
    void write_stdout(std::string_view bytes) override { out += bytes; }

    unsigned divisor() const { return speaker; }

    long now = 0;
    std::deque<int> keys;
    std::vector<Sound> sounds;
    std::vector<std::string> commands;
    std::string out;
    std::function<void(int)> on_wait;  // called before time moves on

private:
    void set_speaker(unsigned d) {
        if (d == speaker) return;
        speaker = d;
        sounds.push_back({now, d});
    }
    unsigned speaker = 0;
};

// Installs a FakeHost and starts graphics with the highlight bar captured, as
// the program is when the menu runs a song.
struct ProgramFixture {
    ProgramFixture();
    ~ProgramFixture();
    FakeHost host;
};

}  // namespace lullopy::testing
