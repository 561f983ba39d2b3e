#include "platform/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace lullopy {
namespace {

constexpr int kRate = 48000;
constexpr double kTimerHz = 1193181.0;

std::vector<int16_t> render(SpeakerSynth& synth, size_t n) {
    std::vector<int16_t> out(n);
    synth.render(out);
    return out;
}

// Times (in samples, interpolated) at which the wave rises through zero.
std::vector<double> rising_crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    std::vector<double> times;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0)
            times.push_back(double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]));
    }
    return times;
}

std::vector<double> all_crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    std::vector<double> times;
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0))
            times.push_back(double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]));
    }
    return times;
}

int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(int(s[i])));
    return p;
}

// Amplitude of the component at hz (Goertzel), relative to full scale.
double amplitude_at(const std::vector<int16_t>& s, size_t from, size_t to, double hz) {
    double w = 2.0 * std::numbers::pi * hz / kRate;
    double re = 0, im = 0;
    for (size_t i = from; i < to; ++i) {
        re += s[i] * std::cos(w * double(i));
        im += s[i] * std::sin(w * double(i));
    }
    return 2.0 * std::hypot(re, im) / double(to - from) / 32767.0;
}

class Pitch : public testing::TestWithParam<unsigned> {};

// The pitch is the timer chip's: 1193181 / divisor, not the rounded
// frequency the program asked for (divisor 108 is tone_on(11000)).
TEST_P(Pitch, IsTimerClockOverDivisor) {
    unsigned divisor = GetParam();
    double expected = kTimerHz / divisor;
    SpeakerSynth synth(kRate);
    synth.set_divisor(divisor);
    std::vector<int16_t> s = render(synth, kRate);
    std::vector<double> up = rising_crossings(s, kRate / 10, s.size());
    ASSERT_GT(up.size(), 10u);
    double measured = double(up.size() - 1) * kRate / (up.back() - up.front());
    EXPECT_NEAR(measured, expected, expected * 2e-4);
}

INSTANTIATE_TEST_SUITE_P(Divisors, Pitch, testing::Values(4554u, 2711u, 1355u, 298u, 108u));

TEST(SpeakerSynth, SilentUntilSetAndAfterStop) {
    SpeakerSynth synth(kRate);
    std::vector<int16_t> before = render(synth, 1000);
    EXPECT_EQ(peak(before, 0, before.size()), 0);
    EXPECT_TRUE(synth.silent());
    synth.set_divisor(2711);
    render(synth, 4800);
    EXPECT_FALSE(synth.silent());
    synth.set_divisor(0);
    std::vector<int16_t> after = render(synth, 4800);
    // Within a few milliseconds the stop ramp and the filter's tail are over.
    EXPECT_EQ(peak(after, 480, after.size()), 0);
    EXPECT_TRUE(synth.silent());
}

// A click is a jump to (or from) full level; the ramps spread both over
// milliseconds. Checked with the filter off, which would otherwise soften a
// click by itself.
TEST(SpeakerSynth, StartAndStopRampInsteadOfClicking) {
    SpeakerSynth synth(kRate);
    synth.set_filter(false);
    synth.set_divisor(1355);
    std::vector<int16_t> start = render(synth, 9600);
    const int full = peak(start, 4800, 9600);
    EXPECT_NEAR(full, 0.25 * 32767, 2);
    EXPECT_GT(std::abs(start[0]), 0) << "the tone starts at the first sample";
    EXPECT_LT(peak(start, 0, 12), full / 10);      // first 0.25 ms
    EXPECT_LT(peak(start, 0, 48), full * 4 / 10);  // first 1 ms
    EXPECT_GT(peak(start, 144, 288), full * 9 / 10);

    synth.set_divisor(0);
    std::vector<int16_t> stop = render(synth, 960);
    EXPECT_GT(peak(stop, 0, 24), full * 6 / 10);  // it fades rather than cuts
    EXPECT_LT(peak(stop, 96, 144), full * 4 / 10);
    EXPECT_EQ(peak(stop, 150, stop.size()), 0);
}

