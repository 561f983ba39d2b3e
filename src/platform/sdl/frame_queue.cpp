/*
 * Holds copies of the screen until each is due, oldest first. push adds or merges a copy and
 * take_due hands out the latest one due, while pixel buffers circulate through spare_ to save
 * allocations.
 */
#include "platform/sdl/frame_queue.h"

#include <algorithm>
#include <cstring>

namespace lullopy {

void FrameQueue::push(const Surface& screen, Clock::time_point drawn, Clock::time_point due) {
    // Due times never run backwards, so the front is always the earliest, which take_due and
    // next_due rely on.
    if (!pending_.empty()) due = std::max(due, pending_.back().due);
    const bool merge = !pending_.empty() && due - pending_.back().due < kMerge;
    if (!merge) {
        if (pending_.size() >= kMaxPending) {
            // When full, the oldest frame is dropped unseen and its buffer reused.
            spare_.push_back(std::move(pending_.front().pixels));
            pending_.pop_front();
        }
        pending_.emplace_back();
        if (!spare_.empty()) {
            pending_.back().pixels = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    Frame& frame = pending_.back();
    const std::size_t size = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
    frame.pixels.resize(size);
    std::memcpy(frame.pixels.data(), screen.pixels(), size);
    frame.palette = screen.palette();
    frame.generation = screen.generation();
    frame.drawn = drawn;
    // A merged frame keeps the earlier due time: it was already late enough.
    if (!merge) frame.due = due;
}

bool FrameQueue::take_due(Clock::time_point now, Frame& into) {
    if (pending_.empty() || pending_.front().due > now) return false;
    // Overtaken frames are skipped: with frames due at 10, 20 and 30 and now at 25, 10 is dropped,
    // 20 handed out and 30 waits.
    while (pending_.size() > 1 && pending_[1].due <= now) {
        spare_.push_back(std::move(pending_.front().pixels));
        pending_.pop_front();
    }
    // The swap leaves the caller's previous buffer in the queue, to be recycled next.
    std::swap(into, pending_.front());
    spare_.push_back(std::move(pending_.front().pixels));
    pending_.pop_front();
    return true;
}

std::optional<FrameQueue::Clock::time_point> FrameQueue::next_due() const {
    if (pending_.empty()) return std::nullopt;
    return pending_.front().due;
}

}  // namespace lullopy
