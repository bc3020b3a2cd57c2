/*
 * Builds a table of 256 opaque colours from the DAC, through which a frame pixel then becomes one
 * lookup; a byte-sized index cannot run past that table.
 */
#include "host/desktop/frame_argb.h"

namespace host {

void dacToArgb(const uint8_t* dac, uint32_t* palette) {
    for (int index = 0; index < 256; ++index) {
        const uint8_t* rgb = dac + index * 3;
        palette[index] = 0xFF000000u | uint32_t{machine::dacToEightBits(rgb[0])} << 16 |
                         uint32_t{machine::dacToEightBits(rgb[1])} << 8 |
                         machine::dacToEightBits(rgb[2]);
    }
}

void frameToArgb(const uint8_t* pixels, const uint32_t* palette, uint32_t* out) {
    for (int i = 0; i < kFrameWidth * kFrameHeight; ++i) {
        out[i] = palette[pixels[i]];
    }
}

}  // namespace host
