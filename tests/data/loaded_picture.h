// A picture file read through the game's own reader.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "data_files.h"
#include "gfx/picture.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace datatest {

struct LoadedPicture {
    std::vector<uint8_t> pixels;  // the whole pixel block, spare byte included
    std::array<uint8_t, 768> palette;

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * 320 + x]; }
    // Brightness of a palette entry on a 0..255 scale.
    int luminance(int index) const {
        const int r = palette[index * 3] * 4;
        const int g = palette[index * 3 + 1] * 4;
        const int b = palette[index * 3 + 2] * 4;
        return (299 * r + 587 * g + 114 * b) / 1000;
    }
};

inline LoadedPicture loadWithGameReader(const std::string& name) {
    // Reading takes the machine's time, so the reader needs a machine.
    static host::HeadlessHost host;
    machine::powerOn(host, {12, 0, 0, 0});
    gfx::allocPicture(gfx::workPicture);
    gfx::loadPicture(dataPath(name).c_str(), gfx::workPicture, 0);
    LoadedPicture loaded;
    loaded.pixels.assign(gfx::workPicture.pixels,
                         gfx::workPicture.pixels + gfx::kPictureBlockBytes);
    std::copy(std::begin(gfx::workPicture.palette), std::end(gfx::workPicture.palette),
              loaded.palette.begin());
    gfx::freePicture(gfx::workPicture);
    return loaded;
}

}  // namespace datatest
