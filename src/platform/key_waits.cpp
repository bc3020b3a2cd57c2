#include "platform/key_waits.h"

#include "machine/machine.h"
#include "platform/keyboard.h"
#include "shell/game_state.h"

namespace platform {

using shell::game;

namespace {

// Lets the host know for as long as the program waits for the player.
template <typename Done>
void waitUntil(const char* what, Done done) {
    if (done()) {
        return;
    }
    machine::beginInputWait(what);
    while (!done()) {
        machine::yield();
    }
    machine::endInputWait();
}

}  // namespace

void waitForKey() {
    waitUntil("a key", [] { return game.lastScanCode != 0; });
}

void waitForScanCode(uint16_t code) {
    waitUntil("one key", [code] { return game.lastScanCode == code; });
}

uint16_t waitForYesOrNo() {
    waitUntil("an answer",
              [] { return game.lastScanCode == kScanY || game.lastScanCode == kScanN; });
    return game.lastScanCode;
}

}  // namespace platform
