#include "autopilot/autopilot.h"

#include <cstring>

#include "machine/machine.h"
#include "platform/keyboard.h"
#include "state/game_state.h"

namespace autopilot {

namespace {

using platform::kScanN;
using platform::kScanSpace;
using platform::kScanY;
constexpr uint8_t kScanLeft = 0x4B;
constexpr uint8_t kScanRight = 0x4D;
constexpr uint8_t kGreyPrefix = 0xE0;
constexpr uint8_t kRelease = 0x80;
constexpr uint64_t kTap = machine::kPitHz / 10;  // held 100 ms

void tap(uint16_t scanCode) {
    const auto code = static_cast<uint8_t>(scanCode);
    machine::queueScanCode(code, machine::now());
    machine::queueScanCode(static_cast<uint8_t>(code | kRelease), machine::now() + kTap);
}

}  // namespace

Autopilot::Autopilot(machine::Host& inner) : HostRelay(inner) {}

int Autopilot::readInputChar() {
    if (nameRead_ >= nameLine_.size()) {
        return -1;
    }
    return static_cast<unsigned char>(nameLine_[nameRead_++]);
}

void Autopilot::discardInput() {
    nameRead_ = nameLine_.size();
    HostRelay::discardInput();
}

// Y to every continue, N to the story and to deserting, a key elsewhere.
void Autopilot::inputWaitStarted(const char* what) {
    if (std::strcmp(what, "an answer") == 0) {
        tap(lastStep_ == "continuePrompt" ? kScanY : kScanN);
    } else if (std::strcmp(what, "one key") == 0) {
        tap(kScanSpace);
    } else {
        tap(kScanN);
    }
    HostRelay::inputWaitStarted(what);
}

void Autopilot::stepBegun(const char* name) {
    lastStep_ = name;
    if (lastStep_ == "runRound1") {
        round_ = 1;
    } else if (lastStep_ == "runRound5") {
        round_ = 5;
    }
    HostRelay::stepBegun(name);
}

// What the game's key flag shows is what counts: a pause's Space tap, a
// script's key or a person at the keyboard may have changed it meanwhile.
void Autopilot::hold(bool wanted, volatile uint16_t& shown, uint8_t code, bool grey) {
    if (wanted == (shown != 0)) {
        return;
    }
    if (grey) {
        machine::queueScanCode(kGreyPrefix, machine::now());
    }
    machine::queueScanCode(wanted ? code : static_cast<uint8_t>(code | kRelease), machine::now());
}

void Autopilot::frameUpdated(uint32_t frame) {
    const Keys keys = planKeys(reader_.read(round_));
    hold(keys.left, state::game.keyLeft, kScanLeft, true);
    hold(keys.right, state::game.keyRight, kScanRight, true);
    hold(keys.fire, state::game.keyFire, kScanSpace, false);
    HostRelay::frameUpdated(frame);
}

}  // namespace autopilot
