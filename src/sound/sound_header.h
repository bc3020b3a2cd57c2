// The header of a sound file held whole in a block: the check made before a
// sound is played or its rate reported, and the fields used to play it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sound {

// Results of the header check, as the kit reports them.
constexpr uint16_t kHeaderValid = 0;
constexpr uint16_t kNotASoundFile = 1;
constexpr uint16_t kWrongVersion = 2;

// The header's fixed part: every field the kit reads lies inside it.
constexpr size_t kSoundHeaderBytes = 48;

// `size` is the block's size; a block too short to hold the header is not a
// sound file, so no field is ever read from outside the block.
uint16_t checkSoundHeader(const uint8_t* block, size_t size);

// Only for a block that passed the check.
uint16_t soundFileRate(const uint8_t* block);
// The number of sample bytes the header declares; only for a checked block.
uint16_t soundFileLength(const uint8_t* block);

// The samples of a checked block that lie inside it: a header whose samples
// reach past the end of the block plays only what the block holds.
struct SoundSamples {
    const int8_t* first;
    uint16_t length;
};
SoundSamples soundSamplesInBlock(const uint8_t* block, size_t size);

}  // namespace sound
