// The kit's voices and their mix: which sounds are playing or waiting, their
// numbers and priorities, and the 16-bit output they add up to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/sound_header.h"

namespace sound {

// The kit plays at least 16 sounds at once; more voices may be asked for.
constexpr uint16_t kMinVoices = 16;
constexpr uint16_t kMaxVoices = 32;

// Sound numbers handed out; lower numbers mean nothing was started.
constexpr uint16_t kFirstSoundNumber = 11;

// Status bits of a sound.
constexpr uint16_t kStatusPlaying = 1;
constexpr uint16_t kStatusWaiting = 2;

// Empties every voice and starts numbering afresh; `voices` is raised to
// kMinVoices and limited to kMaxVoices.
void resetMixer(uint16_t voices);

// Starts a sound under the priority rule and returns its number, or 0 when a
// full list of equal or higher priorities refuses it. A sound with nothing to
// play ends at once.
uint16_t startVoice(SoundSamples samples, uint16_t repeatCount, uint16_t priority,
                    uint16_t playAfter);

uint16_t voiceStatus(uint16_t number);
void stopAllVoices();

// Adds the playing voices into `count` output samples and moves them on.
void mixSamples(int16_t* out, size_t count);

}  // namespace sound
