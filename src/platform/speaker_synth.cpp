#include "platform/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lullopy {

namespace {

constexpr double kTimerHz = 1193181.0;

// The polynomial band-limited step residual: subtracted around each edge of
// the naive square, it removes most of the aliasing a hard edge would cause.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

SpeakerSynth::SpeakerSynth(int sample_rate)
    : sample_rate_(sample_rate > 0 ? sample_rate : 48000),
      ramp_step_(1.0 / std::max(1.0, kRampSeconds * sample_rate_)),
      filter_coefficient_(1.0 - std::exp(-2.0 * std::numbers::pi * kFilterHz / sample_rate_)) {}

void SpeakerSynth::set_divisor(unsigned divisor) {
    double increment = divisor == 0 ? 0.0 : kTimerHz / divisor / sample_rate_;
    // A pitch at or above half the sample rate has nothing audible to render
    // (and would be inaudible from a real speaker too): treat it as silence.
    if (increment <= 0.0 || increment >= 0.5) {
        sounding_ = false;
        return;
    }
    // From silence the wave starts in the middle of its high half, so the
    // very first sample already moves (0 would be right on an edge).
    if (!sounding_ && gain_ == 0.0) phase_ = 0.25;
    // Only the step per sample changes, never the phase: a new pitch carries
    // on from where the wave is, without a gap.
    increment_ = increment;
    sounding_ = true;
}

void SpeakerSynth::set_volume(float volume) {
    volume_ = std::clamp(static_cast<double>(volume), 0.0, 1.0);
}

void SpeakerSynth::set_filter(bool on) { filter_on_ = on; }

bool SpeakerSynth::silent() const {
    return !sounding_ && gain_ == 0.0 && (!filter_on_ || (pole1_ == 0.0 && pole2_ == 0.0));
}

double SpeakerSynth::next_sample() {
    gain_ = sounding_ ? std::min(1.0, gain_ + ramp_step_) : std::max(0.0, gain_ - ramp_step_);
    double wave = 0.0;
    if (gain_ > 0.0) {
        double t = phase_;
        double dt = increment_;
        double falling = t + 0.5 >= 1.0 ? t - 0.5 : t + 0.5;
        wave = (t < 0.5 ? 1.0 : -1.0) + poly_blep(t, dt) - poly_blep(falling, dt);
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        wave *= gain_;
    }
    if (!filter_on_) return wave;
    pole1_ += filter_coefficient_ * (wave - pole1_);
    pole2_ += filter_coefficient_ * (pole1_ - pole2_);
    // Let the filter's tail end instead of decaying through denormals forever.
    if (gain_ == 0.0 && std::abs(pole1_) < 1e-7 && std::abs(pole2_) < 1e-7) pole1_ = pole2_ = 0.0;
    return pole2_;
}

void SpeakerSynth::render(std::span<int16_t> out) {
    if (silent()) {
        std::fill(out.begin(), out.end(), int16_t{0});
        return;
    }
    const double scale = volume_ * 32767.0;
    for (int16_t& sample : out) {
        double value = std::clamp(next_sample() * scale, -32767.0, 32767.0);
        sample = static_cast<int16_t>(std::lround(value));
    }
}

}  // namespace lullopy
