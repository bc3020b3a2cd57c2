/*
 * Works out new sound levels as changed copies, which the caller must store, and applies a
 * percentage to samples.
 */
#include "host/realtime/sound_level.h"

#include <algorithm>

namespace host {

SoundLevel quieter(SoundLevel level) {
    level.volume = std::max(0, level.volume - kVolumeStep);
    return level;
}

SoundLevel louder(SoundLevel level) {
    level.volume = std::min(100, level.volume + kVolumeStep);
    return level;
}

SoundLevel toggled(SoundLevel level) {
    level.on = !level.on;
    return level;
}

std::string describe(SoundLevel before, SoundLevel after) {
    // Turning on is tested first, so going from off to on at 30 says "sound on" and leaves out the
    // volume.
    if (after.on && !before.on) {
        return "sound on";
    }
    if (!after.on) {
        return "sound off";
    }
    return "volume " + std::to_string(after.volume) + " %";
}

void scaleSamples(const int16_t* samples, size_t count, int percent, std::vector<int16_t>& out) {
    // May move the contents of out, so samples must not point into it.
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Widened first because 32767 * 100 does not fit 16 bits; -5 at 50 percent gives -2.
        out[i] = static_cast<int16_t>(int32_t{samples[i]} * percent / 100);
    }
}

}  // namespace host
