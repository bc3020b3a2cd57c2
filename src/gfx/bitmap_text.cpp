/*
 * Draws 8 x 8 glyphs from the ROM font into a linear 320-byte-wide frame. The public functions
 * only choose the destination, the screen or the back buffer; the text versions walk the string
 * and draw one cell per character through the same routine as the single-character ones.
 */
#include "gfx/bitmap_text.h"

#include "gfx/video.h"
#include "machine/rom_font.h"

namespace gfx {

namespace {

constexpr uint16_t kRowBytes = 320;
constexpr int16_t kAdvance = 8;

// `target` is a whole 64 KB segment, so every 16-bit offset lies inside it.
void drawChar(uint8_t* target, int16_t x, int16_t y, int16_t character, int16_t colour,
              int16_t transparent) {
    // Codes 128 to 255 draw the font's upper half: a name typed with
    // accents shows as typed.
    const uint8_t code = static_cast<uint8_t>(character);
    if (target == nullptr) {
        return;
    }
    const uint8_t ink = static_cast<uint8_t>(colour);
    // Each glyph is 8 bytes, one per row from the top, so code 65 starts at byte 520.
    const uint8_t* glyph = machine::romFont + 8 * code;
    uint16_t rowOffset = pixelOffset(x, y);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The cast keeps the offset in the segment: one past 65,535 is 0, not a write beyond
            // the block.
            uint8_t& pixel = target[static_cast<uint16_t>(rowOffset + column)];
            // The high bit is the leftmost pixel.
            if (glyph[row] & (0x80 >> column)) {
                pixel = ink;
            } else if (transparent == 0) {
                pixel = 0;
            }
        }
        rowOffset = static_cast<uint16_t>(rowOffset + kRowBytes);
    }
}

void drawText(uint8_t* target, int16_t x, int16_t y, int16_t colour, const char* text,
              int16_t transparent) {
    int16_t charX = x;
    for (const char* c = text; *c != '\0'; ++c) {
        drawChar(target, charX, y, static_cast<uint8_t>(*c), colour, transparent);
        // Nothing stops at column 319: a cell at x = 316 puts its last four columns at the left
        // edge, one pixel row lower.
        charX = static_cast<int16_t>(charX + kAdvance);
    }
}

}  // namespace

void drawCharScreen(int16_t x, int16_t y, int16_t character, int16_t colour, int16_t transparent) {
    drawChar(screen(), x, y, character, colour, transparent);
}

void drawCharBuffer(int16_t x, int16_t y, int16_t character, int16_t colour, int16_t transparent) {
    drawChar(backBuffer, x, y, character, colour, transparent);
}

void drawTextScreen(int16_t x, int16_t y, int16_t colour, const char* text, int16_t transparent) {
    drawText(screen(), x, y, colour, text, transparent);
}

void drawTextBuffer(int16_t x, int16_t y, int16_t colour, const char* text, int16_t transparent) {
    drawText(backBuffer, x, y, colour, text, transparent);
}

}  // namespace gfx
