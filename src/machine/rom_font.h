// The video card's ROM 8 x 8 character set, all 256 codes of the PC's code page 437:
// the BIOS teletype, the game's bitmap text and the text screens drawn in the window
// read it.
#pragma once

#include <cstdint>

namespace machine {

// Character n at byte 8n; byte r is pixel row r, top first; bit 7 is the leftmost pixel.
extern const uint8_t romFont[256 * 8];

}  // namespace machine
