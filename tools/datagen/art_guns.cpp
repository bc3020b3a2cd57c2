/*
 * Draws the gun for each round and the shot it fires, as text rows laid into clear 24 x 24 cells.
 * gunArt picks the gun by round and, when firing, lays the matching flash over it at the same
 * origin, so both drawings count rows and columns alike. The guns are 18 rows high, which leaves
 * the bottom six rows of the cell clear.
 */
#include "art_library.h"

namespace datagen {
namespace {

// The gun stands with its wheels or tracks on cell row 16, the screen row just
// above the status strip; the barrel sits on columns 11-12 where the shot flies.
Art towedGun() {
    return parseArt({
        "........................",
        "........................",
        ".........kkkkkk.........",
        ".........kWllmk.........",
        ".........kkkkkk.........",
        "..........kllk..........",
        "..........klmk..........",
        "..........klmk..........",
        ".........kkmmkk.........",
        ".......kkkkkkkkkk.......",
        "......kGGGGGGGGGGk......",
        ".....kGGGGggggGGGGk.....",
        "...kkkggggggggggggkkk...",
        "..kdmdkoooooooooookdmdk.",
        ".kmlmdmkkkkkkkkkkkmdmlmk",
        ".kdmmdk...........kdmmdk",
        "..kkkk.............kkkk.",
        "........................",
    });
}

// Rows 2 and 3 stay open in the middle, where the muzzle fills columns 9 to 14, so the flash
// covers none of the gun.
Art towedGunFlash() {
    return parseArt({
        "........O.yYYy.O........",
        ".........yYYYYy.........",
        "......Oy.........yO.....",
        ".......yO.......Oy......",
    });
}

// The two barrels are centred on columns 9 and 14, either side of the shot's columns 11-12.
Art trackedGun() {
    return parseArt({
        "........................",
        "........................",
        "........kWk..kWk........",
        "........kSk..kSk........",
        "........kSk..kSk........",
        "........kSk..kSk........",
        "........kSk..kSk........",
        ".......kkskkkkskk.......",
        "......kSSSSSSSSSSk......",
        ".....kSSiiSSSSSSSsk.....",
        "....kssssssssssssssk....",
        "...kkkkkkkkkkkkkkkkkk...",
        "..kttttttttttttttttttk..",
        ".kdmdmdmdmdmdmdmdmdmdmk.",
        "kmWmkmWmkmWmkmWmkmWmkmWk",
        ".kdmdmdmdmdmdmdmdmdmdmk.",
        "..kkkkkkkkkkkkkkkkkkkk..",
        "........................",
    });
}

// Two rows are all there is room for, since the muzzles start on row 2; one burst sits above each
// barrel.
Art trackedGunFlash() {
    return parseArt({
        ".......yYYy..yYYy.......",
        "......O.yy....yy.O......",
    });
}

}  // namespace

Art gunArt(Round round, bool firing) {
    Art cell(24, 24);
    overlay(cell, round == Round::one ? towedGun() : trackedGun(), 0, 0);
    if (firing) {
        overlay(cell, round == Round::one ? towedGunFlash() : trackedGunFlash(), 0, 0);
    }
    return cell;
}

Art shotArt() {
    Art cell(24, 24);
    // Placed at column 9, the six-wide tracer has its core, columns 2 and 3 of the drawing, on
    // cell columns 11 and 12.
    overlay(cell,
            parseArt({
                "..WW..",
                ".WYYW.",
                "..YY..",
                "..yy..",
                "..yy..",
                "..OO..",
                "..O...",
                "...R..",
                "..R...",
            }),
            9, 2);
    return cell;
}

}  // namespace datagen
