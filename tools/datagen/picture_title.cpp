/*
 * Paints the title screen on top of the dusk landscape: palette entries first, then two light
 * beams, enlarged art, and last the black bands with their text. Later steps draw over earlier
 * ones, so the top band also wipes out the stars.
 */
#include "art_library.h"
#include "draw.h"
#include "palette_plan.h"
#include "pictures.h"
#include "scenery.h"
#include "scenes.h"

namespace datagen {
namespace {

constexpr int kBeam = 190;  // 4 entries, searchlight beams

// A pale wedge from the ground into the sky; its own ramp fades upwards.
void searchlight(Image& image, Point foot, Point tip, int spread) {
    // foot.y must be greater than tip.y, because their difference is the divisor. With spread 14
    // the half-width shrinks from 15 at the tip to 1 at the foot.
    for (int y = tip.y; y <= foot.y; ++y) {
        const double t = (y - tip.y) / static_cast<double>(foot.y - tip.y);
        const double cx = tip.x + (foot.x - tip.x) * t;
        const double half = spread * (1.0 - t) + 1.0;
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
            // Beam entries are above kFarRidge as well, so where two beams cross the first one
            // drawn stays.
            if (image.get(x, y) < scene::kFarRidge) {  // only over the sky
                image.set(x, y, ditherRamp(1.0 - t, x, y, kBeam, 4));
            }
        }
    }
}

}  // namespace

Image titlePicture() {
    Image image = duskScene();
    Palette& p = image.palette;
    setRamp(p, kBeam, 4, {34, 30, 44}, {14, 10, 28});
    // Replaces the steel ramp that duskScene() left in the same entries.
    setGoldLettering(p);

    searchlight(image, {60, 165}, {130, 84}, 14);
    searchlight(image, {270, 165}, {200, 80}, 12);
    drawArt(image, 48, 96, helicopterArt(), 3);
    drawArt(image, 220, 100, bomberArt(), 3);
    drawArt(image, 178, 84, troopPlaneArt(1), 2);
    // The top is row 136, so art 18 rows high ends on row 189, the last row of ground.
    drawArt(image, 124, 200 - 18 * 3 - 10, gunArt(Round::one, true), 3);

    const Lettering name{3, 5, scene::kMetal, scene::kMetalCount, colour::kOutline, scene::kShadow};
    fillRect(image, 0, 0, kImageWidth, 62, 0);
    drawLettering(image, (kImageWidth - letteringWidth("KESTROVANE", name)) / 2, 8, "KESTROVANE",
                  name);
    drawTextCentred(image, 52, "- AIR DEFENCE COMMAND -", colour::kTextOrange);
    // The instructions question is drawn here with a black cell background.
    fillRect(image, 0, 62, kImageWidth, 14, 0);
    fillRect(image, 0, 190, kImageWidth, 10, 0);
    drawTextCentred(image, 191, "(C) 1995 KESTROVANE SOFTWORKS", colour::kGrey);
    return image;
}

}  // namespace datagen
