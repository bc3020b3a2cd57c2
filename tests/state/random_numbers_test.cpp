// The one random generator: its sequence is part of every run.
#include "state/random_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomNumbers, StartsFromStateOneAndRepeats) {
    state::resetRandomNumbers();
    // state = state * 22,695,477 + 1, bits 16 to 30 of the new state.
    uint32_t state = 1;
    for (int i = 0; i < 1000; ++i) {
        state = state * 22695477u + 1u;
        const auto expected = static_cast<int16_t>((state >> 16) & 0x7FFF);
        ASSERT_EQ(state::randomNumber(), expected) << "draw " << i;
    }
    state::resetRandomNumbers();
    EXPECT_EQ(state::randomNumber(), 346);
}

}  // namespace
