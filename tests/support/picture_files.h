// Picture files for tests and fuzz seeds: run-length coded pixels, the
// marker and a palette, in the layout the game reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gfxtest {

using Palette = std::array<uint8_t, 768>;  // 8-bit components, as stored in the file

// Run-length code for pixels: runs of up to 63, a single value below 192 as
// a literal.
std::vector<uint8_t> encodePixels(const std::vector<uint8_t>& pixels);

// Header, `code` as given, then the palette.
std::vector<uint8_t> pictureFile(const std::vector<uint8_t>& code, const Palette& palette);
// A well-formed file: the coded pixels, the marker 12 and the palette.
std::vector<uint8_t> wellFormedPicture(const std::vector<uint8_t>& pixels, const Palette& palette);

void writeFile(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace gfxtest
