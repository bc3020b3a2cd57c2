// The visible VGA picture as 8-bit red, green and blue, for picture files.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// The 64,000 pixels through the DAC, row after row, three bytes each.
std::vector<uint8_t> frameRgb(const uint8_t* pixels, const uint8_t* dac);

}  // namespace host
