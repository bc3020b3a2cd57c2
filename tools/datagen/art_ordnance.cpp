/*
 * Supplies the 16 x 16 sprites for bombs and missiles. Both bomb frames are drawn out in full,
 * whereas the missile has a single drawing that missileArt turns to each frame's heading. A change
 * to the missile drawing therefore shows in all its frames, but one to the bomb's body has to be
 * made twice.
 */
#include "art_library.h"

namespace datagen {
namespace {

// Nose to the right; the launch frames turn it to their flight direction.
Art missileLevel() {
    return parseArt({
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "..kk............",
        "yOklkkkkkkkkk...",
        "YyOlWWWWWWWWlRk.",
        "yOklkkkkkkkkk...",
        "..kk............",
        "................",
        "................",
        "................",
        "................",
        "................",
    });
}

}  // namespace

// The frames differ only in rows 1 and 2, where the second has its tail fins one pixel wider on
// each side, so the body stays still when they alternate.
Art bombArt(int frame) {
    if (frame == 0) {
        return parseArt({
            "................",
            "......k..k......",
            "......kmmk......",
            "......kdmk......",
            ".......kk.......",
            "......kddk......",
            ".....kdmlmk.....",
            ".....kdmlmk.....",
            ".....kdmlmk.....",
            ".....kdmmmk.....",
            "......kdmk......",
            ".......kk.......",
            "................",
            "................",
            "................",
            "................",
        });
    }
    return parseArt({
        "................",
        ".....k....k.....",
        ".....kkmmkk.....",
        "......kdmk......",
        ".......kk.......",
        "......kddk......",
        ".....kdmlmk.....",
        ".....kdmlmk.....",
        ".....kdmlmk.....",
        ".....kdmmmk.....",
        "......kdmk......",
        ".......kk.......",
        "................",
        "................",
        "................",
        "................",
    });
}

Art missileArt(int frame) {
    const Art level = missileLevel();
    switch (frame) {
        case 0:
            // A quarter turn maps pixels one to one: the nose tip at column 14, row 8 lands at
            // column 7, row 14.
            return rotated(level, 90.0, 16, 16);
        case 1:
            return rotated(level, 135.0, 16, 16);  // one across, one down, leftwards
        default:
            // The angle is atan(1 / 2) in degrees, rounded, so the nose follows the slope.
            return rotated(level, 26.6, 16, 16);  // two across, one down, rightwards
    }
}

}  // namespace datagen
