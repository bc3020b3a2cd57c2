// What the machine needs of the program that runs it: a window or a test
// harness. The machine calls these only from inside its own operations.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/console.h"

namespace machine {

class Host {
  public:
    virtual ~Host() = default;

    // Mode 19 opens the picture, mode 3 returns to the text console.
    virtual void videoModeSet(uint8_t mode) = 0;
    // At a retrace whose 64,000 visible bytes or DAC changed since the last one.
    virtual void showFrame(const uint8_t* pixels, const uint8_t* dac) = 0;
    // False for a host that shows no frames: the machine then spares itself
    // the compare at each retrace.
    virtual bool showsFrames() const { return true; }

    // Called at every yield before the clock moves: queue key bytes here.
    virtual void pollInput() = 0;
    // The clock is about to jump to `deadline`; a windowed host sleeps until
    // real time catches up, a headless one returns at once. A key queued in
    // here for the present moment arrives before what is due at the deadline.
    virtual void waitUntil(uint64_t deadline) = 0;

    virtual bool audioAvailable() = 0;
    virtual bool openAudio(uint32_t rate) = 0;
    virtual void closeAudio() = 0;
    virtual void playAudio(const int16_t* samples, size_t count) = 0;

    virtual void consoleCellChanged(int row, int column, const ConsoleCell& cell) = 0;
    virtual void consoleCursorMoved(int row, int column) = 0;
    // The next character of standard input, or -1 at its end.
    virtual int readInputChar() = 0;
    virtual void discardInput() = 0;

    virtual void inputWaitStarted(const char* what) = 0;
    virtual void inputWaitEnded() = 0;

    // The moments of play the game announces (machine.h); most hosts need none.
    virtual void frameKeysRead(uint32_t) {}
    virtual void frameUpdated(uint32_t) {}
    virtual void framePresented(uint32_t) {}
    virtual void stepBegun(const char*) {}
};

}  // namespace machine
