// The I/O ports the game touches: interrupt controller, interval timer,
// keyboard controller, DAC and the input status register.
#include "machine/machine_state.h"

namespace machine {

namespace {

constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kRetraceBits = 0x09;  // vertical retrace, display disabled

// Bits are scanned from IRQ 0, the highest priority, and one is cleared per command: with timer
// and keyboard both in service, 0x03 becomes 0x02. Nothing is delivered here; a request held back
// waits for deliverPendingInterrupts().
void endOfInterrupt() {
    MachineState& m = state();
    // A non-specific EOI ends the highest-priority interrupt in service.
    for (int irq = 0; irq < 8; ++irq) {
        if (m.inService & (1u << irq)) {
            m.inService = static_cast<uint8_t>(m.inService & ~(1u << irq));
            return;
        }
    }
}

// Only channel 0 is emulated; its mode word starts a new low-then-high count.
void timerControlWrite(uint8_t value) {
    // The top two bits select the channel. Dropping a half-written count makes the next counter
    // write the low byte again.
    if ((value >> 6) == 0) {
        state().timerLowBytePending = true;
    }
}

void timerCounterWrite(uint8_t value) {
    MachineState& m = state();
    if (m.timerLowBytePending) {
        m.timerLowByte = value;
        m.timerLowBytePending = false;
        return;
    }
    m.timerLowBytePending = true;
    const uint32_t count = (uint32_t{value} << 8) | m.timerLowByte;
    // A count of 0 stands for 65536, so skipIdleTimeTo() never divides by 0. Bytes 0x00 then 0x40
    // give 16384.
    m.timerDivisor = count == 0 ? 65536u : count;
    // The new period runs from now; what was left of the old one is dropped.
    m.nextTimerInterrupt = m.clock + m.timerDivisor;
}

void dacDataWrite(uint8_t value) {
    MachineState& m = state();
    m.dac[m.dacWriteIndex * 3 + m.dacWriteComponent] = static_cast<uint8_t>(value & 0x3F);
    if (++m.dacWriteComponent == 3) {
        m.dacWriteComponent = 0;
        // The 8-bit index wraps from 255 to 0, so a long run of writes stays inside the 768 bytes.
        ++m.dacWriteIndex;
    }
}

uint8_t dacDataRead() {
    MachineState& m = state();
    const uint8_t value = m.dac[m.dacReadIndex * 3 + m.dacReadComponent];
    if (++m.dacReadComponent == 3) {
        m.dacReadComponent = 0;
        ++m.dacReadIndex;
    }
    return value;
}

}  // namespace

uint8_t inPort(uint16_t port) {
    MachineState& m = state();
    switch (port) {
        case 0x21:
            return m.irqMask;
        case 0x60:
            return m.keyboardData;
        case 0x61:
            return m.systemPortB;
        case 0x3C6:
            return m.pixelMask;
        case 0x3C9:
            return dacDataRead();
        case 0x3DA:
            // Reading does not move the clock, so a loop that polls for the retrace has to call
            // yield() between reads.
            return m.inRetrace ? kRetraceBits : 0;
        default:
            return 0xFF;
    }
}

void outPort(uint16_t port, uint8_t value) {
    MachineState& m = state();
    switch (port) {
        case 0x20:
            if (value == kEndOfInterrupt) {
                endOfInterrupt();
            }
            break;
        case 0x21:
            // Unmasking delivers nothing by itself: a request raised while masked stays in
            // `requested` until a later yield().
            m.irqMask = value;
            break;
        case 0x40:
            timerCounterWrite(value);
            break;
        case 0x43:
            timerControlWrite(value);
            break;
        case 0x61:
            m.systemPortB = value;
            break;
        case 0x3C6:
            m.pixelMask = value;
            break;
        case 0x3C7:
            m.dacReadIndex = value;
            m.dacReadComponent = 0;
            break;
        case 0x3C8:
            m.dacWriteIndex = value;
            m.dacWriteComponent = 0;
            break;
        case 0x3C9:
            dacDataWrite(value);
            break;
        default:
            break;
    }
}

}  // namespace machine
