#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

std::vector<int8_t> gunShotSound();        // "anti.dwd"
std::vector<int8_t> missileLaunchSound();  // "ric.dwd"
std::vector<int8_t> groundBlastSound();    // "nape.dwd"
std::vector<int8_t> landingSound();        // "men.dwd"
std::vector<int8_t> crewCrySound();        // "agh.dwd"
std::vector<int8_t> bonusLifeSound();      // "life.dwd"

// Engine and rotor loops: the game restarts them whenever they end, so each
// is a whole number of its own periods and starts and ends at silence.
std::vector<int8_t> rotorSound(int variant);   // "heli.dwd" (0), "heli2.dwd" (1)
std::vector<int8_t> engineSound(int variant);  // "pln.dwd" (0), "plne.dwd" (1)

}  // namespace datagen
