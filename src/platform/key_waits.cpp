/*
 * Blocks the caller until game.lastScanCode passes a test, with machine::yield as the step because
 * the keyboard interrupt that changes the code runs only in there.
 */
#include "platform/key_waits.h"

#include "machine/machine.h"
#include "platform/keyboard.h"
#include "state/game_state.h"

namespace platform {

using state::game;

void waitForKey() {
    waitUntil(
        "a key", [] { return game.lastScanCode != 0; }, machine::yield);
}

void waitForScanCode(uint16_t code) {
    waitUntil(
        "one key", [code] { return game.lastScanCode == code; }, machine::yield);
}

uint16_t waitForYesOrNo() {
    waitUntil(
        "an answer", [] { return game.lastScanCode == kScanY || game.lastScanCode == kScanN; },
        machine::yield);
    // No yield comes after the last test, so this is still the code that passed it.
    return game.lastScanCode;
}

}  // namespace platform
