// The VGA picture as the window shows it: the DAC's 6-bit components put
// on an 8-bit scale, and the 320 x 200 palette indices turned into colours.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace host {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 200;

// The 256 DAC entries (red, green, blue) as 0xFFRRGGBB.
void dacToArgb(const uint8_t* dac, uint32_t* palette);

// The 64,000 visible pixels through the palette, row after row.
void frameToArgb(const uint8_t* pixels, const uint32_t* palette, uint32_t* out);

}  // namespace host
