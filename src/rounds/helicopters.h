// Round 1's two helicopters: the missile helicopter and the trooper
// helicopter cross from left to right, level or bobbing, and arm their
// payloads on the way.
#pragma once

namespace rounds {

void updateHelicopters();

}  // namespace rounds
