#include "host/headless/frame_rgb.h"

#include "machine/machine.h"

namespace machine {

std::vector<uint8_t> frameRgb(const uint8_t* pixels, const uint8_t* dac) {
    std::vector<uint8_t> rgb(kVisibleBytes * 3);
    for (size_t i = 0; i < kVisibleBytes; ++i) {
        for (int c = 0; c < 3; ++c) {
            rgb[i * 3 + c] = dacToEightBits(dac[pixels[i] * 3 + c]);
        }
    }
    return rgb;
}

}  // namespace machine
