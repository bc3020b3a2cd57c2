#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace machine {

// Writes signed 16-bit mono samples as an uncompressed PCM WAV file.
// Returns false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, uint32_t rate);

}  // namespace machine
