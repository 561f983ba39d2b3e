#include "platform/sdl/device_clock.h"

#include <algorithm>
#include <cmath>

namespace lullopy {

namespace {

// Callbacks are late by scheduling, not early: half a millisecond of
// scatter is normal, more is an outlier only when the rest agree closely.
constexpr double kMinOutlierSeconds = 0.0005;
constexpr double kRefitSeconds = 0.1;

double median(double* values, std::size_t n) {
    std::nth_element(values, values + n / 2, values + n);
    return values[n / 2];
}

}  // namespace

DeviceClock::DeviceClock(double nominal_rate, double reset_samples)
    : nominal_rate_(nominal_rate),
      reset_samples_(reset_samples),
      rate_(nominal_rate),
      outlier_limit_(reset_samples) {}

double DeviceClock::seconds(Clock::time_point t) const {
    return std::chrono::duration<double>(t - origin_).count();
}

double DeviceClock::position(Clock::time_point t) const { return offset_ + rate_ * seconds(t); }

void DeviceClock::restart(Clock::time_point now) {
    // The pace learnt so far stays: a device that stalled or restarted keeps
    // its crystal.
    origin_ = now;
    head_ = 0;
    count_ = 0;
    last_t_ = 0.0;
    last_fit_t_ = -kRefitSeconds;
    started_ = true;
}

void DeviceClock::callback(Clock::time_point now, int64_t at) {
    const double s = static_cast<double>(at);
    if (!started_) {
        restart(now);
    } else {
        const double t = seconds(now);
        if (t - last_t_ > kStallSeconds || std::abs(s - position(now)) > reset_samples_)
            restart(now);
    }
    const double t = seconds(now);
    if (count_ == kCapacity) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
    }
    ring_[(head_ + count_) % kCapacity] = {t, s};
    ++count_;
    last_t_ = t;
    fit();
}

bool DeviceClock::fit_line(const Line* around, double limit, Line& out) const {
    const Point& base = point(0);
    auto keep = [&](const Point& p) { return !around || std::abs(p.s - around->at(p.t)) <= limit; };
    double sum_t = 0, sum_s = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const Point& p = point(i);
        if (!keep(p)) continue;
        sum_t += p.t - base.t;
        sum_s += p.s - base.s;
        ++n;
    }
    if (n < 8) return false;
    const double mean_t = sum_t / static_cast<double>(n);
    const double mean_s = sum_s / static_cast<double>(n);
    double cov = 0, var = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const Point& p = point(i);
        if (!keep(p)) continue;
        cov += (p.t - base.t - mean_t) * (p.s - base.s - mean_s);
        var += (p.t - base.t - mean_t) * (p.t - base.t - mean_t);
    }
    if (var <= 0) return false;
    out = {base.t + mean_t, base.s + mean_s, cov / var};
    return true;
}

void DeviceClock::fit() {
    const double newest = point(count_ - 1).t;
    while (count_ > 2 && newest - point(0).t > kRateWindowSeconds) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
    }

    // The pace: a least-squares line through the callbacks, then again
    // through those close to the first line only. Refitted a few times a
    // second, which is plenty for a crystal.
    if (newest - point(0).t >= kMinRateSpanSeconds && newest - last_fit_t_ >= kRefitSeconds) {
        last_fit_t_ = newest;
        Line first;
        if (fit_line(nullptr, 0, first)) {
            for (std::size_t i = 0; i < count_; ++i)
                scratch_[i] = std::abs(point(i).s - first.at(point(i).t));
            const double spread = 1.4826 * median(scratch_.data(), count_);
            const double limit = std::max(4 * spread, kMinOutlierSeconds * nominal_rate_);
            Line robust = first;
            fit_line(&first, limit, robust);
            rate_ = std::clamp(robust.slope, 0.8 * nominal_rate_, 1.25 * nominal_rate_);
            outlier_limit_ = limit;
        }
    }

    // The position: the mean of the last second's callbacks at that pace,
    // leaving out those far from their median (a callback very late, the
    // first ones' burst).
    std::size_t n = 0;
    std::size_t first = count_;
    while (first > 0 && newest - point(first - 1).t <= kOffsetWindowSeconds) {
        --first;
        scratch_[n++] = point(first).s - rate_ * point(first).t;
    }
    const double middle = median(scratch_.data(), n);
    double sum = 0;
    std::size_t kept = 0;
    for (std::size_t i = first; i < count_; ++i) {
        const double v = point(i).s - rate_ * point(i).t;
        if (std::abs(v - middle) > outlier_limit_) continue;
        sum += v;
        ++kept;
    }
    offset_ = kept ? sum / static_cast<double>(kept) : middle;
}

}  // namespace lullopy
