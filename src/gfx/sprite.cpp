#include "gfx/sprite.h"

#include <algorithm>
#include <cstring>

#include "gfx/video.h"
#include "machine/machine.h"

namespace gfx {

uint16_t spriteWidth = 0;
uint16_t spriteHeight = 0;

namespace {

constexpr uint16_t kRowBytes = 320;

uint16_t spriteBlockBytes() {
    return static_cast<uint16_t>(static_cast<uint32_t>(spriteWidth) * spriteHeight + 1u);
}

constexpr uint32_t kSegmentBytes = 0x10000;

// Calls visit(block index, 16-bit frame offset, count) for each stretch of
// pixels of the size in force that lies end to end in both: row i starts at
// block index i * spriteWidth and at origin + 320 * i, wrapping; a row whose
// offsets wrap past 65,535 comes in two stretches. Pixels whose index lies at
// or past `capacity` are skipped, so a size larger than the one the block was
// made for stays inside it.
template <typename Visit>
void forEachRun(uint16_t origin, size_t capacity, Visit visit) {
    uint16_t rowOffset = origin;
    for (uint16_t row = 0; row < spriteHeight; ++row) {
        const size_t rowStart = static_cast<size_t>(row) * spriteWidth;
        if (rowStart >= capacity) {
            return;
        }
        const size_t rowLength =
            capacity - rowStart < spriteWidth ? capacity - rowStart : spriteWidth;
        const size_t beforeWrap = kSegmentBytes - rowOffset;
        if (rowLength <= beforeWrap) {
            visit(rowStart, rowOffset, rowLength);
        } else {
            visit(rowStart, rowOffset, beforeWrap);
            visit(rowStart + beforeWrap, uint16_t{0}, rowLength - beforeWrap);
        }
        rowOffset = static_cast<uint16_t>(rowOffset + kRowBytes);
    }
}

// Eight bytes at a time: each byte of `mask` is FFh where the frame byte is
// not 0, so those take the frame's byte and the rest keep the back buffer's.
void drawOpaqueBytes(const uint8_t* from, uint8_t* to, size_t count) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t source = 0;
        uint64_t target = 0;
        std::memcpy(&source, from + i, 8);
        std::memcpy(&target, to + i, 8);
        const uint64_t nonZeroHigh = (((source & kLow7) + kLow7) | source) & ~kLow7;
        const uint64_t mask = (nonZeroHigh >> 7) * 0xFF;
        target = (source & mask) | (target & ~mask);
        std::memcpy(to + i, &target, 8);
    }
    for (; i < count; ++i) {
        to[i] = from[i] != 0 ? from[i] : to[i];
    }
}

uint16_t spriteOrigin(const Sprite& sprite) {
    return pixelOffset(sprite.x, sprite.y);
}

void releaseBlock(uint8_t*& block) {
    if (block != nullptr) {
        machine::farFree(block);
        block = nullptr;
    }
}

const uint8_t* currentFrameBlock(const Sprite& sprite) {
    if (sprite.currentFrame < 0 || sprite.currentFrame >= kSpriteFrameSlots) {
        return nullptr;
    }
    return sprite.frames[sprite.currentFrame];
}

}  // namespace

void setSpriteSize16() {
    spriteWidth = 16;
    spriteHeight = 16;
}

void setSpriteSize24() {
    spriteWidth = 24;
    spriteHeight = 24;
}

void initSprite(Sprite& sprite, int16_t x, int16_t y, int16_t w1, int16_t w2, int16_t w3,
                int16_t w4) {
    sprite.x = x;
    sprite.y = y;
    sprite.startX = x;
    sprite.startY = y;
    sprite.width = spriteWidth;
    sprite.height = spriteHeight;
    sprite.spare[0] = w1;
    sprite.spare[1] = w2;
    sprite.spare[2] = w3;
    sprite.spare[3] = w4;
    sprite.currentFrame = 0;
    sprite.frameCount = 0;
    sprite.spareWord = 0;
    sprite.saveUnderBlock = static_cast<uint8_t*>(machine::farAlloc(spriteBlockBytes()));
    for (uint8_t*& frame : sprite.frames) {
        frame = nullptr;
    }
}

void grabFrame(const Picture& sheet, Sprite& sprite, int16_t slot, int16_t column, int16_t row) {
    if (slot < 0 || slot >= kSpriteFrameSlots) {
        return;
    }
    const uint16_t blockBytes = spriteBlockBytes();
    uint8_t* frame = static_cast<uint8_t*>(machine::farAlloc(blockBytes));
    sprite.frames[slot] = frame;
    sprite.frameCount = static_cast<int16_t>(sprite.frameCount + 1);
    if (frame == nullptr) {
        return;
    }
    const size_t sheetBytes = machine::farBlockSize(sheet.pixels);
    const uint16_t cellTop = static_cast<uint16_t>(
        (static_cast<uint32_t>(spriteHeight + 1u) * static_cast<uint16_t>(row) + 1u) * kRowBytes);
    const uint16_t cellLeft = static_cast<uint16_t>(
        static_cast<uint32_t>(spriteWidth + 1u) * static_cast<uint16_t>(column) + 1u);
    // A cell past the end of the sheet's block reads as colour 0.
    forEachRun(static_cast<uint16_t>(cellTop + cellLeft), blockBytes,
               [&](size_t index, uint16_t offset, size_t count) {
                   const size_t inSheet =
                       offset < sheetBytes ? std::min(count, sheetBytes - offset) : 0;
                   std::memcpy(frame + index, sheet.pixels + offset, inSheet);
                   std::memset(frame + index + inSheet, 0, count - inSheet);
               });
}

void saveUnder(const Sprite& sprite) {
    if (sprite.saveUnderBlock == nullptr || backBuffer == nullptr) {
        return;
    }
    forEachRun(spriteOrigin(sprite), machine::farBlockSize(sprite.saveUnderBlock),
               [&](size_t index, uint16_t offset, size_t count) {
                   std::memcpy(sprite.saveUnderBlock + index, backBuffer + offset, count);
               });
}

void restoreUnder(const Sprite& sprite) {
    if (sprite.saveUnderBlock == nullptr || backBuffer == nullptr) {
        return;
    }
    forEachRun(spriteOrigin(sprite), machine::farBlockSize(sprite.saveUnderBlock),
               [&](size_t index, uint16_t offset, size_t count) {
                   std::memcpy(backBuffer + offset, sprite.saveUnderBlock + index, count);
               });
}

void drawSprite(const Sprite& sprite) {
    const uint8_t* frame = currentFrameBlock(sprite);
    if (frame == nullptr || backBuffer == nullptr) {
        return;
    }
    forEachRun(spriteOrigin(sprite), machine::farBlockSize(frame),
               [&](size_t index, uint16_t offset, size_t count) {
                   drawOpaqueBytes(frame + index, backBuffer + offset, count);
               });
}

void freeSprite(Sprite& sprite) {
    releaseBlock(sprite.saveUnderBlock);
    for (uint8_t*& frame : sprite.frames) {
        releaseBlock(frame);
    }
}

}  // namespace gfx
