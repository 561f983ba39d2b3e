// The speaker as an audio stream: speaker changes are stamped with the time
// the program makes them and land at the matching sample of the stream, a
// fixed latency later, instead of whenever the next audio callback runs.
// No SDL here: the SDL host calls render() from its audio callback.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/sdl/device_clock.h"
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
    // How long after a post its change is rendered, by the system clock: the
    // latency at the device's own pace (which may not be the nominal rate).
    double latency_seconds() const { return latency_seconds_.load(); }
    // The device's pace as measured so far, in samples per second.
    double device_rate() const { return device_rate_.load(); }

    // Before the device starts: the speaker's level (0..1) and its filter.
    void configure(float volume, bool filter);
    // Before the device starts: keep the time and stream position of up to
    // `capacity` callbacks, for measuring the device's timing afterwards.
    struct Callback {
        Clock::time_point time;
        int64_t sample;
    };
    void record_callbacks(std::size_t capacity) { callbacks_.reserve(capacity); }
    // Once the device has stopped: what was recorded.
    const std::vector<Callback>& callbacks() const { return callbacks_; }
    // Any thread: the output fades out or back in; the tune goes on.
    void set_muted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_.load(); }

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

    const int sample_rate_;
    const int latency_;
    SpeakerSynth synth_;

    std::mutex mutex_;
    std::vector<Posted> posted_;  // guarded by mutex_

    // Audio thread only.
    std::vector<Posted> taking_;
    std::vector<Scheduled> scheduled_;
    int64_t rendered_ = 0;
    DeviceClock clock_;
    std::vector<Callback> callbacks_;  // filled up to its reserved capacity only

    std::atomic<bool> silent_{true};
    std::atomic<bool> muted_{false};
    std::atomic<double> latency_seconds_;
    std::atomic<double> device_rate_;
};

}  // namespace lullopy
