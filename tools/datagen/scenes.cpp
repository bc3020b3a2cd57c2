/*
 * Builds the day and dusk playfields, each as a palette plus painted indices. sharedPalette() has
 * to be assigned first because it replaces the whole palette; the ramps then fill the scene's own
 * entries. Painting runs from back to front: sky, then clouds or stars and sun, far ridge, near
 * ridge and ground. Rows from kStripTop down are not painted here. The two lettering setters write
 * the same entries, so the last one called decides the colours.
 */
#include "scenes.h"

#include "draw.h"
#include "palette_plan.h"
#include "scenery.h"

namespace datagen {

void setGoldLettering(Palette& palette) {
    // Entries rise from dark to bright, and the second ramp starts just beyond the end of the
    // first, so the 16 read as one.
    setRamp(palette, scene::kMetal, 8, {22, 12, 2}, {63, 50, 12});
    setRamp(palette, scene::kMetal + 8, 8, {63, 54, 20}, {63, 63, 54});
    palette[scene::kShadow] = {6, 3, 1};
}

void setSteelLettering(Palette& palette) {
    setRamp(palette, scene::kMetal, 8, {10, 14, 24}, {36, 44, 56});
    setRamp(palette, scene::kMetal + 8, 8, {40, 48, 58}, {60, 63, 63});
    palette[scene::kShadow] = {2, 2, 6};
}

Image dayScene() {
    Image image;
    Palette& p = image.palette;
    p = sharedPalette();
    setRamp(p, scene::kSky, scene::kSkyCount, {5, 10, 30}, {16, 28, 48});
    setRamp(p, scene::kCloud, scene::kCloudCount, {44, 48, 56}, {20, 26, 40});
    setRamp(p, scene::kFarRidge, scene::kRidgeCount, {18, 26, 34}, {12, 18, 22});
    setRamp(p, scene::kNearRidge, scene::kRidgeCount, {14, 26, 12}, {7, 14, 6});
    setRamp(p, scene::kGround, scene::kGroundCount, {40, 32, 18}, {18, 13, 7});
    p[scene::kStripEdge] = {26, 30, 36};
    p[scene::kStar] = {50, 52, 56};
    p[scene::kStarDim] = {30, 32, 38};
    setRamp(p, scene::kSun, scene::kSunCount, {63, 62, 50}, {50, 44, 30});
    setGoldLettering(p);

    verticalGradient(image, 0, scene::kGroundTop - 1, scene::kSky, scene::kSkyCount);
    paintClouds(image, 6, 44, scene::kCloud, scene::kCloudCount, 7, 5);
    // The far crest lies within rows 132 to 158 and the near one within 154 to 168, so the near
    // ridge has to be drawn second to cover the foot of the far one.
    paintRidge(image, 158, 26, 70.0, scene::kGroundTop - 1, scene::kFarRidge, scene::kRidgeCount,
               17);
    paintRidge(image, 168, 14, 40.0, scene::kGroundTop - 1, scene::kNearRidge, scene::kRidgeCount,
               29);
    paintGround(image, scene::kGroundTop, scene::kGroundBottom, scene::kGround, scene::kGroundCount,
                41);
    return image;
}

Image duskScene() {
    Image image;
    Palette& p = image.palette;
    p = sharedPalette();
    // Night indigo above, violet in the text rows, a red glow low down.
    setRamp(p, scene::kSky, 10, {2, 2, 10}, {16, 8, 24});
    // Takes over at the eleventh sky entry, so the two parts together fill the 16 of kSkyCount.
    setRamp(p, scene::kSky + 10, 6, {22, 9, 22}, {44, 18, 14});
    setRamp(p, scene::kCloud, scene::kCloudCount, {40, 22, 26}, {14, 8, 18});
    setRamp(p, scene::kFarRidge, scene::kRidgeCount, {14, 8, 16}, {8, 5, 10});
    setRamp(p, scene::kNearRidge, scene::kRidgeCount, {6, 4, 8}, {3, 2, 4});
    setRamp(p, scene::kGround, scene::kGroundCount, {30, 20, 16}, {11, 8, 8});
    p[scene::kStripEdge] = {28, 20, 26};
    p[scene::kStar] = {56, 56, 60};
    p[scene::kStarDim] = {28, 26, 36};
    setRamp(p, scene::kSun, scene::kSunCount, {63, 46, 16}, {50, 16, 8});
    setSteelLettering(p);

    // The warm end of the sky ramp is held back until below the text rows.
    for (int y = 0; y < scene::kGroundTop; ++y) {
        // Row 73 gives 0.3, row 146 gives 0.6 and row 171 about 0.98. The 26 is kGroundTop - 146
        // and must change along with either.
        const double t = y < 146 ? y / 146.0 * 0.6 : 0.6 + (y - 146) / 26.0 * 0.4;
        for (int x = 0; x < kImageWidth; ++x) {
            image.set(x, y, ditherRamp(t, x, y, scene::kSky, scene::kSkyCount));
        }
    }
    paintStars(image, 0, 44, scene::kStar, scene::kStarDim, 90, 7);
    // A low sun sinking behind the hills.
    for (int r = 22; r >= 0; r -= 4) {
        // Radii 22, 18, 14, 10, 6 and 2 use sun entries 5 down to 0. The largest disc comes first
        // so that the smaller, hotter ones stay visible.
        fillCircle(image, 236, 166, r, static_cast<uint8_t>(scene::kSun + r / 4));
    }
    paintRidge(image, 160, 22, 60.0, scene::kGroundTop - 1, scene::kFarRidge, scene::kRidgeCount,
               61);
    paintRidge(image, 169, 12, 30.0, scene::kGroundTop - 1, scene::kNearRidge, scene::kRidgeCount,
               67);
    // Also covers the lower part of the sun, which reaches down to row 188.
    paintGround(image, scene::kGroundTop, scene::kGroundBottom, scene::kGround, scene::kGroundCount,
                71);
    return image;
}

}  // namespace datagen
