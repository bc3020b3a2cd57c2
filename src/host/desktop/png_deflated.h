// The window's screenshots as PNG files squeezed by zlib: a 4:3 copy the
// size of a desktop is mostly flat colour and shrinks to a small part.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// As writePng, compressed. False when the file cannot be written.
bool writeDeflatedPng(const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace host
