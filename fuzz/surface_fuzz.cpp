// libFuzzer target: image blocks as the surface takes them, whatever their
// header says and wherever they are put. The input is x and y (16-bit
// little-endian, signed), the operation (one byte), then the block. Each
// block is drawn, then read back into a buffer of exactly its own size and
// into one of imagesize's size: neither may touch memory past its end.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/surface.h"

namespace {

int16_t le16(const uint8_t* b) { return static_cast<int16_t>(b[0] | b[1] << 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lullopy::Surface;
    static Surface surface;
    if (size < 5) return 0;
    const int x = le16(data), y = le16(data + 2), op = data[4];
    const std::span<const uint8_t> block(data + 5, size - 5);
    surface.putimage(x, y, block, op);
    if (block.size() < 4) return 0;

    const int right = x + (block[0] | block[1] << 8), bottom = y + (block[2] | block[3] << 8);
    std::vector<uint8_t> same(block.size());
    surface.getimage(x, y, right, bottom, same);
    std::vector<uint8_t> sized(Surface::imagesize(x, y, right, bottom));
    surface.getimage(x, y, right, bottom, sized);
    return 0;
}
