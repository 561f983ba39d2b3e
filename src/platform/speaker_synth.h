// The PC speaker as sound: a square wave at the timer-chip pitch, band-limited
// and gently low-pass filtered, with short ramps so that starting and stopping
// never click, and pitch changes that keep the phase (no gap, no jump).
// One piece of code for both hosts: the SDL host plays it, the simulation host
// renders it to a WAV file.
#pragma once

#include <cstdint>
#include <span>

namespace lullopy {

class SpeakerSynth {
public:
    explicit SpeakerSynth(int sample_rate = 48000);

    // From the next rendered sample on, sound the timer divisor (0: silent).
    void set_divisor(unsigned divisor);
    // Renders the next samples (mono, -1..1 scaled to int16).
    void render(std::span<int16_t> out);

    void set_volume(float volume);  // 0..1, default 0.25
    void set_filter(bool on);       // the gentle low-pass, default on
    int sample_rate() const { return sample_rate_; }

private:
    int sample_rate_;
    // The implementation adds its own state here.
};

}  // namespace lullopy
