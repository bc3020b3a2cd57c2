#include "art_library.h"

namespace datagen {
namespace {

// The troop plane flying level to the right; every other frame is this image
// turned to the heading the flight pattern gives it.
Art troopPlaneLevel() {
    return parseArt({
        "................",
        "................",
        "................",
        "................",
        ".kk.......kk....",
        ".kUk.....kUUk...",
        ".kUUkkkkkkkkkkk.",
        "kUUUUUUUUUUUiikm",
        "kuuuuuuuuuuuuukm",
        ".kkkkkvvvvvkkkkm",
        ".....kvvvvvk....",
        "....kvvvvvk.....",
        "....kkkkkk......",
        "................",
        "................",
        "................",
    });
}

}  // namespace

Art helicopterArt() {
    return parseArt({
        "................",
        "................",
        ".dmmmmmmmmmmmmd.",
        "........k.......",
        ".......kgk......",
        ".k...kkGGGkkk...",
        "kGk.kGGGGGGiik..",
        "kgkkgGGGGGGiiik.",
        ".kggggGGGGGGGGGk",
        "..kkkogggggggggk",
        ".....kooooooook.",
        "......kkkkkkkk..",
        ".......k....k...",
        ".....kkkkkkkkkk.",
        "................",
        "................",
    });
}

Art bomberArt() {
    // Drawn nose to the right, then turned round: the bomber flies left.
    return mirrored(parseArt({
        "................",
        "................",
        "................",
        ".kk.............",
        ".kgk......kkk...",
        ".kggk....koook..",
        ".kgggkkkkkkkkkk.",
        "kgGGGGGGGGGGGiik",
        "kggggggggggggiik",
        ".kkkkkkoooookkkk",
        "......koooook...",
        ".....kooookdddm.",
        ".....kkkkkkkkkm.",
        "................",
        "................",
        "................",
    }));
}

Art carrierPlaneArt() {
    return parseArt({
        "................",
        "................",
        "................",
        ".kk.............",
        ".kRk.......kk...",
        ".kRRk.....kllk..",
        ".kWWWkkkkkkkkkk.",
        "kWWWWWWWWWWWWiik",
        "kRRRRRRRRRRRRRkm",
        ".kllllllllllllkm",
        "..kkkkmmmmmkkkk.",
        ".....kmmmmmk....",
        "....kmmmmmk.....",
        "....kkkkkk......",
        "................",
        "................",
    });
}

Art troopPlaneArt(int frame) {
    const Art level = troopPlaneLevel();
    // Headings in degrees, clockwise from level flight to the right.
    switch (frame) {
        case 0:
            return level;
        case 1:
            return rotated(level, -30.0, 16, 16);  // climbing
        case 2:
            return rotated(level, -5.0, 16, 16);  // level, slight lift
        case 3:
            return rotated(level, 15.0, 16, 16);  // shallow descent
        case 4:
            return rotated(level, 90.0, 16, 16);  // straight down
        case 5:
            return rotated(level, 45.0, 16, 16);  // banking down
        case 6:
            return rotated(level, -60.0, 16, 16);  // banking up
        case 7:
            return rotated(level, 71.0, 16, 16);  // steep dive, 1 across per 3 down
        case 8:
            return mirrored(level);  // level to the left
        case 9:
            return mirrored(rotated(level, -30.0, 16, 16));  // climbing to the left
        default:
            return rotated(level, -90.0, 16, 16);  // nose straight up
    }
}

}  // namespace datagen
