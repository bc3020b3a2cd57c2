// The game's own keyboard interrupt handler and its key flags.
#pragma once

#include <cstdint>

namespace platform {

struct KeyTableEntry {
    uint8_t scanCode;
    volatile uint16_t* flag;
    uint16_t value;
};
constexpr int kKeyTableSize = 10;
extern const KeyTableEntry keyTable[kKeyTableSize];

void installKeyboard();
void removeKeyboard();
void keyboardHandler();

// Scan codes the prompts compare lastScanCode with.
constexpr uint16_t kScanY = 21;
constexpr uint16_t kScanN = 49;
constexpr uint16_t kScanSpace = 57;

}  // namespace platform
