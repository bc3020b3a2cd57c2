// The emulated PC the game runs on: one virtual clock, the interrupt vector
// table, the interval timer, the interrupt and keyboard controllers, the VGA,
// and the BIOS and DOS services the game calls. Interrupts run only inside
// yield(), so the whole run is one thread and repeats exactly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace machine {

class Host;

// The interval timer's input clock; every time in the machine counts these.
constexpr uint64_t kPitHz = 1193182;
constexpr size_t kVideoSegmentSize = 65536;
constexpr size_t kVisibleBytes = 64000;
constexpr size_t kDacBytes = 768;

// The two video modes the game uses.
constexpr uint8_t kTextMode = 3;       // 80 x 25 colour text
constexpr uint8_t kGraphicsMode = 19;  // 320 x 200, 256 colours

// A DAC component on an 8-bit scale: 0 stays 0 and 63 becomes 255, as the
// top bits repeat into the bottom ones.
constexpr uint8_t dacToEightBits(uint8_t value) {
    const uint8_t six = static_cast<uint8_t>(value & 0x3F);
    return static_cast<uint8_t>((six << 2) | (six >> 4));
}

// An interrupt service routine, the far pointer of a vector table entry.
using Isr = void (*)();

struct TimeOfDay {
    uint8_t hours;
    uint8_t minutes;
    uint8_t seconds;
    uint8_t hundredths;
};

// Starts a fresh machine in text mode at the given time of day, with no end
// requested: a program that must not lose an earlier request (a signal)
// holds it back until the machine is on.
void powerOn(Host& host, TimeOfDay start);
Host& host();

// Virtual time in timer input counts since power-on.
uint64_t now();

// Advances the clock to the next due event, runs every event due by then in
// time order (at most one keyboard byte) and returns. The only place where
// interrupts run. Throws RunEnded when the run has been asked to end.
void yield();

// The processor busy for `counts`: the clock advances as in a wait, and
// every interrupt due meanwhile runs, keyboard bytes among them.
void spendTime(uint64_t counts);

// What the PC of the period took for the game's own disk and decoding work,
// charged with spendTime so that both hosts see the same load times: one
// file opened and `bytes` read from it, or `pixels` of a picture decoded.
constexpr uint64_t kFileOpenCounts = kPitHz * 20 / 1000;      // 20 ms
constexpr uint64_t kCountsPerKiBRead = kPitHz * 2 / 1000;     // 2 ms
constexpr uint64_t kCountsPer1000Pixels = kPitHz * 3 / 1000;  // 3 ms
void chargeFileRead(size_t bytes);
void chargePictureDecode(size_t pixels);

void disableInterrupts();
void enableInterrupts();

// A software interrupt: runs the handler in the vector table entry at once.
void raiseInterrupt(uint8_t vector);

// Direct access to the vector table, as code running with interrupts off does.
Isr readVector(uint8_t vector);
void writeVector(uint8_t vector, Isr handler);

uint8_t inPort(uint16_t port);
void outPort(uint16_t port, uint8_t value);

// BIOS services and data.
uint32_t biosTickCount();  // the count at 0040:006Ch
void biosSetVideoMode(uint8_t mode);
uint8_t videoMode();

// DOS services.
Isr dosGetVector(uint8_t vector);
void dosSetVector(uint8_t vector, Isr handler);
TimeOfDay dosGetTime();

// DOS far memory. Blocks come from a pool of conventional memory, so a
// run can be made to fail an allocation as a real PC could.
void* farAlloc(size_t bytes);  // null when the pool cannot hold it
void farFree(void* block);
size_t farBlockSize(const void* block);  // the size asked for; 0 for null
void setFarMemoryLimit(size_t bytes);
size_t farMemoryInUse();

// VGA memory: the whole segment at A000h, and the DAC's 256 x (r, g, b).
// The segment is one fixed block, so that pixel writes inline to a store.
namespace detail {
extern uint8_t videoSegmentBytes[kVideoSegmentSize];
}
inline uint8_t* videoSegment() {
    return detail::videoSegmentBytes;
}
const uint8_t* dacTable();

// Keyboard controller, host side: a set-1 byte that arrives at virtual time
// `due` (clamped to now). Bytes are delivered in order, one per interrupt.
void queueScanCode(uint8_t code, uint64_t due);
bool scanCodesPending();
// When the first queued byte is due; UINT64_MAX when none is queued.
uint64_t nextScanCodeDue();

// For a host whose program waits for a key that is due only much later,
// with nothing else to happen meanwhile: the clock moves to `moment` at
// once, without the interrupts, retraces and sound of the time between.
// The timer and the retraces keep their phase, the BIOS tick count moves on
// by the gap, and the sound card goes on where it was.
void skipIdleTimeTo(uint64_t moment);

// The sound card: the mixer renders signed 16-bit mono samples at the card's
// rate, pulled as virtual time advances.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    virtual void render(int16_t* out, size_t count) = 0;
};
bool soundCardPresent();
bool soundCardStart(uint32_t rate, AudioSource* source);
void soundCardStop();

// The game announces every wait for the player, so that a host can script
// the answer or take a picture of the screen. `what` names the wait.
void beginInputWait(const char* what);
void endInputWait();

// The game marks the moments of play, so that a host or an observer can
// anchor keys and pictures to frames: a played frame (counted over the whole
// run from 1) has read its keys at the gun's step, so a key that arrives from
// now on is first seen by the next frame; it has done its updates and is
// about to wait for its retrace; it has been presented; a blocking step of
// the game begins.
void announceFrameKeysRead(uint32_t frame);
void announceFrameUpdated(uint32_t frame);
void announceFramePresented(uint32_t frame);
void announceStep(const char* name);

// For a host that holds a played frame back after its present, so that it
// reads the keys as late as it can before the next retrace: the screen shown
// now, as the end of this retrace would show it; the key bytes due by now
// delivered at once, as a yield would, without moving the clock; and when
// the next retrace begins.
void showScreenNow();
void deliverDueScanCodes();
uint64_t nextRetraceStart();

// Ends the run from wherever it is: the next yield() throws RunEnded.
// Safe to call from a signal handler.
void requestEnd(int status);
// The status asked for, or -1 while the run goes on.
int requestedEnd();

struct RunEnded {
    int status;
};

}  // namespace machine
