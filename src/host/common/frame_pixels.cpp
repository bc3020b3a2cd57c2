/*
 * Turns 6-bit DAC components and palette indices into 8-bit colours, either as 32-bit words
 * through a palette scaled beforehand or as three-byte RGB rows.
 */
#include "host/common/frame_pixels.h"

#include <cstring>

#include "machine/machine.h"

namespace host {

void dacToArgb(const uint8_t* dac, uint32_t* palette) {
    for (int index = 0; index < 256; ++index) {
        const uint8_t* rgb = dac + index * 3;
        palette[index] = 0xFF000000u | uint32_t{machine::dacToEightBits(rgb[0])} << 16 |
                         uint32_t{machine::dacToEightBits(rgb[1])} << 8 |
                         machine::dacToEightBits(rgb[2]);
    }
}

uint32_t rgbaOfArgb(uint32_t argb) {
    // Green and alpha keep their places while red and blue swap: 0xFF112233 becomes 0xFF332211,
    // stored low byte first as 11 22 33 FF.
    return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
}

void frameThroughPalette(const uint8_t* pixels, const uint32_t* palette, uint32_t* out) {
    for (int i = 0; i < kFrameWidth * kFrameHeight; ++i) {
        out[i] = palette[pixels[i]];
    }
}

// The palette is scaled once, then each pixel copies its three bytes.
std::vector<uint8_t> frameRgb(const uint8_t* pixels, const uint8_t* dac) {
    uint8_t palette[machine::kDacBytes];
    for (size_t i = 0; i < machine::kDacBytes; ++i) {
        palette[i] = machine::dacToEightBits(dac[i]);
    }
    std::vector<uint8_t> rgb(machine::kVisibleBytes * 3);
    for (size_t i = 0; i < machine::kVisibleBytes; ++i) {
        // Index 5 copies palette bytes 15 to 17; pixel i fills output bytes 3i to 3i + 2.
        std::memcpy(&rgb[i * 3], &palette[pixels[i] * 3], 3);
    }
    return rgb;
}

}  // namespace host
