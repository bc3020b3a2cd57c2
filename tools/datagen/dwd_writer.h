#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// A sound file: 48-byte header (signature, version 1.0, rate, peak, length,
// sample offset; every other byte 0) followed by signed 8-bit samples.
std::vector<uint8_t> encodeDwd(const std::vector<int8_t>& samples, uint16_t rate);

}  // namespace datagen
