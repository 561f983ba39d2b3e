// Writes 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lullopy::clipgen {

// Throws std::runtime_error when the file can't be written.
void write_wav(const std::string& path, int rate, const std::vector<int16_t>& samples);

}  // namespace lullopy::clipgen
