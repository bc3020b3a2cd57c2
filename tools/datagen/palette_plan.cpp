/*
 * Holds the fixed sprite and text colours and turns them into palettes and art indices. One table
 * serves both sharedPalette, which copies its colours into their slots, and artColour, which finds
 * the slot for an art symbol, so the two cannot drift apart. Pictures start from the shared
 * palette and then add their own scenery colours, mostly through setRamp.
 */
#include "palette_plan.h"

#include <stdexcept>
#include <string>

namespace datagen {
namespace {

// Ties a character of the sprite art to its palette slot and the 6-bit colour held there. Symbols
// are case-sensitive: 'G' and 'g' are different greens.
struct SpriteEntry {
    char symbol;
    uint8_t index;
    Rgb rgb;
};

// Sprite colours: outlines near black, fills bright enough to read on both
// the day sky and the dusk sky.
constexpr SpriteEntry kSpriteColours[] = {
    {'W', colour::kWhite, {63, 63, 63}},      {'l', colour::kLightGrey, {48, 49, 50}},
    {'m', colour::kGrey, {34, 35, 37}},       {'d', colour::kDarkGrey, {21, 22, 24}},
    {'k', colour::kOutline, {7, 7, 9}},       {'G', colour::kOliveLight, {40, 44, 22}},
    {'g', colour::kOlive, {28, 32, 14}},      {'o', colour::kOliveDark, {16, 19, 8}},
    {'S', colour::kSteelLight, {44, 48, 54}}, {'s', colour::kSteel, {29, 33, 40}},
    {'t', colour::kSteelDark, {16, 19, 25}},  {'Y', colour::kFlashWhite, {63, 63, 50}},
    {'y', colour::kFireYellow, {63, 56, 14}}, {'O', colour::kFireOrange, {63, 36, 6}},
    {'R', colour::kFireRed, {52, 14, 4}},     {'r', colour::kFireDark, {30, 6, 3}},
    {'A', colour::kSmokeLight, {38, 35, 32}}, {'a', colour::kSmoke, {25, 23, 21}},
    {'n', colour::kSmokeDark, {13, 12, 11}},  {'F', colour::kSkin, {56, 42, 30}},
    {'b', colour::kUniform, {30, 24, 12}},    {'B', colour::kKhaki, {46, 40, 24}},
    {'C', colour::kCanopy, {62, 60, 52}},     {'c', colour::kCanopyShade, {46, 42, 34}},
    {'U', colour::kHullLight, {42, 48, 56}},  {'u', colour::kHull, {26, 32, 42}},
    {'v', colour::kHullDark, {12, 16, 25}},   {'i', colour::kGlass, {30, 58, 63}},
    {'P', colour::kBonusLight, {30, 63, 30}}, {'p', colour::kBonus, {8, 40, 10}},
    {'e', colour::kEarth, {24, 16, 9}},
};

// A hue wheel kept light (high value, half saturation) so every entry reads on
// black; four fixed entries carry the game's texts.
Rgb textColour(int index) {
    // The fixed entries lie inside the text range, so they replace the wheel colours that would
    // fall on 33, 34, 39 and 50.
    switch (index) {
        case colour::kTextYellow:
            return {63, 63, 20};
        case colour::kTextCyan:
            return {30, 63, 63};
        case colour::kTextWhite:
            return {63, 63, 63};
        case colour::kTextOrange:
            return {63, 38, 14};
        default:
            break;
    }
    const int steps = colour::kTextLast - colour::kTextFirst + 1;
    // The wheel has six sectors of 64 steps, shared by 69 entries. Index 45 gives 12 * 384 / 69 =
    // 66, which is sector 1 with rise 2, so down is 62 and the colour is {62, 63, 30}.
    const int hue6 = (index - colour::kTextFirst) * 6 * 64 / steps;  // 0 .. 383
    const int sector = hue6 / 64;
    const int rise = hue6 % 64;
    const int low = 30;
    // As rise goes from 0 to 63, up climbs from 30 to 63 while down falls from 63 to 30, so
    // neighbouring sectors meet without a jump in these two.
    const int up = low + rise * (63 - low) / 63;
    const int down = 63 - rise * (63 - low) / 63;
    int r = 63, g = 63, b = 63;
    switch (sector) {
        case 0:
            r = 63, g = up, b = low;
            break;
        case 1:
            r = down, g = 63, b = low;
            break;
        case 2:
            r = low, g = 63, b = up;
            break;
        case 3:
            r = low, g = down, b = 63;
            break;
        case 4:
            // Blue and red look darker than green at equal strength, so this sector and the next
            // hold green at 42 and 38 instead of 30.
            r = up, g = low + 12, b = 63;
            break;
        default:
            r = 63, g = low + 8, b = down;
            break;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

}  // namespace

// Callers such as logoPicture assign the result over their whole palette, so this has to come
// before they set colours of their own.
Palette sharedPalette() {
    Palette p{};
    for (const SpriteEntry& e : kSpriteColours) {
        p[e.index] = e.rgb;
    }
    for (int i = colour::kTextFirst; i <= colour::kTextLast; ++i) {
        p[i] = textColour(i);
    }
    return p;
}

// There is no range check: first + count must not pass 256.
void setRamp(Palette& palette, int first, int count, Rgb from, Rgb to) {
    for (int i = 0; i < count; ++i) {
        // A single entry would give a span of 0 and a division by zero; with 1 it simply takes
        // `from`.
        const int span = count > 1 ? count - 1 : 1;
        auto mix = [&](uint8_t a, uint8_t b) {
            // Adding span / 2 rounds to the nearest value. Blending 4 to 8 over four entries gives
            // 4, 5, 7, 8, where plain division would give 6 for the third.
            return static_cast<uint8_t>((a * (span - i) + b * i + span / 2) / span);
        };
        palette[first + i] = {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
    }
}

uint8_t artColour(char symbol) {
    if (symbol == '.' || symbol == ' ') {
        return colour::kClear;
    }
    for (const SpriteEntry& e : kSpriteColours) {
        if (e.symbol == symbol) {
            return e.index;
        }
    }
    // An unknown symbol stops the run, so a typing slip in the art cannot turn into a clear pixel.
    throw std::invalid_argument(std::string("unknown art colour '") + symbol + "'");
}

}  // namespace datagen
