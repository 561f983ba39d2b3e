// The simulation host: virtual time (a wait moves a counter on and returns at
// once), scripted keys, a recorded speaker rendered to WAV on demand, and
// the screen saved as PNG frames. Tests and lullopy-sim run the program on it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace lullopy {

// A key script names a key that doesn't exist.
struct KeyScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns a key script such as "a 5 Esc F6" into the codes read_key returns in
// turn: a single character is its own code; named keys (any case) are Esc,
// Enter, Space, Tab, Backspace and, as 0 then the scan code, F1..F12, Up,
// Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del.
std::vector<uint8_t> parse_key_script(std::string_view script);

// A key typed at a moment of virtual time, as the keyboard gives it: a
// character, or 0 and a scan code.
struct TimedKey {
    int64_t time_ms;
    uint8_t character;
    uint8_t scan;
    bool operator==(const TimedKey&) const = default;
};

// Turns "T:KEY ..." into keys in time order: "1500:x" types x at 1500 ms,
// "1000..2000/250:Space" types Space at 1000, 1250, ... 2000 ms (a key held
// down, or a flood). KEY is named as in a key script.
std::vector<TimedKey> parse_timed_keys(std::string_view script);

// One change of the speaker: from time_ms on it sounds this timer divisor,
// or nothing when divisor is 0.
struct SpeakerEvent {
    int64_t time_ms;
    unsigned divisor;
    bool operator==(const SpeakerEvent&) const = default;
};

// Renders the speaker from 0 to end_ms; each change takes effect exactly at
// sample time_ms * sample_rate / 1000.
std::vector<int16_t> render_speaker(std::span<const SpeakerEvent> events, int64_t end_ms,
                                    int sample_rate = 48000);

// The file name of a frame: the time in milliseconds as 8 digits, then
// "-counter" for the second and later frames at the same time.
std::string frame_file_name(int64_t time_ms, int counter);

struct SimOptions {
    std::vector<uint8_t> keys;  // what read_key returns, in order
    bool display = true;        // false: open_graphics fails
    bool run_commands = false;  // really run command lines (else only record)
    bool echo_stdout = true;    // copy the program's output to real stdout
    std::string frames_dir;     // save a frame on each change; empty: none
};

class SimHost final : public Host {
public:
    explicit SimHost(SimOptions options = {});

    // Keys typed while the program runs, in time order. They wait in the
    // type-ahead (15 places; a key typed when it is full is lost) and come
    // before the script's keys, which are typed only when the program asks.
    void set_timed_keys(std::vector<TimedKey> keys) { timed_keys_ = std::move(keys); }
    // Off: no speaker events are kept (when no WAV file is wanted, a long
    // run's record would only grow).
    void set_record_speaker(bool on) { record_speaker_ = on; }

    bool open_graphics() override;
    void close_graphics() override;
    void speaker_on(unsigned divisor) override;
    void speaker_off() override;
    void wait_ms(int ms) override;
    // Takes the type-ahead first, then the script; when both are empty it
    // waits (in virtual time) for the next timed key, and with none left ends
    // the program with status 3.
    int read_key() override;
    void run_command(const std::string& line) override;
    int64_t now_ms() override;
    void write_stdout(std::string_view bytes) override;

    // What the run did, for tests and lullopy-sim.
    const std::vector<SpeakerEvent>& speaker_events() const { return speaker_events_; }
    const std::vector<std::string>& commands() const { return commands_; }
    const std::string& stdout_text() const { return stdout_text_; }
    const std::vector<std::string>& frames() const { return frames_; }
    // True when some frame could not be written (each failure is also said on
    // stderr once).
    bool frame_failed() const { return frame_failed_; }
    std::size_t keys_left() const { return options_.keys.size() - next_key_; }

    // The end of the run: the screen as it is now, and the speaker so far.
    bool save_screenshot(const std::string& path) const;
    bool save_wav(const std::string& path) const;

private:
    // Called before every wait and key read: that is when a viewer would see
    // the screen, since drawing between them takes no time.
    void save_frame_if_changed();
    // Puts the timed keys typed by now into the type-ahead.
    void type_due_keys();

    SimOptions options_;
    std::size_t next_key_ = 0;
    std::vector<TimedKey> timed_keys_;
    std::size_t next_timed_key_ = 0;
    KeyBuffer type_ahead_;
    bool record_speaker_ = true;
    int64_t now_ = 0;
    std::vector<SpeakerEvent> speaker_events_;
    std::vector<std::string> commands_;
    std::string stdout_text_;
    std::vector<std::string> frames_;
    std::optional<uint64_t> saved_generation_;
    int64_t last_frame_time_ = -1;
    int frame_counter_ = 0;
    bool frame_failed_ = false;
};

}  // namespace lullopy
