// Building a round's sprites from sheet cells, and its background picture.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "gfx/sprite.h"

namespace rounds {

struct SheetCell {
    int16_t slot;
    int16_t column;
    int16_t row;
};

// Into sheetPicture without its palette: sprites show in the background's.
void loadSheet(const char* fileName);
void freeSheet();

// initSprite at (x, y) with the size in force, then each cell into its slot.
void buildSprite(gfx::Sprite& sprite, int16_t x, int16_t y, std::initializer_list<SheetCell> cells);

// The picture with its palette, copied into the back buffer; read again on
// every call, with the timer at its normal rate while the file is read.
void reloadBackground(const char* fileName);

// workPicture's pixels into the back buffer, when it has a block.
void copyPictureToBackBuffer();

}  // namespace rounds
