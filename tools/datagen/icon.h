#pragma once

#include <cstdint>
#include <vector>

// The desktop icon: the round 1 gun under a helicopter in the round's sky,
// made from the game's own art.
namespace datagen {

// size x size pixels of 8-bit red, green, blue.
std::vector<uint8_t> iconRgb(int size);

}  // namespace datagen
