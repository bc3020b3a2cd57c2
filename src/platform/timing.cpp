/*
 * Runs the timer interrupt at a multiple of the system's pace and measures time in ticks, BIOS
 * counts or clock seconds. setTimerRate() puts acceleratedTimerHandler() in front of the old timer
 * handler; the user tick vector leads to tickHandler(), which advances the count that frameGate()
 * reads. The waits loop on machine::yield(), since the clock stands still without it.
 */
#include "platform/timing.h"

#include "machine/machine.h"
#include "state/game_state.h"

namespace platform {

using state::game;

uint32_t lastTick = 0;
uint32_t ticksElapsed = 0;

namespace {

// Kept with the timer code, as the handler must reach them.
int16_t timerRate = 0;
int16_t timerCountdown = 0;
machine::Isr savedTimerVector = nullptr;
machine::Isr savedChainVector = nullptr;
machine::Isr savedTickVector = nullptr;

constexpr uint8_t kTimerVector = 0x08;
constexpr uint8_t kChainVector = 0x60;
constexpr uint8_t kUserTickVector = 0x1C;

void programTimerDivisor(uint16_t divisor) {
    machine::outPort(0x43, 0x36);  // channel 0, low then high byte, square wave
    machine::outPort(0x40, static_cast<uint8_t>(divisor & 0xFF));
    machine::outPort(0x40, static_cast<uint8_t>(divisor >> 8));
}

}  // namespace

void tickHandler() {
    game.tickCount = game.tickCount + 1;
}

void acceleratedTimerHandler() {
    timerCountdown = static_cast<int16_t>(timerCountdown - 1);
    if (timerCountdown != 0) {
        machine::raiseInterrupt(kUserTickVector);
        machine::outPort(0x20, 0x20);
        return;
    }
    // Every n-th interrupt goes on to the system's handler, which keeps the
    // clock at its own pace and raises the user tick itself.
    machine::raiseInterrupt(kChainVector);
    timerCountdown = timerRate;
    machine::outPort(0x20, 0x20);
}

int16_t setTimerRate(int16_t n) {
    if (n > 1) {
        if (timerRate > 1) {
            return 0;
        }
        timerRate = n;
        timerCountdown = n;
        machine::disableInterrupts();
        savedChainVector = machine::readVector(kChainVector);
        savedTimerVector = machine::readVector(kTimerVector);
        machine::writeVector(kChainVector, savedTimerVector);
        machine::writeVector(kTimerVector, acceleratedTimerHandler);
        // With n = 4 the divisor is 16384: three interrupts raise the user tick directly and the
        // fourth takes the chain vector, so the old handler still runs every 65536 counts.
        programTimerDivisor(static_cast<uint16_t>(65536 / n));
        machine::enableInterrupts();
        return 0;
    }
    // At the normal pace there is no takeover to undo, and the saved vectors may be null or out of
    // date.
    if (timerRate <= 1) {
        return 0;
    }
    timerRate = n;
    machine::disableInterrupts();
    programTimerDivisor(0);
    machine::writeVector(kTimerVector, savedTimerVector);
    machine::writeVector(kChainVector, savedChainVector);
    machine::enableInterrupts();
    return 0;
}

bool frameGate() {
    const uint32_t now = game.tickCount;
    ticksElapsed = now - lastTick;
    if (ticksElapsed == 0) {
        ticksElapsed = 1;
    }
    lastTick = now;
    // The sum is 0 when the count is 0 and at most 17 ticks have passed, or when adding 1 wraps
    // 0xFFFFFFFF.
    return static_cast<uint32_t>(now + (ticksElapsed > 17 ? 1u : 0u)) != 0;
}

void waitBiosTicks(int16_t n) {
    const uint16_t start = static_cast<uint16_t>(machine::biosTickCount());
    for (;;) {
        // The difference is taken in 16 bits, so a wrap does no harm: from 0xFFFE to 0x0001 is 3
        // ticks.
        const auto d =
            static_cast<int16_t>(static_cast<uint16_t>(machine::biosTickCount()) - start);
        const int magnitude = d < 0 ? -d : d;
        if (magnitude >= n) {
            return;
        }
        machine::yield();
    }
}

void sleepSeconds(int16_t n) {
    machine::TimeOfDay time = machine::dosGetTime();
    // Capped so that the last wait cannot miss its hundredths near 99.
    const uint8_t hundredths = time.hundredths > 90 ? 90 : time.hundredths;
    for (int16_t i = 0; i < n; ++i) {
        const uint8_t second = time.seconds;
        while ((time = machine::dosGetTime()).seconds == second) {
            machine::yield();
        }
    }
    // The loop above passes n changes of second; this one adds the starting fraction. From 10.40
    // with n = 2 it gets to 12.00, then waits here until 12.40.
    while (machine::dosGetTime().hundredths < hundredths) {
        machine::yield();
    }
}

void installTickHandler() {
    savedTickVector = machine::dosGetVector(kUserTickVector);
    machine::dosSetVector(kUserTickVector, tickHandler);
}

void restoreTickVector() {
    machine::dosSetVector(kUserTickVector, savedTickVector);
}

// The vector table and the divisor are left as they are, so undo a raised rate and the tick
// handler first: the saved handlers are forgotten here.
void resetTiming() {
    lastTick = 0;
    ticksElapsed = 0;
    timerRate = 0;
    timerCountdown = 0;
    savedTimerVector = nullptr;
    savedChainVector = nullptr;
    savedTickVector = nullptr;
}

}  // namespace platform
