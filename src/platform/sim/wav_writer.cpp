/*
 * Builds the whole WAV file in memory, header first and then the samples, and writes it in one go.
 * Both size fields come from the sample count, which is checked before anything is built.
 */
#include "platform/sim/wav_writer.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace lullopy {

namespace {

// WAV is little-endian whatever the machine is.
void put_u16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    put_u16(out, v & 0xffff);
    put_u16(out, v >> 16);
}

// The array of 5 admits only four-character literals; their closing zero is not written.
void put_tag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool write_wav_mono16(const std::string& path, int sample_rate, std::span<const int16_t> samples) {
    // Bytes between the RIFF size field and the samples: 4 for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header. 1000 samples give sizes 2036 and 2000.
    constexpr uint32_t kHeaderAfterRiff = 36;
    if (sample_rate <= 0) return false;
    if (samples.size() > (std::numeric_limits<uint32_t>::max() - kHeaderAfterRiff) / 2)
        return false;
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);

    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    put_u32(out, kHeaderAfterRiff + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);  // size of the PCM format chunk
    put_u16(out, 1);   // PCM
    put_u16(out, 1);   // mono
    put_u32(out, static_cast<uint32_t>(sample_rate));
    put_u32(out, static_cast<uint32_t>(sample_rate) * 2);  // bytes per second
    put_u16(out, 2);                                       // bytes per frame
    put_u16(out, 16);                                      // bits per sample
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (int16_t s : samples) put_u16(out, static_cast<uint16_t>(s));

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) return false;
    // Buffered bytes may fail to reach the disk only at the close, so its result counts. release()
    // keeps the deleter from closing the file twice.
    return std::fclose(file.release()) == 0;
}

}  // namespace lullopy
