// Round 5's carrier plane: whenever its clock has passed 750 frames it
// crosses from the left at the next of five heights; shot, it releases the
// bonus life.
#pragma once

namespace rounds {

void updateCarrierPlane();
// After a hit, before the hit test parks it.
void clearShotCarrierPlane();
// A death removes a crossing under way; the clock runs on.
void resetCarrierPlane();

}  // namespace rounds
