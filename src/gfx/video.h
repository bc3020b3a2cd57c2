// Video mode, palette, retrace, the back buffer and single pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/machine.h"

namespace gfx {

// The visible frame: video memory at A000h, 320 x 200, one palette index a pixel.
inline uint8_t* screen() {
    return machine::videoSegment();
}

// The off-screen frame. Its block is a whole 64 KB segment, so every 16-bit
// offset lies inside it; rows 0-199 are the frame, row 200 the spare row.
constexpr size_t kBackBufferBlockBytes = 65536;
extern uint8_t* backBuffer;
extern uint16_t backBufferRows;
extern uint16_t frameWords;

void setVideoMode(uint8_t mode);
void getPaletteEntry(uint8_t index, uint8_t rgb[3]);
void setPaletteEntry(uint8_t index, const uint8_t rgb[3]);
void waitRetrace();

int16_t allocBackBuffer(uint16_t rows);  // 1 on success, 0 on failure
void clearBackBuffer(int16_t colour);
void freeBackBuffer();
void presentFrame(const uint8_t* source);

// Pixel (x, y) of a 320-wide frame, as the 16-bit offset that wraps.
inline uint16_t pixelOffset(int16_t x, int16_t y) {
    return static_cast<uint16_t>(static_cast<uint16_t>(y) * 320u + static_cast<uint16_t>(x));
}

// Inline: the melt and the dissolve make a hundred thousand of each.
inline void putPixel(int16_t x, int16_t y, int16_t colour) {
    screen()[pixelOffset(x, y)] = static_cast<uint8_t>(colour & 0xFF);
}

inline uint8_t getPixel(int16_t x, int16_t y) {
    return screen()[pixelOffset(x, y)];
}

}  // namespace gfx
