#include "platform/sdl/speaker_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace lullopy {
namespace {

using Clock = SpeakerStream::Clock;
using std::chrono::microseconds;

constexpr int kRate = 48000;
constexpr int kLatency = 1920;  // 40 ms
constexpr int kBuffer = 512;

// Drives a stream as an audio device would: one callback per buffer, each
// running jitter_us late (a repeating pattern), the device playing at speed
// times the nominal rate by the system clock, and records the output.
class Device {
public:
    Device(SpeakerStream& stream, std::vector<int> jitter_us, double speed = 1.0)
        : stream_(stream), jitter_(std::move(jitter_us)), speed_(speed) {}

    Clock::time_point time_of(int64_t sample) const {
        return start_ + stalled_ +
               microseconds(std::llround(double(sample) * 1e6 / (kRate * speed_)));
    }
    // The device stops calling for a while, then goes on where it was.
    void stall(std::chrono::milliseconds how_long) { stalled_ += how_long; }
    // Runs the callbacks due up to the given stream position.
    void run_until(int64_t sample) {
        while (int64_t(out_.size()) < sample) {
            int64_t at = int64_t(out_.size());
            Clock::time_point now = time_of(at) + microseconds(jitter_[calls_++ % jitter_.size()]);
            std::vector<int16_t> buffer(kBuffer);
            stream_.render(now, buffer);
            out_.insert(out_.end(), buffer.begin(), buffer.end());
        }
    }
    const std::vector<int16_t>& out() const { return out_; }

private:
    SpeakerStream& stream_;
    std::vector<int> jitter_;
    double speed_;
    Clock::duration stalled_{};
    size_t calls_ = 0;
    Clock::time_point start_ = Clock::time_point() + std::chrono::hours(1);
    std::vector<int16_t> out_;
};

int64_t first_sound(const std::vector<int16_t>& s, int64_t from) {
    for (auto i = size_t(from); i < s.size(); ++i)
        if (s[i] != 0) return int64_t(i);
    return -1;
}

// What the synth gives with the tone switched on and off at exact samples.
std::vector<int16_t> reference(size_t length, int64_t on, int64_t off, unsigned divisor) {
    SpeakerSynth synth(kRate);
    std::vector<int16_t> out(length);
    std::span<int16_t> all(out);
    synth.render(all.subspan(0, size_t(on)));
    synth.set_divisor(divisor);
    synth.render(all.subspan(size_t(on), size_t(off - on)));
    synth.set_divisor(0);
    synth.render(all.subspan(size_t(off)));
    return out;
}

struct JitterCase {
    const char* name;
    std::vector<int> jitter_us;
    double speed;
    int tolerance;  // samples
};

class SpeakerStreamTiming : public testing::TestWithParam<JitterCase> {};

// A tone posted at time t starts at sample t * rate + latency on the stream's
// clock (which follows the callbacks' mean lateness and the device's own
// pace), wherever the callbacks fall, and a stop posted 200 ms later ends it
// 200 ms of the device's samples on.
TEST_P(SpeakerStreamTiming, ChangesLandAtTheirSample) {
    const JitterCase& c = GetParam();
    SpeakerStream stream(kRate, kLatency);
    Device device(stream, c.jitter_us, c.speed);
    device.run_until(5 * kRate);  // time for the clock to learn the device

    const int64_t on_at = 5 * kRate + 12345;  // not on a buffer boundary
    const int64_t length = std::llround(9600 * c.speed);
    device.run_until(on_at - 300);
    stream.post(device.time_of(on_at), 2711);
    device.run_until(on_at + length - 300);
    stream.post(device.time_of(on_at) + std::chrono::milliseconds(200), 0);
    device.run_until(on_at + length + 4 * kLatency);

    double mean_lateness = 0;
    for (int us : c.jitter_us) mean_lateness += us * 1e-6 * kRate * c.speed;
    mean_lateness /= double(c.jitter_us.size());
    int64_t start = first_sound(device.out(), 0);
    EXPECT_NEAR(double(start), double(on_at + kLatency) - mean_lateness, c.tolerance);
    // The tone lasts its 200 ms (give or take the clock's wobble under
    // jitter) and sounds exactly as the synth switched at those samples.
    int64_t matched = -1;
    for (int64_t n = length - c.tolerance; n <= length + c.tolerance && matched < 0; ++n) {
        if (reference(device.out().size(), start, start + n, 2711) == device.out()) matched = n;
    }
    EXPECT_NE(matched, -1);
    EXPECT_TRUE(stream.silent());
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, SpeakerStreamTiming,
    testing::Values(JitterCase{"on_time", {0}, 1.0, 0},
                    JitterCase{"late_and_bursty", {3000, 200, 5000, 0, 1500, 4000}, 1.0, 8},
                    // SDL's own dummy and disk drivers run 5% fast.
                    JitterCase{"fast_device", {0}, 1.05, 4},
                    JitterCase{"slow_and_bursty", {3000, 200, 5000, 0, 1500, 4000}, 0.9, 12}),
    [](const auto& info) { return info.param.name; });

// After the device stalled (a suspended system), the stream clock takes the
// device as it is now and changes land at their samples again.
TEST(SpeakerStream, RecoversFromAStall) {
    SpeakerStream stream(kRate, kLatency);
    Device device(stream, {0}, 1.05);
    device.run_until(5 * kRate);
    device.stall(std::chrono::milliseconds(1500));
    device.run_until(6 * kRate);
    const int64_t on_at = 6 * kRate + 777;
    device.run_until(on_at - 300);
    stream.post(device.time_of(on_at), 2711);
    device.run_until(on_at + 2 * kLatency);
    EXPECT_NEAR(double(first_sound(device.out(), 0)), double(on_at + kLatency), 4);
}

TEST(SpeakerStream, SilenceNowSkipsTheLatency) {
    SpeakerStream stream(kRate, kLatency);
    Device device(stream, {0});
    device.run_until(48000);
    stream.post(device.time_of(48000), 2711);
    device.run_until(48000 + 2 * kLatency);
    ASSERT_FALSE(stream.silent());
    // A tone still waiting for its sample is dropped too.
    stream.post(device.time_of(48000 + 2 * kLatency), 1355);
    stream.silence_now();
    int64_t now = int64_t(device.out().size());
    device.run_until(now + 4 * kLatency);
    // The stop ramp (3 ms) and the filter's tail, then nothing.
    EXPECT_NE(device.out()[size_t(now)], 0);
    EXPECT_EQ(first_sound(device.out(), now + 200), -1);
    EXPECT_TRUE(stream.silent());
}

}  // namespace
}  // namespace lullopy
