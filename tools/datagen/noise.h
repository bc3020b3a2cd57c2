#pragma once

#include <cstdint>

namespace datagen {

// A small xorshift generator: the same seed gives the same stream everywhere.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0 .. bound - 1
    int below(int bound) { return static_cast<int>(next() % static_cast<uint32_t>(bound)); }
    // -1.0 .. 1.0 in steps of 1/32768
    double signedUnit() { return (static_cast<int>(next() >> 16) - 32768) / 32768.0; }

  private:
    uint32_t state_;
};

}  // namespace datagen
