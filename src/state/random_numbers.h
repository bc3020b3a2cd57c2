// The game's one random generator: never reseeded, so every run draws the
// same sequence.
#pragma once

#include <cstdint>

namespace state {

// 0 to 32,767.
int16_t randomNumber();
void resetRandomNumbers();  // back to the state at program start (tests)

}  // namespace state
