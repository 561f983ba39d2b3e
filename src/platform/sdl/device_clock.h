// The sound device's clock as the system clock sees it: which stream position
// the device is at, at a given time. Learnt from the audio callbacks, which
// come late by varying amounts (now and then by several milliseconds), in a
// burst when the device starts, and at the device's own pace, which is not
// quite the nominal rate. No SDL here; used by the audio thread only.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace lullopy {

class DeviceClock {
public:
    using Clock = std::chrono::steady_clock;

    // reset_samples: a callback this far from the clock means the device
    // restarted (or started in a burst); the clock is learnt afresh from it.
    DeviceClock(double nominal_rate, double reset_samples);

    // A callback at time now is about to render from stream position `at`.
    void callback(Clock::time_point now, int64_t at);
    // The position the device is at, at time t (from the first callback on).
    double position(Clock::time_point t) const;
    // Samples per second of the system clock.
    double rate() const { return rate_; }

    // The pace is fitted to the callbacks of the last few seconds and the
    // position to those of the last second (following a device whose pace
    // wanders); callbacks far off the others count for neither, so that
    // neither a very late callback nor the first ones' burst sways them.
    static constexpr double kRateWindowSeconds = 4.0;
    static constexpr double kOffsetWindowSeconds = 1.0;
    static constexpr double kMinRateSpanSeconds = 0.25;
    // A gap between callbacks this long is a stall, not lateness.
    static constexpr double kStallSeconds = 0.2;

private:
    struct Point {
        double t;  // seconds since origin_
        double s;  // stream position
    };
    // A line of position against time through (mean_t, mean_s).
    struct Line {
        double mean_t, mean_s, slope;
        double at(double t) const { return mean_s + slope * (t - mean_t); }
    };
    static constexpr std::size_t kCapacity = 1024;

    void restart(Clock::time_point now);
    void fit();
    // Least squares through the kept callbacks: all of them, or those within
    // limit of `around`. False when too few are left.
    bool fit_line(const Line* around, double limit, Line& out) const;
    const Point& point(std::size_t i) const { return ring_[(head_ + i) % kCapacity]; }
    double seconds(Clock::time_point t) const;

    const double nominal_rate_;
    const double reset_samples_;
    bool started_ = false;
    Clock::time_point origin_;
    double last_t_ = 0.0;
    double last_fit_t_ = 0.0;
    double rate_;
    double offset_ = 0.0;   // position = offset_ + rate_ * t
    double outlier_limit_;  // samples from the line beyond which a callback is ignored

    std::array<Point, kCapacity> ring_{};  // the oldest at head_
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::array<double, kCapacity> scratch_{};
};

}  // namespace lullopy
