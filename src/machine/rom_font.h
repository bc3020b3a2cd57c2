// The video card's ROM 8 x 8 character set for codes 0 to 127: the BIOS teletype and
// the game's bitmap text both read it.
#pragma once

#include <cstdint>

namespace machine {

// Character n at byte 8n; byte r is pixel row r, top first; bit 7 is the leftmost pixel.
extern const uint8_t romFont[128 * 8];

}  // namespace machine
