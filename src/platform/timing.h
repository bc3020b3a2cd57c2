// The user tick counter, the timer acceleration, the frame gate and the
// two busy waits.
#pragma once

#include <cstdint>

namespace platform {

void tickHandler();
void acceleratedTimerHandler();
int16_t setTimerRate(int16_t n);  // n > 1 accelerates n-fold, n <= 1 restores

extern uint32_t lastTick;
extern uint32_t ticksElapsed;
// True when this pass of a round loop runs a frame.
bool frameGate();

void waitBiosTicks(int16_t n);
void sleepSeconds(int16_t n);

// Installs tickHandler on interrupt 1Ch, keeping the vector found there.
void installTickHandler();
void restoreTickVector();

// Back to the state at program start (tests).
void resetTiming();

}  // namespace platform
