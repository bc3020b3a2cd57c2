#include "host/common/frame_rgb.h"

#include <cstring>

#include "machine/machine.h"

namespace host {

// The palette is scaled once, then each pixel copies its three bytes.
std::vector<uint8_t> frameRgb(const uint8_t* pixels, const uint8_t* dac) {
    uint8_t palette[machine::kDacBytes];
    for (size_t i = 0; i < machine::kDacBytes; ++i) {
        palette[i] = machine::dacToEightBits(dac[i]);
    }
    std::vector<uint8_t> rgb(machine::kVisibleBytes * 3);
    for (size_t i = 0; i < machine::kVisibleBytes; ++i) {
        std::memcpy(&rgb[i * 3], &palette[pixels[i] * 3], 3);
    }
    return rgb;
}

}  // namespace host
