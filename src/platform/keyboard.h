// The PC keyboard's type-ahead: at most 15 keys wait, each as a character
// code and a scan code; a key typed when it is full is dropped. Reading a key
// without a character gives 0 and then, on the next read, its scan code.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace lullopy {

class KeyBuffer {
public:
    static constexpr int kCapacity = 15;

    // False when the buffer was full and the key was dropped.
    bool push(uint8_t character, uint8_t scan);
    // True when read() would return at once.
    bool ready() const;
    // The next code; call only when ready().
    int read();
    void clear();

private:
    struct Key {
        uint8_t character;
        uint8_t scan;
    };
    std::deque<Key> keys_;
    std::optional<uint8_t> pending_scan_;
};

}  // namespace lullopy
