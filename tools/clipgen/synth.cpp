#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lullopy::clipgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A raised-cosine ramp from 0 at x = 0 to 1 at x = 1.
double ramp(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// The pitch as a multiple of the recipe's at time t: the glide settling
// towards 1 and the wobble around it.
double pitch_factor(const Recipe& r, double t) {
    double factor = 1;
    if (r.glide_time > 0) factor *= 1 + (r.glide_start - 1) * std::exp(-t / r.glide_time);
    if (r.wobble_depth > 0) {
        const double envelope = r.wobble_decay > 0 ? std::exp(-t / r.wobble_decay) : 1;
        factor *= 1 + r.wobble_depth * envelope * std::sin(kTwoPi * r.wobble_rate * t);
    }
    return factor;
}

// A small fixed-seed generator, so that a clip is the same on every build.
class Noise {
public:
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
    }

private:
    uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace

std::vector<int16_t> synthesise(const Recipe& r) {
    const size_t count = static_cast<size_t>(std::lround(r.length * r.rate));
    std::vector<double> mix(count, 0.0);
    // Partials above this are left out while they would alias.
    const double highest = 0.45 * r.rate;

    std::vector<double> phases(r.partials.size(), 0.0);
    Noise noise;
    double noise_state = 0;
    const double noise_coefficient =
        r.noise_cutoff > 0 ? 1 - std::exp(-kTwoPi * r.noise_cutoff / r.rate) : 0;

    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / r.rate;
        const double frequency = r.pitch * pitch_factor(r, t);
        double sample = 0;
        for (size_t k = 0; k < r.partials.size(); ++k) {
            const Partial& p = r.partials[k];
            const double f = p.ratio * frequency;
            if (f < highest) sample += p.amplitude * std::exp(-t / p.decay) * std::sin(phases[k]);
            phases[k] = std::fmod(phases[k] + kTwoPi * f / r.rate, kTwoPi);
        }
        if (r.noise_amplitude > 0) {
            noise_state += noise_coefficient * (noise.next() - noise_state);
            sample += r.noise_amplitude * std::exp(-t / r.noise_decay) * noise_state;
        }
        const double fade_in = r.attack > 0 ? ramp(t / r.attack) : 1;
        const double fade_out = r.fade > 0 ? ramp((r.length - t) / r.fade) : 1;
        mix[n] = sample * fade_in * fade_out;
    }

    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    const double scale = peak > 0 ? r.gain * 32767 / peak : 0;
    std::vector<int16_t> out(count);
    for (size_t n = 0; n < count; ++n) out[n] = static_cast<int16_t>(std::lround(mix[n] * scale));
    return out;
}

}  // namespace lullopy::clipgen
