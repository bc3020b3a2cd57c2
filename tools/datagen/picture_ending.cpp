/*
 * Paints the two closing pictures, the battlefield after the last round and the end card. Both
 * work from back to front on one image: backdrop first, then art or cleared bands, then text. The
 * order matters because later drawing overwrites earlier pixels and the lettering has a
 * transparent background.
 */
#include "art_library.h"
#include "draw.h"
#include "noise.h"
#include "palette_plan.h"
#include "pictures.h"
#include "scenery.h"
#include "scenes.h"

namespace datagen {
namespace {

constexpr int kSmokeColumn = 192;  // 6 entries, light to dark

// A column of smoke leaning with the wind, rising from a burning wreck; its
// edge billows and it thins out as it rises.
void smokeColumn(Image& image, int footX, int footY, int height, uint32_t seed) {
    for (int y = footY - height; y <= footY; ++y) {
        // Runs from 0 at the foot to 1 at the top. Squared, it keeps the column upright near the
        // wreck and carries it 40 pixels to the right at the top, while the half-width grows from
        // 3 to 19.
        const double up = (footY - y) / static_cast<double>(height);
        const double cx = footX + up * up * 40.0;
        const double half = 3.0 + up * 16.0;
        // With billow at most 1, the test below cannot pass beyond about 1.27 half-widths, so
        // scanning to 1.6 does not cut the ragged edge.
        for (int x = static_cast<int>(cx - half * 1.6); x <= static_cast<int>(cx + half * 1.6);
             ++x) {
            const double across = (x - cx) / half;
            const double billow = valueNoise2(x / 6.0, y / 6.0, seed);
            // At the foot the limit is 0.4 + 1.2 * billow, at the top 0.5 less, so gaps open up
            // there where the noise is low.
            if (across * across < 0.4 + billow * 1.2 - up * 0.5) {
                const double shade = 0.25 + up * 0.5 + across * 0.15 + (billow - 0.5) * 0.3;
                image.set(x, y, ditherRamp(shade, x, y, kSmokeColumn, 6));
            }
        }
    }
}

}  // namespace

Image battlefieldPicture() {
    Image image = duskScene();
    setRamp(image.palette, kSmokeColumn, 6, {30, 26, 28}, {8, 6, 9});
    // The smoke goes down before the art, so wrecks and blasts overlap its feet.
    smokeColumn(image, 50, 178, 120, 3);
    smokeColumn(image, 190, 182, 90, 5);
    smokeColumn(image, 266, 176, 70, 7);
    // Wrecks of the day's and the evening's raiders, still burning.
    drawArt(image, 30, 160, rotated(helicopterArt(), 160.0, 16, 16), 2);
    drawArt(image, 26, 174, groundBlastArt(2), 1);
    drawArt(image, 166, 176, groundBlastArt(1), 1);
    drawArt(image, 252, 166, rotated(troopPlaneArt(0), 20.0, 16, 16), 2);
    drawArt(image, 244, 178, groundBlastArt(0), 1);
    drawArt(image, 116, 140, gunArt(Round::five, false), 2);
    drawArt(image, 156, 156, paratrooperArt(Round::five, true), 2);
    // A black band keeps the sky from showing through the two lines of text.
    fillRect(image, 0, 0, kImageWidth, 30, 0);
    drawTextCentred(image, 8, "THE GUNS FALL SILENT", colour::kTextYellow);
    drawTextCentred(image, 18, "Night falls over the valley.", colour::kTextWhite);
    return image;
}

Image theEndPicture() {
    Image image;
    Palette& p = image.palette;
    // This replaces the whole palette, so the gold and star colours have to follow it.
    p = sharedPalette();
    setGoldLettering(p);
    p[scene::kStar] = {56, 56, 60};
    p[scene::kStarDim] = {24, 24, 32};
    paintStars(image, 0, kImageHeight - 1, scene::kStar, scene::kStarDim, 220, 13);
    const Lettering big{5, 6, scene::kMetal, scene::kMetalCount, colour::kOutline, scene::kShadow};
    // The stars cover the whole picture, so the rows behind the text are cleared again. The large
    // letters are 8 * 6 = 48 rows high and fill rows 46 to 93 of the band 40 to 99.
    fillRect(image, 0, 40, kImageWidth, 60, 0);
    drawLettering(image, (kImageWidth - letteringWidth("THE END", big)) / 2, 46, "THE END", big);
    fillRect(image, 0, 112, kImageWidth, 56, 0);
    drawTextCentred(image, 116, "Thank you for playing", colour::kTextWhite);
    drawTextCentred(image, 132, "K E S T R O V A N E", colour::kTextYellow);
    drawTextCentred(image, 148, "a Kestrovane Softworks game", colour::kTextCyan);
    drawKeyHint(image);
    return image;
}

}  // namespace datagen
