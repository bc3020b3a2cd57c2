#include "art_library.h"
#include "draw.h"
#include "palette_plan.h"
#include "pictures.h"
#include "scenes.h"

namespace datagen {
namespace {

constexpr Lettering kRoundLettering{
    4, 4, scene::kMetal, scene::kMetalCount, colour::kOutline, scene::kShadow};

// "Press a key!" cycles through every text colour at (220, 190): the strip
// below the scene stays black so each of them reads.
void blackFooter(Image& image) {
    fillRect(image, 0, 184, kImageWidth, 16, 0);
}

void caption(Image& image, int y, const char* text) {
    drawTextCentred(image, y, text, colour::kTextWhite);
}

// The round's name in large letters, its caption and two lines of briefing.
void heading(Image& image, const char* title, const char* captionText, const char* first,
             const char* second) {
    drawLettering(image, (kImageWidth - letteringWidth(title, kRoundLettering)) / 2, 14, title,
                  kRoundLettering);
    caption(image, 56, captionText);
    drawTextCentred(image, 70, first, colour::kTextCyan);
    drawTextCentred(image, 80, second, colour::kTextCyan);
}

}  // namespace

Image round1IntroPicture() {
    Image image = dayScene();
    heading(image, "ROUND 1", "THE VALLEY BY DAY", "Helicopters and bombers",
            "65 kills win the round");
    drawArt(image, 30, 96, helicopterArt(), 3);
    drawArt(image, 110, 116, helicopterArt(), 2);
    drawArt(image, 236, 92, bomberArt(), 4);
    drawArt(image, 184, 100, missileArt(1), 2);
    drawArt(image, 128, 172 - 18 * 3 + 2, gunArt(Round::one, true), 3);
    blackFooter(image);
    return image;
}

Image round5IntroPicture() {
    Image image = duskScene();
    heading(image, "ROUND 5", "THE LAST STAND AT DUSK", "Troop planes are coming",
            "70 kills win the battle");
    drawArt(image, 24, 100, troopPlaneArt(0), 3);
    drawArt(image, 96, 92, troopPlaneArt(7), 3);
    drawArt(image, 230, 96, troopPlaneArt(1), 3);
    drawArt(image, 176, 120, paratrooperArt(Round::five, false), 2);
    drawArt(image, 60, 132, paratrooperArt(Round::five, false), 2);
    drawArt(image, 128, 172 - 18 * 3 + 2, gunArt(Round::five, false), 3);
    blackFooter(image);
    drawKeyHint(image);  // the game shows this picture with no prompt of its own
    return image;
}

}  // namespace datagen
