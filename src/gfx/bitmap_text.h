// 8 x 8 text in graphics mode, straight onto the screen or into the back
// buffer. Positions name the top-left pixel and wrap like every 16-bit offset;
// only the colour's low byte is used. With `transparent` 0 the clear pixels of
// each cell are painted 0, otherwise they are left alone.
#pragma once

#include <cstdint>

namespace gfx {

// The low byte of `character` is its code page 437 code, all 256 of which
// have a glyph.
void drawCharScreen(int16_t x, int16_t y, int16_t character, int16_t colour, int16_t transparent);
void drawCharBuffer(int16_t x, int16_t y, int16_t character, int16_t colour, int16_t transparent);

// Zero-terminated; characters 8 pixels apart, no wrapping at the edge.
void drawTextScreen(int16_t x, int16_t y, int16_t colour, const char* text, int16_t transparent);
void drawTextBuffer(int16_t x, int16_t y, int16_t colour, const char* text, int16_t transparent);

}  // namespace gfx
