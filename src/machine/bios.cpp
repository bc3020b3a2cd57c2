// The BIOS pieces the game relies on: the timer tick and its count, the
// keyboard interrupt's default service, and the video mode service.
#include <cstring>

#include "machine/graphics_teletype.h"
#include "machine/host.h"
#include "machine/machine_state.h"

namespace machine {

namespace {

void biosTimerHandler() {
    MachineState& m = state();
    if (++m.biosTicks >= kBiosTicksPerDay) {
        m.biosTicks = 0;
    }
    raiseInterrupt(0x1C);
    outPort(0x20, 0x20);
}

// The system's own keyboard service. Console input comes from the host's
// standard input, so the byte is only taken and acknowledged.
void biosKeyboardHandler() {
    inPort(0x60);
    const uint8_t control = inPort(0x61);
    outPort(0x61, static_cast<uint8_t>(control | 0x80));
    outPort(0x61, control);
    outPort(0x20, 0x20);
}

void biosUserTick() {}

}  // namespace

void installBiosVectors() {
    writeVector(0x08, biosTimerHandler);
    writeVector(0x09, biosKeyboardHandler);
    writeVector(0x1C, biosUserTick);
}

uint32_t biosTickCount() {
    return state().biosTicks;
}

void resetDac() {
    MachineState& m = state();
    // The sixteen text colours, then a grey ramp: what a mode set leaves.
    static constexpr uint8_t kTextColours[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            m.dac[i * 3 + c] =
                i < 16 ? kTextColours[i][c] : static_cast<uint8_t>((i - 16) * 63 / 239);
        }
    }
}

void biosSetVideoMode(uint8_t mode) {
    MachineState& m = state();
    m.mode = mode;
    clearVideoMemory();
    resetDac();
    graphicsTeletypeReset();
    m.frameShown = false;
    m.host->videoModeSet(mode);
}

uint8_t videoMode() {
    return state().mode;
}

namespace detail {
alignas(kCacheLine) uint8_t videoSegmentBytes[kVideoSegmentSize];
}

void clearVideoMemory() {
    std::memset(videoSegment(), 0, kVideoSegmentSize);
}

const uint8_t* dacTable() {
    return state().dac;
}

void retraceBegins() {
    MachineState& m = state();
    m.inRetrace = true;
    m.retraceEnd = retraceStart(m.retraceNumber) + kRetraceCounts;
    ++m.retraceNumber;
}

// The frame the game copies in during the blanking is the one the monitor
// scans out next, so the picture is taken as the blanking ends.
constexpr size_t kScreenRowBytes = 320;

void retraceEnds() {
    state().inRetrace = false;
    showScreenNow();
}

void showScreenNow() {
    MachineState& m = state();
    if (m.mode != kGraphicsMode || !m.host->showsFrames()) {
        return;
    }
    // What the monitor would show: the visible bytes through the pixel mask.
    uint8_t shown[kVisibleBytes];
    const uint8_t* pixels = videoSegment();
    if (m.pixelMask != 0xFF) {
        for (size_t i = 0; i < kVisibleBytes; ++i) {
            shown[i] = static_cast<uint8_t>(pixels[i] & m.pixelMask);
        }
        pixels = shown;
    }
    bool changed = !m.frameShown || std::memcmp(m.dac, m.shownDac, kDacBytes) != 0;
    // Row by row, so that only the rows that changed are copied: in play a
    // frame changes about a quarter of them.
    for (size_t row = 0; row < kVisibleBytes; row += kScreenRowBytes) {
        if (!m.frameShown || std::memcmp(pixels + row, m.shownFrame + row, kScreenRowBytes) != 0) {
            std::memcpy(m.shownFrame + row, pixels + row, kScreenRowBytes);
            changed = true;
        }
    }
    if (!changed) {
        return;
    }
    std::memcpy(m.shownDac, m.dac, kDacBytes);
    m.frameShown = true;
    m.host->showFrame(m.shownFrame, m.shownDac);
}

TimeOfDay dosGetTime() {
    const MachineState& m = state();
    const uint64_t elapsed = m.clock * 100 / kPitHz;
    uint32_t t = static_cast<uint32_t>((m.startHundredths + elapsed) % kHundredthsPerDay);
    TimeOfDay time{};
    time.hundredths = static_cast<uint8_t>(t % 100);
    t /= 100;
    time.seconds = static_cast<uint8_t>(t % 60);
    t /= 60;
    time.minutes = static_cast<uint8_t>(t % 60);
    time.hours = static_cast<uint8_t>(t / 60);
    return time;
}

}  // namespace machine
