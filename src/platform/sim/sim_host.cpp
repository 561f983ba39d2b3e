/*
 * Runs a program against a clock that moves only in wait_ms and read_key, so a run does not depend
 * on how fast the machine is. Key scripts are parsed up front into codes or timed keys. Waits and
 * key reads first save the screen if it has changed, and timed keys that have come due go through
 * the type-ahead before they are read. Speaker changes are only logged with their time, and
 * render_speaker turns the log into samples when a WAV is saved.
 */
#include "platform/sim/sim_host.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/bgi.h"
#include "platform/command.h"
#include "platform/sim/png_writer.h"
#include "platform/sim/wav_writer.h"
#include "platform/speaker_synth.h"

namespace lullopy {

namespace {

struct NamedKey {
    std::string_view name;
    uint8_t character;
    uint8_t scan;  // read after a 0 character
};

// Names are in lower case because same_name lowers only the script's word. A character of 0 marks
// a key that parse_key_script turns into two codes, so F1 becomes 0, 59.
constexpr std::array<NamedKey, 27> kNamedKeys{{
    {"esc", 27, 0},   {"enter", 13, 0}, {"space", 32, 0}, {"tab", 9, 0},   {"backspace", 8, 0},
    {"f1", 0, 59},    {"f2", 0, 60},    {"f3", 0, 61},    {"f4", 0, 62},   {"f5", 0, 63},
    {"f6", 0, 64},    {"f7", 0, 65},    {"f8", 0, 66},    {"f9", 0, 67},   {"f10", 0, 68},
    {"f11", 0, 133},  {"f12", 0, 134},  {"up", 0, 72},    {"down", 0, 80}, {"left", 0, 75},
    {"right", 0, 77}, {"home", 0, 71},  {"end", 0, 79},   {"pgup", 0, 73}, {"pgdn", 0, 81},
    {"ins", 0, 82},   {"del", 0, 83},
}};

// The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool same_name(std::string_view token, std::string_view lower_name) {
    return token.size() == lower_name.size() &&
           std::equal(token.begin(), token.end(), lower_name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

struct Key {
    uint8_t character;
    uint8_t scan;
};

Key parse_key(std::string_view token) {
    // A single character is taken before the names are searched and keeps its case: "a" gives 97,
    // "A" gives 65.
    if (token.size() == 1) return {static_cast<uint8_t>(token[0]), 0};
    for (const NamedKey& key : kNamedKeys) {
        if (same_name(token, key.name)) return {key.character, key.scan};
    }
    throw KeyScriptError("unknown key '" + std::string(token) + "'");
}

// Calls f with each blank-separated word of the script.
template <typename F>
void for_each_word(std::string_view script, F f) {
    std::size_t i = 0;
    while (i < script.size()) {
        if (is_blank(script[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < script.size() && !is_blank(script[end])) ++end;
        f(script.substr(i, end - i));
        i = end;
    }
}

// A time of at most nine digits (up to eleven days of virtual time).
std::optional<int64_t> parse_ms(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::vector<uint8_t> parse_key_script(std::string_view script) {
    std::vector<uint8_t> codes;
    for_each_word(script, [&](std::string_view token) {
        const Key key = parse_key(token);
        codes.push_back(key.character);
        if (key.character == 0) codes.push_back(key.scan);
    });
    return codes;
}

std::vector<TimedKey> parse_timed_keys(std::string_view script) {
    std::vector<TimedKey> keys;
    for_each_word(script, [&](std::string_view word) {
        const auto bad = [&](const char* why) {
            return KeyScriptError("'" + std::string(word) + "': " + why);
        };
        // The first colon ends the time, so "5::" types a colon at 5 ms.
        const std::size_t colon = word.find(':');
        if (colon == std::string_view::npos) throw bad("want TIME:KEY");
        const Key key = parse_key(word.substr(colon + 1));
        const std::string_view when = word.substr(0, colon);
        const std::size_t dots = when.find("..");
        if (dots == std::string_view::npos) {
            const auto at = parse_ms(when);
            if (!at) throw bad("the time is not a number of milliseconds");
            keys.push_back({*at, key.character, key.scan});
            return;
        }
        const std::size_t slash = when.find('/', dots);
        const auto from = parse_ms(when.substr(0, dots));
        // Without a slash the length is huge and substr stops at the end of the text. With one,
        // the slash lies after both dots, so the length can't go below zero.
        const auto to = parse_ms(when.substr(dots + 2, slash - dots - 2));
        // A missing step becomes empty text, which parse_ms refuses, so "100..200:x" ends in the
        // error below.
        const auto step = parse_ms(slash == std::string_view::npos ? "" : when.substr(slash + 1));
        if (!from || !to || !step || *step == 0 || *to < *from)
            throw bad("want FROM..TO/STEP:KEY with FROM <= TO and STEP > 0");
        const int64_t first = *from, last = *to, every = *step;
        // Every key is held in memory; a typing mistake must not take it all.
        constexpr int64_t kMostKeys = 10'000'000;
        // The quotient is one less than the number of keys, hence >=: as the first word,
        // 0..9999999/1 makes exactly ten million keys and passes, while 0..10000000/1 is refused.
        if ((last - first) / every >= kMostKeys - static_cast<int64_t>(keys.size()))
            throw bad("more than ten million keys");
        // TO is typed only when a step lands on it: 1000..2100/250 ends at 2000.
        for (int64_t t = first; t <= last; t += every) keys.push_back({t, key.character, key.scan});
    });
    // Words may come in any order, but type_due_keys walks the list once from the front. The
    // stable sort keeps keys of the same moment in script order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TimedKey& a, const TimedKey& b) { return a.time_ms < b.time_ms; });
    return keys;
}

std::vector<int16_t> render_speaker(std::span<const SpeakerEvent> events, int64_t end_ms,
                                    int sample_rate) {
    // Positions come from the absolute time, not from summed lengths, so rounding never builds up:
    // at 44100 Hz, 1 ms is sample 44 and 10 ms is sample 441. Times before 0 count as 0.
    const auto sample_at = [sample_rate](int64_t ms) {
        return static_cast<std::size_t>(std::max<int64_t>(ms, 0) * sample_rate / 1000);
    };
    std::vector<int16_t> out(sample_at(end_ms));
    SpeakerSynth synth(sample_rate);
    std::size_t done = 0;
    for (const SpeakerEvent& event : events) {
        // Events past the end are held to the end of the buffer. When several fall on one sample,
        // nothing is rendered between them and the last one decides the pitch.
        const std::size_t at = std::min(sample_at(event.time_ms), out.size());
        if (at > done) {
            synth.render(std::span<int16_t>(out).subspan(done, at - done));
            done = at;
        }
        // Set only after the stretch before the event is rendered, because the synth applies a
        // divisor from its next sample on.
        synth.set_divisor(event.divisor);
    }
    if (out.size() > done) synth.render(std::span<int16_t>(out).subspan(done));
    return out;
}

std::string frame_file_name(int64_t time_ms, int counter) {
    char name[48];
    // For example, 1500 with counter 0 gives "00001500.png" and with counter 2 "00001500-2.png".
    // Longer times widen the name; they are not cut.
    if (counter == 0) {
        std::snprintf(name, sizeof name, "%08lld.png", static_cast<long long>(time_ms));
    } else {
        std::snprintf(name, sizeof name, "%08lld-%d.png", static_cast<long long>(time_ms), counter);
    }
    return name;
}

SimHost::SimHost(SimOptions options) : options_(std::move(options)) {}

bool SimHost::open_graphics() { return options_.display; }

void SimHost::close_graphics() {}

void SimHost::speaker_on(unsigned divisor) {
    if (!record_speaker_) return;
    // The timer counts a loaded 0 as 65536, its slowest rate, not as silence.
    speaker_events_.push_back({now_, divisor == 0 ? 65536u : divisor});
}

void SimHost::speaker_off() {
    if (record_speaker_) speaker_events_.push_back({now_, 0});
}

void SimHost::wait_ms(int ms) {
    // The frame is saved before the clock moves, so its name carries the time at which the picture
    // appeared. Keys are typed afterwards, so those falling within the wait are included. A wait
    // of 0 or less still does both.
    save_frame_if_changed();
    if (ms > 0) now_ += ms;
    type_due_keys();
}

int SimHost::read_key() {
    save_frame_if_changed();
    type_due_keys();
    if (!type_ahead_.ready()) {
        const std::vector<uint8_t>& script = options_.keys;
        // Script keys go ahead of timed keys that are not yet due; the clock jumps to a timed key
        // only once the script is used up.
        if (next_key_ < script.size()) {
            // A script key is typed just as the program asks for it; a 0 and
            // the scan code after it are one key.
            const uint8_t character = script[next_key_++];
            uint8_t scan = 0;
            if (character == 0 && next_key_ < script.size()) scan = script[next_key_++];
            type_ahead_.push(character, scan);
        } else if (next_timed_key_ < timed_keys_.size()) {
            // After the jump, type_due_keys pushes this key and any others of the same moment,
            // which gives the read below something to take.
            now_ = std::max(now_, timed_keys_[next_timed_key_].time_ms);
            type_due_keys();
        } else {
            std::fprintf(stderr,
                         "lullopy-sim: the program waits for a key at %lld ms and the key "
                         "script has run out\n",
                         static_cast<long long>(now_));
            end_program(3);
        }
    }
    return type_ahead_.read();
}

// Stops at the first key that is not yet due, so the list must be in time order. The index moves
// on whether or not the type-ahead had room, so no key is tried twice.
void SimHost::type_due_keys() {
    const std::vector<TimedKey>& keys = timed_keys_;
    for (; next_timed_key_ < keys.size() && keys[next_timed_key_].time_ms <= now_;
         ++next_timed_key_)
        type_ahead_.push(keys[next_timed_key_].character, keys[next_timed_key_].scan);
}

void SimHost::run_command(const std::string& line) {
    commands_.push_back(line);
    if (!options_.run_commands) return;
    // The child may write to the same stdout; what the program wrote comes first.
    std::fflush(stdout);
    // Virtual time stands still while the child runs, as it would for a
    // program whose clock only moves in its own waits.
    ChildCommand child(line);
    while (child.running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

int64_t SimHost::now_ms() { return now_; }

void SimHost::write_stdout(std::string_view bytes) {
    stdout_text_.append(bytes);
    if (!options_.echo_stdout) return;
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void SimHost::save_frame_if_changed() {
    if (options_.frames_dir.empty()) return;
    const uint64_t generation = screen().generation();
    if (saved_generation_ == generation) return;
    // Noted before the write, so a frame that fails is not tried again until the screen changes.
    // The optional starts empty, so the first call always saves.
    saved_generation_ = generation;

    // Changed frames at the same time count 0, 1, 2. The last time starts at -1, which the clock
    // never shows, so the first frame gets 0.
    frame_counter_ = now_ == last_frame_time_ ? frame_counter_ + 1 : 0;
    last_frame_time_ = now_;
    const std::string path = options_.frames_dir + "/" + frame_file_name(now_, frame_counter_);
    if (save_screenshot(path)) {
        frames_.push_back(path);
    } else if (!frame_failed_) {
        std::fprintf(stderr, "lullopy-sim: can't write frame %s\n", path.c_str());
        frame_failed_ = true;
    }
}

bool SimHost::save_screenshot(const std::string& path) const {
    std::vector<uint32_t> rgb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    screen().to_rgb(rgb);
    return write_png_rgb(path, kScreenWidth, kScreenHeight, rgb);
}

bool SimHost::save_wav(const std::string& path) const {
    // Renders the whole log up to the current time on each call; with recording off from the start
    // the result is silence of the same length.
    constexpr int kRate = 48000;
    return write_wav_mono16(path, kRate, render_speaker(speaker_events_, now_, kRate));
}

}  // namespace lullopy
