#pragma once

#include "art.h"
#include "image.h"

namespace datagen {

// Cell (c, r) of a sheet with w x h cells holds frame pixel (j, i) at sheet
// pixel ((w + 1) c + 1 + j, (h + 1) r + 1 + i); the rows and columns between
// cells are borders the game never copies.
struct CellGrid {
    int cellWidth;
    int cellHeight;
};

constexpr CellGrid kHeliGrid{24, 24};
constexpr CellGrid kGyGrid{16, 16};
constexpr CellGrid kNpeGrid{48, 8};

void placeCell(Image& sheet, CellGrid grid, int column, int row, const Art& art);

Image heliSheet();  // gun, shot and explosions
Image gySheet();    // aircraft, ordnance, troops, bonus life
Image npeSheet();   // ground blast

}  // namespace datagen
