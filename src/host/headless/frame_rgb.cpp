#include "host/headless/frame_rgb.h"

#include <cstring>

#include "machine/machine.h"

namespace machine {

// The palette is scaled once, then each pixel copies its three bytes.
std::vector<uint8_t> frameRgb(const uint8_t* pixels, const uint8_t* dac) {
    uint8_t palette[kDacBytes];
    for (size_t i = 0; i < kDacBytes; ++i) {
        palette[i] = dacToEightBits(dac[i]);
    }
    std::vector<uint8_t> rgb(kVisibleBytes * 3);
    for (size_t i = 0; i < kVisibleBytes; ++i) {
        std::memcpy(&rgb[i * 3], &palette[pixels[i] * 3], 3);
    }
    return rgb;
}

}  // namespace machine
