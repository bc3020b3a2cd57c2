// Round 5's enemies as plain records: four troop planes with their
// paratroopers, and the carrier plane.
#pragma once

#include <cstdint>

#include "gfx/sprite.h"
#include "rounds/round1_enemies.h"

namespace rounds {

struct TroopPlane {
    gfx::Sprite sprite;
    int16_t active;
    int16_t planeTimer;  // frames since the last run ended
    int16_t started;
    int16_t climbing;    // patterns 0 and 3
    int16_t descending;  // pattern 1
    int16_t rising;      // pattern 1
    int16_t turned;      // pattern 2
    int16_t targetY;     // patterns 0 and 3
    int16_t turnX;       // pattern 2
    int16_t flightPattern;
    int16_t routeStep;
};

struct CarrierPlane {
    gfx::Sprite sprite;
    int16_t active;
    int16_t started;
};

constexpr int kTroopPlanes = 4;
extern TroopPlane troopPlanes[kTroopPlanes];
// Paratrooper k belongs to plane k.
extern Payload troopers[kTroopPlanes];
extern CarrierPlane carrierPlane;
extern int16_t carrierClock;
extern int16_t carrierHeightStep;

}  // namespace rounds
