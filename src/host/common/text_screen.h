// The 80 x 25 text console drawn as a VGA shows it in colour text mode:
// 8 x 16 character cells, 640 x 400 pixels, the 16 text colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kTextScreenWidth = 80 * kCellWidth;
constexpr int kTextScreenHeight = 25 * kCellHeight;

// Our 8 x 16 character set for all 256 codes: the ROM's 8 x 8 characters
// with every row drawn twice. Character n at byte 16n, bit 7 leftmost.
const uint8_t* textFont();

// A text colour (0-15) as 0xFFRRGGBB.
uint32_t textColour(uint8_t colour);

// The console's cells as 640 x 400 pixels of 0xFFRRGGBB into `argb`, with
// `typing` (the line being typed, not yet read by the program) shown from
// the cursor on in the colours of the cells it covers, and when `cursorShown`
// the blinking underline after it.
void drawTextScreen(const std::string& typing, bool cursorShown, std::vector<uint32_t>& argb);

}  // namespace host
