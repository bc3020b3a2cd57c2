// The game's arithmetic on 16-bit words and 32-bit scores wraps as the
// registers did; these helpers spell that out wherever a value moves.
#pragma once

#include <cstdint>

namespace play {

constexpr int16_t wrapAdd(int16_t value, int delta) {
    return static_cast<int16_t>(static_cast<uint16_t>(value) + static_cast<uint16_t>(delta));
}

constexpr int32_t wrapAdd32(int32_t value, int32_t delta) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta));
}

// "Take the old value and add 1": the counters the game tests before the raise.
constexpr int16_t takeAndRaise(int16_t& counter) {
    const int16_t taken = counter;
    counter = wrapAdd(counter, 1);
    return taken;
}

// |a - b| of two 16-bit words, as the unsigned 16-bit value the collision
// test compares: -32768 gives 32768.
constexpr uint16_t distance16(int16_t a, int16_t b) {
    const auto d = static_cast<int16_t>(static_cast<uint16_t>(a) - static_cast<uint16_t>(b));
    return d < 0 ? static_cast<uint16_t>(0u - static_cast<uint16_t>(d)) : static_cast<uint16_t>(d);
}

}  // namespace play
