// Saves rendered speaker sound as a WAV file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lullopy {

// Writes a 16-bit PCM mono WAV file. False when the file can't be written or
// the sound is too long for the format's 32-bit sizes.
bool write_wav_mono16(const std::string& path, int sample_rate, std::span<const int16_t> samples);

}  // namespace lullopy
