#pragma once

#include <cstdint>
#include <string>

namespace machine {

// Writes an 8-bit RGB image (width * height * 3 bytes, row-major) as an
// uncompressed PNG. Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace machine
