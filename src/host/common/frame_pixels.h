// The VGA picture as hosts show and save it: the DAC's 6-bit components put
// on an 8-bit scale, and the 320 x 200 palette indices turned into colours.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 200;

// The 256 DAC entries (red, green, blue) as 0xFFRRGGBB.
void dacToArgb(const uint8_t* dac, uint32_t* palette);

// 0xFFRRGGBB as a little-endian word whose bytes are red, green, blue and
// alpha, the order a canvas takes.
uint32_t rgbaOfArgb(uint32_t argb);

// The 64,000 visible pixels through a palette of 256 colours, row after row.
void frameThroughPalette(const uint8_t* pixels, const uint32_t* palette, uint32_t* out);

// The 64,000 pixels through the DAC, row after row, three bytes each (red,
// green, blue), for picture files.
std::vector<uint8_t> frameRgb(const uint8_t* pixels, const uint8_t* dac);

}  // namespace host