// A new divisor while sounding changes only the speed of the wave: the next
// edge comes where the old half-period, carried on at the new pitch, ends.
// Changed twice, in the high and in the low half of the wave.
TEST(SpeakerSynth, PitchChangeKeepsPhaseWithoutGap) {
    SpeakerSynth synth(kRate);
    synth.set_filter(false);
    const unsigned divisors[] = {2711, 1810, 2711};  // 440 Hz, 659 Hz, 440 Hz
    synth.set_divisor(divisors[0]);
    std::vector<int16_t> s = render(synth, 4800);
    const int full = peak(s, 2000, 4800);
    for (int i = 1; i <= 2; ++i) {
        const double half_period = kRate / (kTimerHz / divisors[i - 1]) / 2;
        const double next_half_period = kRate / (kTimerHz / divisors[i]) / 2;
        // Go on a sample at a time until 0.3 of a half-period after an edge
        // in the wanted half, and change there.
        double last = 0;
        for (;;) {
            std::vector<double> edges = all_crossings(s, s.size() - 2000, s.size());
            ASSERT_FALSE(edges.empty());
            last = edges.back();
            bool high = s.back() > 0;
            if (high == (i == 1) && double(s.size()) >= last + 0.3 * half_period) break;
            s.push_back(render(synth, 1)[0]);
        }
        const size_t change = s.size();
        synth.set_divisor(divisors[i]);
        std::vector<int16_t> more = render(synth, 4800);
        s.insert(s.end(), more.begin(), more.end());

        double done = (double(change) - last) / half_period;  // part of the half already sounded
        std::vector<double> after = all_crossings(s, change, s.size());
        ASSERT_FALSE(after.empty());
        EXPECT_NEAR(after.front(), double(change) + (1.0 - done) * next_half_period, 1.0) << i;
        // No gap: the level stays at full through the change.
        for (size_t at = change - 240; at < change + 240; at += 48) {
            EXPECT_GT(peak(s, at, at + 48), full * 9 / 10) << i << " " << at;
        }
    }
}

TEST(SpeakerSynth, FilterSoftensOvertonesOnlyWhenOn) {
    const unsigned divisor = 596;  // 2002 Hz, third harmonic 6006 Hz
    const double f = kTimerHz / divisor;
    auto harmonics = [&](bool filter) {
        SpeakerSynth synth(kRate);
        synth.set_filter(filter);
        synth.set_divisor(divisor);
        std::vector<int16_t> s = render(synth, kRate / 2);
        return std::pair{amplitude_at(s, 4800, s.size(), f),
                         amplitude_at(s, 4800, s.size(), 3 * f)};
    };
    auto [off1, off3] = harmonics(false);
    auto [on1, on3] = harmonics(true);
    // Unfiltered: a square's fundamental is 4/pi of its level, the third
    // harmonic a third of that.
    EXPECT_NEAR(off1, 0.25 * 4 / std::numbers::pi, 0.01);
    EXPECT_NEAR(off3 / off1, 1.0 / 3, 0.03);
    // Filtered: the overtone drops by about half, the tune itself hardly.
    EXPECT_LT(on3 / on1, 0.7 * off3 / off1);
    EXPECT_GT(on1, 0.8 * off1);
}

TEST(SpeakerSynth, VolumeScalesTheLevel) {
    struct Case {
        float volume;
        int level;
    };
    for (Case c : {Case{0.0f, 0}, Case{0.5f, 16384}, Case{1.0f, 32767}, Case{2.0f, 32767}}) {
        SpeakerSynth synth(kRate);
        synth.set_filter(false);
        synth.set_volume(c.volume);
        synth.set_divisor(2711);
        std::vector<int16_t> s = render(synth, 4800);
        EXPECT_NEAR(peak(s, 1000, s.size()), c.level, 2) << c.volume;
    }
}

// Muting fades the sound out over the ramp while the tune goes on beneath:
// unmuted, it fades back in exactly where a synth never muted is.
TEST(SpeakerSynth, MuteFadesAndTheTuneGoesOn) {
    SpeakerSynth synth(kRate), reference(kRate);
    for (SpeakerSynth* s : {&synth, &reference}) s->set_divisor(2711);
    render(synth, 4800);
    render(reference, 4800);
    const int full = 8192;
    synth.set_muted(true);
    std::vector<int16_t> muted = render(synth, 4800);
    render(reference, 4800);
    EXPECT_GT(peak(muted, 0, 24), full * 6 / 10) << "it fades rather than cuts";
    EXPECT_LT(peak(muted, 96, 144), full * 4 / 10);
    EXPECT_EQ(peak(muted, 150, muted.size()), 0);

    synth.set_muted(false);
    std::vector<int16_t> back = render(synth, 4800);
    std::vector<int16_t> expected = render(reference, 4800);
    EXPECT_LT(peak(back, 0, 48), full * 4 / 10) << "it fades back in";
    EXPECT_TRUE(std::equal(back.begin() + 150, back.end(), expected.begin() + 150));
}

// Muted while nothing sounds, the next tone stays silent: no blip while the
// mute would still be fading.
TEST(SpeakerSynth, MutedBeforeATone) {
    SpeakerSynth synth(kRate);
    render(synth, 480);
    synth.set_muted(true);
    render(synth, 480);
    synth.set_divisor(2711);
    std::vector<int16_t> s = render(synth, 4800);
    EXPECT_EQ(peak(s, 0, s.size()), 0);
}

TEST(SpeakerSynth, PitchAboveHalfTheSampleRateIsSilent) {
    SpeakerSynth synth(kRate);
    synth.set_divisor(2711);
    render(synth, 4800);
    synth.set_divisor(20);  // 59.7 kHz: nothing anyone could hear
    std::vector<int16_t> s = render(synth, 4800);
    EXPECT_EQ(peak(s, 480, s.size()), 0);
}

}  // namespace
}  // namespace lullopy
