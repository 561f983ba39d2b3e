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
    // Fades the output out (or back in) over a ramp; the tones go on
    // underneath, so unmuting comes back in the middle of the tune.
    void set_muted(bool muted);
    bool muted() const { return muted_; }
    int sample_rate() const { return sample_rate_; }
    // True once a stopped tone has died away completely: every further sample
    // is 0 until the next set_divisor.
    bool silent() const;

    // Length of the start and stop ramps.
    static constexpr double kRampSeconds = 0.003;
    // Corner of each of the two low-pass poles.
    static constexpr double kFilterHz = 6000.0;

private:
    int sample_rate_;
    double phase_ = 0.0;      // 0..1 along one period; 0 is the rising edge
    double increment_ = 0.0;  // periods per sample of the sounding pitch
    bool sounding_ = false;   // the speaker is switched on
    double gain_ = 0.0;       // the ramp, 0..1
    double ramp_step_;
    double volume_ = 0.25;
    bool filter_on_ = true;
    bool muted_ = false;
    double level_ = 1.0;  // the mute ramp, 0..1
    double filter_coefficient_;
    double pole1_ = 0.0;
    double pole2_ = 0.0;
};

}  // namespace lullopy
