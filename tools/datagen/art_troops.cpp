/*
 * Draws the paratrooper, falling or landed, and the bonus life. The paratrooper has two drawings
 * in round 1 colours; round 5 gets its look from a palette swap over the finished pixels, so a
 * change of shape shows in both rounds. The bonus life takes no argument and has one look.
 */
#include "art_library.h"
#include "palette_plan.h"

namespace datagen {

// Pose and round are independent, so two drawings give four sprites. The boots reach row 14 in the
// air but row 13 once landed, where the collapsed canopy lies to the right in columns 10 to 15.
Art paratrooperArt(Round round, bool landed) {
    // Round 1 troops wear olive under white canopies, round 5 troops grey
    // under khaki ones; both read against the day and the dusk sky.
    Art art = landed ? parseArt({
                           "................",
                           "................",
                           "................",
                           "................",
                           "......kk........",
                           ".....kFFk.......",
                           ".....kggk.......",
                           "....kgggGk..kk..",
                           "...kFkggkFkkcck.",
                           ".....kggk.kcCCck",
                           ".....kgGk.kcCCck",
                           "....kgk.kgkkcck.",
                           "....kbk.kbk.kk..",
                           "...kbbk.kbbk....",
                           "................",
                           "................",
                       })
                     : parseArt({
                           "....kkkkkkkk....",
                           "..kkCCCCCCCCkk..",
                           ".kCCCCCCCCCCCCk.",
                           "kcCcCCcCCcCCcCck",
                           "kkckkckkckkckkck",
                           ".k...k....k...k.",
                           "..k...k..k...k..",
                           "...k..kkkk..k...",
                           "....k.kFFk.k....",
                           ".....kkggkk.....",
                           "......kggk......",
                           "......kgGk......",
                           "......kggk......",
                           "......kgkgk.....",
                           ".....kbk.kbk....",
                           "................",
                       });
    // The swap works on palette indices, so it needs no positions. Each pixel passes through the
    // switch once, and a replaced colour is not looked up again. Colours without a case stay as
    // drawn, so a new colour that should differ by round needs its own case here.
    if (round == Round::five) {
        for (uint8_t& p : art.pixels) {
            switch (p) {
                case colour::kOlive:
                    p = colour::kSteel;
                    break;
                case colour::kOliveLight:
                    p = colour::kSteelLight;
                    break;
                case colour::kCanopy:
                    p = colour::kKhaki;
                    break;
                case colour::kCanopyShade:
                    p = colour::kUniform;
                    break;
                default:
                    break;
            }
        }
    }
    return art;
}

// The cross spans columns 5 to 10, which centres it across the cell. The second box colour runs
// down the right side and along the bottom, setting those edges off from the rest.
Art bonusLifeArt() {
    return parseArt({
        "................",
        "................",
        "....kkkkkkkk....",
        "...kPPPPPPPPk...",
        "..kPPPPWWPPPpk..",
        "..kPPPPWWPPPpk..",
        "..kPPWWWWWWPpk..",
        "..kPPWWWWWWPpk..",
        "..kPPPPWWPPPpk..",
        "..kPPPPWWPPPpk..",
        "..kPPPPPPPPPpk..",
        "..kppppppppppk..",
        "...kkkkkkkkkk...",
        "................",
        "................",
        "................",
    });
}

}  // namespace datagen
