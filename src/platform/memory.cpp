/*
 * Allocates picture blocks without throwing, and keeps a countdown that can force one failure.
 */
#include "platform/memory.h"

#include <new>

namespace lullopy {

namespace {
int allocations_until_failure = 0;
}

std::unique_ptr<uint8_t[]> allocate_picture_block(std::size_t size) {
    // After fail_picture_allocation(2) one call passes, the next returns nullptr, and the
    // countdown rests at 0, which means off.
    if (allocations_until_failure > 0 && --allocations_until_failure == 0) return nullptr;
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

void fail_picture_allocation(int nth) { allocations_until_failure = nth > 0 ? nth : 0; }

}  // namespace lullopy
