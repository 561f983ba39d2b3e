// Memory for picture blocks. A test can make the Nth allocation fail to
// reach the program's out-of-memory path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lullopy {

// nullptr when the memory can't be had.
std::unique_ptr<uint8_t[]> allocate_picture_block(std::size_t size);
// Makes the nth allocation from now on fail (1 is the next); 0 turns it off.
void fail_picture_allocation(int nth);

}  // namespace lullopy
