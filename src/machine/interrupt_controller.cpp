// The interrupt controller: hardware requests wait until the processor takes
// interrupts and no request of equal or higher priority is in service.
#include "machine/machine_state.h"

namespace machine {

namespace {

bool deliverable(int irq) {
    return (state().requested & (1u << irq)) != 0 && irqCanBeTaken(irq);
}

void deliver(int irq) {
    MachineState& m = state();
    const uint8_t bit = static_cast<uint8_t>(1u << irq);
    m.requested = static_cast<uint8_t>(m.requested & ~bit);
    m.inService = static_cast<uint8_t>(m.inService | bit);
    raiseInterrupt(static_cast<uint8_t>(8 + irq));
}

}  // namespace

bool irqCanBeTaken(int irq) {
    MachineState& m = state();
    const uint8_t bit = static_cast<uint8_t>(1u << irq);
    const uint8_t equalOrHigher = static_cast<uint8_t>((bit << 1) - 1);
    return m.interruptsEnabled && (m.irqMask & bit) == 0 && (m.inService & equalOrHigher) == 0;
}

void raiseIrq(int irq) {
    MachineState& m = state();
    m.requested = static_cast<uint8_t>(m.requested | (1u << irq));
    if (deliverable(irq)) {
        deliver(irq);
    }
}

void deliverPendingInterrupts() {
    for (int irq = 0; irq < 8; ++irq) {
        if (deliverable(irq)) {
            deliver(irq);
        }
    }
}

}  // namespace machine
