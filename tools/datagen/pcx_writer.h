#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace datagen {

// The picture as a PCX file: 128-byte header, run-length coded rows, the
// marker 12 and the 256-entry palette in 8-bit components.
std::vector<uint8_t> encodePcx(const Image& image);

}  // namespace datagen
