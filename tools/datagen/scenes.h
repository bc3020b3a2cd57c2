#pragma once

#include "image.h"

// The two playfield landscapes. Their sky leaves the text rows (about 50 to
// 145) dark enough for the bright text colours, clouds and stars stay above
// row 45, and the ground the gun stands on fills rows 172 to 189.
namespace datagen {

namespace scene {
constexpr int kSky = 102;  // 16 entries, top to horizon
constexpr int kSkyCount = 16;
constexpr int kCloud = 118;  // 6 entries, light to dark
constexpr int kCloudCount = 6;
constexpr int kFarRidge = 124;   // 6
constexpr int kNearRidge = 130;  // 6
constexpr int kRidgeCount = 6;
constexpr int kGround = 136;  // 8, light to dark
constexpr int kGroundCount = 8;
constexpr int kStripEdge = 144;
constexpr int kStar = 146;
constexpr int kStarDim = 147;
constexpr int kSun = 150;  // 6, hot to cool
constexpr int kSunCount = 6;
constexpr int kMetal = 170;  // 16, lettering from bright to dark
constexpr int kMetalCount = 16;
constexpr int kShadow = 186;
constexpr int kGroundTop = 172;
constexpr int kGroundBottom = 189;
constexpr int kStripTop = 190;
}  // namespace scene

// The shared palette plus the scene entries, and the landscape painted in.
Image dayScene();
Image duskScene();

// Gold and steel lettering ramps into kMetal.
void setGoldLettering(Palette& palette);
void setSteelLettering(Palette& palette);

}  // namespace datagen
