// Round 5's four troop planes: each flies one run after another, cycling
// through four flight patterns, and releases its paratrooper on the way.
#pragma once

#include "rounds/round5_enemies.h"

namespace rounds {

// Plane k (0-3) flies this frame's step of its current pattern.
void updateTroopPlane(int k);

// The end of a run by the shot, before the hit test parks the plane: the
// next run flies the next pattern.
void clearShotTroopPlane(int k);
// The end of a run by a death, parked: the same pattern is flown again.
void resetTroopPlane(int k);

}  // namespace rounds
