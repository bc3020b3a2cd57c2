// The emulated machine's own record, shared by the files that make up its
// devices. Nothing outside src/machine includes this.
#pragma once

#include <cstdint>
#include <map>

#include "machine/machine.h"

namespace machine {

constexpr int kIrqTimer = 0;
constexpr int kIrqKeyboard = 1;

// The retrace comes at the 25.175 MHz dot clock over 800 x 449 dots:
// retrace n starts at n * kRetraceNumerator / kRetraceDenominator counts.
constexpr uint64_t kRetraceNumerator = 2142954872;
constexpr uint64_t kRetraceDenominator = 125875;
// The sync pulse lasts two lines.
constexpr uint64_t kRetraceCounts = 2 * 800 * kPitHz / 25175000;

constexpr uint32_t kBiosTicksPerDay = 0x1800B0;
constexpr uint32_t kHundredthsPerDay = 24u * 60u * 60u * 100u;
constexpr size_t kAudioBlockSamples = 256;
constexpr size_t kCacheLine = 64;

struct MachineState {
    Host* host = nullptr;
    uint64_t clock = 0;
    uint32_t startHundredths = 0;

    Isr vectors[256] = {};
    bool interruptsEnabled = true;

    // Interrupt controller.
    uint8_t inService = 0;
    uint8_t requested = 0;
    uint8_t irqMask = 0;

    // Interval timer channel 0.
    bool timerLowBytePending = true;
    uint8_t timerLowByte = 0;
    uint32_t timerDivisor = 65536;
    uint64_t nextTimerInterrupt = 65536;

    uint32_t biosTicks = 0;

    // Keyboard controller: bytes waiting, ordered by arrival time, then by
    // the order they were queued in.
    std::multimap<uint64_t, uint8_t> keyboardQueue;
    uint8_t keyboardData = 0;
    uint8_t systemPortB = 0;

    // VGA.
    uint8_t mode = 3;
    uint8_t dac[kDacBytes] = {};
    uint8_t dacWriteIndex = 0;
    uint8_t dacWriteComponent = 0;
    uint8_t dacReadIndex = 0;
    uint8_t dacReadComponent = 0;
    uint8_t pixelMask = 0xFF;
    uint64_t retraceNumber = 1;
    uint64_t retraceEnd = 0;
    bool inRetrace = false;
    bool frameShown = false;
    // On a cache line, as the video segment is, for the compare at each retrace.
    alignas(kCacheLine) uint8_t shownFrame[kVisibleBytes] = {};
    uint8_t shownDac[kDacBytes] = {};

    // Sound card.
    AudioSource* audio = nullptr;
    uint32_t audioRate = 0;
    uint64_t audioStart = 0;
    uint64_t audioRendered = 0;
};

MachineState& state();

uint64_t retraceStart(uint64_t number);

// Device hooks used by the core.
void installBiosVectors();
void resetDac();
void clearVideoMemory();
// Whether the processor would take IRQ `irq` now: interrupts on, the line
// unmasked, nothing of equal or higher priority in service.
bool irqCanBeTaken(int irq);
void raiseIrq(int irq);
void deliverPendingInterrupts();
void retraceBegins();
void retraceEnds();
uint64_t nextAudioDeadline();
void renderAudioUpTo(uint64_t clock);

}  // namespace machine
