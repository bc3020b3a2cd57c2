#pragma once

#include <cstdint>

#include "image.h"

// The game's single colour plan. Sprite sheets are shown in the palette of the
// background in force, so indices 1..31 mean the same colour in every picture;
// 33..101 are bright text colours (the intro cycles through all of them);
// each picture owns 102..254 for its scenery. 0 and 255 stay black because the
// fade to black leaves them untouched.
namespace datagen {

namespace colour {
constexpr uint8_t kClear = 0;
constexpr uint8_t kWhite = 1;
constexpr uint8_t kLightGrey = 2;
constexpr uint8_t kGrey = 3;
constexpr uint8_t kDarkGrey = 4;
constexpr uint8_t kOutline = 5;
constexpr uint8_t kOliveLight = 6;
constexpr uint8_t kOlive = 7;
constexpr uint8_t kOliveDark = 8;
constexpr uint8_t kSteelLight = 9;
constexpr uint8_t kSteel = 10;
constexpr uint8_t kSteelDark = 11;
constexpr uint8_t kFlashWhite = 12;
constexpr uint8_t kFireYellow = 13;
constexpr uint8_t kFireOrange = 14;
constexpr uint8_t kFireRed = 15;
constexpr uint8_t kFireDark = 16;
constexpr uint8_t kSmokeLight = 17;
constexpr uint8_t kSmoke = 18;
constexpr uint8_t kSmokeDark = 19;
constexpr uint8_t kSkin = 20;
constexpr uint8_t kUniform = 21;
constexpr uint8_t kKhaki = 22;
constexpr uint8_t kCanopy = 23;
constexpr uint8_t kCanopyShade = 24;
constexpr uint8_t kHullLight = 25;
constexpr uint8_t kHull = 26;
constexpr uint8_t kHullDark = 27;
constexpr uint8_t kGlass = 28;
constexpr uint8_t kBonusLight = 29;
constexpr uint8_t kBonus = 30;
constexpr uint8_t kEarth = 31;

constexpr uint8_t kTextFirst = 33;
constexpr uint8_t kTextLast = 101;
constexpr uint8_t kTextYellow = 33;
constexpr uint8_t kTextCyan = 34;
constexpr uint8_t kTextWhite = 39;
constexpr uint8_t kTextOrange = 50;

constexpr uint8_t kSceneFirst = 102;
constexpr uint8_t kSceneLast = 254;
}  // namespace colour

// Sprite and text colours filled in, everything else black.
Palette sharedPalette();

// Writes count entries from first, blending evenly from `from` to `to`.
void setRamp(Palette& palette, int first, int count, Rgb from, Rgb to);

// The palette index a character stands for in sprite art ('.' is clear).
uint8_t artColour(char symbol);

}  // namespace datagen
