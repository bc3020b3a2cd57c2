/*
 * Paints the fireball picture and the page of story and instructions. The fireball is computed
 * pixel by pixel as a heat level that selects from one long ramp, with sparks and dark ground laid
 * over it. The story page is a framed gradient filled from a table of text lines. Noise with fixed
 * seeds makes the fireball come out the same on each run.
 */
#include <cmath>

#include "draw.h"
#include "noise.h"
#include "palette_plan.h"
#include "pictures.h"
#include "scenery.h"
#include "scenes.h"

namespace datagen {
namespace {

constexpr int kFire = 102;  // 48 entries from white heat to black-red
constexpr int kFireCount = 48;
constexpr int kPanel = 160;  // 4 entries, story panel blues
constexpr int kFrame = 166;  // 3 entries, panel frame

}  // namespace

Image blastPicture() {
    Image image;
    Palette& p = image.palette;
    p = sharedPalette();
    // The four ramps join without a gap and fill all 48 entries (8 + 12 + 14 + 14), so one level
    // from 0 to 1 runs through white, yellow, red and near black. Changing one count means moving
    // the starts after it and keeping the sum at kFireCount.
    setRamp(p, kFire, 8, {63, 63, 58}, {63, 60, 24});
    setRamp(p, kFire + 8, 12, {63, 56, 16}, {63, 26, 4});
    setRamp(p, kFire + 20, 14, {60, 22, 4}, {26, 6, 2});
    setRamp(p, kFire + 34, 14, {22, 8, 4}, {2, 1, 1});

    // A fireball bursting from the ground: distance from its heart, pushed
    // out along rays and roughened, picks the heat.
    const double cx = 160.0;
    const double cy = 130.0;
    // One number is drawn per pixel in row order, so a change to the loops changes the grain.
    Noise grain(3);
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const double dx = x - cx;
            // Stretching the vertical distance flattens the fireball: 40 pixels above the heart
            // count as 50.
            const double dy = (y - cy) * 1.25;
            const double angle = std::atan2(dy, dx);
            // atan2 gives -pi to pi, and adding 3.2 keeps the noise position above zero. The
            // factor 9 makes broad rays, 31 finer ones.
            const double rays = valueNoise((angle + 3.2) * 9.0, 11) * 0.55 +
                                valueNoise((angle + 3.2) * 31.0, 13) * 0.25;
            // A stronger ray has a larger divisor, so the same heat reaches further out. With rays
            // at 0.5 the divisor is 125, and a distance of 62.5 gives 0.5.
            const double d = std::sqrt(dx * dx + dy * dy) / (70.0 + 110.0 * rays);
            const double rough = valueNoise2(x / 9.0, y / 9.0, 17) * 0.18;
            const double heat = d + rough + grain.signedUnit() * 0.03;
            image.set(x, y, ditherRamp(heat, x, y, kFire, kFireCount));
        }
    }
    // Sparks flying out of the blast.
    Noise sparks(5);
    for (int n = 0; n < 70; ++n) {
        // Thousandths of a radian, 0 to 6.282, cover the full circle.
        const double angle = sparks.below(6283) / 1000.0;
        const double r = 60.0 + sparks.below(110);
        const Point from{static_cast<int>(cx + std::cos(angle) * r),
                         static_cast<int>(cy + std::sin(angle) * r * 0.8)};
        // Each spark is about 5 pixels long and points away from the heart. The factor 0.8 is 1 /
        // 1.25, so the sparks follow the same flattened shape as the fire.
        const Point to{static_cast<int>(cx + std::cos(angle) * (r + 5)),
                       static_cast<int>(cy + std::sin(angle) * (r + 5) * 0.8)};
        drawLine(image, from, to, n % 3 == 0 ? colour::kFlashWhite : colour::kFireYellow);
    }
    // The ground in front, black against the glow, its rim lit by the fire.
    for (int x = 0; x < kImageWidth; ++x) {
        // Drawn last, column by column, so the ground hides any fire and sparks below its rim.
        // With top at 172, the fill covers the 27 rows from 173 to 199.
        const int top = 172 + static_cast<int>(valueNoise(x / 14.0, 19) * 12.0);
        image.set(x, top, static_cast<uint8_t>(kFire + 24));
        fillRect(image, x, top + 1, 1, kImageHeight - top - 1, 0);
    }
    return image;
}

Image storyPicture() {
    Image image;
    Palette& p = image.palette;
    p = sharedPalette();
    setRamp(p, kPanel, 4, {2, 4, 14}, {5, 8, 22});
    setRamp(p, kFrame, 3, {40, 44, 54}, {14, 18, 30});
    verticalGradient(image, 0, kImageHeight - 1, kPanel, 4);
    // Three nested one-pixel frames, light outside and dark inside. The first spans columns 2 to
    // 317 and rows 2 to 197, and each next one lies a pixel further in on all sides.
    for (int i = 0; i < 3; ++i) {
        const uint8_t c = static_cast<uint8_t>(kFrame + i);
        fillRect(image, 2 + i, 2 + i, kImageWidth - 4 - 2 * i, 1, c);
        fillRect(image, 2 + i, kImageHeight - 3 - i, kImageWidth - 4 - 2 * i, 1, c);
        fillRect(image, 2 + i, 2 + i, 1, kImageHeight - 4 - 2 * i, c);
        fillRect(image, kImageWidth - 3 - i, 2 + i, 1, kImageHeight - 4 - 2 * i, c);
    }

    struct Line {
        int y;
        uint8_t colour;
        const char* text;
    };
    constexpr uint8_t kHead = colour::kTextYellow;
    constexpr uint8_t kBody = colour::kTextWhite;
    constexpr uint8_t kKey = colour::kTextCyan;
    constexpr uint8_t kNote = colour::kTextOrange;
    const Line lines[] = {
        {9, kHead, "THE STORY"},
        {20, kBody, "The border war has reached our"},
        {29, kBody, "valley. Helicopters and bombers"},
        {38, kBody, "rule the sky by day; at dusk the"},
        {47, kBody, "troop planes come. One gun crew"},
        {56, kBody, "stands between them and the town."},
        {70, kHead, "INSTRUCTIONS"},
        {81, kKey, "Left / Right ..... move the gun"},
        {90, kKey, "Space ............ fire"},
        {99, kKey, "Tab .............. pause"},
        {108, kKey, "Esc .............. desert"},
        {121, kBody, "Aircraft shot down: 50 pts, 1 kill"},
        {130, kBody, "Missile, bomb, paratrooper: 25 pts"},
        {139, kBody, "Some aircraft carry a bonus life:"},
        {148, kBody, "pick it up where it lands."},
        {161, kNote, "Round 1: 65 kills  Round 5: 70 kills"},
        {170, kNote, "3 lives, 3 continues in round 1"},
        {184, kHead, "Press a key"},
    };
    for (const Line& line : lines) {
        // The colour doubles as the layout flag: any line given kHead is centred, so a yellow body
        // line would lose its left margin.
        const bool heading = line.colour == kHead;
        if (heading) {
            drawTextCentred(image, line.y, line.text, line.colour);
        } else {
            // At 8 pixels a character, the longest line has 36 characters and ends at column 303.
            // A line of 38 would run into the frame, which starts at column 315.
            drawText(image, 16, line.y, line.text, line.colour);
        }
    }
    return image;
}

}  // namespace datagen
