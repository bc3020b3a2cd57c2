#include "gfx/video.h"

#include <algorithm>
#include <cstring>

#include "machine/machine.h"

namespace gfx {

uint8_t* backBuffer = nullptr;
uint16_t backBufferRows = 200;
uint16_t frameWords = 0;

void setVideoMode(uint8_t mode) {
    machine::biosSetVideoMode(mode);
}

void getPaletteEntry(uint8_t index, uint8_t rgb[3]) {
    machine::outPort(0x3C6, 0xFF);
    machine::outPort(0x3C7, index);
    for (int c = 0; c < 3; ++c) {
        rgb[c] = machine::inPort(0x3C9);
    }
}

void setPaletteEntry(uint8_t index, const uint8_t rgb[3]) {
    machine::outPort(0x3C6, 0xFF);
    machine::outPort(0x3C8, index);
    for (int c = 0; c < 3; ++c) {
        machine::outPort(0x3C9, rgb[c]);
    }
}

void waitRetrace() {
    constexpr uint8_t kVerticalRetrace = 0x08;
    while (machine::inPort(0x3DA) & kVerticalRetrace) {
        machine::yield();
    }
    while (!(machine::inPort(0x3DA) & kVerticalRetrace)) {
        machine::yield();
    }
}

int16_t allocBackBuffer(uint16_t rows) {
    // The whole segment is taken, so no 16-bit offset can leave the block;
    // the frame itself still uses (rows + 1) * 320 bytes of it.
    auto* block = static_cast<uint8_t*>(machine::farAlloc(kBackBufferBlockBytes));
    if (block == nullptr) {
        return 0;
    }
    backBuffer = block;
    backBufferRows = rows;
    frameWords = static_cast<uint16_t>(rows * 160u);
    std::memset(backBuffer, 0, static_cast<uint16_t>(rows * 320u));
    return 1;
}

void clearBackBuffer(int16_t colour) {
    if (backBuffer == nullptr) {
        return;
    }
    std::memset(backBuffer, colour & 0xFF, static_cast<uint16_t>(backBufferRows * 320u));
}

void freeBackBuffer() {
    // Cleared rather than left dangling, so a late present finds no frame.
    machine::farFree(backBuffer);
    backBuffer = nullptr;
}

void presentFrame(const uint8_t* source) {
    if (source == nullptr) {
        return;
    }
    // More than a segment's worth of words would leave both blocks.
    const size_t bytes = std::min<size_t>(size_t{frameWords} * 2u, kBackBufferBlockBytes);
    std::memcpy(screen(), source, bytes);
}

}  // namespace gfx
