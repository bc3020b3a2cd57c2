// The clock, the vector table and yield(): the heart of the emulated PC.
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "machine/console.h"
#include "machine/host.h"
#include "machine/machine_state.h"

namespace machine {

namespace {

MachineState theMachine;
// Set from signal handlers, on whichever thread the signal lands.
std::atomic<int> endStatus{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets it");

void throwIfEndRequested() {
    const int status = endStatus.load();
    if (status >= 0) {
        throw RunEnded{status};
    }
}

bool keyboardByteDeliverable() {
    MachineState& m = state();
    if (m.keyboardQueue.empty() || m.keyboardQueue.begin()->first > m.clock) {
        return false;
    }
    // The controller holds the next byte until its interrupt can be taken.
    return irqCanBeTaken(kIrqKeyboard);
}

void deliverKeyboardByte() {
    MachineState& m = state();
    auto first = m.keyboardQueue.begin();
    m.keyboardData = first->second;
    m.keyboardQueue.erase(first);
    raiseIrq(kIrqKeyboard);
}

uint64_t nextDeadline() {
    MachineState& m = state();
    uint64_t next = m.nextTimerInterrupt;
    next = std::min(next, m.inRetrace ? m.retraceEnd : retraceStart(m.retraceNumber));
    // A byte already due waits for the controller; time goes on meanwhile.
    if (!m.keyboardQueue.empty() && m.keyboardQueue.begin()->first > m.clock) {
        next = std::min(next, m.keyboardQueue.begin()->first);
    }
    if (m.audio != nullptr) {
        next = std::min(next, nextAudioDeadline());
    }
    return std::max(next, m.clock);
}

void runTimedEvents() {
    MachineState& m = state();
    renderAudioUpTo(m.clock);
    if (m.clock >= m.nextTimerInterrupt) {
        m.nextTimerInterrupt += m.timerDivisor;
        raiseIrq(kIrqTimer);
    }
    if (m.inRetrace && m.clock >= m.retraceEnd) {
        retraceEnds();
    }
    if (!m.inRetrace && m.clock >= retraceStart(m.retraceNumber)) {
        retraceBegins();
    }
}

// One step of yield() whose clock stops at `limit` if nothing is due before.
void advanceNoFurtherThan(uint64_t limit) {
    MachineState& m = theMachine;
    throwIfEndRequested();
    m.host->pollInput();
    throwIfEndRequested();
    deliverPendingInterrupts();
    if (keyboardByteDeliverable()) {
        deliverKeyboardByte();
        return;
    }
    const uint64_t deadline = std::min(nextDeadline(), limit);
    m.host->waitUntil(deadline);
    // A key the host took in while it waited came before what is due there.
    if (keyboardByteDeliverable()) {
        deliverKeyboardByte();
        return;
    }
    m.clock = deadline;
    runTimedEvents();
    if (keyboardByteDeliverable()) {
        deliverKeyboardByte();
    }
    throwIfEndRequested();
}

}  // namespace

MachineState& state() {
    return theMachine;
}

uint64_t retraceStart(uint64_t number) {
    const unsigned __int128 product = static_cast<unsigned __int128>(number) * kRetraceNumerator;
    return static_cast<uint64_t>(product / kRetraceDenominator);
}

void powerOn(Host& host, TimeOfDay start) {
    MachineState& m = theMachine;
    m = MachineState{};
    m.host = &host;
    m.startHundredths =
        ((start.hours * 60u + start.minutes) * 60u + start.seconds) * 100u + start.hundredths;
    m.startHundredths %= kHundredthsPerDay;
    m.biosTicks = static_cast<uint32_t>(uint64_t{m.startHundredths} * kPitHz / (65536u * 100u));
    endStatus.store(-1);
    installBiosVectors();
    clearVideoMemory();
    resetDac();
    consoleReset();
}

Host& host() {
    return *theMachine.host;
}

uint64_t now() {
    return theMachine.clock;
}

void yield() {
    advanceNoFurtherThan(UINT64_MAX);
}

void spendTime(uint64_t counts) {
    const uint64_t end = theMachine.clock + counts;
    while (theMachine.clock < end) {
        advanceNoFurtherThan(end);
    }
}

void disableInterrupts() {
    theMachine.interruptsEnabled = false;
}

void enableInterrupts() {
    theMachine.interruptsEnabled = true;
}

void raiseInterrupt(uint8_t vector) {
    if (Isr handler = theMachine.vectors[vector]) {
        handler();
    }
}

Isr readVector(uint8_t vector) {
    return theMachine.vectors[vector];
}

void writeVector(uint8_t vector, Isr handler) {
    theMachine.vectors[vector] = handler;
}

Isr dosGetVector(uint8_t vector) {
    return readVector(vector);
}

void dosSetVector(uint8_t vector, Isr handler) {
    writeVector(vector, handler);
}

void queueScanCode(uint8_t code, uint64_t due) {
    theMachine.keyboardQueue.emplace(std::max(due, theMachine.clock), code);
}

void deliverDueScanCodes() {
    deliverPendingInterrupts();
    while (keyboardByteDeliverable()) {
        deliverKeyboardByte();
    }
}

uint64_t nextRetraceStart() {
    return retraceStart(theMachine.retraceNumber);
}

bool scanCodesPending() {
    return !theMachine.keyboardQueue.empty();
}

uint64_t nextScanCodeDue() {
    const auto& queue = theMachine.keyboardQueue;
    return queue.empty() ? UINT64_MAX : queue.begin()->first;
}

void skipIdleTimeTo(uint64_t moment) {
    MachineState& m = theMachine;
    if (moment <= m.clock) {
        return;
    }
    const uint64_t gap = moment - m.clock;
    // The timer and the retraces keep their phase; the BIOS count and with
    // it the time of day move on by the gap; the sound card's samples go on
    // from where they were, as if the gap had not been.
    if (m.nextTimerInterrupt < moment) {
        const uint64_t periods =
            (moment - m.nextTimerInterrupt + m.timerDivisor - 1) / m.timerDivisor;
        m.nextTimerInterrupt += periods * m.timerDivisor;
    }
    m.biosTicks = static_cast<uint32_t>((m.biosTicks + gap / 65536) % kBiosTicksPerDay);
    uint64_t retrace = static_cast<uint64_t>(static_cast<unsigned __int128>(moment) *
                                             kRetraceDenominator / kRetraceNumerator);
    while (retraceStart(retrace) < moment) {
        ++retrace;
    }
    m.retraceNumber = std::max(m.retraceNumber, retrace);
    m.inRetrace = false;
    m.audioStart += gap;
    m.clock = moment;
}

void beginInputWait(const char* what) {
    theMachine.host->inputWaitStarted(what);
}

void endInputWait() {
    theMachine.host->inputWaitEnded();
}

void announceFrameKeysRead(uint32_t frame) {
    theMachine.host->frameKeysRead(frame);
}

void announceFrameUpdated(uint32_t frame) {
    theMachine.host->frameUpdated(frame);
}

void announceFramePresented(uint32_t frame) {
    theMachine.host->framePresented(frame);
}

void announceStep(const char* name) {
    theMachine.host->stepBegun(name);
}

void requestEnd(int status) {
    // The first request wins, even against a signal that comes in between.
    int none = -1;
    endStatus.compare_exchange_strong(none, status);
}

int requestedEnd() {
    return endStatus.load();
}

}  // namespace machine
