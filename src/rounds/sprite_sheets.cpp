/*
 * Cuts a round's sprites out of a sheet picture and refreshes its background in the back buffer.
 * buildSprite reads its cells from sheetPicture, so its calls belong between loadSheet, which
 * fills that picture, and freeSheet, which releases it.
 */
#include "rounds/sprite_sheets.h"

#include <cstring>

#include "gfx/picture.h"
#include "gfx/video.h"
#include "platform/timing.h"

namespace rounds {

void loadSheet(const char* fileName) {
    gfx::allocPicture(gfx::sheetPicture);
    gfx::loadPicture(fileName, gfx::sheetPicture, 0);
}

void freeSheet() {
    gfx::freePicture(gfx::sheetPicture);
}

void buildSprite(gfx::Sprite& sprite, int16_t x, int16_t y,
                 std::initializer_list<SheetCell> cells) {
    gfx::initSprite(sprite, x, y, 0, 0, 0, 0);
    for (const SheetCell& cell : cells) {
        gfx::grabFrame(gfx::sheetPicture, sprite, cell.slot, cell.column, cell.row);
    }
}

void copyPictureToBackBuffer() {
    if (gfx::workPicture.pixels != nullptr && gfx::backBuffer != nullptr) {
        std::memcpy(gfx::backBuffer, gfx::workPicture.pixels, gfx::kPicturePixels);
    }
}

void reloadBackground(const char* fileName) {
    platform::setTimerRate(0);
    gfx::allocPicture(gfx::workPicture);
    gfx::loadPicture(fileName, gfx::workPicture, 1);
    // The copy has to come before the free, since it reads workPicture's block.
    copyPictureToBackBuffer();
    gfx::freePicture(gfx::workPicture);
    // Rate 8 is set whatever rate was in force before the call.
    platform::setTimerRate(8);
}

}  // namespace rounds
