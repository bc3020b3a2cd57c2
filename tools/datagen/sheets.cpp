/*
 * Lays out sprite art on three sheets with different cell grids. Each sheet starts from
 * blankSheet() and receives its art through placeCell(). Nothing on a sheet names its images, so
 * column and row are the only way to find one, and moving it means changing whoever reads it. The
 * sheets carry the shared palette alone, without scene colours.
 */
#include "sheets.h"

#include "art_library.h"
#include "palette_plan.h"

namespace datagen {
namespace {

Image blankSheet() {
    Image sheet;
    sheet.palette = sharedPalette();
    return sheet;
}

}  // namespace

void placeCell(Image& sheet, CellGrid grid, int column, int row, const Art& art) {
    // In kGyGrid, column 3 of row 6 starts at sheet pixel (52, 103).
    const int left = (grid.cellWidth + 1) * column + 1;
    const int top = (grid.cellHeight + 1) * row + 1;
    // Art larger than the cell is cut so that it cannot run into the border, and smaller art
    // leaves the rest of the cell as it was. Colour 0 is copied like any other.
    for (int i = 0; i < grid.cellHeight && i < art.height; ++i) {
        for (int j = 0; j < grid.cellWidth && j < art.width; ++j) {
            sheet.set(left + j, top + i, art.at(j, i));
        }
    }
}

Image heliSheet() {
    Image sheet = blankSheet();
    placeCell(sheet, kHeliGrid, 0, 2, gunArt(Round::one, false));
    placeCell(sheet, kHeliGrid, 1, 2, gunArt(Round::one, true));
    placeCell(sheet, kHeliGrid, 2, 2, gunArt(Round::five, false));
    placeCell(sheet, kHeliGrid, 3, 2, gunArt(Round::five, true));
    placeCell(sheet, kHeliGrid, 0, 3, shotArt());
    placeCell(sheet, kHeliGrid, 1, 3, explosionArt(1));
    placeCell(sheet, kHeliGrid, 2, 3, explosionArt(2));
    return sheet;
}

Image gySheet() {
    Image sheet = blankSheet();
    placeCell(sheet, kGyGrid, 0, 0, bombArt(0));
    placeCell(sheet, kGyGrid, 1, 0, bombArt(1));
    placeCell(sheet, kGyGrid, 0, 2, bonusLifeArt());
    for (int frame = 0; frame < 3; ++frame) {
        placeCell(sheet, kGyGrid, frame, 3, missileArt(frame));
    }
    placeCell(sheet, kGyGrid, 0, 5, carrierPlaneArt());
    placeCell(sheet, kGyGrid, 3, 6, helicopterArt());
    placeCell(sheet, kGyGrid, 5, 6, bomberArt());
    placeCell(sheet, kGyGrid, 2, 7, paratrooperArt(Round::one, false));
    placeCell(sheet, kGyGrid, 3, 7, paratrooperArt(Round::one, true));
    placeCell(sheet, kGyGrid, 4, 7, paratrooperArt(Round::five, false));
    placeCell(sheet, kGyGrid, 5, 7, paratrooperArt(Round::five, true));
    for (int frame = 0; frame <= 10; ++frame) {
        // Eleven frames take columns 0 to 10, and the last one covers sheet pixels 171 to 186
        // across.
        placeCell(sheet, kGyGrid, frame, 8, troopPlaneArt(frame));
    }
    return sheet;
}

Image npeSheet() {
    Image sheet = blankSheet();
    for (int image = 0; image < 4; ++image) {
        // Cells 48 wide start at sheet pixels 1, 50, 99 and 148 across.
        placeCell(sheet, kNpeGrid, image, 0, groundBlastArt(image));
    }
    return sheet;
}

}  // namespace datagen
