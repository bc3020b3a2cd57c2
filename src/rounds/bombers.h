// Round 1's two bombers, one in the sky at a time: the bomber helicopter
// from the left and the left bomber from the right, each dropping one bomb
// at a time whose ground blast destroys a gun nearby.
#pragma once

namespace rounds {

void updateBomberHeli();
void updateLeftBomber();
void updateHeliBomb();
void updateBomberBomb();

}  // namespace rounds
