// The speaker as an audio stream: speaker changes are stamped with the time
// the program makes them and land at the matching sample of the stream, a
// fixed latency later, instead of whenever the next audio callback runs.
// No SDL here: the SDL host calls render() from its audio callback.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

#include "platform/speaker_synth.h"

namespace lullopy {

class SpeakerStream {
public:
    using Clock = std::chrono::steady_clock;

    // latency_samples: how far behind the program's clock the stream plays;
    // it must cover the audio buffer and the callback's jitter.
    SpeakerStream(int sample_rate, int latency_samples);

    // Program thread: the speaker gets divisor (0: off) from time `when` on.
    void post(Clock::time_point when, unsigned divisor);
    // Program thread: silence from the next rendered sample, ignoring the
    // latency (the program is closing).
    void silence_now();
    // True when nothing sounds and nothing is waiting to sound.
    bool silent() const { return silent_.load(); }

    // Audio thread: fills out, the next part of the stream, for a callback
    // that runs at time now.
    void render(Clock::time_point now, std::span<int16_t> out);

    int latency_samples() const { return latency_; }

private:
    struct Posted {
        Clock::time_point when;
        unsigned divisor;
        bool immediate;
    };
    struct Scheduled {
        int64_t sample;
        unsigned divisor;
    };

    // The stream position the callback would render at time t.
    double stream_position(Clock::time_point t) const;
    void update_clock(Clock::time_point now);

    const int sample_rate_;
    const int latency_;
    SpeakerSynth synth_;

    std::mutex mutex_;
    std::vector<Posted> posted_;  // guarded by mutex_

    struct Anchor {
        Clock::time_point time;
        int64_t sample;
    };

    // Audio thread only.
    std::vector<Posted> taking_;
    std::vector<Scheduled> scheduled_;
    int64_t rendered_ = 0;
    // The stream clock: the position the callback renders at time t is
    // base_sample + (t - base_time) * rate, where rate is the device's own
    // pace (a sound card's crystal is not the system clock's).
    bool clock_set_ = false;
    Clock::time_point last_callback_;
    Clock::time_point clock_base_time_;
    double clock_base_sample_ = 0.0;
    double clock_rate_;
    std::deque<Anchor> anchors_;  // past (time, position) pairs that give the rate

    std::atomic<bool> silent_{true};
};

}  // namespace lullopy
