/*
 * Characters are drawn straight into the 320-pixel-wide picture, at a cursor separate from the
 * text console's. graphicsTeletype draws and steps on, wrapping after column 39 and scrolling the
 * whole picture past row 24. graphicsTeletypeReset brings the cursor home and leaves the pixels
 * alone.
 */
#include "machine/graphics_teletype.h"

#include <cstring>

#include "machine/machine.h"
#include "machine/rom_font.h"

namespace machine {

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kRowBytes = 320 * 8;
constexpr uint8_t kTextColour = 15;

int row = 0;
int column = 0;

void scrollUp() {
    uint8_t* screen = videoSegment();
    std::memmove(screen, screen + kRowBytes, size_t{kRowBytes} * (kRows - 1));
    std::memset(screen + kRowBytes * (kRows - 1), 0, kRowBytes);
}

void drawCell(char c) {
    const uint8_t* glyph = &machine::romFont[static_cast<unsigned char>(c) * 8];
    // Row 2, column 3 starts at 2 * 2560 + 3 * 8 = 5144.
    uint8_t* cell = videoSegment() + row * kRowBytes + column * 8;
    for (int r = 0; r < 8; ++r) {
        for (int j = 0; j < 8; ++j) {
            // Clear bits paint colour 0, so the picture behind the character is wiped.
            cell[r * 320 + j] = (glyph[r] & (0x80 >> j)) ? kTextColour : 0;
        }
    }
}

void lineFeed() {
    if (++row == kRows) {
        row = kRows - 1;
        scrollUp();
    }
}

}  // namespace

void graphicsTeletypeReset() {
    row = 0;
    column = 0;
}

void graphicsTeletype(char c) {
    if (c == '\n') {
        lineFeed();
    } else if (c == '\r') {
        column = 0;
    } else {
        drawCell(c);
        if (++column == kColumns) {
            column = 0;
            lineFeed();
        }
    }
}

}  // namespace machine
