// Moving objects: a position, up to 24 frames cut from a sprite sheet and the
// back-buffer pixels the sprite covers.
#pragma once

#include <cstdint>

#include "gfx/picture.h"

namespace gfx {

constexpr int16_t kSpriteFrameSlots = 24;

// The size every sprite operation works with, in place of a record's own.
extern uint16_t spriteWidth;
extern uint16_t spriteHeight;

struct Sprite {
    int16_t x;  // playfield coordinates: pixels at backBuffer offset y * 320 + x, wrapping
    int16_t y;
    int16_t startX;
    int16_t startY;
    uint16_t width;
    uint16_t height;
    int16_t spare[4];
    uint8_t* frames[kSpriteFrameSlots];  // spriteWidth * spriteHeight + 1 bytes each, or null
    int16_t currentFrame;
    int16_t frameCount;  // grabFrame calls made
    int16_t spareWord;
    uint8_t* saveUnderBlock;
};

void setSpriteSize16();
void setSpriteSize24();

void initSprite(Sprite& sprite, int16_t x, int16_t y, int16_t w1, int16_t w2, int16_t w3,
                int16_t w4);
// Cuts cell (column, row) of the sheet into frames[slot]. A slot outside 0-23
// is left alone; sheet pixels past the end of the sheet's block read as 0.
void grabFrame(const Picture& sheet, Sprite& sprite, int16_t slot, int16_t column, int16_t row);

// These copy at most what the sprite's blocks hold, so a size larger than the
// one the blocks were made for cannot overrun them. A missing block, a frame
// index outside 0-23 or an empty slot copies and draws nothing.
void saveUnder(const Sprite& sprite);
void restoreUnder(const Sprite& sprite);
void drawSprite(const Sprite& sprite);  // frame byte 0 is transparent

// Releases every block and clears the pointers.
void freeSprite(Sprite& sprite);

}  // namespace gfx
