// The ways the program waits for the player. Each polls lastScanCode and
// yields to the machine while it waits; none clears it first. Each tells
// the machine while it waits, so that a host can script the answer.
#pragma once

#include <cstdint>

#include "machine/machine.h"
#include "state/game_state.h"

namespace platform {

// Until any byte arrives: a press, a release or a prefix.
void waitForKey();
// Until lastScanCode holds `code`.
void waitForScanCode(uint16_t code);
// Until lastScanCode is Y (21) or N (49); returns which.
uint16_t waitForYesOrNo();

// The one loop behind every wait: until `done`, running `step`, which does
// the waiting; the host hears of the wait for as long as it lasts.
template <typename Done, typename Step>
void waitUntil(const char* what, Done done, Step step) {
    if (done()) {
        return;
    }
    machine::beginInputWait(what);
    while (!done()) {
        step();
    }
    machine::endInputWait();
}

// Until any byte arrives, running `step` between the tests. The wait is
// announced once the first step has shown what the player waits on.
template <typename Step>
void waitForKeyWhile(Step step) {
    auto anyKey = [] { return state::game.lastScanCode != 0; };
    if (anyKey()) {
        return;
    }
    step();
    waitUntil("a key", anyKey, step);
}

}  // namespace platform
