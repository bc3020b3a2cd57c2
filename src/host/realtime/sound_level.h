// The player's sound level: the volume and whether sound is on. It scales
// what the window hands to the audio device, never what the game mixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct SoundLevel {
    int volume = 100;  // percent
    bool on = true;

    // The volume that is heard: 0 while the sound is off.
    int heard() const { return on ? volume : 0; }
};

// F7 and F8 step the volume by this, within 0 to 100.
constexpr int kVolumeStep = 10;

SoundLevel quieter(SoundLevel level);
SoundLevel louder(SoundLevel level);
SoundLevel toggled(SoundLevel level);

// What a key that changed the level from `before` says: "sound on" or
// "sound off" when it turned the sound on or off, else "volume 30 %" (or
// "sound off" while the sound is off).
std::string describe(SoundLevel before, SoundLevel after);

// `samples` at `percent` of their loudness into `out`, rounded toward zero.
void scaleSamples(const int16_t* samples, size_t count, int percent, std::vector<int16_t>& out);

}  // namespace host
