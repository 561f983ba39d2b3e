/*
 * Turns time-stamped speaker changes into samples. The program thread queues changes under a
 * mutex; render() takes them over, gives each a stream position and runs the synth from one change
 * to the next.
 */
#include "platform/sdl/speaker_stream.h"

#include <algorithm>
#include <cmath>

namespace lullopy {

SpeakerStream::SpeakerStream(int sample_rate, int latency_samples)
    : sample_rate_(sample_rate),
      latency_(latency_samples),
      synth_(sample_rate),
      clock_(sample_rate, latency_samples / 2.0),
      latency_seconds_(static_cast<double>(latency_samples) / sample_rate),
      device_rate_(sample_rate) {
    // Space set aside here spares the audio thread allocations while bursts stay within 64
    // changes.
    posted_.reserve(64);
    taking_.reserve(64);
    scheduled_.reserve(64);
}

void SpeakerStream::configure(float volume, bool filter) {
    synth_.set_volume(volume);
    synth_.set_filter(filter);
}

void SpeakerStream::post(Clock::time_point when, unsigned divisor) {
    std::lock_guard lock(mutex_);
    posted_.push_back({when, divisor, false});
    silent_ = false;
}

void SpeakerStream::silence_now() {
    std::lock_guard lock(mutex_);
    posted_.push_back({Clock::now(), 0, true});
    silent_ = false;
}

void SpeakerStream::render(Clock::time_point now, std::span<int16_t> out) {
    clock_.callback(now, rendered_);
    device_rate_ = clock_.rate();
    latency_seconds_ = latency_ / clock_.rate();
    // Never grows: the audio thread must not allocate.
    if (callbacks_.size() < callbacks_.capacity()) callbacks_.push_back({now, rendered_});
    synth_.set_muted(muted_);
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and hands back the vector emptied by the previous call,
        // with its capacity.
        taking_.swap(posted_);
    }
    for (const Posted& p : taking_) {
        if (p.immediate) {
            // Drops every change still waiting, including those posted earlier in this batch.
            scheduled_.clear();
            scheduled_.push_back({rendered_, p.divisor});
            continue;
        }
        int64_t at = std::llround(clock_.position(p.when)) + latency_;
        // Changes keep their order even when the clock estimate moved between
        // two callbacks.
        if (!scheduled_.empty()) at = std::max(at, scheduled_.back().sample);
        scheduled_.push_back({at, p.divisor});
    }
    taking_.clear();

    size_t done = 0;
    size_t next = 0;
    const int64_t end = rendered_ + static_cast<int64_t>(out.size());
    while (next < scheduled_.size() && scheduled_[next].sample < end) {
        // A change that is already late takes effect at the next unrendered sample, which also
        // keeps upto from falling below done. With rendered_ at 9600 and a change at 10000, 400
        // samples keep the old divisor.
        int64_t at = std::max(scheduled_[next].sample, rendered_ + static_cast<int64_t>(done));
        size_t upto = static_cast<size_t>(at - rendered_);
        synth_.render(out.subspan(done, upto - done));
        done = upto;
        synth_.set_divisor(scheduled_[next].divisor);
        ++next;
    }
    scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(next));
    synth_.render(out.subspan(done));
    rendered_ = end;

    // Under the lock, a post made during rendering is either seen in posted_ or sets silent_ to
    // false afterwards.
    std::lock_guard lock(mutex_);
    silent_ = posted_.empty() && scheduled_.empty() && synth_.silent();
}

}  // namespace lullopy
