// Frames on their way to the window. While the speaker sounds, the host holds
// each frame back by the sound's latency and the device's delay, so that the
// bar moves when the tone drawn with it is heard, not when the program drew
// it (some 40 to 80 ms before). No SDL here.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/surface.h"

namespace lullopy {

struct Frame {
    using Clock = std::chrono::steady_clock;

    std::vector<uint8_t> pixels;  // kScreenWidth x kScreenHeight colour indices
    Palette palette{};
    uint64_t generation = 0;
    Clock::time_point drawn;  // when the program had finished drawing it
    Clock::time_point due;    // when it should be on the screen
};

class FrameQueue {
public:
    using Clock = Frame::Clock;

    // Two frames due closer together than this could not both be seen on a
    // display; the later one replaces the earlier.
    static constexpr std::chrono::milliseconds kMerge{4};
    // More than this many frames held back means the latency is far longer
    // than a wait; the oldest is dropped.
    static constexpr std::size_t kMaxPending = 32;

    // Copies the screen as it is now, to be shown at due, but never before a
    // frame queued earlier.
    void push(const Surface& screen, Clock::time_point drawn, Clock::time_point due);
    // Puts the newest frame that is due by now into `into` and drops the
    // older due ones (they would be replaced at once); false when none is due.
    bool take_due(Clock::time_point now, Frame& into);
    std::optional<Clock::time_point> next_due() const;
    std::size_t size() const { return pending_.size(); }

private:
    std::deque<Frame> pending_;
    std::vector<std::vector<uint8_t>> spare_;  // pixel buffers to reuse
};

}  // namespace lullopy
