#include "platform/sdl/speaker_stream.h"

#include <algorithm>
#include <cmath>

namespace lullopy {

namespace {
// How quickly the stream clock follows the callbacks: slow enough to average
// out their jitter; the device's pace is measured separately, over seconds.
constexpr double kClockSmoothing = 0.02;
// The pace is measured over at least half a second (soon enough to learn a
// device several per cent off before the smoothing falls behind) and at most
// about 10 s of stream.
constexpr std::chrono::milliseconds kRateMinSpan{500};
constexpr std::chrono::seconds kRateMaxSpan{10};
constexpr std::chrono::milliseconds kAnchorEvery{250};
// A gap between callbacks this long is a stall, not jitter.
constexpr std::chrono::milliseconds kStall{200};
}  // namespace

SpeakerStream::SpeakerStream(int sample_rate, int latency_samples)
    : sample_rate_(sample_rate),
      latency_(latency_samples),
      synth_(sample_rate),
      clock_rate_(sample_rate) {
    posted_.reserve(64);
    taking_.reserve(64);
    scheduled_.reserve(64);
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

double SpeakerStream::stream_position(Clock::time_point t) const {
    return clock_base_sample_ +
           std::chrono::duration<double>(t - clock_base_time_).count() * clock_rate_;
}

void SpeakerStream::update_clock(Clock::time_point now) {
    // A device that stopped calling for a while (the system was suspended,
    // the device restarted) says nothing about its pace: measure it afresh.
    const bool stalled = clock_set_ && now - last_callback_ > kStall;
    last_callback_ = now;
    if (!clock_set_ || stalled) anchors_.clear();
    if (anchors_.empty()) anchors_.push_back({now, rendered_});

    const double predicted = stream_position(now);
    const double error = static_cast<double>(rendered_) - predicted;
    // Far from the clock (at the start, after a stall, or while the pace is
    // still being learnt): take the stream as it is now rather than creeping
    // towards it.
    if (!clock_set_ || stalled || std::abs(error) > latency_ / 2.0) {
        clock_set_ = true;
        clock_base_time_ = now;
        clock_base_sample_ = static_cast<double>(rendered_);
    } else {
        clock_base_sample_ = predicted + error * kClockSmoothing;
        clock_base_time_ = now;
    }

    if (now - anchors_.back().time < kAnchorEvery) return;
    anchors_.push_back({now, rendered_});
    while (anchors_.size() > 2 && now - anchors_[1].time >= kRateMaxSpan) anchors_.pop_front();
    if (now - anchors_.front().time < kRateMinSpan) return;
    // The pace is the slope of position over time, fitted to all the anchors
    // so that no single late or early callback sways it.
    double mean_t = 0, mean_s = 0;
    for (const Anchor& a : anchors_) {
        mean_t += std::chrono::duration<double>(a.time - anchors_.front().time).count();
        mean_s += static_cast<double>(a.sample - anchors_.front().sample);
    }
    mean_t /= static_cast<double>(anchors_.size());
    mean_s /= static_cast<double>(anchors_.size());
    double covariance = 0, variance = 0;
    for (const Anchor& a : anchors_) {
        double t = std::chrono::duration<double>(a.time - anchors_.front().time).count() - mean_t;
        covariance += t * (static_cast<double>(a.sample - anchors_.front().sample) - mean_s);
        variance += t * t;
    }
    if (variance > 0)
        clock_rate_ = std::clamp(covariance / variance, 0.8 * sample_rate_, 1.25 * sample_rate_);
}

void SpeakerStream::render(Clock::time_point now, std::span<int16_t> out) {
    update_clock(now);
    {
        std::lock_guard lock(mutex_);
        taking_.swap(posted_);
    }
    for (const Posted& p : taking_) {
        if (p.immediate) {
            scheduled_.clear();
            scheduled_.push_back({rendered_, p.divisor});
            continue;
        }
        int64_t at = std::llround(stream_position(p.when)) + latency_;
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

    std::lock_guard lock(mutex_);
    silent_ = posted_.empty() && scheduled_.empty() && synth_.silent();
}

}  // namespace lullopy
