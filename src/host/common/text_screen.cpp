/*
 * Paints the text console into a pixel buffer, one cell at a time. drawTextScreen picks each
 * cell's character from the typed line or from the console, drawCell turns its glyph bits into two
 * colours, and the cursor underline goes on last, since a cell drawn later would cover it. The
 * font is built on first use and shared from then on.
 */
#include "host/common/text_screen.h"

#include <algorithm>
#include <array>

#include "machine/console.h"
#include "machine/rom_font.h"

namespace host {

namespace {

constexpr int kFontCharacters = 256;
// The underline cursor's rows within a cell, as the BIOS sets them.
constexpr int kCursorTop = 14;
constexpr int kCursorBottom = 15;

constexpr uint32_t kTextColours[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

void drawCell(int row, int column, uint8_t character, const machine::ConsoleCell& colours,
              std::vector<uint32_t>& argb) {
    const uint8_t* glyph = textFont() + character * kCellHeight;
    const uint32_t ink = textColour(colours.foreground);
    const uint32_t paper = textColour(colours.background);
    for (int y = 0; y < kCellHeight; ++y) {
        // Row 1, column 2, y 3 starts at pixel (16 + 3) * 640 + 16 = 12176.
        uint32_t* out = &argb[static_cast<size_t>(row * kCellHeight + y) * kTextScreenWidth +
                              column * kCellWidth];
        for (int x = 0; x < kCellWidth; ++x) {
            out[x] = (glyph[y] & (0x80 >> x)) != 0 ? ink : paper;
        }
    }
}

}  // namespace

const uint8_t* textFont() {
    static const std::array<uint8_t, kFontCharacters* kCellHeight> font = [] {
        std::array<uint8_t, kFontCharacters * kCellHeight> doubled{};
        for (int i = 0; i < kFontCharacters * 8; ++i) {
            // ROM byte 9, row 1 of character 1, fills bytes 18 and 19, which are rows 2 and 3 of
            // that character's 16.
            doubled[i * 2] = machine::romFont[i];
            doubled[i * 2 + 1] = machine::romFont[i];
        }
        return doubled;
    }();
    return font.data();
}

uint32_t textColour(uint8_t colour) {
    return kTextColours[colour & 15];
}

void drawTextScreen(const std::string& typing, bool cursorShown, std::vector<uint32_t>& argb) {
    argb.resize(static_cast<size_t>(kTextScreenWidth) * kTextScreenHeight);
    // Places count cells row by row: with the cursor at row 2, column 5, typing starts at 165, and
    // three characters put the underline at place 168, row 2, column 8.
    const int typedFrom =
        machine::consoleCursorRow() * machine::kConsoleColumns + machine::consoleCursorColumn();
    constexpr int kCells = machine::kConsoleRows * machine::kConsoleColumns;
    for (int place = 0; place < kCells; ++place) {
        const int row = place / machine::kConsoleColumns;
        const int column = place % machine::kConsoleColumns;
        const machine::ConsoleCell& cell = machine::consoleCell(row, column);
        const int typed = place - typedFrom;
        const bool inTyping = typed >= 0 && typed < static_cast<int>(typing.size());
        drawCell(row, column, inTyping ? static_cast<uint8_t>(typing[typed]) : cell.character, cell,
                 argb);
    }
    const int cursor = typedFrom + static_cast<int>(typing.size());
    // Typing that reaches the last cell leaves the cursor off the screen, where drawing would
    // write past the buffer. Characters beyond that cell are not shown, and nothing scrolls.
    if (!cursorShown || cursor >= kCells) {
        return;
    }
    const int row = cursor / machine::kConsoleColumns;
    const int column = cursor % machine::kConsoleColumns;
    const uint32_t ink = textColour(machine::consoleCell(row, column).foreground);
    for (int y = kCursorTop; y <= kCursorBottom; ++y) {
        uint32_t* out = &argb[static_cast<size_t>(row * kCellHeight + y) * kTextScreenWidth +
                              column * kCellWidth];
        std::fill(out, out + kCellWidth, ink);
    }
}

}  // namespace host
