#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/sdl/device_clock.h"

namespace lullopy {
namespace {

using Clock = DeviceClock::Clock;
using std::chrono::microseconds;

constexpr double kRate = 48000;
constexpr int kBuffer = 480;
constexpr double kReset = 960;  // half the stream's 40 ms latency

// A device playing at speed times the nominal rate: callback n renders from
// position n * kBuffer and comes when the device reaches that position, late
// by lateness(n) microseconds. The first `burst` callbacks come at once, as a
// device filling its buffer does; the device then runs `burst` buffers ahead.
struct Device {
    double speed = 1.0;
    int burst = 0;
    std::function<int(int)> lateness = [](int) { return 0; };
    Clock::time_point start = Clock::time_point() + std::chrono::hours(1);

    // When the device is at position p, going by its crystal.
    Clock::time_point when_at(double p) const {
        return start + microseconds(std::llround((p - burst * kBuffer) * 1e6 / (kRate * speed)));
    }
    Clock::time_point callback_time(int n) const {
        if (n < burst) return start + microseconds(20 * n);
        return when_at(double(n) * kBuffer) + microseconds(lateness(n));
    }
    // Runs callbacks from..to-1 into the clock.
    void run(DeviceClock& clock, int from, int to) const {
        for (int n = from; n < to; ++n) clock.callback(callback_time(n), int64_t(n) * kBuffer);
    }
};

// How far (in samples) the clock's position is from the device's at a time
// between two callbacks, late by `offset_us` as the callbacks typically are.
double error_at(const DeviceClock& clock, const Device& device, int n, int offset_us = 0) {
    const double p = double(n) * kBuffer + kBuffer / 2.0;
    return clock.position(device.when_at(p) + microseconds(offset_us)) - p;
}

TEST(DeviceClock, LearnsADeviceThatIsNotAtItsNominalRate) {
    Device device;
    device.speed = 1.05;  // SDL's dummy driver runs about this fast
    DeviceClock clock(kRate, kReset);
    device.run(clock, 0, 150);
    EXPECT_NEAR(clock.rate(), kRate * 1.05, kRate * 1e-4);
    EXPECT_NEAR(error_at(clock, device, 150), 0, 1);
}

// A callback far later than the rest (the system was busy) says nothing
// about the device: the clock does not move for it.
TEST(DeviceClock, IgnoresOneVeryLateCallback) {
    Device device;
    device.lateness = [](int n) { return n == 200 ? 6000 : 0; };
    DeviceClock clock(kRate, kReset);
    device.run(clock, 0, 201);
    EXPECT_NEAR(error_at(clock, device, 200), 0, 1);
    device.run(clock, 201, 260);
    EXPECT_NEAR(error_at(clock, device, 260), 0, 1);
}

// The first callbacks come in a burst while the device fills its buffer;
// a quarter of a second later the clock is where the device is.
TEST(DeviceClock, IsNotSwayedByTheStartingBurst) {
    Device device;
    device.burst = 3;
    DeviceClock clock(kRate, kReset);
    device.run(clock, 0, 30);
    EXPECT_NEAR(error_at(clock, device, 30), 0, 1);
    EXPECT_NEAR(clock.rate(), kRate, kRate * 1e-4);
}

// Callbacks late by up to 5 ms in a pattern: the clock runs as late as they
// are on average, steadily, from a second on.
TEST(DeviceClock, FollowsTheMeanLatenessOfJitteryCallbacks) {
    Device device;
    const std::vector<int> pattern = {3000, 200, 5000, 0, 1500, 4000};
    device.lateness = [&](int n) { return pattern[size_t(n) % pattern.size()]; };
    DeviceClock clock(kRate, kReset);
    const int mean_us = 2283;
    device.run(clock, 0, 100);
    double worst = 0;
    for (int n = 100; n < 500; n += 7) {
        device.run(clock, n, n + 7);
        worst = std::max(worst, std::abs(error_at(clock, device, n + 7, mean_us)));
    }
    EXPECT_LT(worst, 6) << "samples (an eighth of a millisecond)";
}

// A device that stopped calling for a while (a suspended system) and goes
// on where it was: the clock takes it as it is now, keeping its pace.
TEST(DeviceClock, StartsAfreshAfterAStall) {
    Device device;
    device.speed = 0.98;
    DeviceClock clock(kRate, kReset);
    device.run(clock, 0, 300);
    device.start += std::chrono::milliseconds(1500);
    device.run(clock, 300, 302);
    EXPECT_NEAR(error_at(clock, device, 302), 0, 2);
    EXPECT_NEAR(clock.rate(), kRate * 0.98, kRate * 1e-4);
}

}  // namespace
}  // namespace lullopy
