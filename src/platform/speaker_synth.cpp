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

void SpeakerSynth::set_muted(bool muted) { muted_ = muted; }

bool SpeakerSynth::silent() const {
    return !sounding_ && gain_ == 0.0 && (!filter_on_ || (pole1_ == 0.0 && pole2_ == 0.0));
}

void SpeakerSynth::render(std::span<int16_t> out) {
    if (silent()) {
        // Nothing to fade: the next tone starts at the level it should have.
        level_ = muted_ ? 0.0 : 1.0;
        std::fill(out.begin(), out.end(), int16_t{0});
        return;
    }
    // The state in locals for the loop, which runs for every sample played.
    const double scale = volume_ * 32767.0;
    const double dt = increment_;
    const double step = ramp_step_;
    const double c = filter_coefficient_;
    const bool sounding = sounding_;
    const bool muted = muted_;
    const bool filter = filter_on_;
    double phase = phase_, gain = gain_, level = level_, pole1 = pole1_, pole2 = pole2_;
    for (int16_t& sample : out) {
        level = muted ? std::max(0.0, level - step) : std::min(1.0, level + step);
        gain = sounding ? std::min(1.0, gain + step) : std::max(0.0, gain - step);
        double value = 0.0;
        if (gain > 0.0) {
            const double falling = phase + 0.5 >= 1.0 ? phase - 0.5 : phase + 0.5;
            value =
                ((phase < 0.5 ? 1.0 : -1.0) + poly_blep(phase, dt) - poly_blep(falling, dt)) * gain;
            phase += dt;
            if (phase >= 1.0) phase -= 1.0;
        }
        if (filter) {
            pole1 += c * (value - pole1);
            pole2 += c * (pole1 - pole2);
            // Let the filter's tail end instead of decaying through denormals.
            if (gain == 0.0 && std::abs(pole1) < 1e-7 && std::abs(pole2) < 1e-7)
                pole1 = pole2 = 0.0;
            value = pole2;
        }
        value = std::clamp(value * level * scale, -32767.0, 32767.0);
        // Rounds half away from zero, as lround does, without the call.
        sample = static_cast<int16_t>(value < 0.0 ? value - 0.5 : value + 0.5);
    }
    phase_ = phase;
    gain_ = gain;
    level_ = level;
    pole1_ = pole1;
    pole2_ = pole2;
}

}  // namespace lullopy
