/*
 * Steps one shared linear congruential state for each draw.
 */
#include "state/random_numbers.h"

namespace state {

namespace {
uint32_t randomState = 1;
}

int16_t randomNumber() {
    randomState = randomState * 22695477u + 1u;  // wraps modulo 2^32
    // Masking the top bit keeps draws non-negative; the first is 346.
    return static_cast<int16_t>((randomState >> 16) & 0x7FFF);
}

void resetRandomNumbers() {
    randomState = 1;
}

}  // namespace state
