// The frames the SDL host holds back to keep step with the speaker.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/sdl/frame_queue.h"
#include "platform/surface.h"

namespace lullopy {
namespace {

using Clock = FrameQueue::Clock;
using std::chrono::milliseconds;

const Clock::time_point t0 = Clock::time_point() + std::chrono::hours(1);

// A screen whose top-left pixel has the given colour.
Surface screen_marked(int color) {
    Surface s;
    s.putpixel(0, 0, color);
    return s;
}

int mark(const Frame& f) { return f.pixels.at(0); }

TEST(FrameQueue, HoldsAFrameUntilItIsDueAsItWasDrawn) {
    FrameQueue q;
    Surface s = screen_marked(3);
    q.push(s, t0, t0 + milliseconds(38));
    s.putpixel(0, 0, 5);  // drawing goes on after the frame was queued
    Frame f;
    EXPECT_FALSE(q.take_due(t0 + milliseconds(37), f));
    ASSERT_TRUE(q.take_due(t0 + milliseconds(38), f));
    EXPECT_EQ(mark(f), 3);
    EXPECT_EQ(f.drawn, t0);
    EXPECT_FALSE(q.next_due().has_value());
}

// Of several frames due at once only the newest is worth showing.
TEST(FrameQueue, TakesTheNewestDueFrame) {
    FrameQueue q;
    for (int i = 1; i <= 3; ++i) q.push(screen_marked(i), t0, t0 + milliseconds(10 * i));
    Frame f;
    ASSERT_TRUE(q.take_due(t0 + milliseconds(25), f));
    EXPECT_EQ(mark(f), 2);
    EXPECT_EQ(q.size(), 1u);
    EXPECT_EQ(q.next_due(), t0 + milliseconds(30));
}

// A frame drawn when the speaker fell silent is due at once, but never
// overtakes one held back for a tone; frames due closer together than a
// display could show become one, the later picture at the earlier time.
TEST(FrameQueue, KeepsOrderAndMergesFramesTooCloseToSee) {
    FrameQueue q;
    q.push(screen_marked(1), t0, t0 + milliseconds(40));
    q.push(screen_marked(2), t0 + milliseconds(1), t0 + milliseconds(1));
    q.push(screen_marked(3), t0 + milliseconds(2), t0 + milliseconds(43));
    EXPECT_EQ(q.size(), 1u);
    Frame f;
    EXPECT_FALSE(q.take_due(t0 + milliseconds(39), f));
    ASSERT_TRUE(q.take_due(t0 + milliseconds(40), f));
    EXPECT_EQ(mark(f), 3);
}

TEST(FrameQueue, HoldsABoundedNumber) {
    FrameQueue q;
    for (int i = 0; i < 100; ++i) q.push(screen_marked(i % 16), t0, t0 + milliseconds(10 * i));
    EXPECT_EQ(q.size(), FrameQueue::kMaxPending);
    Frame f;
    ASSERT_TRUE(q.take_due(t0 + milliseconds(1000), f));
    EXPECT_EQ(mark(f), 99 % 16);
}

}  // namespace
}  // namespace lullopy
