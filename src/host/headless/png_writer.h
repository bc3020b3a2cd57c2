// PNG files of 8-bit RGB images, written without any library, so that every
// host can write them; the window's screenshots squeeze theirs with zlib
// (host/window/png_deflated.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Writes an 8-bit RGB image (width * height * 3 bytes, row-major) as an
// uncompressed PNG. Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgb);

// The image's scan lines as the image data holds them: each row behind a
// filter byte of 0 (none).
std::vector<uint8_t> pngScanLines(int width, int height, const uint8_t* rgb);

// The whole file of a width x height RGB image whose scan lines `zlibStream`
// holds as a zlib stream.
std::vector<uint8_t> pngFile(int width, int height, const std::vector<uint8_t>& zlibStream);

}  // namespace host
