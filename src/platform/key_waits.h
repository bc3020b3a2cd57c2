// The ways the program waits for the player. Each polls lastScanCode and
// yields to the machine while it waits; none clears it first.
#pragma once

#include <cstdint>

namespace platform {

// Until any byte arrives: a press, a release or a prefix.
void waitForKey();
// Until lastScanCode holds `code`.
void waitForScanCode(uint16_t code);
// Until lastScanCode is Y (21) or N (49); returns which.
uint16_t waitForYesOrNo();

}  // namespace platform
