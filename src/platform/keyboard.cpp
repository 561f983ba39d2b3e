#include "platform/keyboard.h"

namespace lullopy {

bool KeyBuffer::push(uint8_t character, uint8_t scan) {
    if (keys_.size() >= kCapacity) return false;
    keys_.push_back({character, scan});
    return true;
}

bool KeyBuffer::ready() const { return pending_scan_.has_value() || !keys_.empty(); }

int KeyBuffer::read() {
    if (pending_scan_) {
        int scan = *pending_scan_;
        pending_scan_.reset();
        return scan;
    }
    if (keys_.empty()) return 0;
    Key key = keys_.front();
    keys_.pop_front();
    // The scan code has left the buffer with its key, so it no longer takes
    // one of the 15 places while it waits for the next read.
    if (key.character == 0) pending_scan_ = key.scan;
    return key.character;
}

void KeyBuffer::clear() {
    keys_.clear();
    pending_scan_.reset();
}

}  // namespace lullopy
