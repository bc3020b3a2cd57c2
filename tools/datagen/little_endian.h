// Both file formats the generator writes keep 16-bit fields low byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen {

inline void put16(std::vector<uint8_t>& out, size_t offset, uint16_t value) {
    out[offset] = static_cast<uint8_t>(value);
    out[offset + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace datagen
