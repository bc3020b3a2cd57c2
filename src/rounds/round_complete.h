// The end of a won round, shared by both rounds' drivers.
#pragma once

namespace rounds {

// "ROUND COMPLETE" for two seconds, the round's counters carried into the
// totals (round 1's only) and round 5's first plane set to start from rest.
void roundComplete();

}  // namespace rounds
