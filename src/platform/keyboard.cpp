/*
 * Turns bytes from the keyboard controller into game state. The interrupt handler stores each byte
 * in lastScanCode, which the key waits poll, and updates the matching flag. installKeyboard() must
 * come before removeKeyboard(), which puts back the handler it saved.
 */
#include "platform/keyboard.h"

#include "machine/machine.h"
#include "state/game_state.h"

namespace platform {

using state::game;

// A release code is the press code plus 0x80: 0x4B sets keyLeft and 0xCB clears it.
const KeyTableEntry keyTable[kKeyTableSize] = {
    {0x01, &game.keyEscape, 1}, {0x0F, &game.keyPause, 1}, {0x39, &game.keyFire, 1},
    {0x4B, &game.keyLeft, 1},   {0x4D, &game.keyRight, 1}, {0x81, &game.keyEscape, 0},
    {0x8F, &game.keyPause, 0},  {0xB9, &game.keyFire, 0},  {0xCB, &game.keyLeft, 0},
    {0xCD, &game.keyRight, 0}};

namespace {
machine::Isr savedKeyboardVector = nullptr;
}

void keyboardHandler() {
    machine::enableInterrupts();
    game.lastScanCode = machine::inPort(0x60);
    // Pulse the acknowledge bit; the speaker data bit stays set.
    const uint8_t control = static_cast<uint8_t>(machine::inPort(0x61) | 0x82);
    machine::outPort(0x61, control);
    machine::outPort(0x61, static_cast<uint8_t>(control & 0x7F));
    // Until this command the keyboard interrupt stays in service and no further byte is delivered.
    machine::outPort(0x20, 0x20);
    for (const KeyTableEntry& entry : keyTable) {
        if (entry.scanCode == game.lastScanCode) {
            *entry.flag = entry.value;
            break;
        }
    }
}

void installKeyboard() {
    savedKeyboardVector = machine::dosGetVector(0x09);
    machine::dosSetVector(0x09, keyboardHandler);
}

void removeKeyboard() {
    machine::dosSetVector(0x09, savedKeyboardVector);
}

}  // namespace platform
